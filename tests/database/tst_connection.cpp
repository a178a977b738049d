/*
 * Tests the two connection dialogs and the code that stores the last database and opens it again,
 * with fake SQL Server connections, scripted answers to modal dialogs and SQLite files made on the
 * spot. A test usually seeds the settings, drives a dialog through its named child widgets, then
 * checks three places: the current database, the list kept by the stub main window, and the
 * settings as stored. The settings, the current database and the stub window are shared by the
 * whole run, so they are reset around each test. Answers to modal dialogs are queued before the
 * button press that opens them, because such a dialog holds up the code that follows.
 */
#include "FakeSqlServer.h"
#include "FileDialogAnswers.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "TestHarness.h"

#include "database/Database.h"
#include "database/DialogConnection.h"
#include "database/DialogRemoteDatabase.h"
#include "database/MsSqlDatabase.h"
#include "database/RememberedDatabase.h"
#include "database/SqliteDatabase.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "support/DialogFile.h"
#include "support/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTabWidget>
#include <QTest>

namespace {
// Severities as ReportCapture::has() takes them in its first argument, with the report's number in
// the second: a refused server is expected as has(Warning, 769), a failed schema check as
// has(Critical, 3).
const int Warning = 3;
const int Critical = 4;

// Leaves createTables at its default. An empty user name makes these the details of a connection
// with integrated security, as rememberedServerWithIntegratedSecurity() uses them.
MsSqlConnectionDetails serverDetails(const QString& user, const QString& password)
{
    MsSqlConnectionDetails details;
    details.host = QStringLiteral("srv\\SQLEXPRESS");
    details.databaseName = QStringLiteral("Clinic");
    details.userName = user;
    details.password = password;
    return details;
}

// Searches the whole widget tree below parent by object name and type, so renaming a widget in a
// dialog means changing the name here too. Callers use the result at once; the warning tells which
// name was not found.
template <typename T>
T* child(QWidget* parent, const char* name)
{
    T* w = parent->findChild<T*>(QLatin1String(name));
    if (!w)
        qWarning("no child %s", name);
    return w;
}

// Items in index order, so a comparison covers the order and duplicates as well as the names.
QStringList comboItems(QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Gives an empty list both when the box has no completer and when the completer's model is not a
// QStringListModel. The completer Qt makes for an editable box uses the box's own item model, so
// names returned here come from one the dialog installed itself.
QStringList completerItems(QComboBox* box)
{
    auto* model = box->completer() ? qobject_cast<QStringListModel*>(box->completer()->model()) : nullptr;
    return model ? model->stringList() : QStringList();
}

// Types the file name into the program's own file dialog and accepts it.
std::function<void(QWidget*)> typeFile(const QString& fileName, QString* startDir = nullptr)
{
    // The file name is captured by value because the function runs later, when the modal dialog
    // appears, and by then the caller's temporary string may be gone.
    return [fileName, startDir](QWidget* w) {
        auto* dialog = qobject_cast<Zv::DialogFile*>(w);
        // A failed check returns from this lambda and not from the test function. The test carries
        // on after the press and fails at its next check.
        QVERIFY2(dialog, w->metaObject()->className());
        if (startDir)
            *startDir = dialog->directory().absolutePath();
        typeFileName(dialog, fileName);
    };
}

// Empty when the dialog has saved nothing, which is how the tests tell that a cancelled or refused
// connection left the settings alone.
QByteArray storedState()
{
    Zv::Settings settings;
    return settings.value(QStringLiteral("win/DialogConnection")).toByteArray();
}

// Syncs so that the value has been written out before the code under test opens a settings object
// of its own.
void setValue(const QString& key, const QVariant& value)
{
    Zv::Settings settings;
    settings.setValue(key, value);
    settings.sync();
}

// A missing key gives an invalid QVariant, which also reads as an empty string and as 0. Use
// isValid() where a missing key must be told from an empty value.
QVariant value(const QString& key)
{
    Zv::Settings settings;
    return settings.value(key);
}

// Records what the database layer asks of the main window.
class StubMainWindow : public MainWindowBase
{
public:
    // The stub has no menus, so there is no action to hand out.
    QAction* getAction(int) override { return nullptr; }
    void enableDatabaseActions(bool enable) override { databaseActions << enable; }
    void enableConnectionActions(bool) override {}
    // Does what the dialogs count on: the database becomes the current one, and true reports that
    // it was taken. The pointer is recorded first, so a test can tell a database that came through
    // the window from one it set with setCurrentDatabase() itself.
    bool setDatabase(Database* database) override
    {
        received << database;
        setCurrentDatabase(database);
        return true;
    }
    // One entry per call, in call order. The tests that look at it expect it to stay empty, as
    // openLastDatabase() leaves the actions to the main window.
    QList<bool> databaseActions;
    // Pointers are counted and compared, not followed, so an entry may outlive its database until
    // init() clears the list.
    QList<Database*> received;
};

// QDataStream text: 32-bit byte count, then UTF-16 big-endian.
QByteArray text(const char* latin1)
{
    QByteArray out;
    const QByteArray s(latin1);
    // The count is in bytes, two per character: "tech" gives 00000008 and then 0074 0065 0063
    // 0068. An empty string gives a count of 0, which differs from the ffffffff that QDataStream
    // writes for a null QString.
    const quint32 n = quint32(s.size() * 2);
    out.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
    for (char c : s)
        out.append('\0').append(c);
    return out;
}
} // namespace

// Qt Test runs the private slots as tests in the order declared; a slot ending in _data supplies
// the rows for the slot of the same name. The fixture lives as long as this object, so a file made
// in one test can still be there in the next. Give a new test file names of its own, and leave
// gone.db unmade, since nothingRemembered() needs it missing.
class TestConnection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void freshDialog();
    void stateBlobByteForByte();
    void restoredState_data();
    void restoredState();
    void damagedStateIgnored_data();
    void damagedStateIgnored();
    void createNewSqliteDatabase();
    void createReplacesAfterQuestion_data();
    void createReplacesAfterQuestion();
    void openExistingSqliteDatabase();
    void openOlderDatabaseAfterQuestion();
    void refusedDatabaseLeavesDialogOpen();
    void cancelledFileDialogChangesNothing();
    void fileDialogStartsInDatabasesFolder_data();
    void fileDialogStartsInDatabasesFolder();
    void closingSavesNothing();
    void ntSecurityGreysOutLogin();
    void connectionDetails_data();
    void connectionDetails();

