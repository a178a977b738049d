/*
 * Tests the export of asset results through Corvane: each upload should write a record file, run
 * the companion program once per asset that can be sent, and end in one summary box. Before each
 * test, init() rebuilds the machine settings, the database, a fake companion program and an
 * answerer for modal dialogs; cleanup() takes them down. Most tests call upload(), which fills the
 * temporary sequence-test table and then runs uploadAssets(). Results are read back from what the
 * fake program noted (its calls and copied record files) and from the message boxes the answerer
 * saw. The last two tests reach the same export through the main window's command and the download
 * report's button, and with the database held by another program.
 */
#include "AssetsTestDatabase.h"
#include "FakeProgram.h"
#include "HoldingProgram.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "TestHarness.h"

#include "assets/AssetManager.h"
#include "assets/Corvane.h"
#include "assets/DialogMultiAssetPrint.h"
#include "assets/InstrumentTypeComboBox.h"
#include "certificates/CertificateStartingTemplates.h"
#include "core/Accessors.h"
#include "database/DatabaseWaitWindow.h"
#include "database/SqliteBusyWait.h"
#include "shell/MainWindow.h"
#include "support/DialogMessage.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/ProgramRunner.h"
#include "support/SecretStore.h"
#include "support/Settings.h"
#include "transfer/DialogDownloadReport.h"
#include "transfer/DownloadSummary.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <ctime>
#include <functional>

#include <sys/stat.h>
#include <memory>

namespace {

// The fake program is created under this name, and commandLine() looks for the same name in the
// log.
const QString kCompanion = QStringLiteral("Kestra.exe");

// Assets 1 to 6 with their latest result sets. Asset 3 has no result set, asset 4 no equipment
// row; asset 5's comment and user name hold line breaks; asset 6 has neither date nor tester
// and a status without a name. Only asset 2 has a result set of instrument type 4.
const QStringList kRows = {
    "INSERT INTO Equipment (Id, Manufacturer) VALUES (1, 'M1'), (2, 'M2')",
    "INSERT INTO Asset (Id, Name, EquipmentId, LatestResultSetId) VALUES "
    "(1, 'Pump A', 1, 10), (2, 'Monitor \u00fc\u20ac', 2, 20), (3, 'No set', 1, NULL), "
    "(4, 'No equipment', NULL, 40), (5, 'Forged', 1, 50), (6, 'Odd status', 1, 60)",
    "INSERT INTO ResultSet (Id, AssetId, TesterType, Date, TesterSerialNo, Comments, OverallResult, UserName) VALUES "
    "(10, 1, 1, '2015-07-01T14:00:00', 'SN-1', 'fine', 1, 'Jo'), "
    "(11, 1, 1, '2015-06-01T09:00:00', 'SN-1', 'older', 2, 'Jo'), "
    "(20, 2, 4, '2015-01-15T08:30:05', 'TX-\u00ff', 'Zeichen \u00df', 2, '\u00c5nne'), "
    "(40, 4, 1, '2015-03-01T10:00:00', 'SN-4', '', 1, 'Jo'), "
    "(50, 5, 1, '2016-02-29T00:30:00', 'SN-5', 'ok' || char(13) || char(10) || 'FILEN:EVIL.EXE' || char(10) || 'FILEC:00', 1, "
    "'a' || char(13) || 'b'), "
    "(60, 6, 1, NULL, NULL, NULL, 7, NULL)",
};

// The sequence-test table as the asset manager fills it for a selection.
QString fillSequenceTests(const QList<int>& ids)
{
    // The result is a snapshot: for ids 1 and 5 the filter reads "AssetId IN (1,5)" and copies
    // result sets 10, 11 and 50, but a set inserted later is not in it. The statement has no IF
    // NOT EXISTS, so it fails if the connection already has the table; call it once per opened
    // database.
    QStringList list;
    for (int id : ids)
        list << QString::number(id);
    return QStringLiteral("CREATE TEMP TABLE tmpSequenceTests AS SELECT Id, Date, TesterType, AssetId FROM ResultSet "
                          "WHERE AssetId IN (%1)")
        .arg(list.join(QLatin1Char(',')));
}

// The expected boxes begin with the icon's number, because boxes() formats what was shown as
// "icon|title|text". These strings must match that format exactly.
const QString kInformation = QString::number(int(QMessageBox::Information));
const QString kWarning = QString::number(int(QMessageBox::Warning));
const QString kAllUploaded = kInformation + "|Corvane upload...|Upload complete on all asset(s)!";
const QString kSomeFailed = kWarning + "|Corvane upload...|Upload complete with failed asset(s)!";
const QString kAllFailed = kWarning + "|Corvane upload...|Upload failed on all asset(s)!";
const QString kNoMatch = kWarning + "|Asset(s) Match Fail|No asset(s) matching instrument type to export.";

// QVERIFY returns only from the function it stands in, so after a failure here the calling test
// runs on, already marked as failed.
void setMachine(const QString& key, const QVariant& value)
{
    QVERIFY(Zv::Settings::setMachineValue(key, value));
}

// Passwords go through SecretStore instead of setMachine(), so the code under test has to read
// them back the same way. The sync is checked too, so a secret that was not stored shows up here
// and not as a puzzling command line later.
void setMachineSecret(const QString& key, const QString& secret)
{
    Zv::Settings machine(Zv::Settings::MachineStore);
    QVERIFY(Zv::SecretStore::writeSecret(machine, key, secret));
    QVERIFY(machine.sync());
}

// A log that cannot be opened gives empty text, in which no password would be found either. A test
// that checks for absence must therefore first check that something expected is present, as
// commandLine() does.
QByteArray logText()
{
    QFile log(OrvalisMsg::instance()->logFilePath());
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

} // namespace

// Qt Test runs init() and cleanup() around every data row, not just around every test function, so
// no row sees the settings, calls or boxes of the row before it.
class TestCorvane : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void recordFiles_data();
    void recordFiles();
    void commandLine_data();
    void commandLine();
    void testConnection_data();
    void testConnection();
    void summaries_data();
    void summaries();
    void setStoredSinceTheSelectionCounts();
    void tildeRefused_data();
    void tildeRefused();
    void cancelSkipsOneAsset();
    void cancelledCompanionFailsItsAsset();
    void privateTemporaryFolder();
    void exportCommand_data();
    void exportCommand();
    void heldDatabase_data();
    void heldDatabase();

private:
    // Uploads the assets with the sequence-test table filled for them.
    void upload(const QList<int>& ids, int instrumentType);
    // Runs are numbered from 0 and count starts of the companion program, not assets: when the
    // first asset is skipped, run 0 belongs to the second.
    QByteArray recordOfRun(int run) const;

