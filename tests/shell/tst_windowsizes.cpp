// Every window of the program on a 1024 by 768 screen under a window manager (openbox on an X
// server of the test's own, Xvfb), at 96, 120 and 144 dots per inch and under two desktop fonts
// (DejaVu Sans 9 pt and Liberation Serif 14 pt): each can be made small enough for the screen
// with its frame, opens on it, and shows its fields, labels and buttons whole. A walk over the
// sources finds every window class (and every form of a window made without a class of its own),
// so that a new one has a case here. Screenshots of the largest screen setting go to the test's
// folder and to ORVALIS_KEEP_IMAGES when it names a folder.
#include "ChildAtDpi.h"
#include "CutTexts.h"
#include "IrvenaAnalyser.h"
#include "ModalAnswerer.h"
#include "PtyInstrument.h"
#include "ScreenShot.h"
#include "SourceClasses.h"
#include "TestHarness.h"
#include "VirtualXServer.h"
#include "WindowFrame.h"
#include "assets/AssetsTestDatabase.h"
#include "certificates/CertificateFixture.h"

#include "assets/DialogAppliedParts.h"
#include "assets/DialogColumnConfig.h"
#include "assets/DialogMultiAssetPrint.h"
#include "assets/FileUploadInfo.h"
#include "assets/SerialUploadInfo.h"
#include "certificates/CertificateStartingTemplates.h"
#include "certificates/DialogCertificateGenerator.h"
#include "certificates/DialogSaveCertificate.h"
#include "core/Accessors.h"
#include "database/DatabaseWaitWindow.h"
#include "database/ReadDialog.h"
#include "database/DialogConnection.h"
#include "database/DialogImportV1Database.h"
#include "database/DialogRemoteDatabase.h"
#include "defib/DX7DialogTestResults.h"
#include "defib/DX7SerialDownloader.h"
#include "infusion/IrvenaFileDownload.h"
#include "infusion/IrvenaFileUpload.h"
#include "remote/IrvenaAssetSelector.h"
#include "remote/IrvenaGTSSelector.h"
#include "remote/IrvenaManager.h"
#include "remote/IrvenaTestWidgets.h"
#include "results/DialogChooseReferenceGraphLimits.h"
#include "results/DialogReferenceGraphs.h"
#include "results/DialogTestResults.h"
#include "results/RefGraphLimitsChooserModel.h"
#include "results/RefGraphLimitsReceiver.h"
#include "sequences/DialogChooseTestSequenceElements.h"
#include "sequences/DialogGlobalTestSequences.h"
#include "sequences/DialogTestSequence.h"
#include "shell/DialogAbout.h"
#include "shell/DialogComparisonAlerts.h"
#include "shell/DialogLanguage.h"
#include "shell/DialogSettings.h"
#include "shell/MainWindow.h"
#include "support/BusyProgressDialog.h"
#include "support/DialogFile.h"
#include "support/DialogMessage.h"
#include "support/Message.h"
#include "support/OleDbPrompt.h"
#include "support/Settings.h"
#include "support/WindowGeometry.h"
#include "transfer/DextanSerialDownload.h"
#include "transfer/DialogDownloadReport.h"
#include "transfer/DialogNoMaxProgress.h"
#include "transfer/DialogTestInstruments.h"
#include "transfer/DialogTransfer.h"
#include "transfer/DownloadSummary.h"
#include "transfer/FileDownload.h"
#include "transfer/FileUpload.h"
#include "transfer/PNQSerialDownload.h"
#include "transfer/SerialUpload.h"

#include <QApplication>
#include <QDirIterator>
#include <QJsonArray>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Measures a window shown as a user opens it.
using Measure = std::function<void(QWidget* window)>;

struct WindowCase
{
    const char* name;
    // Opens the window on the fixture's database and hands it to the measure while it is open.
    std::function<void(const Measure&)> open;
};

// Shows the window made and measures it.
template <class Window>
std::function<void(const Measure&)> shown(std::function<Window*()> make)
{
    return [make](const Measure& measure) {
        std::unique_ptr<Window> window(make());
        window->show();
        measure(window.get());
    };
}