    void rememberedDatabaseReopens();
    void rememberedDatabaseFailingSchemaCheck();
    void nothingRemembered_data();
    void nothingRemembered();
    void saveSettingsWithoutDatabase();
    void rememberedServerPasswordProtected();
    void rememberedServerWithIntegratedSecurity();
    void rememberedClearPasswordRewritten();
    void rememberedServerUnreachable();
    void connectToServer();
    void connectWithIntegratedSecurity();
    void connectionRefusedLeavesDialogOpen();
    void populateDatabases();
    void populateUnreachableServer();

    void remoteDialogEmptyLists();
    void remoteDialogRemembersConfirmedNames();
    void remoteDialogCancelWritesNothing();
    void remoteDialogDataLink();

private:
    SchemaFixture m_fixture;
    // Valid from initTestCase() to cleanupTestCase(); the same window serves all tests, with its
    // lists emptied in between.
    StubMainWindow* m_window = nullptr;
};

// Runs once before the first test. The dialogs and the database layer find the main window through
// the global accessor, so it has to be registered before a dialog passes on a database.
void TestConnection::initTestCase()
{
    m_window = new StubMainWindow;
    setMainWindow(m_window);
}

// Unregisters the window before deleting it, so the accessor never hands out a deleted object.
void TestConnection::cleanupTestCase()
{
    setMainWindow(nullptr);
    delete m_window;
}

// Runs before each test and, in a test with data, before each row, so rows cannot see one
// another's settings.
void TestConnection::init()
{
    Zv::Settings settings;
    settings.clear();
    // Has to follow clear(), which would wipe it. With native dialogs off, the file dialog is a Qt
    // widget whose name field can be filled in and accepted by the answerer; a native one could
    // not be driven that way.
    settings.setValue(QStringLiteral("FileSettings/UseNativeFileDialogs"), false);
    settings.sync();
    m_window->received.clear();
    m_window->databaseActions.clear();
}

// Runs after a failed test as well, so a database left current cannot break the checks for no
// current database in the tests that follow.
void TestConnection::cleanup()
{
    setCurrentDatabase(nullptr);
}

// The defaults when nothing is stored: the server tab, empty lists, and a remembered file that is
// really the Databases folder, with its closing slash. damagedStateIgnored() expects the same tab
// and folder.
void TestConnection::freshDialog()
{
    DialogConnection dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Connect to Database"));
    auto* tabs = child<QTabWidget>(&dialog, "tabWidget");
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(tabs->tabText(1), QStringLiteral("MS SQL (ODBC)"));
    QCOMPARE(child<QComboBox>(&dialog, "msHostName")->count(), 0);
    QCOMPARE(child<QComboBox>(&dialog, "msDatabaseName")->count(), 0);
    QCOMPARE(child<QComboBox>(&dialog, "msUserName")->count(), 0);
    QCOMPARE(dialog.rememberedFile(), dataFolderPath() + QStringLiteral("/Databases/"));
    QVERIFY(!child<QPushButton>(&dialog, "createSQLiteBtn")->icon().isNull());
    QVERIFY(!child<QPushButton>(&dialog, "openSQLiteBtn")->icon().isNull());
}

void TestConnection::stateBlobByteForByte()
{
    // Written by hand from the state's layout: SQLite tab, integrated security ticked, two
    // servers, one database, one user, their current texts and the last file.
    const QByteArray stored = QByteArray::fromHex("00000000" "00000002"
                                                  "00000002")
        + text("srv1") + text("srv2\\SQLEXPRESS") + QByteArray::fromHex("00000001") + text("Clinic")
        + QByteArray::fromHex("00000001") + text("tech") + text("srv2\\SQLEXPRESS") + text("Clinic") + text("tech")
        + text("/data/a.db");
    setValue(QStringLiteral("win/DialogConnection"), stored);

    DialogConnection dialog;
    // Nothing was touched between restoring and saving, so the bytes must come back unchanged.
    // This pins the field order, the list counts and the string encoding at once.
    QCOMPARE(dialog.saveState(), stored);

    // A new server name and user typed in are appended to their lists; the current tab moves.
    child<QComboBox>(&dialog, "msHostName")->setEditText(QStringLiteral("srv3"));
    // This user is already listed, so the user count stays 1 in the expected bytes, while the new
    // server raises the server count from 2 to 3.
    child<QComboBox>(&dialog, "msUserName")->setEditText(QStringLiteral("tech"));
    child<QTabWidget>(&dialog, "tabWidget")->setCurrentIndex(1);
    child<QCheckBox>(&dialog, "useNtSecurity")->setChecked(false);
    child<QLineEdit>(&dialog, "msPassword")->setText(QStringLiteral("never-stored"));
    // Called directly, without a connection: accepting the dialog is what writes the state to the
    // settings.
    dialog.accept();
    // Tab 1, box unticked (the stored 2 was Qt::Checked), three servers, then one database and one
    // user. The three current texts and the file follow the lists. The password has no field in
    // this layout, so the exact comparison also shows that it was not stored.
    const QByteArray expected = QByteArray::fromHex("00000001" "00000000"
                                                    "00000003")
        + text("srv1") + text("srv2\\SQLEXPRESS") + text("srv3") + QByteArray::fromHex("00000001") + text("Clinic")
        + QByteArray::fromHex("00000001") + text("tech") + text("srv3") + text("Clinic") + text("tech")
        + text("/data/a.db");
    // Compared as hex so that a mismatch can be read in the test output.
    QCOMPARE(storedState().toHex(), expected.toHex());
}

// With the items Alpha and Beta, Beta is index 1. A saved name that is not in the list, or differs
// from an item in case, selects nothing, which the box reports as -1.
void TestConnection::restoredState_data()
{
    QTest::addColumn<QString>("savedDatabase");
    QTest::addColumn<int>("selected");
    QTest::newRow("listed") << "Beta" << 1;
    QTest::newRow("not_listed") << "Gamma" << -1;
    QTest::newRow("differs_in_case") << "beta" << -1;
}

