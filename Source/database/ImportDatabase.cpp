#include "database/ImportDatabase.h"

#include "database/DatabaseTransaction.h"
#include "database/PlaceRows.h"
#include "database/StoreRefusal.h"
#include "database/RowKey.h"
#include "database/ResultSetRows.h"
#include "database/TestSequenceRows.h"
#include "database/ThreadDatabaseConnection.h"
#include "database/SqlQuery.h"
#include "database/SqliteStatementRun.h"
#include "database/V1Conversions.h"
#include "database/V1SequenceRow.h"
#include "database/V1SqElement.h"
#include "database/V1TestSequence.h"

#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"

#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QVariant>

namespace {
// The remembered names start as texts no version-1 name has, so that the first asset row
// looks its client, site and location up.
const char* const NoClient = "Ode to a small piece of green putty";
const char* const NoSite = "Then went on to prove black was white";
const char* const NoLocation = "Sorry for any inconvenience";

void importLogDebug(const QString& text, const char* file, int line)
{
    OrvalisMsg::instance()->debug(1, text, file, line);
}
} // namespace

ImportDatabase::ImportDatabase(const ImportDatabaseOptions& options)
    : ThreadObject(nullptr)
    , m_target(options.target)
    , m_connectionsOpen(false)
    , m_constraintsOff(false)
    , m_processed(0)
    , m_total(0)
    , m_storeSequences(false)
    , m_v1AssetId(-1)
    , m_resultSetAssetId(-1)
    , m_resultSetId(-1)
    , m_instrumentType(0)
{
    m_assets.active = options.importAssets;
    m_appliedParts.active = options.importAssets;
    m_results.active = options.importResults;
    m_userResults.active = options.importResults;
    m_sequences.active = options.importTestSequences;
    forgetLookups();

    if (!options.source || !options.target)
        return;
    m_sourceDb = std::make_unique<ThreadDatabaseConnection>(*options.source, QStringLiteral("ImportDatabase source"));
    m_targetDb = std::make_unique<ThreadDatabaseConnection>(*options.target, QStringLiteral("ImportDatabase target"));
    if (!m_sourceDb->isOpen() || !m_targetDb->isOpen()) {
        const QString error = m_sourceDb->isOpen() ? m_targetDb->openError() : m_sourceDb->openError();
        Zv::showCritical(768, tr("The database could not be opened for the import: %1",
                                           "Report when the version 1 import cannot connect; %1 is the driver's message").arg(error), __FILE__, __LINE__);
        return;
    }
    m_connectionsOpen = true;
    switchConstraints(false);
}

ImportDatabase::~ImportDatabase()
{
    m_collectedSequences.clear();
    // The walks belong to the source connection and end before it.
    for (Step* step : {&m_assets, &m_appliedParts, &m_results, &m_userResults, &m_sequences}) {
        step->direct.reset();
        step->query.reset();
    }
    if (m_constraintsOff)
        switchConstraints(true);
}

void ImportDatabase::switchConstraints(bool on)
{
    QString statement;
    if (m_targetDb->type() == SqliteDatabaseType)
        statement = on ? QStringLiteral("PRAGMA foreign_keys = ON") : QStringLiteral("PRAGMA foreign_keys = OFF");
    else if (m_targetDb->type() == MsSqlDatabaseType)
        statement = on ? QStringLiteral("sp_msforeachtable \"ALTER TABLE ? WITH CHECK CHECK CONSTRAINT all\"")
                       : QStringLiteral("sp_msforeachtable \"ALTER TABLE ? NOCHECK CONSTRAINT all\"");
    else
        return;
    QSqlQuery query(m_targetDb->connection());
    const bool ok = query.exec(statement);
    if (!on) {
        // Whatever the outcome, switching on is tried when the job ends.
        m_constraintsOff = true;
        return;
    }
    m_constraintsOff = false;
    if (!ok)
        Zv::showCritical(768,
                         tr("Constraint checking of the database could not be switched on again after the import: %1",
                            "Report at the end of a version 1 import; %1 is the driver's message")
                             .arg(query.lastError().text()),
                         __FILE__, __LINE__);
}