    AssetsTestDatabase m_db;
    std::unique_ptr<FakeProgram> m_companion;
    // The message boxes shown, each "icon|title|text".
    QStringList boxes() const;

    // Answers every message box with its OK button; cancels the next progress dialogs when asked,
    // the companion program's busy dialog when asked; hands any other dialog to m_onDialog.
    std::unique_ptr<ModalAnswerer> m_answerer;
    // Counts down by one for each progress dialog cancelled, so 1 cancels the first and lets the
    // later ones finish. The busy dialog does not use it up.
    int m_cancelProgress = 0;
    // Stays on once set, so the busy dialog of every run in the test is cancelled.
    bool m_cancelBusy = false;
    // Left empty by init(); a test that expects a dialog other than a message box sets it before
    // triggering the action.
    std::function<void(QDialog*)> m_onDialog;
    // Certificate bytes by asset id, written by the certificate writer set in initTestCase(). An
    // id without an entry gives an empty file, which still counts as written.
    QMap<int, QByteArray> m_pdfs;
    // Ids for which the certificate writer reports failure without creating a file.
    QSet<int> m_noCertificate;
};

// In a POSIX TZ value the sign counts westwards, so "XYZ-1" lies one hour east of UTC. The fixed
// offset makes the expected TDATE values the same on every machine: 14:00 in the database becomes
// 13:00 in the record.
void TestCorvane::initTestCase()
{
    // Local time one hour ahead of UTC all year.
    qputenv("TZ", "XYZ-1");
    // The C library may go on using the old zone until tzset() reads the changed variable.
    tzset();
    Zv::Settings settings;
    settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
    settings.sync();
    // The writer is set once but looks into m_pdfs and m_noCertificate at each call, so a test can
    // change a certificate up to the moment it uploads. For an asset without an entry, zero bytes
    // written equal a size of zero and the writer returns true.
    Corvane::setCertificateWriter([this](int assetId, const QString& path) {
        if (m_noCertificate.contains(assetId))
            return false;
        QFile pdf(path);
        return pdf.open(QIODevice::WriteOnly) && pdf.write(m_pdfs.value(assetId)) == m_pdfs.value(assetId).size();
    });
}