void TestConnection::restoredState()
{
    QFETCH(QString, savedDatabase);
    QFETCH(int, selected);
    QByteArray state;
    {
        QDataStream out(&state, QIODevice::WriteOnly);
        // Fixes the stream format, so the bytes do not depend on the Qt version the test is built
        // with.
        out.setVersion(QDataStream::Qt_4_8);
        // The order is the layout: tab, integrated security, the three lists, the three current
        // texts, the file. A field added to the dialog's state has to be added here and in the
        // bytes written by hand above.
        out << qint32(1) << qint32(0) << QStringList{"h1", "h2"} << QStringList{"Alpha", "Beta"} << QStringList{"u1"}
            << QStringLiteral("h2") << savedDatabase << QStringLiteral("typed user") << QStringLiteral("/x/y.db");
    }
    setValue(QStringLiteral("win/DialogConnection"), state);
    DialogConnection dialog;
    auto* host = child<QComboBox>(&dialog, "msHostName");
    auto* db = child<QComboBox>(&dialog, "msDatabaseName");
    auto* user = child<QComboBox>(&dialog, "msUserName");
    QCOMPARE(comboItems(host), QStringList({"h1", "h2"}));
    QCOMPARE(host->currentText(), QStringLiteral("h2"));
    QCOMPARE(completerItems(host), QStringList({"h1", "h2"}));
    QCOMPARE(comboItems(db), QStringList({"Alpha", "Beta"}));
    // The database is picked by exact match in the list. The server and user boxes take the saved
    // text itself, listed or not, as the next check shows with a user missing from the list.
    QCOMPARE(db->currentIndex(), selected);
    QCOMPARE(user->currentText(), QStringLiteral("typed user"));
    QCOMPARE(completerItems(user), QStringList({"u1"}));
    QCOMPARE(dialog.rememberedFile(), QStringLiteral("/x/y.db"));
    // The state holds 0 for integrated security, so the login fields must be usable after
    // restoring.
    QVERIFY(user->isEnabled());
}

void TestConnection::damagedStateIgnored_data()
{
    QTest::addColumn<QByteArray>("state");
    // Tab, integrated security, then the host list's count and its strings.
    QTest::newRow("count_cut_short") << QByteArray::fromHex("0000000000000002000000");
    // The count claims 0x10000000 strings, 268435456, with no byte after it.
    QTest::newRow("host_count_beyond_the_bytes") << QByteArray::fromHex("00000000" "00000000" "10000000");
    // Read as a signed number this count is -1, read as unsigned it is 4294967295; there are no
    // strings behind it either way.
    QTest::newRow("host_count_all_ones") << QByteArray::fromHex("00000000" "00000000" "ffffffff");
    // The server list is valid and empty; the database count of 7fffffff is the bad one, with just
    // four bytes left after it.
    QTest::newRow("database_count_beyond_the_bytes")
        << QByteArray::fromHex("00000000" "00000000" "00000000" "7fffffff" "00000000");
    // The host's string announces more bytes than follow: the lists after it are not read.
    QTest::newRow("string_cut_short") << QByteArray::fromHex("00000000" "00000000" "00000001" "00000010" "0068"
                                                             "00000001" "00000000");
    // Three bytes are announced and three are there, but UTF-16 text needs an even number of
    // bytes.
    QTest::newRow("odd_string_length") << QByteArray::fromHex("00000000" "00000000" "00000001" "00000003" "006800");
    // Everything up to the last field can be read: three empty lists and three null texts. The
    // file name is missing, and that alone must make the whole state count as damaged.
    QTest::newRow("file_missing") << QByteArray::fromHex("00000000" "00000000" "00000000" "00000000" "00000000"
                                                         "ffffffff" "ffffffff" "ffffffff");
}

// The rows all name tab 0 and the first one has integrated security ticked, so finding tab 1 and
// an unticked box shows that the fields before the damage were not applied either. A state is
// taken whole or not at all.
void TestConnection::damagedStateIgnored()
{
    QFETCH(QByteArray, state);
    setValue(QStringLiteral("win/DialogConnection"), state);
    DialogConnection dialog;
    QCOMPARE(child<QTabWidget>(&dialog, "tabWidget")->currentIndex(), 1);
    QVERIFY(!child<QCheckBox>(&dialog, "useNtSecurity")->isChecked());
    QCOMPARE(dialog.rememberedFile(), dataFolderPath() + QStringLiteral("/Databases/"));
}

// Types a name without a suffix, "clinic", and expects the file "clinic.db". Both the database and
// the dialog's remembered file must carry the name of the file made.
void TestConnection::createNewSqliteDatabase()
{
    const QString typed = m_fixture.path(QStringLiteral("clinic"));
    DialogConnection dialog;
    dialog.show();
    ModalAnswerer answerer;
    QString title;
    // Wraps typeFile() to note the window title first, because the file dialog is accepted and
    // gone once that returns.
    answerer.answerWith([&](QWidget* w) {
        title = w->windowTitle();
        typeFile(typed)(w);
    });
    // The buttons act on the press, so no release is sent, here and in the other tests.
    QTest::mousePress(child<QPushButton>(&dialog, "createSQLiteBtn"), Qt::LeftButton);
    // Keeps the event loop running while it waits, as the dialog may close after the press has
    // returned.
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(title, QStringLiteral("Save SQLite Database"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_window->received.size(), 1);
    auto* sqlite = qobject_cast<SqliteDatabase*>(currentDatabase());
    QVERIFY(sqlite);
    QCOMPARE(sqlite->filePath(), typed + QStringLiteral(".db"));
    // The new file must already hold the program's tables, and not just exist.
    QVERIFY(sqlite->checkSchema());
    QCOMPARE(dialog.rememberedFile(), typed + QStringLiteral(".db"));
    QVERIFY(!storedState().isEmpty());
    QCOMPARE(answerer.unanswered(), 0);

    // The next Open proposes the file made, which exists, not the name typed, which does not.
    DialogConnection next;
    next.show();
    QString proposed;
    answerer.answerWith([&](QWidget* w) {
        auto* files = qobject_cast<QFileDialog*>(w);
        QVERIFY2(files, w->metaObject()->className());
        proposed = files->selectedFiles().value(0);
        // Rejected, because the test wants the proposed name and not a second open.
        files->reject();
    });
    QTest::mousePress(child<QPushButton>(&next, "openSQLiteBtn"), Qt::LeftButton);
    QTRY_VERIFY(!proposed.isEmpty());
    QCOMPARE(proposed, typed + QStringLiteral(".db"));
    QVERIFY(QFileInfo::exists(proposed));
}

void TestConnection::createReplacesAfterQuestion_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    // Without the suffix the back end asks; with it, the file dialog itself asks.
    QTest::newRow("suffix_added_yes") << "replace1" << int(QMessageBox::Yes) << true;
    QTest::newRow("suffix_added_no") << "replace2" << int(QMessageBox::No) << false;
    QTest::newRow("named_file_yes") << "replace3.db" << int(QMessageBox::Yes) << true;
    QTest::newRow("named_file_no") << "replace4.db" << int(QMessageBox::No) << false;
}