QDateTime ImportDatabase::parseDateTime(const QString& text)
{
    return V1Conversions::parseDateTime(text);
}

int ImportDatabase::statusFromText(const QString& text)
{
    return V1Conversions::statusFromText(text);
}

void ImportDatabase::forgetLookups()
{
    m_clientName = QLatin1String(NoClient);
    m_clientId = -1;
    m_siteName = QLatin1String(NoSite);
    m_siteId = -1;
    m_locationName = QLatin1String(NoLocation);
    m_locationId = -1;
    m_v1AssetIdentifier.clear();
    m_v1AssetId = -1;
    m_resultSetAssetId = -1;
    m_resultSetDate = QDateTime();
    m_resultSetId = -1;
    m_instrumentType = 0;
    m_instrumentSerialNo.clear();
    m_instrument = InstrumentDetails();
}

void ImportDatabase::reportStatementFailure(const QSqlQuery& query, bool critical)
{
    reportStatementFailure(query.lastQuery(), query.lastError(), critical);
}

void ImportDatabase::reportStatementFailure(const SqlQuery& query, bool critical)
{
    reportStatementFailure(query.lastQuery(), query.runError(), critical);
}

void ImportDatabase::reportStatementFailure(const QString& statement, const QSqlError& error, bool critical)
{
    // Every later row would be refused the same way as well: the import stops at this one and
    // says so once (reportStop).
    if (StoreRefusal::gather(StoreRefusal::note(error, m_targetDb->connection().driver()), statement, error))
        return;
    const QString text = tr("Last query:\n%1\n\nError message:\n%2",
                            "Report of a failed statement during the version 1 import; %1 is the statement, %2 "
                            "the driver's message")
                             .arg(statement, error.text());
    if (critical)
        Zv::showCritical(768, text, __FILE__, __LINE__);
    else
        Zv::showWarning(768, text, __FILE__, __LINE__);
}

bool ImportDatabase::targetExec(SqlQuery& query, bool critical)
{
    if (query.QSqlQuery::exec())
        return true;
    reportStatementFailure(query, critical);
    m_targetDb->setSqlStatus(false);
    return false;
}

bool ImportDatabase::targetRun(SqlQuery& query, bool critical, QVariant* first)
{
    SqliteStatementRun direct(query);
    if (!direct.isValid()) {
        if (!targetExec(query, critical))
            return false;
        if (first) {
            *first = query.next() ? query.value(0) : QVariant();
            query.finish();
        }
        return true;
    }
    if (!direct.execute()) {
        reportStatementFailure(query.lastQuery(), direct.error(), critical);
        m_targetDb->setSqlStatus(false);
        return false;
    }
    if (first)
        *first = direct.hasRow() ? direct.value(0) : QVariant();
    // A statement still reading would keep the file locked for other connections.
    direct.finish();
    return true;
}

ImportDatabase::KeptStatement* ImportDatabase::keptStatement(int key, const std::function<QString()>& text)
{
    const auto found = m_kept.find(key);
    if (found != m_kept.end())
        return &found->second;
    if (m_targetDb->type() != SqliteDatabaseType)
        return nullptr;
    SqlQuery& query = m_targetDb->reusableQuery(text());
    sqlite3_stmt* const statement = SqliteStatementRun::statementOf(query);
    // A statement that did not prepare is not kept: its row takes the usual way, which reports.
    if (!statement)
        return nullptr;
    return &m_kept.emplace(key, KeptStatement{&query, statement}).first->second;
}

