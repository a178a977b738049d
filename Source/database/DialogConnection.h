#pragma once

#include "database/MsSqlConnectionDetails.h"

#include <QDialog>
#include <QStringList>

namespace Ui {
class DialogConnection;
}

// Chooses the database the program works on: a local SQLite file, created or opened, or a
// SQL Server database. The database it opens is handed to the main window before the dialog
// closes. Its state (tab, server, database and user names, the last file) is remembered under
// "win/DialogConnection" when it is accepted; the password never is.
class DialogConnection : public QDialog
{
    Q_OBJECT
public:
    explicit DialogConnection(QWidget* parent = nullptr);
    ~DialogConnection() override;

    // The path last chosen in the file dialogs; without one, the data folder's databases
    // folder (databasesFolder() and a slash), where the file dialogs then start, the folder made
    // first when missing.
    QString rememberedFile() const { return m_rememberedFile; }
    // The data folder's "Databases".
    static QString databasesFolder();
    // The dialog state as stored under "win/DialogConnection".
    QByteArray saveState() const;
    // What "win/DialogConnection" holds.
    struct SavedState
    {
        qint32 tab = 0;
        qint32 ntSecurity = 0;
        QStringList hosts;
        QStringList databases;
        QStringList users;
        QString host;
        QString database;
        QString user;
        QString file;
    };
    // Reads a saved state; false when the bytes are damaged (none of them is used then).
    static bool readState(const QByteArray& bytes, SavedState& state);

    // The SQL Server connection the form describes. With integrated security ticked the
    // connection has no user name and no password, whatever the greyed-out boxes still hold.
    MsSqlConnectionDetails connectionDetails() const;

public slots:
    void createSQLiteDatabase();
    void openSQLiteDatabase();
    void msSqlConnect();
    void useNtSecurityStateChanged(int state);
    void populateMsDatabases();
    void accept() override;

private:
    void restoreState(const QByteArray& state);
    // Asks for a database file starting at the remembered file; empty when cancelled.
    QString askForFile(bool save);
    // Creates or opens the file the user chooses and hands it to the main window.
    void useSQLiteFile(bool create);

    Ui::DialogConnection* ui;
    QString m_rememberedFile;
};
