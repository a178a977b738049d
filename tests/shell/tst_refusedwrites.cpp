#include "HoldingProgram.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "SmallDisk.h"
#include "SqliteTestDatabase.h"
#include "TestHarness.h"

#include "assets/AssetTabBase.h"
#include "assets/AssetTabs.h"
#include "core/Accessors.h"
#include "database/ComparisonAlertThresholds.h"
#include "database/Database.h"
#include "database/SqliteBusyWait.h"
#include "results/DialogTestResults.h"
#include "shell/DialogComparisonAlerts.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/ReportDetails.h"
#include "support/Settings.h"
#include "transfer/DialogTestInstruments.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>

// Edits the user makes while the file they go to refuses them: a database or a settings folder on
// a small file system of its own that is read-only or full, or a database another program (the
// sqlite3 tool) holds for longer than a statement waits. Each edit is made once under the refusal
// and once more after it was lifted, and the file is read back each time: what the window says
// and keeps on screen is what the file holds.

namespace {

// The refusal in force on the folder (or the database in it) until lifted.
class Refusal
{
public:
    Refusal(const QString& kind, const QString& folder, const QString& database)
        : m_kind(kind)
        , m_folder(folder)
        , m_database(database)
    {
    }

    bool impose()
    {
        if (m_kind == QLatin1String("read_only"))
            return SmallDisk::setReadOnly(m_folder, true);
        if (m_kind == QLatin1String("full"))
            return SmallDisk::fillLeaving(filler(), 0);
        m_holder = std::make_unique<HoldingProgram>(m_database, QStringLiteral("BEGIN IMMEDIATE"));
        return m_holder->error().isEmpty();
    }
    bool lift()
    {
        if (m_kind == QLatin1String("read_only"))
            return SmallDisk::setReadOnly(m_folder, false);
        if (m_kind == QLatin1String("full"))
            return QFile::remove(filler());
        m_holder.reset();
        return true;
    }

private:
    QString filler() const { return m_folder + QStringLiteral("/filler"); }

    QString m_kind;
    QString m_folder;
    QString m_database;
    std::unique_ptr<HoldingProgram> m_holder;
};

// One edit of a window, made twice: its rows, the edit (which fills the words of what the window
// then shows and keeps) and what the file holds of it.
struct Edit
{
    QStringList rows;
    std::function<void()> open;
    std::function<void(QStringList& words)> make;
    std::function<QString()> stored;
};

const QString SequenceName = QStringLiteral("Renamed");
const QString Comments = QStringLiteral("Checked after repair");

QString word(const char* key, const QVariant& value)
{
    return QStringLiteral("%1=%2").arg(QLatin1String(key),
                                       value.type() == QVariant::Bool ? QString::number(value.toInt()) : value.toString());
}

QString oneWord(QString text)
{
    return text.replace(QLatin1Char(' '), QLatin1Char('_'));
}

// Types the text over what the field holds, as the user does.
template <typename Field>
void retype(Field* field, const QString& text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// The asset page on asset 1, shown as the window, with the tab given current.
AssetTabs* openAssetPage(std::unique_ptr<QWidget>& window, AssetTabBase* (AssetTabs::*tab)() const)
{
    auto* tabs = new AssetTabs;
    window.reset(tabs);
    tabs->show();
    // As the main window has the page do with each database it opens.
    QMetaObject::invokeMethod(tabs->testResultsTab(), "connectNewDatabase");
    tabs->assetSelected(1);
    auto* pages = tabs->findChild<QTabWidget*>();
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf((tabs->*tab)()))
            pages->setCurrentIndex(i);
    return tabs;
}

// Remove Alerts in the comparison alerts dialog: set 2 and its result are marked Alert.
Edit removeAlerts(SchemaFixture& fixture, const QString& file, std::unique_ptr<QWidget>& window)
{
    Edit edit;
    edit.rows = QStringList{
        QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (1, 'A1')"),
        QStringLiteral("INSERT INTO ResultSet (Id, AssetId, OverallResult, Date) VALUES "
                       "(1, 1, 1, '2025-01-01T10:00:00'), (2, 1, 5, '2025-02-01T10:00:00')"),
        QStringLiteral("INSERT INTO Result (ResultSetId, TestId, Status, Result) VALUES (1, 17, 1, 0.1), (2, 17, 5, 1.1)")};
    edit.open = [&window]() {
        window = std::make_unique<DialogComparisonAlerts>();
        window->show();
    };
    edit.make = [&window](QStringList& words) {
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("removeAlerts")), Qt::LeftButton);
        words << word("boxes", answerer.seenTexts().size());
        if (!answerer.seenTexts().isEmpty())
            words << word("told", oneWord(answerer.seenTexts().join(QLatin1Char('|'))));
    };
    edit.stored = [&fixture, file]() {
        return fixture
            .value(file, QStringLiteral("SELECT (SELECT count(*) FROM ResultSet WHERE OverallResult=5) + "
                                        "(SELECT count(*) FROM Result WHERE Status=5)"))
            .toString();
    };
    return edit;
}