bool ImportDatabase::runKept(const KeptStatement& kept, const QVariant* values, int count, bool critical,
                             QVariant* first)
{
    // The values live in the caller's array until the statement has run, as binding them needs.
    SqliteStatementRun direct(kept.statement);
    direct.finish();
    bool ran = true;
    for (int i = 0; ran && i < count; ++i)
        ran = direct.bind(i, values[i]);
    ran = ran && direct.execute();
    if (!ran) {
        reportStatementFailure(kept.query->lastQuery(), direct.error(), critical);
        m_targetDb->setSqlStatus(false);
        return false;
    }
    if (first)
        *first = direct.hasRow() ? direct.value(0) : QVariant();
    // A statement still reading would keep the file locked for other connections.
    direct.finish();
    return true;
}

QDateTime ImportDatabase::rowDate(const QString& text)
{
    if (m_parsedDateText.isNull() || text != m_parsedDateText) {
        m_parsedDate = parseDateTime(text);
        m_parsedDateText = text;
    }
    return m_parsedDate;
}

bool ImportDatabase::Step::next()
{
    if (!direct)
        return query->next();
    if (firstRowWaiting) {
        firstRowWaiting = false;
        return true;
    }
    return direct->hasRow() && direct->next();
}

QVariant ImportDatabase::Step::value(int column) const
{
    if (column < 0)
        return QVariant();
    return direct ? direct->value(column) : query->value(column);
}

QString ImportDatabase::Step::text(const char* name, bool trimmed) const
{
    return V1Conversions::columnText(value(column(name)), trimmed);
}

bool ImportDatabase::openStep(Step& step, const QString& table, const QString& walk)
{
    {
        QSqlQuery count(m_sourceDb->connection());
        if (!count.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table))) {
            reportStatementFailure(count, true);
            return false;
        }
        step.count = count.next() ? count.value(0).toInt() : 0;
    }
    step.index = 0;
    if (step.count <= 0) {
        step.active = false;
        return true;
    }
    step.query = std::make_unique<QSqlQuery>(m_sourceDb->connection());
    step.query->setForwardOnly(true);
    step.direct.reset();
    step.firstRowWaiting = false;
    step.found.clear();
    if (!step.query->prepare(walk)) {
        reportStatementFailure(*step.query, true);
        return false;
    }
    if (sqlite3_stmt* statement = SqliteStatementRun::statementOf(*step.query)) {
        step.direct = std::make_unique<SqliteStatementRun>(statement);
        if (!step.direct->execute()) {
            reportStatementFailure(step.query->lastQuery(), step.direct->error(), true);
            return false;
        }
        step.firstRowWaiting = step.direct->hasRow();
        step.columns = QSqlRecord();
        for (const QString& name : step.direct->columnNames())
            step.columns.append(QSqlField(name));
    } else {
        if (!step.query->exec()) {
            reportStatementFailure(*step.query, true);
            return false;
        }
        step.columns = step.query->record();
    }
    m_total += step.count;
    return true;
}

bool ImportDatabase::start()
{
    forgetLookups();
    m_processed = 0;
    m_total = 0;
    if (!m_connectionsOpen)
        return false;
    m_gathering = std::make_unique<StoreRefusal::Gathering>();
    if (!openSteps()) {
        if (m_gathering->kind() != StoreRefusal::None)
            reportStop(m_gathering->take());
        return false;
    }
    if (!m_assets.active && !m_results.active && !m_sequences.active)
        return false;
    setIdleTimerActive(true);
    return true;
}

bool ImportDatabase::openSteps()
{

    if (m_assets.active) {
        if (!openStep(m_assets, QStringLiteral("Assetdetails"),
                      QStringLiteral("SELECT * FROM Assetdetails ORDER BY AssetId ASC")))
            return false;
        // Without assets there is nothing to hang anything else on.
        if (m_assets.count == 0)
            return false;
    }
    if (m_appliedParts.active
        && !openStep(m_appliedParts, QStringLiteral("AppliedParts"), QStringLiteral("SELECT * FROM AppliedParts")))
        return false;
    if (m_results.active
        && !openStep(m_results, QStringLiteral("TblTestResults"), QStringLiteral("SELECT * FROM TblTestResults")))
        return false;
    if (m_userResults.active
        && !openStep(m_userResults, QStringLiteral("TblUserResult"), QStringLiteral("SELECT * FROM TblUserResult")))
        return false;
    if (m_sequences.active
        && !openStep(m_sequences, QStringLiteral("TestSequence"), QStringLiteral("SELECT * FROM TestSequence")))
        return false;
    m_storeSequences = false;
    return true;
}

