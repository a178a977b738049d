#pragma once

#include <QDialog>

// A dialog that opens on what it reads from the database (a list, a form, an editor): when that
// read could not be done (WindowRead: another program held the file past the wait, and the user
// was told so), the dialog never shows, neither through exec(), which returns Rejected at once,
// nor through open() or show(), so that nothing is shown as if the file held nothing.
class ReadDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ReadDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Whether the dialog's opening read was done.
    bool wasRead() const;

    int exec() override;
    void setVisible(bool visible) override;

protected:
    // Notes whether the dialog's opening read was done.
    void setRead(bool read);

private:
    bool m_read = true;
};