// Clearing the machine store comes first, since tests add proxy settings that would otherwise
// change the command line of later ones. What is written afterwards is a complete Corvane setup
// without a proxy, so a test only has to set what it wants to differ.
void TestCorvane::init()
{
    {
        Zv::Settings machine(Zv::Settings::MachineStore);
        machine.clear();
        machine.sync();
    }
    setMachine(QStringLiteral("CorvaneSettings/URL"), QStringLiteral("https://kestra.example/root"));
    setMachine(QStringLiteral("CorvaneSettings/Domain"), QStringLiteral("HOSP"));
    setMachine(QStringLiteral("CorvaneSettings/UserName"), QStringLiteral("svc"));
    setMachineSecret(QStringLiteral("CorvaneSettings/Password"), QStringLiteral("s3cret!pw"));
    QVERIFY(m_db.open());
    QVERIFY(m_db.run(kRows));
    m_pdfs.clear();
    // Chosen for the hex field: 25af00ff0a has letters, a zero byte and a line feed, and must come
    // out as FILEC:25AF00FF0A. Asset 5's character "1" becomes 31 and asset 6's single zero byte
    // 00. Asset 2 has no entry and so gets an empty FILEC.
    m_pdfs.insert(1, QByteArray::fromHex("25af00ff0a"));
    m_pdfs.insert(5, QByteArray("1"));
    m_pdfs.insert(6, QByteArray(1, '\0'));
    m_noCertificate.clear();
    // Shell commands run by the fake program. They cut the first "~" field from the argument,
    // strip its quotes and copy that file to record.N. The copy has to be made during the run,
    // because the export removes its files afterwards. The folder's mode and listing go to mode.N
    // and files.N for privateTemporaryFolder().
    m_companion.reset(new FakeProgram(kCompanion));
    // Keeps a copy of the record file, and notes its folder's rights and contents.
    m_companion->setExtraCommands(QStringLiteral(
        "f=$(printf '%s' \"$1\" | cut -d'~' -f1); f=${f#\\\"}; f=${f%\\\"}\n"
        "if [ -f \"$f\" ]; then cp \"$f\" \"$dir/record.$n\"; stat -c %a \"$(dirname \"$f\")\" > \"$dir/mode.$n\";"
        " ls \"$(dirname \"$f\")\" > \"$dir/files.$n\"; fi"));
    m_cancelProgress = 0;
    m_cancelBusy = false;
    m_onDialog = nullptr;
    m_answerer.reset(new ModalAnswerer);
    // A QProgressDialog is also a QDialog. Passed over here, it does not reach the handler below,
    // where m_onDialog would look for an instrument type box inside it.
    m_answerer->passOver([](QWidget* w) { return qobject_cast<QProgressDialog*>(w) != nullptr; });
    // Message boxes are tested for first, since a QMessageBox is a QDialog too and would otherwise
    // go to m_onDialog. A dialog for which no handler is set is reported as not answered.
    m_answerer->answerEvery([this](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            box->button(QMessageBox::Ok)->click();
            return true;
        }
        auto* dialog = qobject_cast<QDialog*>(w);
        if (!dialog || !m_onDialog)
            return false;
        m_onDialog(dialog);
        return true;
    });
    // A progress dialog is cancelled once its own loop runs, before the work it shows can end.
    m_answerer->onShown([this](QWidget* w) {
        auto* progress = qobject_cast<QProgressDialog*>(w);
        if (!progress)
            return;
        // The busy dialog is a progress dialog as well and is told apart by its object name.
        // Without this, cancelling an encoding and cancelling the companion program could not be
        // tested separately.
        const bool busy = progress->objectName() == QLatin1String(Zv::ProgramRunner::busyDialogName());
        if (busy ? !m_cancelBusy : m_cancelProgress == 0)
            return;
        if (!busy)
            --m_cancelProgress;
        // The zero timer delays the click until the dialog's events are processed. With the dialog
        // as context object, the click is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, progress, [progress]() { progress->findChild<QPushButton*>()->click(); });
    });
}

QStringList TestCorvane::boxes() const
{
    // Title and text are filled in by one arg() call, so a "%3" inside a title would not be taken
    // for a placeholder. Other dialogs are left out by their class name, which lets tests compare
    // the whole list even when progress dialogs appeared.
    QStringList boxes;
    for (const ModalAnswerer::Shown& shown : m_answerer->shown()) {
        if (shown.className == QLatin1String("QMessageBox"))
            boxes << QStringLiteral("%1|%2|%3").arg(shown.icon).arg(shown.title, shown.text);
    }
    return boxes;
}

// The wait settings are static and would outlast the test. The hook matters most: heldDatabase()
// sets one that refers to its local variables, and a failed check there can return before the hook
// is taken off.
void TestCorvane::cleanup()
{
    SqliteBusyWait::setTimeoutMs(0);
    SqliteBusyWait::setWaitHook(nullptr);
    SqliteBusyWait::setWindow(nullptr);
    // Released here and not left to init(), because reset(new ...) builds the new object before it
    // deletes the old one, and two answerers or two fake programs would exist for a moment.
    m_answerer.reset();
    m_companion.reset();
    m_db.close();
}

// The table must be filled before uploadAssets(), as a selection in the asset manager would have
// done. Since the fill fails on an existing table, a test can call this once.
void TestCorvane::upload(const QList<int>& ids, int instrumentType)
{
    QVERIFY(m_db.run(fillSequenceTests(ids)));
    Corvane corvane(nullptr);
    corvane.uploadAssets(ids, instrumentType);
}