// A window the program opens inside a call that returns only when it closes (a modal dialog
// made on the stack): measured while the call runs, then closed.
std::function<void(const Measure&)> modal(std::function<void()> call)
{
    return [call](const Measure& measure) {
        ModalAnswerer answerer;
        answerer.answerWith([&measure](QWidget* window) {
            measure(window);
            QMetaObject::invokeMethod(window, "reject", Qt::QueuedConnection);
        });
        call();
    };
}

class NoLimits : public RefGraphLimitsReceiver
{
public:
    void setReferenceGraphLimits(RefGraphLimitsChooserModel*) override {}
};

// The main window as the remote-control window meets it.
class RemoteHost : public MainWindowBase
{
public:
    QAction* getAction(int) override { return nullptr; }
    void enableDatabaseActions(bool) override {}
    void enableConnectionActions(bool) override {}
    bool setDatabase(Database*) override { return true; }
    AssetTabs* assetTabs() const override { return nullptr; }
};

const QVector<WindowCase>& windowCases()
{
    static DownloadSummary summary;
    static FileUploadInfo fileUpload;
    static SerialUploadInfo serialUpload;
    static int assetId = 0;
    static int sequenceId = 0;
    static QString sequenceName;
    static bool cancelled = false;
    static const QVector<WindowCase> cases{
        {"MainWindow", shown<MainWindow>([] {
             auto* window = new MainWindow;
             window->setDatabase(new SqliteTestDatabase(currentDatabase()->connection().databaseName()));
             return window;
         })},
        {"DialogCertificateGenerator",
         [](const Measure& measure) {
             ModalAnswerer answerer;
             answerer.passOver([](QWidget* w) { return w->inherits("DialogProgress"); });
             DialogCertificateGenerator dialog(QList<int>{1}, nullptr);
             dialog.show();
             measure(&dialog);
         }},
        {"DialogSaveCertificate", shown<DialogSaveCertificate>([] { return new DialogSaveCertificate(nullptr); })},
        {"DialogSettings", shown<DialogSettings>([] { return new DialogSettings(nullptr); })},
        {"DialogAbout", shown<DialogAbout>([] { return new DialogAbout(nullptr); })},
        {"DialogLanguage", shown<DialogLanguage>([] { return new DialogLanguage(nullptr); })},
        {"DialogComparisonAlerts", shown<DialogComparisonAlerts>([] { return new DialogComparisonAlerts(nullptr); })},
        {"DialogAppliedParts", shown<DialogAppliedParts>([] { return new DialogAppliedParts(11, nullptr); })},
        {"DialogColumnConfig", shown<DialogColumnConfig>([] { return new DialogColumnConfig(0x3FFF, 0, nullptr); })},
        {"DialogMultiAssetPrint", shown<DialogMultiAssetPrint>([] { return new DialogMultiAssetPrint(nullptr); })},
        {"DialogConnection", shown<DialogConnection>([] { return new DialogConnection(nullptr); })},
        {"DialogRemoteDatabase", shown<DialogRemoteDatabase>([] { return new DialogRemoteDatabase(nullptr); })},
        {"DialogImportV1Database", shown<DialogImportV1Database>([] { return new DialogImportV1Database(nullptr); })},
        {"DatabaseWaitWindow", shown<DatabaseWaitWindow>([] { return new DatabaseWaitWindow(nullptr); })},
        {"ReadDialog", shown<ReadDialog>([] { return new ReadDialog(nullptr); })},
        {"OleDbPrompt", modal([] {
             Zv::OleDbPrompt prompt(QStringLiteral("Provider=SQLOLEDB.1;Data Source=SERVER\\SQLEXPRESS;"
                                                   "Initial Catalog=Orvalis;User ID=technician"));
             prompt.promptConnectionString();
         })},
        {"DialogTestResults", shown<DialogTestResults>([] { return new DialogTestResults(11, &cancelled, nullptr); })},
        {"DX7DialogTestResults", shown<DX7::DX7DialogTestResults>([] { return new DX7::DX7DialogTestResults(30, nullptr); })},
        {"DialogReferenceGraphs", shown<DialogReferenceGraphs>([] { return new DialogReferenceGraphs(nullptr); })},
        {"DialogChooseReferenceGraphLimits",
         [](const Measure& measure) {
             RefGraphLimitsChooserModel model(nullptr, currentDatabase()->connection());
             NoLimits receiver;
             DialogChooseReferenceGraphLimits dialog(&model, &receiver);
             dialog.show();
             measure(&dialog);
         }},
        {"DialogGlobalTestSequences",
         shown<DialogGlobalTestSequences>([] { return new DialogGlobalTestSequences(false, nullptr); })},
        {"DialogTestSequence", shown<DialogTestSequence>([] {
             return new DialogTestSequence(DialogTestSequence::GlobalSequence, 0, nullptr);
         })},
        {"DialogChooseTestSequenceElements", shown<DialogChooseTestSequenceElements>([] {
             return new DialogChooseTestSequenceElements(Zv::InstrumentType(1), Zv::EquipmentClass(1), nullptr);
         })},
        {"DialogTransfer", shown<DialogTransfer>([] { return new DialogTransfer(nullptr, true, true); })},
        {"DialogTestInstruments", shown<DialogTestInstruments>([] { return new DialogTestInstruments(nullptr); })},
        {"DialogDownloadReport", shown<DialogDownloadReport>([] { return new DialogDownloadReport(&summary, nullptr); })},
        {"DialogNoMaxProgress", shown<DialogNoMaxProgress>([] { return new DialogNoMaxProgress(nullptr); })},
        {"DialogProgress", shown<DialogProgress>([] { return new DialogProgress(QStringLiteral("Exporting"), nullptr); })},
        {"DialogProgress waiting for another program", shown<DialogProgress>([] {
             auto* dialog = new DialogProgress(QStringLiteral("Downloading"), nullptr);
             dialog->showWaitForDatabase(3000, 5000);
             return dialog;
         })},
        {"FileDownload", shown<FileDownload>([] { return new FileDownload(QStringLiteral("ward.pnq"), &summary); })},
        {"PNQSerialDownload", shown<PNQSerialDownload>([] { return new PNQSerialDownload; })},
        {"DextanSerialDownload", shown<DextanSerialDownload>([] { return new DextanSerialDownload(256); })},
        {"DX7SerialDownloader", shown<DX7::DX7SerialDownloader>([] { return new DX7::DX7SerialDownloader; })},
        {"IrvenaFileDownload", shown<IrvenaFileDownload>([] { return new IrvenaFileDownload; })},
        {"FileUpload", shown<FileUpload>([] { return new FileUpload(&fileUpload); })},
        {"IrvenaFileUpload", shown<IrvenaFileUpload>([] { return new IrvenaFileUpload(&fileUpload); })},
        {"SerialUpload", shown<SerialUpload>([] { return new SerialUpload(&serialUpload); })},
        {"BusyProgressDialog", shown<Zv::BusyProgressDialog>([] { return new Zv::BusyProgressDialog(nullptr); })},
        {"DialogMessage", shown<Zv::DialogMessage>([] {
             auto* report = new Zv::DialogMessage(nullptr);
             report->prepare(Zv::Message::Warning, 13,
                             QStringLiteral("The file /media/technician/USB STICK/Ward 7 upload.pnq was not saved: No "
                                            "space left on device. An earlier file of that name is unchanged."));
             return report;
         })},
        {"DialogFile", shown<Zv::DialogFile>([] {
             auto* chooser = new Zv::DialogFile(nullptr);
             chooser->setOption(QFileDialog::DontUseNativeDialog);
             return chooser;
         })},
        {"IrvenaAssetSelector", shown<IrvenaAssetSelector>([] { return new IrvenaAssetSelector(nullptr, assetId); })},
        {"IrvenaGTSSelector",
         shown<IrvenaGTSSelector>([] { return new IrvenaGTSSelector(false, sequenceName, sequenceId, nullptr); })},
        {"IrvenaManager",
         [](const Measure& measure) {
             for (int kind = 0; kind < IrvenaTestWidget::KindCount; ++kind)
                 IrvenaManager::setTestWidgetCreator(IrvenaTestWidget::Kind(kind),
                                                     IrvenaTestWidgets::creator(IrvenaTestWidget::Kind(kind)));
             // The main window stands framed on the screen, as when the program opens the window.
             RemoteHost host;
             host.show();
             QTest::qWaitFor([&host] { return host.windowHandle()->frameMargins().top() > 0; }, 5000);
             MainWindowBase* const previous = mainWindow();
             setMainWindow(&host);
             PtyInstrument analyser;
             analyser.startScript([](PtyInstrument& self) {
                 IrvenaAnalyser::answerIdentityRequests(self, QStringLiteral("IRV-0042"),
                                                        {QStringLiteral("Left"), QStringLiteral("Mid"), QString(), QString()});
             });
             std::unique_ptr<QWidget> window(IrvenaManager::create(&host, analyser.portName(), 9600));
             analyser.waitScript();
             auto* manager = qobject_cast<IrvenaManager*>(window.get());
             if (manager) {
                 // A test of each kind on the first channel, the last one shown.
                 for (const char* add : {"addFlowVolumeTest", "addOcclusionTest", "addPCATest", "addUserTest"})
                     QMetaObject::invokeMethod(manager, add);
                 manager->show();
                 measure(manager);
             }
             window.reset();
             setMainWindow(previous);
         }},
    };
    return cases;
}

