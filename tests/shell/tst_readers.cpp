// Every window and item model that opens with a read of the database, found in the sources by
// the reads it runs, opened as the program opens it while another program (a sqlite3 shell)
// holds the whole file (BEGIN EXCLUSIVE: reads refused too). One expectation holds for all:
// nothing crashes, the program waits outside SQLite (in the wait window, never in SQLite's busy
// handler), and what the window shows is what the file holds, or it shows nothing and the user is
// told once that it could not be read; never a list, a form or an editor as if the file held
// nothing. A reader added later without its row here fails `everyReaderHasARow`.

#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "SourceClasses.h"
#include "SqliteShell.h"
#include "TestHarness.h"

#include "certificates/CertificateStartingTemplates.h"
#include "certificates/DialogCertificateGenerator.h"
#include "core/Accessors.h"
#include "database/DatabaseWaitWindow.h"
#include "database/GlobalTestSequenceTableModel.h"
#include "database/InstrumentListModel.h"
#include "database/ReferenceGraphTableModel.h"
#include "database/SqliteBusyWait.h"
#include "database/SqliteDatabase.h"
#include "results/DialogChooseReferenceGraphLimits.h"
#include "results/DialogReferenceGraphs.h"
#include "results/DialogTestResults.h"
#include "results/RefGraphLimitsChooserModel.h"
#include "sequences/DialogGlobalTestSequences.h"
#include "sequences/DialogTestSequence.h"
#include "transfer/DialogTestInstruments.h"

#include <QAbstractButton>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QStringList kRows = {
    "INSERT INTO Client (Id, Name) VALUES (1, 'ACME')",
    "INSERT INTO Site (Id, ClientId, Name) VALUES (10, 1, 'MAIN')",
    "INSERT INTO Location (Id, SiteId, Name) VALUES (20, 10, 'WARD 1')",
    "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) VALUES (30, 'MAKER', 'M1', 'S1', 1)",
    "INSERT INTO Asset (Id, Name, Description, ServiceCode, SerialNo, LocationId, EquipmentId, RetestPeriod) VALUES "
    "(1, 'PUMP 1', 'infusion pump', 'SC1', 'S1', 20, 30, 12)",
    "INSERT INTO ResultSet (Id, AssetId, TesterType, TesterSerialNo, Date, OverallResult, TestSequenceName, "
    "TestSequenceData, Comments) VALUES (100, 1, 1, 'T-1', '2024-01-31T10:00:00', 1, 'Quick', x'0201', 'first')",
    "INSERT INTO Instrument (Id, InstrumentType, SerialNo, BaudRate, DataBits, Parity, StopBits) VALUES "
    "(40, 1, 'T-1', 57600, 8, 0, 0), (41, 1, 'T-2', 9600, 8, 0, 0)",
    "INSERT INTO GlobalTestSequence (Id, Name, InstrumentType, EquipmentClass, Data) VALUES (50, 'Quick', 1, 1, x'0201')",
    "INSERT INTO RefGraphs (Id, Name, NumPoints, Points) VALUES (70, 'Stored', 1, '10,20')",
};

// The holds, as a technician meets them beside a program whose wait is 5 s (shortened here through
// the wait's own setting, so that no test sleeps): a hold of 1.5 s ends while the program waits;
// one of 8 s outlasts the wait and ends while the user reads what the program told; one of 30 s
// outlasts the action too.
const QStringList kHolds = {"hold_1.5s", "hold_8s", "hold_30s"};

const QString kNotShown = QStringLiteral("(not shown)");

// A reader as the program opens it. `open` runs it and returns what it showed (kNotShown where
// it showed nothing); it calls `hold` at the moment the other program takes the file (before
// the reader's read, or before the action of an open window). `stored` is what the file holds
// for it afterwards, in the same form.
struct ReaderCase
{
    const char* name;
    // The classes found in the sources that this row opens.
    QStringList covers;
    std::function<QString(const std::function<void()>& hold)> open;
    QString stored;
};

// The texts of a column of a view's model, in order, joined by ",".
QString columnTexts(const QAbstractItemModel* model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts.join(QLatin1Char(','));
}

// The window a reader's run waits for: its class, how what it shows is told, and what it showed.
struct ExpectedWindow
{
    const char* className = nullptr;
    std::function<QString(QWidget*)> describe;
    QString shown;
};