// The asset page's Test Sequence tab: the asset's sequence renamed and applied.
Edit sequenceApply(SchemaFixture& fixture, const QString& file, std::unique_ptr<QWidget>& window)
{
    Edit edit;
    edit.rows = QStringList{QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (1, 'A1')"),
                            QStringLiteral("INSERT INTO TestSequence (Id, Name, AssetId, Data, InstrumentType) "
                                           "VALUES (1, 'Safety', 1, X'0311aa', 1)")};
    edit.open = [&window]() {
        AssetTabs* tabs = openAssetPage(window, &AssetTabs::testSequenceTab);
        retype(tabs->testSequenceTab()->findChild<QLineEdit*>(QStringLiteral("name")), SequenceName);
    };
    edit.make = [&window](QStringList& words) {
        auto* tabs = static_cast<AssetTabs*>(window.get());
        QPushButton* apply = tabs->findChild<QPushButton*>(QStringLiteral("applyButton"));
        words << word("enabled_before", apply->isEnabled());
        QTest::mouseClick(apply, Qt::LeftButton);
        words << word("kept", apply->isEnabled())
              << word("shown", tabs->testSequenceTab()->findChild<QLineEdit*>(QStringLiteral("name"))->text());
    };
    edit.stored = [&fixture, file]() {
        return fixture.value(file, QStringLiteral("SELECT Name FROM TestSequence WHERE Id=1")).toString();
    };
    return edit;
}

// The asset page's Test Results tab: the asset's one result set marked for deletion (its question
// answered Yes) and applied.
Edit resultsDelete(SchemaFixture& fixture, const QString& file, std::unique_ptr<QWidget>& window)
{
    Edit edit;
    edit.rows = QStringList{QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (1, 'A1')"),
                            QStringLiteral("INSERT INTO ResultSet (Id, AssetId, OverallResult, Date, TesterType) VALUES "
                                           "(1, 1, 1, '2025-01-01T10:00:00', 1)"),
                            QStringLiteral("UPDATE Asset SET LatestResultSetId=1 WHERE Id=1")};
    edit.open = [&window]() {
        AssetTabs* tabs = openAssetPage(window, &AssetTabs::testResultsTab);
        tabs->testResultsTab()->findChild<QTableView*>(QStringLiteral("resultSetsTable"))->selectRow(0);
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Yes);
        QMetaObject::invokeMethod(tabs->testResultsTab(), "removeSelection");
    };
    edit.make = [&window](QStringList& words) {
        auto* tabs = static_cast<AssetTabs*>(window.get());
        QPushButton* apply = tabs->findChild<QPushButton*>(QStringLiteral("applyButton"));
        QTest::mouseClick(apply, Qt::LeftButton);
        // A row still marked for deletion is hidden.
        QTableView* table = tabs->testResultsTab()->findChild<QTableView*>(QStringLiteral("resultSetsTable"));
        int marked = 0;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            marked += table->isRowHidden(row) ? 1 : 0;
        words << word("kept", apply->isEnabled()) << word("marked", marked);
    };
    edit.stored = [&fixture, file]() {
        return fixture
            .value(file, QStringLiteral("SELECT (SELECT count(*) FROM ResultSet) || '/' || "
                                        "ifnull((SELECT LatestResultSetId FROM Asset WHERE Id=1), '-')"))
            .toString();
    };
    return edit;
}