// Classes of window type that are no window of their own, and where each is measured.
const QHash<QString, QString>& measuredElsewhere()
{
    static const QHash<QString, QString> classes{
        {"MainWindowBase", "MainWindow"},
        {"Download", "FileDownload"},
        {"SerialDownload", "PNQSerialDownload"},
        {"Upload", "FileUpload"},
        {"IrvenaTestWidget", "IrvenaManager"},
        {"Irvena_FlowVolume", "IrvenaManager"},
        {"Irvena_Occlusion", "IrvenaManager"},
        {"Irvena_PCA", "IrvenaManager"},
        {"Irvena_User", "IrvenaManager"},
        {"Irvena_Graphs", "DialogTestResults"},
    };
    return classes;
}

// Every class below the folder that is a window or a dialog: derived, directly or through others
// of the program, from one of Qt's window classes, each with the file it is declared in.
QHash<QString, QString> windowClassesUnder(const QString& folder)
{
    static const QSet<QString> qtWindows{"QDialog", "QMainWindow", "QProgressDialog", "QFileDialog", "QMessageBox",
                                         "QWizard", "QInputDialog", "QColorDialog", "QFontDialog", "QErrorMessage"};
    return SourceClasses::derivedFrom(folder, [](const QString& base) { return qtWindows.contains(base); });
}