ExpectedWindow& expectedWindow()
{
    static ExpectedWindow expected;
    return expected;
}

// The run's one answerer of windows: the window expected is noted as shown and closed, a box of
// the program's own (a row gone) is answered as read.
bool answerWindow(QWidget* window)
{
    ExpectedWindow& expected = expectedWindow();
    if (expected.className && window->inherits(expected.className)) {
        expected.shown = expected.describe(window);
        QMetaObject::invokeMethod(window, [window]() { static_cast<QDialog*>(window)->reject(); }, Qt::QueuedConnection);
        return true;
    }
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        QMetaObject::invokeMethod(box, [box]() { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
        return true;
    }
    return false;
}

// Runs the window's exec() (or whatever opens it): what the window of the class showed, once
// shown; kNotShown when it never showed.
QString shownWhileOpen(const char* className, const std::function<QString(QWidget*)>& describe,
                       const std::function<void()>& open)
{
    ExpectedWindow& expected = expectedWindow();
    expected = ExpectedWindow{className, describe, kNotShown};
    open();
    const QString shown = expected.shown;
    expected = ExpectedWindow();
    return shown;
}

// The list of an open dialog's table view.
QString listOf(QWidget* window, const char* viewName, int column)
{
    auto* view = window->findChild<QTableView*>(QString::fromLatin1(viewName));
    return view && view->model() ? columnTexts(view->model(), column) : QStringLiteral("(no list)");
}

QString rowsOrNotRead(const QAbstractItemModel& model, bool refused, int column)
{
    return refused ? kNotShown : columnTexts(&model, column);
}

// An action of an open list dialog under the hold: the dialog opened as the program opens it with
// nothing in its way and its first row selected, then `act` run on it with the file held. What
// the action's window showed (an editor), or else the list after it.
QString actOnList(const std::function<void()>& hold, const std::function<QString(DialogGlobalTestSequences&)>& act)
{
    DialogGlobalTestSequences dialog(false, nullptr);
    dialog.show();
    auto* view = dialog.findChild<QTableView*>(QStringLiteral("sequencesTable"));
    if (!view || view->model()->rowCount() < 1)
        return QStringLiteral("(the list did not open)");
    view->selectionModel()->select(view->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    hold();
    return act(dialog);
}

const QVector<ReaderCase>& readerCases()
{
    static const QVector<ReaderCase> cases{
        {"Reference Graphs",
         {"DialogReferenceGraphs", "ReferenceGraphTableModel"},
         [](const std::function<void()>& hold) {
             hold();
             return shownWhileOpen(
                 "DialogReferenceGraphs", [](QWidget* w) { return listOf(w, "drg_refGraphsTable", 1); },
                 [] {
                     DialogReferenceGraphs dialog(nullptr);
                     dialog.exec();
                 });
         },
         "SELECT group_concat(Name) FROM RefGraphs"},
        {"Test Instruments",
         {"DialogTestInstruments"},
         [](const std::function<void()>& hold) {
             hold();
             return shownWhileOpen(
                 "DialogTestInstruments",
                 [](QWidget* w) {
                     // The list and the form of the first instrument.
                     auto* serial = w->findChild<QLineEdit*>(QStringLiteral("serialNo"));
                     return listOf(w, "instrumentTable", 2) + QStringLiteral(" / ") + (serial ? serial->text() : QString());
                 },
                 [] {
                     DialogTestInstruments dialog(nullptr);
                     dialog.exec();
                 });
         },
         "SELECT group_concat(SerialNo) || ' / ' || min(SerialNo) FROM Instrument"},
        {"Test Instruments: another instrument chosen",
         {},
         [](const std::function<void()>& hold) {
             DialogTestInstruments dialog(nullptr);
             dialog.show();
             auto* view = dialog.findChild<QTableView*>(QStringLiteral("instrumentTable"));
             if (!view || view->model()->rowCount() < 2)
                 return QStringLiteral("(the list did not open)");
             hold();
             view->selectionModel()->setCurrentIndex(view->model()->index(1, 1),
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
             // The form shows the instrument chosen in the list, whichever it is.
             const QModelIndexList chosen = view->selectionModel()->selectedRows(2);
             const QString listed = chosen.isEmpty() ? QStringLiteral("(none chosen)") : chosen.first().data().toString();
             auto* serial = dialog.findChild<QLineEdit*>(QStringLiteral("serialNo"));
             const QString form = serial ? serial->text() : QString();
             return listed == form ? QStringLiteral("the form of the instrument chosen")
                                   : QStringLiteral("%1 chosen, the form of %2").arg(listed, form);
         },
         "SELECT 'the form of the instrument chosen'"},
        {"Global Test Sequences",
         {"DialogGlobalTestSequences", "GlobalTestSequenceTableModel"},
         [](const std::function<void()>& hold) {
             hold();
             return shownWhileOpen(
                 "DialogGlobalTestSequences", [](QWidget* w) { return listOf(w, "sequencesTable", 1); },
                 [] {
                     DialogGlobalTestSequences dialog(false, nullptr);
                     dialog.exec();
                 });
         },
         "SELECT group_concat(Name) FROM GlobalTestSequence"},
        {"Global Test Sequences: Delete",
         {},
         [](const std::function<void()>& hold) {
             return actOnList(hold, [](DialogGlobalTestSequences& dialog) {
                 QMetaObject::invokeMethod(&dialog, "onDeleteSequences");
                 return listOf(&dialog, "sequencesTable", 1);
             });
         },
         "SELECT group_concat(Name) FROM GlobalTestSequence"},
        {"Global Test Sequences: Edit",
         {"DialogTestSequence"},
         [](const std::function<void()>& hold) {
             return actOnList(hold, [](DialogGlobalTestSequences& dialog) {
                 return shownWhileOpen(
                     "DialogTestSequence",
                     [](QWidget* w) {
                         auto* name = w->findChild<QLineEdit*>(QStringLiteral("name"));
                         return name ? name->text() : QStringLiteral("(no name box)");
                     },
                     [&dialog] { QMetaObject::invokeMethod(&dialog, "onEditSequence"); });
             });
         },
         "SELECT Name FROM GlobalTestSequence"},
        {"Test sequence of a result set",
         {},
         [](const std::function<void()>& hold) {
             hold();
             return shownWhileOpen(
                 "DialogTestSequence",
                 [](QWidget* w) {
                     auto* name = w->findChild<QLineEdit*>(QStringLiteral("name"));
                     return name ? name->text() : QStringLiteral("(no name box)");
                 },
                 [] {
                     DialogTestSequence dialog(DialogTestSequence::ResultSetView, 100, nullptr);
                     dialog.exec();
                 });
         },
         "SELECT TestSequenceName FROM ResultSet WHERE Id=100"},
        {"Reference graph limits chooser",
         {"RefGraphLimitsChooserModel", "DialogChooseReferenceGraphLimits"},
         [](const std::function<void()>& hold) {
             hold();
             // As a graph step's Import opens it.
             RefGraphLimitsChooserModel model(nullptr, currentDatabase()->connection());
             return shownWhileOpen(
                 "DialogChooseReferenceGraphLimits",
                 [&model](QWidget*) { return columnTexts(&model, RefGraphLimitsChooserModel::NameColumn); },
                 [&model] {
                     DialogChooseReferenceGraphLimits chooser(&model, nullptr);
                     chooser.exec();
                 });
         },
         "SELECT group_concat(Name) FROM RefGraphs"},
        {"Test results",
         {"DialogTestResults"},
         [](const std::function<void()>& hold) {
             hold();
             return shownWhileOpen(
                 "DialogTestResults",
                 [](QWidget* w) {
                     auto* serial = w->findChild<QLineEdit*>(QStringLiteral("testerSerialNo"));
                     return serial ? serial->text() : QStringLiteral("(no serial number box)");
                 },
                 // As the result set's row of the asset page opens it.
                 [] {
                     bool cancelled = false;
                     DialogTestResults dialog(100, &cancelled, nullptr);
                     if (!cancelled)
                         dialog.exec();
                 });
         },
         "SELECT TesterSerialNo FROM ResultSet WHERE Id=100"},
        {"Certificate generator",
         {"DialogCertificateGenerator"},
         [](const std::function<void()>& hold) {
             hold();
             return shownWhileOpen(
                 "DialogCertificateGenerator",
                 [](QWidget* w) {
                     // What the window says of the assets beside the certificates: nothing where
                     // it made them.
                     auto* notice = w->findChild<QLabel*>(QStringLiteral("templateNotice"));
                     return notice && notice->isVisibleTo(w) ? notice->text() : QStringLiteral("PUMP 1");
                 },
                 [] {
                     DialogCertificateGenerator dialog(1, 100, nullptr);
                     dialog.exec();
                 });
         },
         "SELECT Name FROM Asset WHERE Id=1"},
        {"Reference graph table",
         {},
         [](const std::function<void()>& hold) {
             hold();
             const ReferenceGraphTableModel model(currentDatabase(), nullptr);
             return rowsOrNotRead(model, model.readRefused(), model.fieldIndex(QStringLiteral("Name")));
         },
         "SELECT group_concat(Name) FROM RefGraphs"},
        {"Global test sequence table",
         {},
         [](const std::function<void()>& hold) {
             hold();
             const GlobalTestSequenceTableModel model(currentDatabase(), nullptr);
             return rowsOrNotRead(model, model.readRefused(), model.fieldIndex(QStringLiteral("Name")));
         },
         "SELECT group_concat(Name) FROM GlobalTestSequence"},
        {"Instrument list",
         {},
         [](const std::function<void()>& hold) {
             hold();
             InstrumentListModel model;
             model.refresh(*currentDatabase());
             return rowsOrNotRead(model, model.readRefused(), 2);
         },
         "SELECT group_concat(SerialNo) FROM Instrument"},
    };
    return cases;
}

// The classes found that open with a read but are opened elsewhere, with where their holds are
// met.
const QHash<QString, QString>& readersElsewhere()
{
    static const QHash<QString, QString> reasons = {
        {"MainWindow", "opens the database it last used at its start: tst_heldfile's openingAHeldDatabase holds that "
                       "file, exclusively too"},
    };
    return reasons;
}

// Whether the code runs a read, or reaches the data layer that does: a statement of its own, a
// model's select, a call into the database, a data-layer function of rows.
bool runsARead(const QString& body)
{
    static const QRegularExpression read(QStringLiteral(
        "\\b(SqlQuery|QSqlQuery|SqliteQueryRows|WindowRead)\\b|\\b(setQuery|select|setTable)\\s*\\("
        "|\\bcurrentDatabase\\s*\\(\\s*\\)\\s*->|\\b\\w+Rows::\\w+\\s*\\(|\\b(database|db|m_database)\\s*->\\s*\\w+\\s*\\("));
    return read.match(body).hasMatch();
}

// Every window or item model class under Source/ whose constructor runs a read: itself, through
// a function of its own class it calls, or by making another such class. Each with its file.
QHash<QString, QString> readersUnder(const QString& folder)
{
    static const QSet<QString> qtWindows{"QDialog", "QMainWindow", "QProgressDialog", "QFileDialog", "QMessageBox",
                                         "QWizard", "QInputDialog", "QColorDialog", "QFontDialog", "QErrorMessage"};
    static const QRegularExpression qtModel(QStringLiteral("^Q\\w*Model$"));
    const QHash<QString, QString> classes = SourceClasses::derivedFrom(folder, [](const QString& base) {
        return qtWindows.contains(base) || (qtModel.match(base).hasMatch() && base != QLatin1String("QItemSelectionModel"));
    });
    const QVector<SourceClasses::Function> functions = SourceClasses::functionsUnder(folder);
    QMultiHash<QString, const SourceClasses::Function*> ofClass;
    for (const SourceClasses::Function& function : functions)
        ofClass.insert(function.name.section(QStringLiteral("::"), 0, -2), &function);
    static const QRegularExpression call(QStringLiteral("\\b(\\w+)\\s*\\("));
    // A slot or signal named in an old-style connection is no call.
    static const QRegularExpression connectionName(QStringLiteral("\\b(SIGNAL|SLOT)\\s*\\(\\s*\\w+\\s*\\([^()]*\\)\\s*\\)"));
    // The code a class's constructor runs of its own class, its constructor first.
    const auto opening = [&ofClass](const QString& className) {
        const QString name = className.section(QStringLiteral("::"), -1);
        QString code;
        QSet<QString> seen;
        QStringList pending{name};
        while (!pending.isEmpty()) {
            const QString next = pending.takeFirst();
            if (seen.contains(next))
                continue;
            seen.insert(next);
            for (const SourceClasses::Function* function : ofClass.values(className)) {
                if (function->name.section(QStringLiteral("::"), -1) != next)
                    continue;
                QString body = function->body;
                body.remove(connectionName);
                code += body + QLatin1Char('\n');
                auto calls = call.globalMatch(body);
                while (calls.hasNext())
                    pending << calls.next().captured(1);
            }
        }
        return code;
    };
    QHash<QString, QString> codeOf;
    for (auto it = classes.cbegin(); it != classes.cend(); ++it)
        codeOf.insert(it.key(), opening(it.key()));
    QHash<QString, QString> readers;
    // A class that makes a reader at its opening is one: found until none is added.
    for (bool added = true; added;) {
        added = false;
        for (auto it = codeOf.cbegin(); it != codeOf.cend(); ++it) {
            if (readers.contains(it.key()))
                continue;
            bool reads = runsARead(it.value());
            for (auto reader = readers.cbegin(); !reads && reader != readers.cend(); ++reader)
                reads = QRegularExpression(QStringLiteral("\\b%1\\b").arg(reader.key().section(QStringLiteral("::"), -1)))
                            .match(it.value())
                            .hasMatch();
            if (reads) {
                readers.insert(it.key(), classes.value(it.key()));
                added = true;
            }
        }
    }
    return readers;
}

struct Outcome
{
    QString shown;
    QString stored;
    QStringList told;
    int insideWaits = 0;
    QString error;
};

// Whether the outcome keeps the readers' word: empty, or what broke it.
QString verdict(const QString& hold, const Outcome& outcome)
{
    if (!outcome.error.isEmpty())
        return outcome.error;
    const QString told = outcome.told.isEmpty() ? QStringLiteral("nothing") : outcome.told.join(QStringLiteral(" / "));
    if (outcome.insideWaits > 0)
        return QStringLiteral("waited inside SQLite's busy handler (%1 times); shown \"%2\", told: %3")
            .arg(outcome.insideWaits)
            .arg(outcome.shown, told);
    if (outcome.told.size() > 1)
        return QStringLiteral("told %1 times: %2").arg(outcome.told.size()).arg(told);
    if (hold == QLatin1String("hold_1.5s")) {
        if (outcome.shown != outcome.stored || !outcome.told.isEmpty())
            return QStringLiteral("a hold shorter than the wait was not waited out: shown \"%1\" where the file holds "
                                  "\"%2\"; told: %3")
                .arg(outcome.shown, outcome.stored, told);
        return QString();
    }
    if (outcome.shown == outcome.stored)
        return QString();
    if (outcome.shown != kNotShown)
        return QStringLiteral("shown \"%1\" where the file holds \"%2\"; told: %3").arg(outcome.shown, outcome.stored, told);
    if (outcome.told.size() != 1)
        return QStringLiteral("shown nothing, and nobody was told why");
    static const QRegularExpression notRead(QStringLiteral("^Another program holds the database, so .+ could not be "
                                                           "read|nothing was stored"));
    if (!notRead.match(outcome.told.first()).hasMatch())
        return QStringLiteral("shown nothing, told \"%1\"").arg(outcome.told.first());
    return QString();
}

} // namespace

class TestReaders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void keepsItsWord_data();
    void keepsItsWord();
    void everyReaderHasARow();

private:
    Outcome run(const ReaderCase& reader, const QString& hold);

    SchemaFixture m_fixture;
    QString m_template;
};

void TestReaders::initTestCase()
{
    m_template = m_fixture.createCurrent(QStringLiteral("template.db"));
    QVERIFY2(!m_template.isEmpty() && m_fixture.execute(m_template, kRows), qPrintable(m_fixture.lastError()));
    // The wait window the program waits in on the window's thread.
    DatabaseWaitWindow::useForWaits();
    // The certificates' templates, as the program's first start installs them.
    QVERIFY(CertificateStartingTemplates::install(dataFolderPath() + QStringLiteral("/Certificates/Templates")) > 0);
}

void TestReaders::cleanup()
{
    SqliteBusyWait::setTimeoutMs(0);
    SqliteBusyWait::setWaitHook(nullptr);
    setCurrentDatabase(nullptr);
}

void TestReaders::keepsItsWord_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("hold");
    for (int i = 0; i < readerCases().size(); ++i)
        for (const QString& hold : kHolds)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(readerCases().at(i).name), hold)))
                << i << hold;
}