// The test instruments dialog: its one instrument removed.
Edit instrumentRemoval(SchemaFixture& fixture, const QString& file, std::unique_ptr<QWidget>& window)
{
    Edit edit;
    edit.rows = QStringList{QStringLiteral("INSERT INTO Instrument (Id, InstrumentType, SerialNo, BaudRate, DataBits, "
                                           "Parity, StopBits) VALUES (1, 1, 'T-1', 57600, 8, 0, 0)")};
    edit.open = [&window]() {
        auto* dialog = new DialogTestInstruments;
        window.reset(dialog);
        dialog->show();
        QTableView* table = dialog->findChild<QTableView*>(QStringLiteral("instrumentTable"));
        table->selectionModel()->select(table->model()->index(0, 1),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    edit.make = [&window](QStringList& words) {
        QTest::mouseClick(window->findChild<QAbstractButton*>(QStringLiteral("removeBtn")), Qt::LeftButton);
        words << word("listed", window->findChild<QTableView*>(QStringLiteral("instrumentTable"))->model()->rowCount())
              << word("shown", window->findChild<QLineEdit*>(QStringLiteral("serialNo"))->text());
    };
    edit.stored = [&fixture, file]() {
        return fixture.value(file, QStringLiteral("SELECT count(*) FROM Instrument")).toString();
    };
    return edit;
}

// The result window's comments, typed and taken with OK.
Edit comments(SchemaFixture& fixture, const QString& file, std::unique_ptr<QWidget>& window)
{
    Edit edit;
    edit.rows = QStringList{QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (1, 'A1')"),
                            QStringLiteral("INSERT INTO ResultSet (Id, AssetId, OverallResult, Date, TesterType, "
                                           "Comments) VALUES (1, 1, 1, '2025-01-01T10:00:00', 1, 'old')")};
    edit.open = [&window]() {
        bool cancelled = false;
        auto* dialog = new DialogTestResults(1, &cancelled, nullptr);
        window.reset(dialog);
        dialog->show();
        retype(dialog->findChild<QPlainTextEdit*>(QStringLiteral("comments")), Comments);
    };
    edit.make = [&window](QStringList& words) {
        QTest::mouseClick(window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        words << word("kept", window->isVisible())
              << word("shown", oneWord(window->findChild<QPlainTextEdit*>(QStringLiteral("comments"))->toPlainText()));
    };
    edit.stored = [&fixture, file]() {
        return oneWord(fixture.value(file, QStringLiteral("SELECT Comments FROM ResultSet WHERE Id=1")).toString());
    };
    return edit;
}

// The comparison thresholds, typed and kept in the settings file as the dialog closes; the
// settings folder is the one refused.
Edit thresholds(std::unique_ptr<QWidget>& window)
{
    Edit edit;
    edit.open = [&window]() {
        ComparisonAlertThresholds::load(QByteArray());
        window = std::make_unique<DialogComparisonAlerts>();
        window->show();
        QApplication::setActiveWindow(window.get());
        QTest::qWaitForWindowActive(window.get());
        auto* field = window->findChild<QLineEdit*>(QStringLiteral("insulationAbsolute"));
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("2.5"));
    };
    edit.make = [&window](QStringList& words) {
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        QTest::mouseClick(window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close), Qt::LeftButton);
        words << word("boxes", answerer.seenTexts().size()) << word("kept", window->isVisible())
              << word("shown", window->findChild<QLineEdit*>(QStringLiteral("insulationAbsolute"))->text())
              << word("in_use", ComparisonAlertThresholds::insulationAbsolute());
    };
    edit.stored = []() {
        // What the next start reads: the file read afresh, from a copy that no settings object
        // of this process has seen (they share what they hold of a file, written or not).
        static int copies = 0;
        const QString copy = TestHarness::rootDir() + QStringLiteral("/settings-copy-%1.conf").arg(++copies);
        QFile::remove(copy);
        if (!QFile::copy(Zv::Settings().fileName(), copy))
            return QStringLiteral("none");
        const QByteArray stored = QSettings(copy, QSettings::IniFormat).value(QStringLiteral("settings/alerts")).toByteArray();
        const QByteArray inUse = ComparisonAlertThresholds::save();
        ComparisonAlertThresholds::load(stored);
        const double insulation = ComparisonAlertThresholds::insulationAbsolute();
        ComparisonAlertThresholds::load(inUse);
        return stored.isEmpty() ? QStringLiteral("none") : QString::number(insulation);
    };
    return edit;
}

} // namespace