// Forms whose top widget is a window: their names.
QStringList windowFormsUnder(const QString& folder)
{
    static const QRegularExpression top(QStringLiteral("<ui[^>]*>\\s*<class>(\\w+)</class>\\s*<widget class=\"(\\w+)\""));
    QStringList forms;
    QDirIterator files(folder, {QStringLiteral("*.ui")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QRegularExpressionMatch match = top.match(QString::fromUtf8(file.readAll()));
        if (match.hasMatch() && (match.captured(2) == QLatin1String("QDialog") || match.captured(2) == QLatin1String("QMainWindow")))
            forms << match.captured(1);
    }
    return forms;
}

// The texts the window cuts (CutTexts), labels of several lines among them, and the tool bars
// that hide actions behind their extension button, on every page of its tab widgets.
QStringList textsCut(QWidget* window)
{
    const auto cutNow = [window]() {
        QStringList cut = cutTexts(window);
        for (QToolBar* bar : window->findChildren<QToolBar*>()) {
            auto* more = bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
            if (bar->isVisible() && more && more->isVisible())
                cut << bar->objectName() + QStringLiteral(": actions behind the extension button");
        }
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->wordWrap() || label->text().isEmpty() || label->pixmap())
                continue;
            const QSize needed = label->minimumSizeHint();
            if ((needed.width() > label->width() || needed.height() > label->height())
                && !cut.contains(label->objectName() + QStringLiteral(": ") + label->text()))
                cut << label->objectName() + QStringLiteral(": ") + label->text();
        }
        return cut;
    };
    // What a page shows is laid out once the events its showing posted have run: a text still
    // cut after a while is cut.
    const auto settledCut = [&cutNow]() {
        QTest::qWaitFor([&cutNow]() { return cutNow().isEmpty(); }, 2000);
        return cutNow();
    };
    QStringList cut = settledCut();
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == shown || !tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            for (const QString& text : settledCut())
                if (!cut.contains(text))
                    cut << QStringLiteral("[%1] %2").arg(tabs->tabText(i), text);
        }
        tabs->setCurrentIndex(shown);
    }
    return cut;
}