Outcome TestReaders::run(const ReaderCase& reader, const QString& hold)
{
    Outcome outcome;
    const QString file = m_fixture.path(QStringLiteral("reader.db"));
    QFile::remove(file);
    QFile::remove(file + QStringLiteral("-journal"));
    if (!QFile::copy(m_template, file)) {
        outcome.error = QStringLiteral("the database could not be copied");
        return outcome;
    }
    SqliteBusyWait::setTimeoutMs(0);
    SqliteBusyWait::setWaitHook(nullptr);
    auto* database = new SqliteDatabase;
    if (database->open(file, false) != 0) {
        delete database;
        outcome.error = QStringLiteral("the database did not open");
        return outcome;
    }
    setCurrentDatabase(database);
    {
        SqliteShell other(file);
        bool held = false;
        const auto letGo = [&other, &held]() {
            if (held && other.run(QStringLiteral("ROLLBACK;")).isEmpty())
                held = false;
        };
        const bool shortHold = hold == QLatin1String("hold_1.5s");
        // A wait inside SQLite is noted; a short hold ends in it, so that the run goes on.
        SqliteBusyWait::setWaitHook([&]() {
            if (SqliteBusyWait::insideBusyHandler()) {
                ++outcome.insideWaits;
                if (shortHold)
                    letGo();
            }
        });
        ModalAnswerer answerer;
        answerer.answerEvery(&answerWindow);
        // The short hold ends while the program waits for it in the wait window.
        answerer.onShown([&](QWidget* window) {
            if (shortHold && window->objectName() == QLatin1String(DatabaseWaitWindow::objectNameOfWindow()))
                letGo();
        });
        ReportCapture reports;
        // The hold of 8 s ends while the user reads what the program told.
        reports.onReport([&](const CapturedReport&) {
            if (hold == QLatin1String("hold_8s"))
                letGo();
        });
        const auto takeHold = [&]() {
            // The program waits up to 5 s: longer than the short hold, shorter than the others.
            SqliteBusyWait::setTimeoutMs(shortHold ? 60000 : 400);
            const QString refused = other.run(QStringLiteral("BEGIN EXCLUSIVE;"));
            if (refused.isEmpty())
                held = true;
            else
                outcome.error = QStringLiteral("the sqlite3 shell did not hold the file: ") + refused;
        };
        outcome.shown = reader.open(takeHold);
        // The action is over once the window's thread is back in its event loop.
        QCoreApplication::processEvents();
        letGo();
        for (const CapturedReport& report : reports.reports())
            outcome.told << report.text;
    }
    SqliteBusyWait::setWaitHook(nullptr);
    SqliteBusyWait::setTimeoutMs(0);
    setCurrentDatabase(nullptr);
    outcome.stored = m_fixture.value(file, reader.stored).toString();
    return outcome;
}