// A missing copy returns a marker text, so a failed comparison tells a run without a record file
// from an empty record.
QByteArray TestCorvane::recordOfRun(int run) const
{
    QFile file(m_companion->folder() + QStringLiteral("/record.%1").arg(run));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no record)");
}

void TestCorvane::recordFiles_data()
{
    QTest::addColumn<int>("assetId");
    QTest::addColumn<QByteArray>("record");
    QTest::newRow("date_to_utc_and_upper_case_hex")
        << 1
        << QByteArray("EQNUM:Pump A\r\nTDATE:01/07/2015 13:00:00\r\nTENUM:SN-1\r\nCOMNT:fine\r\nTSTAT:Pass\r\nPERFM:Jo\r\n"
                      "WORKO:\r\nFILEN:REPORT.PDF\r\nFILEC:25AF00FF0A\r\n");
    // Each CR or LF in a value becomes one space: asset 5's CR LF before FILEN leaves two spaces,
    // the lone LF before FILEC leaves one. Its date also shows the day change, as 00:30 on 29
    // February is 23:30 UTC on the 28th.
    QTest::newRow("latin1_question_mark_and_empty_pdf")
        << 2
        << QByteArray("EQNUM:Monitor \xfc?\r\nTDATE:15/01/2015 07:30:05\r\nTENUM:TX-\xff\r\nCOMNT:Zeichen \xdf\r\n"
                      "TSTAT:Fail\r\nPERFM:\xc5nne\r\nWORKO:\r\nFILEN:REPORT.PDF\r\nFILEC:\r\n");
    // Line breaks inside values cannot start lines of their own.
    QTest::newRow("forged_comment_neutralised")
        << 5
        << QByteArray("EQNUM:Forged\r\nTDATE:28/02/2016 23:30:00\r\nTENUM:SN-5\r\nCOMNT:ok  FILEN:EVIL.EXE FILEC:00\r\n"
                      "TSTAT:Pass\r\nPERFM:a b\r\nWORKO:\r\nFILEN:REPORT.PDF\r\nFILEC:31\r\n");
    QTest::newRow("no_date_no_tester_unnamed_status")
        << 6
        << QByteArray("EQNUM:Odd status\r\nTDATE:\r\nTENUM:\r\nCOMNT:\r\nTSTAT:?\r\nPERFM:\r\nWORKO:\r\n"
                      "FILEN:REPORT.PDF\r\nFILEC:00\r\n");
}

void TestCorvane::recordFiles()
{
    QFETCH(int, assetId);
    QFETCH(QByteArray, record);
    // The type has to occur among the selected assets' result sets, or nothing is sent. Asset 2
    // has just a set of type 4; the other assets used here have type 1.
    upload({assetId}, assetId == 2 ? 4 : 1);
    QCOMPARE(m_companion->callCount(), 1);
    QCOMPARE(recordOfRun(0), record);
    QCOMPARE(boxes(), QStringList({kAllUploaded}));
}

// The proxy field is host:port, followed by |user|password when a user name is stored. It stays
// empty unless the proxy is switched on and has a host; a missing port becomes 3128, and a
// password without a user name is left out.
void TestCorvane::commandLine_data()
{
    QTest::addColumn<QVariantMap>("proxy");
    QTest::addColumn<QString>("proxyPassword");
    QTest::addColumn<QString>("proxyField");
    QTest::newRow("no_proxy") << QVariantMap() << QString() << QString();
    QTest::newRow("switched_off_with_a_host")
        << QVariantMap({{"ProxySettings/UseProxy", false}, {"ProxySettings/HostName", "gateway"}}) << QString() << QString();
    QTest::newRow("switched_on_without_a_host") << QVariantMap({{"ProxySettings/UseProxy", true}}) << QString() << QString();
    QTest::newRow("default_port")
        << QVariantMap({{"ProxySettings/UseProxy", true}, {"ProxySettings/HostName", "gateway"}}) << QString()
        << QStringLiteral("gateway:3128");
    QTest::newRow("user_stored_without_authentication_switch")
        << QVariantMap({{"ProxySettings/UseProxy", true}, {"ProxySettings/HostName", "gateway"}, {"ProxySettings/HostPort", "8080"},
                        {"ProxySettings/UserName", "pu"}, {"ProxySettings/UsingPassword", false}})
        << QStringLiteral("proxy-pw") << QStringLiteral("gateway:8080|pu|proxy-pw");
    QTest::newRow("password_without_user_name")
        << QVariantMap({{"ProxySettings/UseProxy", true}, {"ProxySettings/HostName", "gateway"}})
        << QStringLiteral("proxy-pw") << QStringLiteral("gateway:3128");
}