void TestConnection::createReplacesAfterQuestion()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    // The name the file ends up with: "replace1" becomes "replace1.db", while "replace3.db" stays
    // as typed.
    const QString base = typed.endsWith(QLatin1String(".db")) ? typed : typed + QStringLiteral(".db");
    const QString file = m_fixture.path(base);
    // The marker table shows afterwards whether the old file survived: it is gone from a replaced
    // file and still there when the answer was No.
    QVERIFY(m_fixture.execute(file, {QStringLiteral("CREATE TABLE Marker (Id integer)")}));

    DialogConnection dialog;
    dialog.show();
    ModalAnswerer answerer;
    answerer.answerWith(typeFile(m_fixture.path(typed)));
    answerer.answer(QMessageBox::StandardButton(answer));
    // Holds for the row named_file_no alone. When the suffix was added, the question comes after
    // the file dialog has closed, so there is nothing left to cancel.
    if (!replaced && typed == base)
        answerer.answer(QMessageBox::Cancel); // the file dialog stays open after No: cancel it
    QTest::mousePress(child<QPushButton>(&dialog, "createSQLiteBtn"), Qt::LeftButton);
    // The checks below make sense once every queued answer has been used; before that, the dialog
    // is still open in both cases.
    QTRY_VERIFY(answerer.queueEmpty());
    if (replaced) {
        QTRY_VERIFY(!dialog.isVisible());
        QVERIFY(currentDatabase());
        QCOMPARE(qobject_cast<SqliteDatabase*>(currentDatabase())->filePath(), file);
        QVERIFY(!m_fixture.value(file, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='Marker'")).toInt());
        QVERIFY(currentDatabase()->checkSchema());
    } else {
        // Waiting for a condition cannot show that something does not happen. Handling the pending
        // events first gives a late close its chance, so that the dialog still being visible means
        // something.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(dialog.isVisible());
        QVERIFY(!currentDatabase());
        QCOMPARE(m_fixture.value(file, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='Marker'")).toInt(), 1);
        dialog.reject();
    }
    QCOMPARE(answerer.unanswered(), 0);
}

void TestConnection::openExistingSqliteDatabase()
{
    const QString file = m_fixture.createCurrent(QStringLiteral("existing.db"));
    QVERIFY2(!file.isEmpty(), qPrintable(m_fixture.lastError()));
    // A complete state with null strings, unlike the damaged ones: it is accepted, but a null file
    // name still falls back to the Databases folder.
    setValue(QStringLiteral("win/DialogConnection"),
             [] {
                 QByteArray state;
                 QDataStream out(&state, QIODevice::WriteOnly);
                 out.setVersion(QDataStream::Qt_4_8);
                 out << qint32(0) << qint32(0) << QStringList() << QStringList() << QStringList() << QString() << QString()
                     << QString() << QString();
                 return state;
             }());
    DialogConnection dialog;
    QCOMPARE(dialog.rememberedFile(), dataFolderPath() + QStringLiteral("/Databases/"));
    dialog.show();
    ModalAnswerer answerer;
    QString title;
    answerer.answerWith([&](QWidget* w) {
        title = w->windowTitle();
        typeFile(file)(w);
    });
    QTest::mousePress(child<QPushButton>(&dialog, "openSQLiteBtn"), Qt::LeftButton);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(title, QStringLiteral("Open SQLite Database"));
    auto* sqlite = qobject_cast<SqliteDatabase*>(currentDatabase());
    QVERIFY(sqlite);
    QCOMPARE(sqlite->filePath(), file);
    // The one dialog answered is the file dialog. A file with the current schema opens without a
    // question.
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.unanswered(), 0);

    // The next dialog starts its file dialogs at the file chosen.
    DialogConnection next;
    QCOMPARE(next.rememberedFile(), file);
    // The state stored at the start selected tab 0, and the choice must survive the accept.
    QCOMPARE(child<QTabWidget>(&next, "tabWidget")->currentIndex(), 0);
}

// Two modal dialogs follow one another here, the file dialog and then a question. After Yes the
// database must become current with a schema that passes the check.
void TestConnection::openOlderDatabaseAfterQuestion()
{
    const QString file = m_fixture.createVersion200(QStringLiteral("old.db"));
    QVERIFY2(!file.isEmpty(), qPrintable(m_fixture.lastError()));
    DialogConnection dialog;
    dialog.show();
    ModalAnswerer answerer;
    answerer.answerWith(typeFile(file));
    answerer.answer(QMessageBox::Yes);
    QTest::mousePress(child<QPushButton>(&dialog, "openSQLiteBtn"), Qt::LeftButton);
    QTRY_VERIFY(!dialog.isVisible());
    QVERIFY(answerer.queueEmpty());
    QCOMPARE(answerer.unanswered(), 0);
    QVERIFY(currentDatabase());
    QVERIFY(currentDatabase()->checkSchema());
}

void TestConnection::refusedDatabaseLeavesDialogOpen()
{
    // Some of the program's tables but not all: the back end refuses the file.
    const QString file = m_fixture.path(QStringLiteral("partial.db"));
    QVERIFY(m_fixture.execute(file, {QStringLiteral("CREATE TABLE Client (Id integer PRIMARY KEY, Name TEXT)")}));
    const QString current = m_fixture.createCurrent(QStringLiteral("keep.db"));
    // A database is already current, so the test can show that a refused file does not push it
    // out. It is set through the accessor and not through the window, which keeps the window's
    // list empty for the check below.
    auto* kept = new SqliteDatabase;
    QCOMPARE(kept->open(current, false), 0);
    setCurrentDatabase(kept);

    DialogConnection dialog;
    dialog.show();
    ModalAnswerer answerer;
    answerer.answerWith(typeFile(file));
    answerer.answer(QMessageBox::Ok);
    QTest::mousePress(child<QPushButton>(&dialog, "openSQLiteBtn"), Qt::LeftButton);
    // Two dialogs: the file dialog and then the message. The message is therefore entry 1 in the
    // lists of texts and titles.
    QTRY_COMPARE(answerer.answered(), 2);
    QCOMPARE(answerer.seenTexts().value(1), QStringLiteral("Orvalis tables are corrupted or are only partially installed."));
    QCOMPARE(answerer.seenTitles().value(1), QStringLiteral("Incomplete database"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(currentDatabase(), kept);
    QVERIFY(m_window->received.isEmpty());
    // A refused file must not be remembered either, or the next dialog would propose it.
    QVERIFY(storedState().isEmpty());
    dialog.reject();
}

void TestConnection::cancelledFileDialogChangesNothing()
{
    DialogConnection dialog;
    dialog.show();
    const QString before = dialog.rememberedFile();
    // The folder must exist for the comparison of start folders below: canonicalPath() gives an
    // empty string for a missing folder.
    QDir().mkpath(before);
    ModalAnswerer answerer;
    QString startDir;
    answerer.answerWith([&](QWidget* w) {
        startDir = static_cast<QFileDialog*>(w)->directory().absolutePath();
        static_cast<QDialog*>(w)->reject();
    });
    // Answers are used in queue order: the function above serves the Open button, this Cancel
    // serves the Create button.
    answerer.answer(QMessageBox::Cancel);
    QTest::mousePress(child<QPushButton>(&dialog, "openSQLiteBtn"), Qt::LeftButton);
    QTest::mousePress(child<QPushButton>(&dialog, "createSQLiteBtn"), Qt::LeftButton);
    QCOMPARE(answerer.answered(), 2);
    QCOMPARE(QDir(startDir).canonicalPath(), QDir(dataFolderPath() + QStringLiteral("/Databases")).canonicalPath());
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.rememberedFile(), before);
    QVERIFY(!currentDatabase());
    dialog.reject();
}

void TestConnection::fileDialogStartsInDatabasesFolder_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("create") << "createSQLiteBtn";
    QTest::newRow("open") << "openSQLiteBtn";
}

// With no database file remembered (as on any first start, whichever folder the program was
// started from), the file dialogs open in the data folder's Databases, made when missing.
void TestConnection::fileDialogStartsInDatabasesFolder()
{
    QFETCH(QString, button);
    const QString databases = dataFolderPath() + QStringLiteral("/Databases");
    // removeRecursively() also returns true when the folder is not there, so this holds whichever
    // tests ran before.
    QVERIFY(QDir(databases).removeRecursively());
    QVERIFY(!QDir(databases).exists());
    DialogConnection dialog;
    dialog.show();
    ModalAnswerer answerer;
    QString startDir;
    answerer.answerWith([&](QWidget* w) {
        startDir = static_cast<QFileDialog*>(w)->directory().absolutePath();
        static_cast<QDialog*>(w)->reject();
    });
    QTest::mousePress(child<QPushButton>(&dialog, qPrintable(button)), Qt::LeftButton);
    QCOMPARE(answerer.answered(), 1);
    // Checked before the paths are compared, because two missing folders would both give an empty
    // canonical path and count as equal. Canonical paths are used so that a symbolic link in the
    // data folder's path makes no difference.
    QVERIFY(QDir(databases).exists());
    QCOMPARE(QDir(startDir).canonicalPath(), QDir(databases).canonicalPath());
    QVERIFY(!currentDatabase());
    dialog.reject();
}

// A server name is typed but the dialog is closed without connecting. init() emptied the settings,
// so a stored state could come from this dialog alone.
void TestConnection::closingSavesNothing()
{
    DialogConnection dialog;
    dialog.show();
    child<QComboBox>(&dialog, "msHostName")->setEditText(QStringLiteral("server"));
    dialog.close();
    QVERIFY(storedState().isEmpty());
}

void TestConnection::ntSecurityGreysOutLogin()
{
    DialogConnection dialog;
    auto* nt = child<QCheckBox>(&dialog, "useNtSecurity");
    auto* user = child<QComboBox>(&dialog, "msUserName");
    auto* password = child<QLineEdit>(&dialog, "msPassword");
    nt->setChecked(true);
    QVERIFY(!user->isEnabled());
    QVERIFY(!password->isEnabled());
    // A partly checked box also returns true from isChecked(), so the dialog has to go by
    // checkState(): the login is greyed out for Qt::Checked and for nothing else.
    nt->setCheckState(Qt::PartiallyChecked);
    QVERIFY(user->isEnabled());
    nt->setChecked(false);
    QVERIFY(password->isEnabled());
}

void TestConnection::connectionDetails_data()
{
    QTest::addColumn<int>("ntState");
    QTest::addColumn<bool>("withLogin");
    QTest::newRow("login") << int(Qt::Unchecked) << true;
    QTest::newRow("integrated_security") << int(Qt::Checked) << false;
    QTest::newRow("partially_checked_is_a_login") << int(Qt::PartiallyChecked) << true;
}

// Fills in a login in every row and then sets the box, so the integrated security row shows that
// text still standing in the greyed fields does not reach the details.
void TestConnection::connectionDetails()
{
    QFETCH(int, ntState);
    QFETCH(bool, withLogin);
    DialogConnection dialog;
    child<QComboBox>(&dialog, "msHostName")->setEditText(QStringLiteral(".\\SQLEXPRESS"));
    // The database is chosen from the items by index, while the server and user are typed.
    child<QComboBox>(&dialog, "msDatabaseName")->addItems({QStringLiteral("master"), QStringLiteral("Orvalis")});
    child<QComboBox>(&dialog, "msDatabaseName")->setCurrentIndex(1);
    child<QComboBox>(&dialog, "msUserName")->setEditText(QStringLiteral("sa"));
    child<QLineEdit>(&dialog, "msPassword")->setText(QStringLiteral("pw"));
    child<QCheckBox>(&dialog, "msCreateNewDb")->setChecked(true);
    child<QCheckBox>(&dialog, "useNtSecurity")->setCheckState(Qt::CheckState(ntState));
    const MsSqlConnectionDetails details = dialog.connectionDetails();
    QCOMPARE(details.host, QStringLiteral(".\\SQLEXPRESS"));
    QCOMPARE(details.databaseName, QStringLiteral("Orvalis"));
    QCOMPARE(details.userName, withLogin ? QStringLiteral("sa") : QString());
    QCOMPARE(details.password, withLogin ? QStringLiteral("pw") : QString());
    QVERIFY(details.createTables);
}

// Saves a SQLite database as the last one and opens it again. The stored type is 0 for SQLite, 1
// for a server and 2 for no database.
void TestConnection::rememberedDatabaseReopens()
{
    const QString file = m_fixture.createCurrent(QStringLiteral("remembered.db"));
    auto* first = new SqliteDatabase;
    QCOMPARE(first->open(file, false), 0);
    saveDatabaseSettings(first);
    // Gone before the file is opened again, so the reopening rests on the settings alone.
    delete first;
    QCOMPARE(value(QStringLiteral("db/current/type")).toInt(), 0);
    QCOMPARE(value(QStringLiteral("db/current/fileName")).toString(), file);

    // No answers are queued: the answerer is here to count dialogs, and reopening must not show
    // one.
    ModalAnswerer answerer;
    Database* reopened = openLastDatabase();
    QVERIFY(reopened);
    QVERIFY(!currentDatabase()); // the caller makes it current
    QCOMPARE(qobject_cast<SqliteDatabase*>(reopened)->filePath(), file);
    QCOMPARE(answerer.answered() + answerer.unanswered(), 0);
    QVERIFY(m_window->databaseActions.isEmpty());
    // openLastDatabase() hands the object to its caller. It was never made current here, so the
    // test deletes it.
    delete reopened;
}

void TestConnection::rememberedDatabaseFailingSchemaCheck()
{
    const QString file = m_fixture.createCurrent(QStringLiteral("renamed.db"));
    // All tables are present but one column has another name, so the file opens and then fails the
    // schema check.
    QVERIFY(m_fixture.execute(file, {QStringLiteral("ALTER TABLE Asset RENAME COLUMN Name TO Label")}));
    setValue(QStringLiteral("db/current/type"), 0);
    setValue(QStringLiteral("db/current/fileName"), file);
    // Has to exist before the call, since it catches reports made while it is alive.
    ReportCapture capture;
    QVERIFY(!openLastDatabase());
    QCOMPARE(capture.count(), 1);
    QVERIFY(capture.has(Critical, 3));
    QCOMPARE(capture.reports().value(0).text, QString());
    QVERIFY(!currentDatabase());
    QVERIFY(m_window->databaseActions.isEmpty()); // the main window disables its own actions
    // The file is closed again: it can be replaced.
    QVERIFY(QFile::remove(file));
}

// The row no_database has a file name as well, to show that type 2 wins over it. The row file_gone
// names a path that no test creates.
void TestConnection::nothingRemembered_data()
{
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("empty_settings") << QVariant() << QString();
    QTest::newRow("no_database") << QVariant(2) << m_fixture.path(QStringLiteral("kept.db"));
    QTest::newRow("file_gone") << QVariant(0) << m_fixture.path(QStringLiteral("gone.db"));
    QTest::newRow("unknown_type") << QVariant(7) << QString();
}

void TestConnection::nothingRemembered()
{
    QFETCH(QVariant, type);
    QFETCH(QString, fileName);
    // An invalid type means that the key is not written at all, as on a first start.
    if (type.isValid())
        setValue(QStringLiteral("db/current/type"), type);
    if (!fileName.isEmpty())
        setValue(QStringLiteral("db/current/fileName"), fileName);
    QVERIFY(!openLastDatabase());
    // Opening a missing file with SQLite normally creates it, so the file has to be looked for
    // before it is opened.
    QVERIFY(!QFile::exists(m_fixture.path(QStringLiteral("gone.db")))); // nothing created
    QVERIFY(m_window->databaseActions.isEmpty()); // the main window disables its own actions
}

void TestConnection::saveSettingsWithoutDatabase()
{
    setValue(QStringLiteral("db/current/fileName"), QStringLiteral("/kept/file.db"));
    setValue(QStringLiteral("db/current/host"), QStringLiteral("old-host"));
    // Without a database the type becomes 2 and the server fields are blanked, but the SQLite file
    // name is kept.
    saveDatabaseSettings(nullptr);
    QCOMPARE(value(QStringLiteral("db/current/type")).toInt(), 2);
    for (const char* key : {"db/current/host", "db/current/dbName", "db/current/username", "db/current/password"})
        QCOMPARE(value(QLatin1String(key)).toString(), QString());
    QCOMPARE(value(QStringLiteral("db/current/fileName")).toString(), QStringLiteral("/kept/file.db"));

    // Once the type is set back, the kept file is opened again.
    const QString file = m_fixture.createCurrent(QStringLiteral("again.db"));
    setValue(QStringLiteral("db/current/fileName"), file);
    // The file exists and its name is stored, but the type is still 2, so nothing is opened until
    // the type is set back to 0.
    QVERIFY(!openLastDatabase());
    setValue(QStringLiteral("db/current/type"), 0);
    Database* database = openLastDatabase();
    QVERIFY(database);
    delete database;
}

void TestConnection::rememberedServerPasswordProtected()
{
    const QString password = QStringLiteral("Sv-Plain-Pw-2718");
    // The fake server is not passed to the code under test, so it has to be created before the
    // first connection and outlive the last one.
    FakeSqlServer server;
    setValue(QStringLiteral("db/current/fileName"), QStringLiteral("/kept/file.db"));
    {
        MsSqlDatabase first;
        QCOMPARE(first.connect(serverDetails(QStringLiteral("tech"), password)), 0);
        saveDatabaseSettings(&first);
    }
    QCOMPARE(value(QStringLiteral("db/current/type")).toInt(), 1);
    QCOMPARE(value(QStringLiteral("db/current/host")).toString(), QStringLiteral("srv\\SQLEXPRESS"));
    QCOMPARE(value(QStringLiteral("db/current/dbName")).toString(), QStringLiteral("Clinic"));
    QCOMPARE(value(QStringLiteral("db/current/username")).toString(), QStringLiteral("tech"));
    // Saving a server leaves the SQLite file name as it was.
    QCOMPARE(value(QStringLiteral("db/current/fileName")).toString(), QStringLiteral("/kept/file.db"));

    server.clearStatements();
    Database* reopened = openLastDatabase();
    QVERIFY(reopened);
    auto* msSql = qobject_cast<MsSqlDatabase*>(reopened);
    QVERIFY(msSql);
    QCOMPARE(msSql->connectionDetails().host, QStringLiteral("srv\\SQLEXPRESS"));
    QCOMPARE(msSql->connectionDetails().databaseName, QStringLiteral("Clinic"));
    QCOMPARE(msSql->connectionDetails().userName, QStringLiteral("tech"));
    QCOMPARE(msSql->connectionDetails().password, password);
    // The wish to create tables belongs to a single connection and must not come back with the
    // remembered one.
    QVERIFY(!msSql->connectionDetails().createTables);
    // The password must reach the server unchanged, even though the settings do not hold it as
    // plain text.
    QVERIFY(server.openedConnections().last().contains(QStringLiteral("PWD=") + password));
    delete reopened;

    // No file below the test's home, settings and data folders (the log included) holds it.
    QDirIterator it(TestHarness::rootDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        QFile f(it.next());
        // A file that cannot be read is skipped and not counted, so it does not help to meet the
        // minimum below.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        ++files;
        QVERIFY2(!f.readAll().contains(password.toUtf8()), qPrintable(f.fileName()));
    }
    // Guards against a search that found nothing because it read nothing: at least two files must
    // have been searched.
    QVERIFY(files >= 2);
}

void TestConnection::rememberedServerWithIntegratedSecurity()
{
    FakeSqlServer server;
    // Older values are put in first, to show that saving overwrites them with empty ones and does
    // not just leave the keys out.
    setValue(QStringLiteral("db/current/username"), QStringLiteral("older"));
    setValue(QStringLiteral("db/current/password"), QStringLiteral("older"));
    {
        MsSqlDatabase database;
        // Without a user name the password has no use. It is given here so that the test can show
        // it is dropped and not saved.
        QCOMPARE(database.connect(serverDetails(QString(), QStringLiteral("left-over"))), 0);
        saveDatabaseSettings(&database);
    }
    QCOMPARE(value(QStringLiteral("db/current/username")).toString(), QString());
    QCOMPARE(value(QStringLiteral("db/current/password")).toString(), QString());
    Database* reopened = openLastDatabase();
    QVERIFY(reopened);
    QCOMPARE(qobject_cast<MsSqlDatabase*>(reopened)->connectionDetails().password, QString());
    delete reopened;
}

void TestConnection::rememberedClearPasswordRewritten()
{
    FakeSqlServer server;
    // Written in the clear by an earlier version of the program.
    setValue(QStringLiteral("db/current/type"), 1);
    setValue(QStringLiteral("db/current/host"), QStringLiteral("srv"));
    setValue(QStringLiteral("db/current/dbName"), QStringLiteral("Clinic"));
    setValue(QStringLiteral("db/current/username"), QStringLiteral("tech"));
    setValue(QStringLiteral("db/current/password"), QStringLiteral("Clear-Old-Pw"));
    // The first run reads the clear password and must replace it in the settings; the second has
    // to get the same password back from what the first one wrote.
    for (int run = 0; run < 2; ++run) {
        Database* reopened = openLastDatabase();
        QVERIFY(reopened);
        QCOMPARE(qobject_cast<MsSqlDatabase*>(reopened)->connectionDetails().password, QStringLiteral("Clear-Old-Pw"));
        delete reopened;
        Zv::Settings settings;
        // Reads the settings file itself, because the settings object would not show in what form
        // the password was written.
        QFile file(settings.fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("Clear-Old-Pw"));
    }
}

void TestConnection::rememberedServerUnreachable()
{
    FakeSqlServer server;
    server.refuseConnections(QStringLiteral("no such server"));
    setValue(QStringLiteral("db/current/type"), 1);
    setValue(QStringLiteral("db/current/host"), QStringLiteral("srv"));
    ReportCapture capture;
    // An unreachable server gives a null result and a report. No dialog is shown, so none is
    // answered here.
    QVERIFY(!openLastDatabase());
    QVERIFY(capture.has(Warning, 769));
    QVERIFY(m_window->databaseActions.isEmpty()); // the main window disables its own actions
}

void TestConnection::connectToServer()
{
    FakeSqlServer server;
    DialogConnection dialog;
    dialog.show();
    child<QComboBox>(&dialog, "msHostName")->setEditText(QStringLiteral("new-server"));
    child<QComboBox>(&dialog, "msDatabaseName")->addItem(QStringLiteral("Clinic"));
    child<QComboBox>(&dialog, "msUserName")->setEditText(QStringLiteral("tech"));
    child<QLineEdit>(&dialog, "msPassword")->setText(QStringLiteral("Dialog-Pw-31"));
    QTest::mousePress(child<QPushButton>(&dialog, "msSqlConnectBtn"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    auto* msSql = qobject_cast<MsSqlDatabase*>(currentDatabase());
    QVERIFY(msSql);
    // Exactly one database went through the main window, and it is the one that is now current.
    QCOMPARE(m_window->received, QList<Database*>{msSql});
    QCOMPARE(msSql->connectionDetails().host, QStringLiteral("new-server"));
    QCOMPARE(msSql->connectionDetails().userName, QStringLiteral("tech"));
    QCOMPARE(msSql->connectionDetails().password, QStringLiteral("Dialog-Pw-31"));
    // The state holds UTF-16 text, so the first nine characters are searched with zero bytes in
    // between: 9 characters and 8 zeros make 17 bytes. The length is given because the constructor
    // would otherwise stop at the first zero.
    QVERIFY(!storedState().contains(QByteArray("D\0i\0a\0l\0o\0g\0-\0P\0w", 17)));

    // The next dialog offers the server, database and user as items and current texts.
    DialogConnection next;
    QCOMPARE(child<QTabWidget>(&next, "tabWidget")->currentIndex(), 1);
    QCOMPARE(comboItems(child<QComboBox>(&next, "msHostName")), QStringList{"new-server"});
    QCOMPARE(child<QComboBox>(&next, "msHostName")->currentText(), QStringLiteral("new-server"));
    QCOMPARE(comboItems(child<QComboBox>(&next, "msDatabaseName")), QStringList{"Clinic"});
    QCOMPARE(child<QComboBox>(&next, "msDatabaseName")->currentText(), QStringLiteral("Clinic"));
    QCOMPARE(comboItems(child<QComboBox>(&next, "msUserName")), QStringList{"tech"});
    QCOMPARE(child<QComboBox>(&next, "msUserName")->currentText(), QStringLiteral("tech"));
    QCOMPARE(child<QLineEdit>(&next, "msPassword")->text(), QString());
}

void TestConnection::connectWithIntegratedSecurity()
{
    FakeSqlServer server;
    DialogConnection dialog;
    dialog.show();
    child<QComboBox>(&dialog, "msHostName")->setEditText(QStringLiteral("srv"));
    child<QComboBox>(&dialog, "msUserName")->setEditText(QStringLiteral("greyed-user"));
    child<QLineEdit>(&dialog, "msPassword")->setText(QStringLiteral("greyed-pw"));
    // Ticked after the login was typed, so the greyed fields still hold text that must not be
    // used.
    child<QCheckBox>(&dialog, "useNtSecurity")->setChecked(true);
    QTest::mousePress(child<QPushButton>(&dialog, "msSqlConnectBtn"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Both the user and the password contain "greyed", so one search covers the two of them.
    QVERIFY(!server.openedConnections().last().contains(QStringLiteral("greyed")));
    for (const QString& login : server.logins())
        QVERIFY(login.isEmpty());
    auto* msSql = qobject_cast<MsSqlDatabase*>(currentDatabase());
    QVERIFY(msSql);
    QCOMPARE(msSql->connectionDetails().userName, QString());
    QCOMPARE(msSql->connectionDetails().password, QString());
    saveDatabaseSettings(msSql);
    QCOMPARE(value(QStringLiteral("db/current/username")).toString(), QString());
    QCOMPARE(value(QStringLiteral("db/current/password")).toString(), QString());
}

// Unlike populateUnreachableServer(), which expects a message box, a refused connect is expected
// as a report. The dialog stays open with nothing stored, so the user can correct the details and
// try again.
void TestConnection::connectionRefusedLeavesDialogOpen()
{
    FakeSqlServer server;
    server.refuseConnections(QStringLiteral("login failed"));
    DialogConnection dialog;
    dialog.show();
    child<QComboBox>(&dialog, "msHostName")->setEditText(QStringLiteral("srv"));
    ReportCapture capture;
    QTest::mousePress(child<QPushButton>(&dialog, "msSqlConnectBtn"), Qt::LeftButton);
    QVERIFY(capture.has(Warning, 769));
    QVERIFY(dialog.isVisible());
    QVERIFY(!currentDatabase());
    QVERIFY(m_window->received.isEmpty());
    QVERIFY(storedState().isEmpty());
    dialog.reject();
}

void TestConnection::populateDatabases()
{
    FakeSqlServer server;
    // The answer belongs to this exact statement, so a change to the query in the program has to
    // be made here too. Each inner list is one row with one column.
    server.answer(QStringLiteral("SELECT name FROM master..sysdatabases"),
                  {{QStringLiteral("master")}, {QStringLiteral("Zeta")}, {QStringLiteral("Clinic")}});
    DialogConnection dialog;
    dialog.show();
    auto* databases = child<QComboBox>(&dialog, "msDatabaseName");
    databases->addItem(QStringLiteral("old"));
    child<QComboBox>(&dialog, "msHostName")->setEditText(QStringLiteral("srv"));
    QTest::mousePress(child<QPushButton>(&dialog, "msPopulateDbBtn"), Qt::LeftButton);
    // The old item is gone, and the names stay in the order the server gave them, unsorted.
    QCOMPARE(comboItems(databases), QStringList({"master", "Zeta", "Clinic"}));
    QVERIFY(databases->view()->isVisible());
    QVERIFY(server.openedConnections().last().contains(QStringLiteral("Server=srv")));
    // Closed by hand, so that the pop-up is not still open when the dialog is destroyed.
    databases->hidePopup();
}

void TestConnection::populateUnreachableServer()
{
    FakeSqlServer server;
    server.refuseConnections(QStringLiteral("no such server"));
    DialogConnection dialog;
    dialog.show();
    auto* databases = child<QComboBox>(&dialog, "msDatabaseName");
    databases->addItem(QStringLiteral("old"));
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    QTest::mousePress(child<QPushButton>(&dialog, "msPopulateDbBtn"), Qt::LeftButton);
    QCOMPARE(answerer.answered(), 1);
    QVERIFY(answerer.seenTexts().value(0).startsWith(QStringLiteral("Cannot connect to server. Error:")));
    // The old item is removed even though no new names arrived.
    QCOMPARE(databases->count(), 0); // the pop-up of an empty list does not open
    QVERIFY(dialog.isVisible());
}

// With nothing stored, each of the three name lists still shows one blank entry. It stands before
// the stored names, as the next test shows.
void TestConnection::remoteDialogEmptyLists()
{
    DialogRemoteDatabase dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Connect to Remote Database"));
    for (const char* name : {"hostName", "databaseName", "userName"})
        QCOMPARE(comboItems(child<QComboBox>(&dialog, name)), QStringList({QString()}));
    QCOMPARE(comboItems(child<QComboBox>(&dialog, "serverType")), QStringList({"Microsoft SQL Server"}));
    QVERIFY(child<QPushButton>(&dialog, "connectBtn")->isDefault());
}

void TestConnection::remoteDialogRemembersConfirmedNames()
{
    setValue(QStringLiteral("db/completer/host"), QStringList({"alpha", "beta"}));
    {
        DialogRemoteDatabase dialog;
        auto* host = child<QComboBox>(&dialog, "hostName");
        // The box shows the blank entry and then the stored names; the completer gets the stored
        // names alone.
        QCOMPARE(comboItems(host), QStringList({"", "alpha", "beta"}));
        QCOMPARE(completerItems(host), QStringList({"alpha", "beta"}));
        host->setEditText(QStringLiteral("Alpha")); // differs in case only: a new entry
        child<QComboBox>(&dialog, "databaseName")->setEditText(QStringLiteral("Clinic"));
        child<QLineEdit>(&dialog, "password")->setText(QStringLiteral("Remote-Pw-Never-Stored"));
        child<QCheckBox>(&dialog, "createNewDb")->setChecked(true);
        dialog.show();
        QTest::mousePress(child<QPushButton>(&dialog, "connectBtn"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }
    QCOMPARE(value(QStringLiteral("db/completer/host")).toStringList(), QStringList({"alpha", "beta", "Alpha"}));
    QCOMPARE(value(QStringLiteral("db/completer/dbName")).toStringList(), QStringList({"Clinic"}));
    // The user name was left blank, and the blank text is stored like any other name. On the next
    // start it therefore shows beside the fixed blank entry, which makes two.
    QCOMPARE(value(QStringLiteral("db/completer/username")).toStringList(), QStringList({QString()}));
    Zv::Settings settings;
    QFile file(settings.fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("Remote-Pw-Never-Stored"));

    // Confirming the same names again adds nothing; the empty user name now shows twice.
    DialogRemoteDatabase again;
    QCOMPARE(comboItems(child<QComboBox>(&again, "userName")), QStringList({QString(), QString()}));
    child<QComboBox>(&again, "hostName")->setEditText(QStringLiteral("beta"));
    child<QComboBox>(&again, "databaseName")->setEditText(QStringLiteral("Clinic"));
    // Called directly in place of a press on the button; this dialog is never shown.
    again.connectToDb();
    QCOMPARE(value(QStringLiteral("db/completer/host")).toStringList(), QStringList({"alpha", "beta", "Alpha"}));
    QCOMPARE(value(QStringLiteral("db/completer/dbName")).toStringList(), QStringList({"Clinic"}));
    QCOMPARE(value(QStringLiteral("db/completer/username")).toStringList(), QStringList({QString()}));
}

void TestConnection::remoteDialogCancelWritesNothing()
{
    DialogRemoteDatabase dialog;
    dialog.show();
    child<QComboBox>(&dialog, "hostName")->setEditText(QStringLiteral("server"));
    QTest::mousePress(child<QPushButton>(&dialog, "cancelBtn"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Checks for a missing key, since an empty list would look the same once converted.
    QVERIFY(!value(QStringLiteral("db/completer/host")).isValid());
}

// Accepts the data link dialog with another server typed in. The remote dialog must stay open and
// keep its own server name, so what is entered there is not carried over.
void TestConnection::remoteDialogDataLink()
{
    DialogRemoteDatabase dialog;
    dialog.show();
    child<QComboBox>(&dialog, "hostName")->setEditText(QStringLiteral("server"));
    ModalAnswerer answerer;
    QString provider;
    answerer.answerWith([&](QWidget* w) {
        provider = w->findChild<QComboBox*>(QStringLiteral("provider"))->currentText();
        w->findChild<QLineEdit*>(QStringLiteral("server"))->setText(QStringLiteral("elsewhere"));
        static_cast<QDialog*>(w)->accept();
    });
    QTest::mousePress(child<QPushButton>(&dialog, "dataLinkBtn"), Qt::LeftButton);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(provider, QStringLiteral("SQLNCLI.1"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(child<QComboBox>(&dialog, "hostName")->currentText(), QStringLiteral("server"));
    dialog.reject();
}

// The .moc file is included below because the Q_OBJECT class is declared in a .cpp file: its
// meta-object code needs the class definition and has to be compiled here.
ORVALIS_TEST_MAIN(TestConnection)
#include "tst_connection.moc"
