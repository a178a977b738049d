#pragma once

#include <QDialog>

namespace Ui {
class DialogMessage;
}

namespace Zv {

// The modal dialog that shows one user report: title and icon by level, the code's text and,
// behind "Show Details", the report's own text.
class DialogMessage : public QDialog
{
    Q_OBJECT
public:
    explicit DialogMessage(QWidget* parent = nullptr);
    ~DialogMessage() override;

    // Fills the dialog for the report, runs it, and ends the program after a fatal report when
    // the handler has an exit pending.
    void showMessage(int level, int code, const QString& text, const char* file, int line);

    // Fills the dialog without running it.
    void prepare(int level, int code, const QString& text);

public slots:
    void showDetails(bool show);

private:
    Ui::DialogMessage* ui;
};

} // namespace Zv