void TestCorvane::commandLine()
{
    QFETCH(QVariantMap, proxy);
    QFETCH(QString, proxyPassword);
    QFETCH(QString, proxyField);
    for (auto it = proxy.cbegin(); it != proxy.cend(); ++it)
        setMachine(it.key(), it.value());
    setMachineSecret(QStringLiteral("ProxySettings/PassWord"), proxyPassword);
    upload({1}, 1);
    const QList<QStringList> calls = m_companion->calls();
    // Checked before calls[0] is read, since indexing an empty list would end the whole test
    // program instead of failing this row.
    QCOMPARE(calls.size(), 1);
    // One argument: six fields joined by "~", only the record file's path quoted.
    QCOMPARE(calls[0].size(), 1);
    const QStringList fields = calls[0][0].split(QLatin1Char('~'));
    QCOMPARE(fields.size(), 6);
    QVERIFY2(fields[0].startsWith(QLatin1Char('"')) && fields[0].endsWith(QStringLiteral("HALVERN-record.txt\"")),
             qPrintable(fields[0]));
    QCOMPARE(fields.mid(1), QStringList({"https://kestra.example/root", "HOSP", "svc", "s3cret!pw", proxyField}));
    // The passwords reach the companion program only.
    const QByteArray log = logText();
    // Shows that the log was read and that the run was logged; without it the two checks below
    // would also pass on an empty log.
    QVERIFY(log.contains("Kestra.exe"));
    QVERIFY(!log.contains("s3cret!pw"));
    QVERIFY(!log.contains("proxy-pw"));
}

// A connection test succeeds with exit code 21 and an upload with 0, and neither accepts the
// other's code: 0 fails here, and 21 fails an upload in summaries_data(). Connection type 1 is
// turned down before the program is started, hence no run.
void TestCorvane::testConnection_data()
{
    QTest::addColumn<int>("connectionType");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("runs");
    QTest::newRow("success_is_21") << 0 << 21 << true << true << 1;
    QTest::newRow("upload_success_code_fails_a_test") << 0 << 0 << true << false << 1;
    QTest::newRow("other_code") << 0 << 3 << true << false << 1;
    QTest::newRow("companion_missing") << 0 << 21 << false << false << 0;
    QTest::newRow("unknown_connection_type") << 1 << 21 << true << false << 0;
}

void TestCorvane::testConnection()
{
    QFETCH(int, connectionType);
    QFETCH(int, exitCode);
    QFETCH(bool, present);
    QFETCH(bool, result);
    QFETCH(int, runs);
    setMachine(QStringLiteral("ProxySettings/UseProxy"), true);
    setMachine(QStringLiteral("ProxySettings/HostName"), QStringLiteral("gw"));
    m_companion->setExitCode(exitCode);
    if (!present)
        m_companion->remove();
    Corvane corvane(nullptr);
    // The values given, not the stored ones; the first field is empty.
    QCOMPARE(corvane.testConnection(connectionType, "http://typed", "DOM", "user", "typed pw"), result);
    // The count is compared before calls()[0] is read. The argument keeps its six fields, so the
    // empty record path leaves a leading "~", and the stored proxy is still added at the end.
    QCOMPARE(m_companion->callCount(), runs);
    if (runs)
        QCOMPARE(m_companion->calls()[0], QStringList({"~http://typed~DOM~user~typed pw~gw:3128"}));
    QCOMPARE(boxes(), QStringList());
}

// The run count tells where an asset failed. Without a latest set, an equipment row or a
// certificate it never reaches the companion program; a refusal by exit code still counts as a
// run. A list with one exit code serves every run, so {21} fails both assets, while {0, 4} fails
// the second.
void TestCorvane::summaries_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("instrumentType");
    QTest::addColumn<QList<int>>("exitCodes");
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("runs");
    QTest::addColumn<QString>("box");
    QTest::newRow("all_uploaded") << QList<int>{1, 5} << 1 << QList<int>{0} << true << 2 << kAllUploaded;
    // The type only decides whether anything is sent; then every asset goes with its latest set.
    QTest::newRow("type_of_one_asset_sends_all") << QList<int>{1, 2} << 4 << QList<int>{0} << true << 2 << kAllUploaded;
    QTest::newRow("no_matching_type") << QList<int>{1, 2} << 8 << QList<int>{0} << true << 0 << kNoMatch;
    QTest::newRow("one_without_latest_set") << QList<int>{1, 3} << 1 << QList<int>{0} << true << 1 << kSomeFailed;
    QTest::newRow("one_without_equipment") << QList<int>{4, 1} << 1 << QList<int>{0} << true << 1 << kSomeFailed;
    QTest::newRow("companion_refuses_one") << QList<int>{1, 5} << 1 << QList<int>{0, 4} << true << 2 << kSomeFailed;
    QTest::newRow("companion_refuses_all") << QList<int>{1, 5} << 1 << QList<int>{21} << true << 2 << kAllFailed;
    QTest::newRow("companion_missing") << QList<int>{1, 5} << 1 << QList<int>{0} << false << 0 << kAllFailed;
    QTest::newRow("certificate_not_made") << QList<int>{6, 1} << 1 << QList<int>{0} << true << 1 << kSomeFailed;
}

