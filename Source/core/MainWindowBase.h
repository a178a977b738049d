#pragma once

#include <QMainWindow>
#include <QMap>
#include <QString>

class AssetManager;
class AssetTabs;
class Database;
class QAction;

// What the rest of the program sees of the main window: the parent of every dialog, its
// numbered asset actions, the database and connection action groups, the installation of a
// newly opened database, the date format, and the registry of remote-control windows.
// The application's MainWindow implements it; lower layers reach it through mainWindow().
class MainWindowBase : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindowBase(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MainWindowBase() override;

    // Asset action n (0 add, 1 delete, 2 restore, 3 upload, 4 export, 5 remote export,
    // 6 print, 7 certificates, 8 delete client, 9 delete site, 10 delete location,
    // 11 display columns); null for any other number.
    virtual QAction* getAction(int n) = 0;

    // Enables or disables the actions that need an open database.
    virtual void enableDatabaseActions(bool enable) = 0;
    // Enables or disables the actions that must not run while remote windows are open.
    virtual void enableConnectionActions(bool enable) = 0;

    // Makes the database the current one (the current-database slot owns it) and rebuilds
    // the asset page over it. Always true.
    virtual bool setDatabase(Database* database) = 0;

    // The controller of the asset page over the current database; null before the first
    // database and while none is installed.
    virtual AssetManager* assetManager() const;
    // The detail tabs of the asset page (among them the test results); null while there is none.
    virtual AssetTabs* assetTabs() const;

    // Display format of dates: "dd/MM/yyyy", or "MM-dd-yyyy" with the American translation.
    QString dateFormat() const;

    // Remote-window registry. A registered window is open until it asks to be closed; it is
    // destroyed by the next sweep (every second), never from inside its own event handling.
    void addRemoteWindow(QWidget* window);
    void closeRemoteWindow(QWidget* window);
    void closeAllRemoteWindows();
    int remoteWindowCount() const;

signals:
    void updateTranslations();
    void disconnectOldDatabase();
    void connectNewDatabase();

public slots:
    // The registry sweep: destroys the windows that asked to be closed, re-enables the
    // connection actions when none is left and brings a newly registered window to the front.
    void updateRemoveRemoteMode();

protected:
    void setDateFormat(const QString& format);

private:
    QString m_dateFormat;
    QMap<QWidget*, bool> m_remoteWindows; // window -> to be destroyed at the next sweep
};

// The main window (parent of every dialog); null before the first one exists and after it
// was destroyed. Each window of the restart loop registers itself while it is constructed.
MainWindowBase* mainWindow();
void setMainWindow(MainWindowBase* window);
