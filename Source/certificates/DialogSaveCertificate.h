#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class DialogSaveCertificate;
}

// Asks where saved certificates go: a folder and a file-name pattern with placeholders that the
// placeholder table inserts. Remembers its geometry, folder, pattern and file type under
// "win/DialogSaveCertificate".
class DialogSaveCertificate : public QDialog
{
    Q_OBJECT
public:
    explicit DialogSaveCertificate(QWidget* parent);
    ~DialogSaveCertificate() override;

    // "<folder>/<pattern>".
    QString filePath() const;

public slots:
    // Refuses an empty name or folder with a message and stays open.
    void accept() override;
    void browseDirectory();
    void insertMacro();

private:
    std::unique_ptr<Ui::DialogSaveCertificate> m_form;
};