struct ScreenSetting
{
    int dpi;
    const char* family;
    int points;
};

} // namespace

// Opens every window on this screen (QT_FONT_DPI as the parent set it) with the desktop font the
// arguments give (family, points), on a database of the certificates' fixture; prints one line
// of JSON per window: the smallest size it can take with its frame, where it opened with its
// frame, the screen's free area and every text it cuts. With a third argument, a screenshot of
// each window is saved in that folder.
ORVALIS_CHILD_CASE(windowsOnThisScreen)
{
    const QStringList args = TestHarness::childArguments();
    QApplication::setFont(QFont(args.value(0), args.value(1).toInt()));
    // As the program's start does.
    Zv::fitWindowsWhenFirstShown();
    const QString pictures = args.value(2);
    Zv::Settings().setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
    const QString templates = dataFolderPath() + QStringLiteral("/Certificates/Templates");
    QDir(templates).removeRecursively();
    CertificateStartingTemplates::install(templates);
    AssetsTestDatabase db;
    if (!db.open(QStringLiteral("windows.db")) || !db.run(certificateFixtureRows()))
        return 4;
    for (const WindowCase& windowCase : windowCases()) {
        // The main window closes the database it was given when it goes.
        if (!currentDatabase())
            setCurrentDatabase(new SqliteTestDatabase(db.file()));
        windowCase.open([&](QWidget* window) {
            QTest::qWaitForWindowExposed(window);
            QTest::qWaitFor([window] { return isFramed(window); }, 5000);
            // Once framed, a window is fitted again with its own frame: given the time to settle.
            QTest::qWaitFor([window] { return window->screen()->availableGeometry().contains(framed(window)); }, 5000);
            QApplication::processEvents();
            const QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
            const QSize smallest = window->minimumSize().expandedTo(window->minimumSizeHint()).grownBy(frame);
            QJsonObject line{{QStringLiteral("window"), QLatin1String(windowCase.name)},
                             {QStringLiteral("smallest"), QStringLiteral("%1x%2").arg(smallest.width()).arg(smallest.height())},
                             {QStringLiteral("opened"), describe(framed(window))},
                             {QStringLiteral("area"), describe(window->screen()->availableGeometry())},
                             {QStringLiteral("fits"), window->screen()->availableGeometry().contains(framed(window))
                                                          && smallest.width() <= window->screen()->availableGeometry().width()
                                                          && smallest.height() <= window->screen()->availableGeometry().height()},
                             {QStringLiteral("cut"), QJsonArray::fromStringList(textsCut(window))}};
            std::printf("%s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());
            std::fflush(stdout);
            if (!pictures.isEmpty())
                saveScreenshot(window, pictures, QLatin1String(windowCase.name));
        });
    }
    return 0;
}

class TestWindowSizes : public QObject
{
    Q_OBJECT
private slots:
    void everyWindowClassHasACase();
    void windowsFitTheScreen_data();
    void windowsFitTheScreen();

private:
    QTemporaryDir m_out;
};

// Every class of window type under Source/ has a case (or is named as measured inside another
// window), and every case names such a class or form; every form of a window has its class's case.
void TestWindowSizes::everyWindowClassHasACase()
{
    QSet<QString> cased;
    for (const WindowCase& windowCase : windowCases())
        cased.insert(QString::fromLatin1(windowCase.name).section(QLatin1Char(' '), 0, 0));
    const QHash<QString, QString> found = windowClassesUnder(QStringLiteral(ORVALIS_SOURCE_DIR "/Source"));
    QStringList missing;
    QSet<QString> known;
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        const QString bare = it.key().section(QStringLiteral("::"), -1);
        known.insert(bare);
        if (!cased.contains(bare) && !measuredElsewhere().contains(bare))
            missing << QStringLiteral("%1 (%2)").arg(it.key(), it.value());
    }
    const QStringList forms = windowFormsUnder(QStringLiteral(ORVALIS_SOURCE_DIR "/Source/forms"));
    for (const QString& form : forms) {
        if (!cased.contains(form) && !known.contains(form) && !known.contains(QStringLiteral("Dialog") + form))
            missing << QStringLiteral("form %1").arg(form);
    }
    missing.sort();
    QStringList stale;
    for (const QString& name : qAsConst(cased))
        if (!known.contains(name) && !forms.contains(name))
            stale << name;
    for (auto it = measuredElsewhere().cbegin(); it != measuredElsewhere().cend(); ++it)
        if (!known.contains(it.key()) || !cased.contains(it.value()))
            stale << it.key();
    stale.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("windows without a case: ") + missing.join(QStringLiteral(", "))));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("cases of no window: ") + stale.join(QStringLiteral(", "))));
}