void TestCorvane::summaries()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, instrumentType);
    QFETCH(QList<int>, exitCodes);
    QFETCH(bool, present);
    QFETCH(int, runs);
    QFETCH(QString, box);
    m_companion->setExitCodes(exitCodes);
    if (!present)
        m_companion->remove();
    // Set for every row, but it matters in the last one alone, as no other row uploads asset 6.
    m_noCertificate.insert(6);
    upload(ids, instrumentType);
    QCOMPARE(m_companion->callCount(), runs);
    QCOMPARE(boxes(), QStringList({box}));
}

// Calls uploadAssets() directly, because upload() would fill the table after the new set is stored
// and so hide the case. Here the table is filled while asset 3 has no result set and stays empty,
// yet type 8 must be found and the asset sent.
void TestCorvane::setStoredSinceTheSelectionCounts()
{
    // The asset manager fills the sequence-test table when the selection changes; a set a
    // download stored since then is of the asset all the same.
    QVERIFY(m_db.run(fillSequenceTests({3})));
    QVERIFY(m_db.run(QStringList{
        "INSERT INTO ResultSet (Id, AssetId, TesterType, Date, TesterSerialNo, OverallResult) VALUES "
        "(30, 3, 8, '2016-01-01T10:00:00', 'SN-3', 1)",
        "UPDATE Asset SET LatestResultSetId = 30 WHERE Id = 3"}));
    m_pdfs.insert(3, QByteArray("3"));
    Corvane corvane(nullptr);
    corvane.uploadAssets({3}, 8);
    QCOMPARE(m_companion->callCount(), 1);
    QCOMPARE(boxes(), QStringList({kAllUploaded}));
}

void TestCorvane::tildeRefused_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("named");
    QTest::newRow("url") << "CorvaneSettings/URL" << "https://a~b" << "URL";
    QTest::newRow("password") << "CorvaneSettings/Password" << "pw~https://evil" << "password";
    QTest::newRow("proxy_user") << "ProxySettings/UserName" << "u~x" << "proxy settings";
    QTest::newRow("proxy_password") << "ProxySettings/PassWord" << "p~w" << "proxy settings";
}

void TestCorvane::tildeRefused()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, named);
    setMachine(QStringLiteral("ProxySettings/UseProxy"), true);
    setMachine(QStringLiteral("ProxySettings/HostName"), QStringLiteral("gw"));
    // A user name is needed for the password row, since a proxy password without one is left out
    // of the command line. The proxy_user row overwrites it just below.
    setMachine(QStringLiteral("ProxySettings/UserName"), QStringLiteral("pu"));
    // Matches both "Password" and "PassWord", the two spellings in the keys, which have to be
    // stored as secrets.
    if (key.contains(QLatin1String("Pass")))
        setMachineSecret(key, value);
    else
        setMachine(key, value);
    upload({1, 5}, 1);
    QCOMPARE(m_companion->callCount(), 0);
    // Two assets but one box: the settings are refused for the upload as a whole, not once per
    // asset.
    QCOMPARE(boxes().size(), 1);
    QVERIFY2(boxes()[0].startsWith(kWarning + "|Corvane settings|"), qPrintable(boxes()[0]));
    QVERIFY2(boxes()[0].contains(named), qPrintable(boxes()[0]));
    // The message names the setting, never its value.
    QVERIFY(!boxes()[0].contains(value));

    // The connection test refuses typed values the same way.
    const int boxesBefore = boxes().size();
    Corvane corvane(nullptr);
    const bool proxyValue = key.startsWith(QLatin1String("Proxy"));
    // In the proxy rows the typed values are fine, so the refusal must come from the stored proxy
    // settings. In the other rows the value with the "~" is typed in as the URL.
    QVERIFY(!corvane.testConnection(0, proxyValue ? "http://ok" : value, "DOM", "user", "pw"));
    QCOMPARE(m_companion->callCount(), 0);
    QCOMPARE(boxes().size(), boxesBefore + 1);
}

void TestCorvane::cancelSkipsOneAsset()
{
    m_pdfs.insert(1, QByteArray(1000, '\x42'));
    // Meant for the first asset's encoding. The count is then used up, so asset 5 goes through and
    // becomes run 0.
    m_cancelProgress = 1;
    upload({1, 5}, 1);
    QVERIFY(m_answerer->shownCount("QProgressDialog") >= 2);
    // The first asset's encoding was cancelled: only the second reached the companion program.
    QCOMPARE(m_companion->callCount(), 1);
    QVERIFY(recordOfRun(0).startsWith("EQNUM:Forged\r\n"));
    QCOMPARE(boxes(), QStringList({kSomeFailed}));
}