// The reader opened under the hold: nothing crashes, the program waits outside SQLite, and what
// is shown is what the file holds, or nothing is shown and the user is told once why.
void TestReaders::keepsItsWord()
{
    QFETCH(int, index);
    QFETCH(QString, hold);
    if (!SqliteShell::available())
        QSKIP("no sqlite3 shell to hold the file with");
    const QString failure = verdict(hold, run(readerCases().at(index), hold));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// Every window and model class found in the sources that opens with a read has its row above (or
// is opened elsewhere, where its holds are met), and every row names a class found: a new reader
// cannot show an empty list under a hold unseen.
void TestReaders::everyReaderHasARow()
{
    const QHash<QString, QString> found = readersUnder(QStringLiteral(ORVALIS_SOURCE_DIR "/Source"));
    QSet<QString> cased;
    for (const ReaderCase& reader : readerCases())
        for (const QString& name : reader.covers)
            cased.insert(name);
    for (auto it = readersElsewhere().cbegin(); it != readersElsewhere().cend(); ++it)
        cased.insert(it.key());
    const QStringList missing = SourceClasses::uncased(found, cased);
    const QStringList stale = SourceClasses::staleCases(found, cased);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("readers without a row in keepsItsWord: ")
                                           + missing.join(QStringLiteral(", "))));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("rows of no reader found in Source/: ")
                                         + stale.join(QStringLiteral(", "))));
}

ORVALIS_TEST_MAIN(TestReaders)
#include "tst_readers.moc"