bool ImportDatabase::onIdle()
{
    // A fatal report elsewhere ends the program once it is closed: stop now, so that the job
    // is deleted (and constraint checking restored) before that.
    if (Zv::isExitPending()) {
        emit abort();
        return false;
    }

    // Each step is a filing of its own: a step that failed, a statement that failed and a commit
    // the database refused (each reported) keep nothing of what the step wrote.
    bool began = false;
    bool ok = true;
    Step* const steps[] = {&m_assets, &m_appliedParts, &m_results, &m_userResults, &m_sequences};
    int indexBefore[5];
    for (int i = 0; i < 5; ++i)
        indexBefore[i] = steps[i]->index;
    const int storePositionBefore = m_storedSequences;
    // The places of the new assets, read while the step's transaction holds the file, for the
    // tree of the window's thread, which then reads nothing itself.
    QVector<AssetPlace> places;
    const bool stands = DatabaseTransaction::runAndEnd(m_targetDb.get(), [&]() {
        began = true;
        ok = runStep();
        for (int assetId : qAsConst(m_newAssets))
            if (const std::optional<AssetPlace> place = ok ? PlaceRows::placeOfAsset(*m_targetDb, assetId) : std::nullopt)
                places.append(*place);
        return ok;
    });
    // A database that refuses every row from here on (a full disk, a file that cannot be
    // written, another program holding it): the import stops at this row and says so once.
    const bool refusesEveryRow = m_gathering->kind() != StoreRefusal::None;
    if (refusesEveryRow)
        reportStop(m_gathering->take());
    if (!began) {
        // The database refused to begin the step's transaction (reported).
        emit abort();
        return false;
    }
    if (stands) {
        for (int i = 0; i < 5; ++i)
            steps[i]->stored += steps[i]->index - indexBefore[i];
        for (const AssetPlace& place : qAsConst(places))
            m_target->notifyAssetAdded(place);
    } else {
        // What the lookups remember may have been rolled back with the step.
        forgetLookups();
        m_storedSequences = storePositionBefore;
    }
    m_newAssets.clear();

    if (!ok || refusesEveryRow || Zv::isExitPending()) {
        emit abort();
        return false;
    }
    if (!m_assets.active && !m_appliedParts.active && !m_results.active && !m_userResults.active
        && !m_sequences.active && !m_storeSequences) {
        importLogDebug(QStringLiteral("done"), __FILE__, __LINE__);
        emit done();
        return false;
    }
    return true;
}

bool ImportDatabase::runStep()
{
    struct Kind
    {
        bool active;
        const char* name;
        bool (ImportDatabase::*run)();
    };
    const Kind kinds[] = {{m_assets.active, "importNextAsset", &ImportDatabase::importNextAsset},
                          {m_appliedParts.active, "importNextAppliedPart", &ImportDatabase::importNextAppliedPart},
                          {m_results.active, "importNextResult", &ImportDatabase::importNextResult},
                          {m_userResults.active, "importNextUserResult", &ImportDatabase::importNextUserResult},
                          {m_sequences.active, "importNextTestSequence", &ImportDatabase::importNextTestSequence},
                          {m_storeSequences, "storeTestSequences", &ImportDatabase::storeTestSequences}};
    for (const Kind& kind : kinds) {
        if (kind.active) {
            importLogDebug(QLatin1String(kind.name), __FILE__, __LINE__);
            return (this->*kind.run)();
        }
    }
    return true;
}