// The companion program waits until told to end, which never comes: the busy dialog's Cancel
// ends it, the window goes on, and that asset counts as failed.
void TestCorvane::cancelledCompanionFailsItsAsset()
{
    // Opening a FIFO for reading blocks until something opens it for writing. The test never does,
    // so the fake program hangs at its read until it is ended.
    QCOMPARE(::mkfifo(QFile::encodeName(m_companion->folder() + QStringLiteral("/go")).constData(), 0600), 0);
    m_companion->setExtraCommands(QStringLiteral("read line < \"$dir/go\""));
    m_cancelBusy = true;
    upload({1, 5}, 1);
    // Each run was ended before the stand-in could note it.
    QCOMPARE(m_companion->callCount(), 0);
    QCOMPARE(boxes(), QStringList({kAllFailed}));
}

void TestCorvane::privateTemporaryFolder()
{
    QVERIFY(m_db.run(fillSequenceTests({1})));
    Corvane corvane(nullptr);
    corvane.uploadAssets({1}, 1);
    QCOMPARE(m_companion->callCount(), 1);
    // The first field is the quoted record path; mid(1) and chopped(1) take off one quote at each
    // end.
    const QString recordPath = m_companion->calls()[0][0].section(QLatin1Char('~'), 0, 0).mid(1).chopped(1);
    const QString folder = QFileInfo(recordPath).absolutePath();
    // While the companion ran: the folder was the user's alone and held the certificate and the
    // record only.
    QFile mode(m_companion->folder() + QStringLiteral("/mode.0"));
    QVERIFY(mode.open(QIODevice::ReadOnly));
    QCOMPARE(mode.readAll().trimmed(), QByteArray("700"));
    QFile files(m_companion->folder() + QStringLiteral("/files.0"));
    QVERIFY(files.open(QIODevice::ReadOnly));
    // ls sorts by name, so the certificate comes before the record whatever order they were
    // written in.
    QCOMPARE(files.readAll(), QByteArray("HALVERN-certificate.pdf\nHALVERN-record.txt\n"));
    QVERIFY(QFileInfo(folder).fileName().startsWith(QLatin1String("HALVERN-")));
    // Afterwards both files are gone.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The rows are positions in the instrument type box, not type values. As in summaries_data(), a
// matching type sends both selected assets.
void TestCorvane::exportCommand_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("runs");
    QTest::addColumn<QStringList>("expectedBoxes");
    QTest::newRow("first_family") << 0 << true << 2 << QStringList({kAllUploaded});
    // Row 1 is the family of value 1024, of which there is no result set.
    QTest::newRow("family_bit_not_row") << 1 << true << 0 << QStringList({kNoMatch});
    QTest::newRow("family_of_one_asset") << 2 << true << 2 << QStringList({kAllUploaded});
    QTest::newRow("cancelled") << 2 << false << 0 << QStringList();
}

void TestCorvane::exportCommand()
{
    QFETCH(int, row);
    QFETCH(bool, accept);
    QFETCH(int, runs);
    QFETCH(QStringList, expectedBoxes);
    setMachine(QStringLiteral("CorvaneSettings/Enabled"), true);
    // The certificates come from the templates a fresh installation gets.
    CertificateStartingTemplates::install(dataFolderPath() + QStringLiteral("/Certificates/Templates"));
    // The main window registers the command; the manager runs it on asset action 5.
    std::unique_ptr<MainWindow> window(new MainWindow);
    // Row numbers start at 0 and asset ids at 1, so selecting rows 0 and 1 below means assets 1
    // and 2.
    QStandardItemModel model(0, 1);
    for (int id = 1; id <= 6; ++id)
        model.appendRow(new QStandardItem(QString::number(id)));
    QTableView table;
    table.setModel(&model);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* manager = new AssetManager(nullptr, window.get());
    // Connected before the selection is made, because the manager prepares the export when the
    // selection changes. That is why this test does not fill the sequence-test table itself.
    connect(table.selectionModel(), &QItemSelectionModel::selectionChanged, manager, &AssetManager::tableSelectionChanged);
    QItemSelection selection;
    selection.select(model.index(0, 0), model.index(1, 0));
    table.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);

    QString chooserTitle;
    // Captures local variables by reference, which works because the chooser opens and closes
    // inside trigger(). init() clears the handler before the next test.
    m_onDialog = [&](QDialog* dialog) {
        chooserTitle = dialog->windowTitle();
        dialog->findChild<InstrumentTypeComboBox*>()->setCurrentIndex(row);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    };
    QVERIFY(window->getAction(5)->isEnabled());
    window->getAction(5)->trigger();
    QCOMPARE(chooserTitle, QStringLiteral("Multi-Asset Print Certificate"));
    QCOMPARE(m_companion->callCount(), runs);
    QCOMPARE(boxes(), expectedBoxes);
    if (runs == 2) {
        QVERIFY(recordOfRun(0).startsWith("EQNUM:Pump A\r\n"));
        QVERIFY(recordOfRun(1).startsWith("EQNUM:Monitor "));
    }
    // The chosen row is kept, accepted or not.
    QCOMPARE(Zv::Settings().value(QStringLiteral("win/DialogMultiAssetPrint")).toByteArray(),
             DialogMultiAssetPrint::rememberedRowBytes(row));
    // The manager was given a pointer to the window, so it is deleted first.
    delete manager;
    window.reset();
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
}

