#pragma once

#include <QDialog>

class QComboBox;
class QCompleter;

namespace Ui {
class DialogRemoteDatabase;
}

// Names a remote SQL Server database: host, database and user, offered from the names
// confirmed before (per-user settings "db/completer/..."). Connect records the names and
// closes the dialog as accepted; it opens no connection itself. The password is never stored.
class DialogRemoteDatabase : public QDialog
{
    Q_OBJECT
public:
    explicit DialogRemoteDatabase(QWidget* parent = nullptr);
    ~DialogRemoteDatabase() override;

public slots:
    void connectToDb();
    void cancel();
    void showDataLinkDialog();

private:
    Ui::DialogRemoteDatabase* ui;
    QCompleter* m_hostCompleter;
    QCompleter* m_dbNameCompleter;
    QCompleter* m_usernameCompleter;
};