void TestWindowSizes::windowsFitTheScreen_data()
{
    TestHarness::addDpiAndFontRows();
}

// Each window can be made as small as the screen's free area with its frame, opens inside it and
// cuts no text it shows.
void TestWindowSizes::windowsFitTheScreen()
{
    QFETCH(int, dpi);
    QFETCH(QString, family);
    QFETCH(int, points);
    const bool largest = dpi == 144 && points == 14;
    const TestHarness::ChildResult r = TestHarness::runChildAtDpi(
        dpi, QStringLiteral("windowsOnThisScreen"),
        {family, QString::number(points), largest ? m_out.path() : QString()}, 600000);
    QVERIFY(r.finished);
    QVERIFY2(r.exitStatus == QProcess::NormalExit && r.exitCode == 0, (r.out + r.err.right(3000)).constData());
    QStringList faults;
    int seen = 0;
    for (const QByteArray& text : r.out.split('\n')) {
        const QJsonObject line = QJsonDocument::fromJson(text).object();
        if (line.isEmpty())
            continue;
        ++seen;
        QStringList cut;
        for (const QJsonValue& value : line.value(QStringLiteral("cut")).toArray())
            cut << value.toString();
        if (!line.value(QStringLiteral("fits")).toBool() || !cut.isEmpty())
            faults << QStringLiteral("%1: smallest %2, opened at %3 in %4%5")
                          .arg(line.value(QStringLiteral("window")).toString(), line.value(QStringLiteral("smallest")).toString(),
                               line.value(QStringLiteral("opened")).toString(), line.value(QStringLiteral("area")).toString(),
                               cut.isEmpty() ? QString() : QStringLiteral(", cut: ") + cut.join(QStringLiteral("; ")));
    }
    QCOMPARE(seen, windowCases().size());
    // One line each, whole: the framework's failure message is cut short.
    for (const QString& fault : qAsConst(faults))
        std::printf("%s\n", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 windows do not fit or cut texts").arg(faults.size())));
}

ORVALIS_TEST_MAIN_PREPARED(TestWindowSizes, startVirtualXServerWithWindowManager)

#include "tst_windowsizes.moc"