void ImportDatabase::reportStop(const StoreRefusal::Gathered& refusal)
{
    OrvalisMsg::instance()->warning(768,
                                    QStringLiteral("The version 1 import stopped: %1\n%2")
                                        .arg(refusal.error.text(), refusal.statement),
                                    __FILE__, __LINE__);
    const QLocale locale;
    QStringList imported;
    const auto line = [&](const Step& step, const QString& text) {
        if (step.count > 0)
            imported << text.arg(locale.toString(step.stored), locale.toString(step.count));
    };
    //: A line of the report of a stopped version 1 import; %1 rows imported of %2
    line(m_assets, tr("assets: %1 of %2"));
    //: A line of the report of a stopped version 1 import; %1 rows imported of %2
    line(m_appliedParts, tr("applied parts: %1 of %2"));
    //: A line of the report of a stopped version 1 import; %1 rows imported of %2
    line(m_results, tr("test results: %1 of %2"));
    //: A line of the report of a stopped version 1 import; %1 rows imported of %2
    line(m_userResults, tr("user results: %1 of %2"));
    //: A line of the report of a stopped version 1 import; %1 rows imported of %2
    line(m_sequences, tr("test sequence steps: %1 of %2"));
    if (!m_collectedSequences.empty())
        //: A line of the report of a stopped version 1 import; %1 test sequences stored of %2
        imported << tr("test sequences stored: %1 of %2")
                        .arg(locale.toString(m_storedSequences), locale.toString(int(m_collectedSequences.size())));
    //: Report of a version 1 import stopped by the database; %1 is the cause (as "the disk that holds the database
    //: is full"), %2 the lines of what was imported ("assets: 231 of 3,000"), %3 what to do (as "make room on the
    //: disk that holds the database")
    const QString text = tr("The import stopped because %1; nothing of the row it stopped at was stored.\n\n"
                            "Imported before it:\n%2\n\nTo complete the import, %3, then import again: what was "
                            "imported is found again and not added twice.")
                             .arg(StoreRefusal::causeText(refusal.kind), imported.join(QLatin1Char('\n')),
                                  StoreRefusal::remedyText(refusal.kind));
    // A code without a text of its own: the report's text is the message the user reads.
    Zv::showCritical(773, text, __FILE__, __LINE__);
}

void ImportDatabase::advanceProgress(int n)
{
    m_processed += n;
    emit updateProgress(m_total > 0 ? float(m_processed) / float(m_total) : 1.0f);
}

void ImportDatabase::finishRow(Step& step)
{
    advanceProgress(1);
    ++step.index;
    if (step.index >= step.count)
        step.active = false;
}

int ImportDatabase::getAssetIdFromName(const QString& identifier)
{
    importLogDebug(QStringLiteral("ImportDatabase::getAssetIdFromName()"), __FILE__, __LINE__);
    // An exact comparison: "%" and "_" are part of an identifier, not wildcards.
    // The name as every download finds it, the oldest asset first.
    static const RowKey find(QStringLiteral("SELECT Id FROM Asset"), {{"Name", RowKey::Text}},
                             QStringLiteral("ORDER BY Id"));
    SqlQuery& query = find.prepared(*m_targetDb, {identifier});
    int id = -1;
    if (!query.QSqlQuery::exec())
        reportStatementFailure(query, false);
    else if (query.next())
        id = query.value(0).toInt();
    query.finish();
    if (OrvalisMsg::instance()->debugMessagesEnabled())
        importLogDebug(QStringLiteral("Asset(AID)=%1, Asset(Id)=%2").arg(identifier).arg(id), __FILE__, __LINE__);
    return id;
}

int ImportDatabase::v1AssetId(const QString& identifier)
{
    // The asset of the row before is remembered only once found: an empty identifier is no
    // match for the lookups forgotten.
    return m_v1AssetId > 0 && identifier == m_v1AssetIdentifier ? m_v1AssetId : getAssetIdFromName(identifier);
}