// The edit named by the first argument under the refusal named by the second ("read_only",
// "full" or "held"), with the database or the settings in the folder given third, on a file system
// of its own mounted there (only the holding runs without one). Prints the words of what the
// window showed and the file held under the refusal ("first: …") and after it ("again: …"); 77
// when no file system can be mounted.
ORVALIS_CHILD_CASE(refusedEdit)
{
    const QString path = TestHarness::childArguments().value(0);
    const QString kind = TestHarness::childArguments().value(1);
    const QString folder = TestHarness::childArguments().value(2);
    QString reason;
    if (!SmallDisk::mount(folder, "2m", &reason) && kind != QLatin1String("held")) {
        std::printf("%s\n", qPrintable(reason));
        return 77;
    }
    // Reports go to the capture, as in a test function.
    Zv::installReportHandler(OrvalisMsg::instance(), nullptr);
    ReportCapture::installDefault();

    SchemaFixture fixture;
    const QString file = folder + QStringLiteral("/refused.db");
    std::unique_ptr<QWidget> window;
    Edit edit;
    if (path == QLatin1String("remove_alerts"))
        edit = removeAlerts(fixture, file, window);
    else if (path == QLatin1String("sequence_apply"))
        edit = sequenceApply(fixture, file, window);
    else if (path == QLatin1String("comments"))
        edit = comments(fixture, file, window);
    else if (path == QLatin1String("results_delete"))
        edit = resultsDelete(fixture, file, window);
    else if (path == QLatin1String("instrument_removal"))
        edit = instrumentRemoval(fixture, file, window);
    else
        edit = thresholds(window);
    const bool inDatabase = path != QLatin1String("thresholds");
    if (inDatabase) {
        QFile::remove(file);
        if (!QFile::copy(fixture.createCurrent(QStringLiteral("refused.db")), file) || !fixture.execute(file, edit.rows))
            return 4;
    } else {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder + QStringLiteral("/settings"));
        if (!QDir().mkpath(folder + QStringLiteral("/settings")))
            return 4;
    }
    Refusal refusal(kind, folder, file);
    if (!refusal.impose())
        return 5;
    if (inDatabase) {
        // Opened on the refused file, waiting briefly for the other program as every connection of
        // the program waits.
        setCurrentDatabase(new SqliteTestDatabase(file));
        SqliteBusyWait::install(currentDatabase()->connection());
        SqliteBusyWait::setTimeoutMs(100);
    }
    edit.open();
    for (const char* phase : {"first", "again"}) {
        QStringList words;
        {
            ReportCapture reports;
            edit.make(words);
            words.prepend(word("reports", reports.count()));
            // What the reports said, for the parent's failure message; a report whose box shows
            // only its code's text (no sentence of the program's own) is counted.
            int coded = 0;
            for (const CapturedReport& report : reports.reports()) {
                std::printf("%s told: %s\n", phase, qPrintable(QString(report.text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
                QString message;
                QString details;
                if (!Zv::splitReportDetails(report.text, &message, &details)
                    && !OrvalisMsg::instance()->codeText(report.code).isEmpty())
                    ++coded;
            }
            if (coded > 0)
                words << word("code_text", coded);
        }
        if (qstrcmp(phase, "first") == 0) {
            if (!refusal.lift())
                return 6;
            // SQLite opened the file on the read-only file system for reading only: the user opens
            // it again.
            if (inDatabase && kind == QLatin1String("read_only")) {
                setCurrentDatabase(nullptr);
                setCurrentDatabase(new SqliteTestDatabase(file));
            }
        }
        words << word("stored", edit.stored());
        std::printf("%s: %s\n", phase, qPrintable(words.join(QLatin1Char(' '))));
        std::fflush(stdout);
        // The action is over: the window's thread is back in its event loop.
        QCoreApplication::processEvents();
    }
    window.reset();
    setCurrentDatabase(nullptr);
    SmallDisk::unmount(folder);
    return 0;
}

class TestRefusedWrites : public QObject
{
    Q_OBJECT
private slots:
    void toldAsStored_data();
    void toldAsStored();
};

void TestRefusedWrites::toldAsStored_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("refusal");
    // The words expected under the refusal and after it.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("again");

    const QString removed = QStringLiteral("told=All_assets_results_with_Alert_status_have_now_been_reset_to_Pass_status.");
    const QString renamed = QStringLiteral("shown=") + SequenceName;
    const QString typed = QStringLiteral("shown=") + oneWord(Comments);
    for (const char* refusal : {"read_only", "full", "held"}) {
        // Told once why, and no success said; both alerts are kept. Once lifted, reset and said.
        QTest::addRow("remove_alerts_%s", refusal)
            << "remove_alerts" << refusal << "reports=1 boxes=0 stored=2"
            << QStringLiteral("reports=0 boxes=1 %1 stored=0").arg(removed);
        // Told once; the page keeps the new name with Apply enabled, the old one stays stored.
        QTest::addRow("sequence_apply_%s", refusal)
            << "sequence_apply" << refusal << QStringLiteral("reports=1 enabled_before=1 kept=1 %1 stored=Safety").arg(renamed)
            << QStringLiteral("reports=0 enabled_before=1 kept=0 %1 stored=%2").arg(renamed, SequenceName);
        // Told once, in the program's own sentence; the page keeps the row marked with Apply
        // enabled, and the result set and the asset's pointer to it stay stored.
        QTest::addRow("results_delete_%s", refusal)
            << "results_delete" << refusal << "reports=1 kept=1 marked=1 stored=1/1"
            << "reports=0 kept=0 marked=0 stored=0/-";
        // Told once; the dialog stays open with the typed comments.
        QTest::addRow("comments_%s", refusal)
            << "comments" << refusal << QStringLiteral("reports=1 kept=1 %1 stored=old").arg(typed)
            << QStringLiteral("reports=0 kept=0 %1 stored=%2").arg(typed, oneWord(Comments));
    }
    // Told once, in the program's own sentence; the instrument stays listed and stored. (The
    // dialog's list is read on the connection it was opened with, which a read-only file's
    // reopening replaces.)
    for (const char* refusal : {"full", "held"})
        QTest::addRow("instrument_removal_%s", refusal)
            << "instrument_removal" << refusal << "reports=1 listed=1 shown=T-1 stored=1"
            << "reports=0 listed=0 shown= stored=0";
    // The settings file cannot be written: told in a box, the dialog stays open with the value,
    // which applies meanwhile; once writable, the dialog closes and the file holds it.
    for (const char* refusal : {"read_only", "full"})
        QTest::addRow("thresholds_%s", refusal)
            << "thresholds" << refusal << "reports=0 boxes=1 kept=1 shown=2.5 in_use=2.5 stored=none"
            << "reports=0 boxes=0 kept=0 shown=2.5 in_use=2.5 stored=2.5";
}

void TestRefusedWrites::toldAsStored()
{
    QFETCH(QString, path);
    QFETCH(QString, refusal);
    QFETCH(QString, first);
    QFETCH(QString, again);
    const QString folder = TestHarness::rootDir() + QStringLiteral("/disk_") + QLatin1String(QTest::currentDataTag());
    QVERIFY(QDir().mkpath(folder));
    const TestHarness::ChildResult r = TestHarness::runChild(QStringLiteral("refusedEdit"), {path, refusal, folder}, 120000);
    QVERIFY(r.finished);
    if (r.exitCode == 77)
        QSKIP(r.out.constData());
    const QString out = QString::fromLocal8Bit(r.out);
    QVERIFY2(r.exitStatus == QProcess::NormalExit && r.exitCode == 0,
             qPrintable(out + QString::fromLocal8Bit(r.err.right(3000))));
    const QStringList lines = out.split(QLatin1Char('\n'));
    for (const QString& phase : {QStringLiteral("first"), QStringLiteral("again")}) {
        const QStringList found = lines.filter(QRegularExpression(QStringLiteral("^%1: ").arg(phase)));
        QVERIFY2(found.size() == 1, qPrintable(out));
        const QString expected = phase == QLatin1String("first") ? first : again;
        QVERIFY2(found.first().section(QLatin1String(": "), 1) == expected, qPrintable(out));
    }
}

ORVALIS_TEST_MAIN(TestRefusedWrites)
#include "tst_refusedwrites.moc"