void TestCorvane::heldDatabase_data()
{
    QTest::addColumn<bool>("fromDownloadReport");
    QTest::addColumn<bool>("letGoInTheWait");
    QTest::newRow("upload_hold_let_go_in_the_wait") << false << true;
    QTest::newRow("upload_held_past_the_wait") << false << false;
    QTest::newRow("download_report_hold_let_go_in_the_wait") << true << true;
    QTest::newRow("download_report_held_past_the_wait") << true << false;
}

// Another program holds the whole file (readers kept out too) when the export reads the assets'
// result sets, from the assets' upload or from the download report's export button. A hold let
// go while the program waits is waited out and the assets are sent; a hold past the wait is told
// once, by the refused statement's report, and nothing more is said: no claim about result sets
// that were not read, nothing sent.
void TestCorvane::heldDatabase()
{
    QFETCH(bool, fromDownloadReport);
    QFETCH(bool, letGoInTheWait);
    if (!SqliteShell::available())
        QSKIP("no sqlite3 shell to hold the file with");
    // Has to come before the file is held, because filling the table reads ResultSet and would
    // itself run into the hold.
    if (!fromDownloadReport)
        QVERIFY(m_db.run(fillSequenceTests({1, 5})));
    SqliteBusyWait::install(currentDatabase()->connection());
    // The two times keep the rows apart: 60 seconds leaves ample room for the hold to be let go,
    // while 200 ms runs out with the file still held.
    DatabaseWaitWindow::useForWaits();
    // Held past the wait: a short wait, spent while the other program still holds the file.
    SqliteBusyWait::setTimeoutMs(letGoInTheWait ? 60000 : 200);
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("CorvaneSettings/Enabled"), true));
    HoldingProgram other(m_db.file(), QStringLiteral("BEGIN EXCLUSIVE"));
    QCOMPARE(other.error(), QString());
    int waits = 0;
    // Letting go at the first wait proves that the export really met the hold and then went on.
    // The hook refers to locals of this function, so it must be taken off before they end.
    SqliteBusyWait::setWaitHook([&]() {
        if (++waits == 1 && letGoInTheWait)
            other.letGo();
    });
    ReportCapture reports;
    // The action runs from the event loop, as a click does.
    QEventLoop loop;
    bool clicked = false;
    int reportResult = -1;
    QTimer::singleShot(0, &loop, [&]() {
        // Queued before the action starts, so the loop ends whatever the action does. If it fires
        // inside a nested loop, such as that of a dialog, the outer loop still ends once the
        // action returns.
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        if (fromDownloadReport) {
            DownloadSummary summary;
            summary.passCount = 2;
            summary.assetIds = {1, 5};
            summary.instrumentType = 1;
            DialogDownloadReport report(&summary, nullptr);
            report.show();
            // A missing or disabled button leaves clicked false, so the test fails on that check
            // and not on a null pointer. The starting reportResult of -1 is neither Accepted nor
            // Rejected.
            auto* button = report.findChild<QPushButton*>(QStringLiteral("buttonExportCorvane"));
            if (button && button->isEnabled()) {
                clicked = true;
                button->click();
            }
            reportResult = report.result();
        } else {
            Corvane corvane(nullptr);
            corvane.uploadAssets({1, 5}, 1);
        }
    });
    loop.exec();
    SqliteBusyWait::setWaitHook(nullptr);
    if (fromDownloadReport) {
        QVERIFY(clicked);
        // The report closes as after every export.
        QCOMPARE(reportResult, int(QDialog::Accepted));
    }
    // Without at least one wait the hold was never met, and the results below would say nothing
    // about it.
    QVERIFY(waits >= 1);
    if (letGoInTheWait) {
        QCOMPARE(reports.count(), 0);
        QCOMPARE(m_companion->callCount(), 2);
        QCOMPARE(boxes(), QStringList({kAllUploaded}));
    } else {
        QCOMPARE(reports.count(), 1);
        // The refusal arrives as a captured report and not as a message box, so boxes() has to
        // stay empty in this case.
        const QString told = reports.reports().first().text;
        QVERIFY2(told.startsWith(QStringLiteral("Another program holds the database, so ")), qPrintable(told));
        QCOMPARE(m_companion->callCount(), 0);
        QCOMPARE(boxes(), QStringList());
    }
}

// Q_OBJECT is used in a .cpp file here, so the generated .moc file must be included after the
// class for the test to link.
ORVALIS_TEST_MAIN(TestCorvane)
#include "tst_corvane.moc"