int ImportDatabase::getResultSetId(int assetId, const QDateTime& date)
{
    OrvalisMsg::instance()->trace(0, QStringLiteral("ImportDatabase::getResultSetId()"), __FILE__, __LINE__);
    SqlQuery& query = ResultSetRows::findByDate(*m_targetDb, assetId, date);
    const bool ran = query.QSqlQuery::exec();
    if (!ran)
        reportStatementFailure(query, false);
    const int id = ran && query.next() ? query.value(0).toInt() : -1;
    query.finish();
    if (OrvalisMsg::instance()->debugMessagesEnabled())
        importLogDebug(QStringLiteral("ImportDatabase::getResultSetId : status=%1").arg(ran ? 1 : 0), __FILE__,
                       __LINE__);
    return id;
}

bool ImportDatabase::importNextTestSequence()
{
    Step& query = m_sequences;
    if (!query.next()) {
        m_sequences.active = false;
        return true;
    }
    V1SequenceRow row;
    row.assetIdentifier = query.value(m_sequences.column("AId")).toString().trimmed();
    row.name = query.value(m_sequences.column("Name")).toString().trimmed();
    row.equipmentClass = query.value(m_sequences.column("Class")).toString();
    row.type = query.value(m_sequences.column("Type")).toInt();
    row.duration = query.value(m_sequences.column("Duration")).toInt();
    row.limit = query.value(m_sequences.column("Limit")).toString();
    row.numberOfTimes = query.value(m_sequences.column("NoOfTimes")).toInt();
    row.sfc = query.value(m_sequences.column("SFC")).toString();
    row.testCondition = query.value(m_sequences.column("TestCondition")).toInt();
    row.bLimit = query.value(m_sequences.column("BLimit")).toString();
    row.cLimit = query.value(m_sequences.column("CLimit")).toString();

    const int assetId = getAssetIdFromName(row.assetIdentifier);
    if (assetId < 1) {
        Zv::showWarning(7, tr("The test sequence of asset %1 cannot be imported: the asset is not in the database.",
                                  "Report of the version 1 import; %1 is the version 1 asset identifier")
                               .arg(row.assetIdentifier),
                        __FILE__, __LINE__);
        return false;
    }
    std::unique_ptr<Sq::Element> element = row.element();
    if (!element) {
        Zv::showWarning(0, tr("The test sequence of asset %1 holds a step of type %2, which cannot be imported.",
                                  "Report of the version 1 import; %1 is the version 1 asset identifier, %2 a number")
                               .arg(row.assetIdentifier)
                               .arg(row.type),
                        __FILE__, __LINE__);
        return false;
    }
    auto found = m_collectedSequences.find(assetId);
    if (found == m_collectedSequences.end())
        found = m_collectedSequences
                    .emplace(assetId, std::make_unique<V1TestSequence>(assetId, row.name, row.equipmentClassNumber()))
                    .first;
    found->second->append(std::move(element));

    finishRow(m_sequences);
    if (!m_sequences.active && !m_collectedSequences.empty()) {
        m_storeSequences = true;
        m_storePosition = m_collectedSequences.cbegin();
    }
    return true;
}

bool ImportDatabase::storeTestSequences()
{
    const V1TestSequence& sequence = *m_storePosition->second;
    const QByteArray blob = sequence.blob();

    if (!targetExec(TestSequenceRows::removalOfAsset(*m_targetDb, sequence.assetId()), false))
        return false;

    SqlQuery insert(m_targetDb->connection());
    insert.prepareInsert(QStringLiteral("TestSequence"), {QStringLiteral("AssetId"), QStringLiteral("Data")},
                         m_targetDb->type());
    insert.bindValue(QStringLiteral(":AssetId"), sequence.assetId());
    insert.bindValue(QStringLiteral(":Data"), blob);
    if (!targetExec(insert, false))
        return false;

    advanceProgress(1);
    ++m_storePosition;
    ++m_storedSequences;
    if (m_storePosition == m_collectedSequences.cend())
        m_storeSequences = false;
    return true;
}
