#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class DialogImportV1Database;
}

// Asks for the version-1 database file to import and for what to carry over.
class DialogImportV1Database : public QDialog
{
    Q_OBJECT
public:
    explicit DialogImportV1Database(QWidget* parent = nullptr);
    ~DialogImportV1Database() override;

    QString fileName() const;
    bool importAssets() const;
    bool importResults() const;

    // The window geometry and the start folder of Browse.
    QByteArray saveState() const;
    void restoreState(const QByteArray& state);

private slots:
    void onBrowsePressed();
    void onFileNameTextChanged(const QString& text);

private:
    std::unique_ptr<Ui::DialogImportV1Database> m_ui;
    QString m_startFolder;
};
