#pragma once

#include <QFileDialog>
#include <QPointer>

namespace Zv {

// Every file and folder chooser of the program. Without QFileDialog::DontUseNativeDialog in the
// options the platform's dialog is used; with it, the program's own dialog runs, whose accept
// step expands %NAME% references to environment variables, so that typing %TEMP% in the file
// name box opens that folder. While the list of completions under the name box is open, a press
// on one of the dialog's buttons closes the list and acts at once, instead of only closing the
// list and leaving the button to a second press.
class DialogFile : public QFileDialog
{
    Q_OBJECT
public:
    explicit DialogFile(QWidget* parent = nullptr);

    static QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir,
                                        QFileDialog::Options options = QFileDialog::ShowDirsOnly);
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter, QString* selectedFilter = nullptr,
                                   QFileDialog::Options options = QFileDialog::Options());
    // With suffixFromFilter, a name typed without an extension takes that of the chosen file
    // type (the platform's dialog is then run as a dialog object, which the options still pick).
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& fileName,
                                   const QString& filter, QString* selectedFilter = nullptr,
                                   QFileDialog::Options options = QFileDialog::Options(),
                                   bool suffixFromFilter = false);

    // The path with each %NAME% reference replaced from the process environment: an unset
    // variable gives its bare name; a value naming an existing absolute folder replaces all
    // that was built before it.
    static QString expandReferences(const QString& path);

    // Shows the dialog; the program's own dialog then lets a press on one of its buttons act
    // while the name box's list of completions is open.
    void setVisible(bool visible) override;

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_completions;
};

} // namespace Zv
