#include "database/UpdateV20Database.h"

#include "database/AppliedPartsBlob.h"
#include "database/Database.h"
#include "database/ExecSqlScript.h"
#include "database/ThreadDatabaseConnection.h"
#include "database/SqlQuery.h"
#include "database/StoredKeyTexts.h"

#include "support/MessageHandler.h"
#include "testerdata/Enumerations.h"
#include "testerdata/PnqSequenceElements.h"
#include "testerdata/PnqTestElementDetails.h"

#include <QBuffer>
#include <QSqlRecord>

#include <memory>

namespace {
// The instrument families a 2.0 sequence may be given, in the order they are tried.
const int kFamilies[] = {Zv::InstrumentTX6TX8, Zv::InstrumentPresk, Zv::InstrumentOxlet, Zv::InstrumentMerrit};

struct SequenceRow
{
    int id;
    QString name;
    QByteArray data;
    QVariant owner; // EquipmentClass (global sequences) or AssetId
};

// Owns the elements of a list read from a blob.
struct ElementList
{
    Zv::PnqSequenceElementList elements;
    ~ElementList() { qDeleteAll(elements); }
};

int count(Database* database, const QString& statement)
{
    SqlQuery query(database->connection());
    if (!query.execOrReport(statement) || !query.next())
        return 0;
    return query.value(0).toInt();
}
} // namespace

UpdateV20Database::UpdateV20Database(Database* database, QObject* parent)
    : UpdateV20Database(database, QStringList(), parent)
{
}

UpdateV20Database::UpdateV20Database(Database* database, const QStringList& updateScripts, QObject* parent)
    : Zv::DialogProgress(parent)
    , m_original(database)
    , m_updateScripts(updateScripts)
    , m_database(nullptr)
    , m_totalSteps(0)
    , m_stepsDone(0)
    , m_succeeded(false)
{
    //: Title of the progress dialog while a version 2.0 database is updated
    setWindowTitle(tr("Updating Database..."));
    //: Text of the progress dialog while a version 2.0 database is updated
    setLabelText(tr("Updating database from V2.0 to V2.1"));
    //: Cancel button of the progress dialog while a version 2.0 database is updated
    setCancelText(tr("Aborting current operation"));
    // The details table is built on the GUI thread; the work only reads it.
    Zv::PnqTestElementDetails::instance();
}

UpdateV20Database::~UpdateV20Database()
{
    wait();
}

bool UpdateV20Database::succeeded() const
{
    return m_succeeded;
}

StoreRefusal::Gathering* UpdateV20Database::refusals() const
{
    return m_refusals.get();
}

void UpdateV20Database::work()
{
    // A refusal of every change is told by the update's owner, once.
    auto gathering = std::make_unique<StoreRefusal::Gathering>();
    updateOnOwnConnection();
    gathering->stop();
    m_refusals = std::move(gathering);
}

void UpdateV20Database::updateOnOwnConnection()
{
    ThreadDatabaseConnection connection(*m_original, QStringLiteral("UpdateV20Database"));
    if (!connection.isOpen()) {
        //: Error report shown when the database cannot be opened for its update; %1 is the database error
        Zv::showCritical(768, tr("The database cannot be opened for its update: %1").arg(connection.openError()),
                         __FILE__, __LINE__);
        return;
    }
    m_database = &connection;
    bool ok = connection.transaction();
    if (ok) {
        ok = runScripts() && migrate() && !wasCanceled() && StoredKeyTexts::bringToKeyForm(connection);
        // Half an update is never kept: without success everything rolls back.
        ok = ok ? connection.commit() : (connection.rollback(), false);
    }
    m_database = nullptr;
    m_succeeded = ok;
}

bool UpdateV20Database::runScripts()
{
    // A 2.0 database may have no MetaInfo, or one without rows: it is made and given 2.0.0 here,
    // inside the update's transaction, so that a refused update leaves none of it behind.
    for (const QString& statement : m_database->versionTableStatements()) {
        if (!ExecSqlScript::runStatement(*m_database, statement))
            return false;
    }
    for (const QString& script : qAsConst(m_updateScripts)) {
        ExecSqlScript::Reader reader(script);
        if (!reader.open())
            return false;
        QString statement;
        while (reader.next(statement)) {
            if (!ExecSqlScript::runStatement(*m_database, statement))
                return false;
            if (wasCanceled())
                return false;
        }
    }
    return true;
}

bool UpdateV20Database::migrate()
{
    const QString untyped = QStringLiteral("SELECT COUNT(Id) FROM %1 WHERE InstrumentType IS NULL");
    const int globals = count(m_database, untyped.arg(QStringLiteral("GlobalTestSequence")));
    const int perAsset = count(m_database, untyped.arg(QStringLiteral("TestSequence")));
    const int resultSets = count(m_database, QStringLiteral("SELECT COUNT(Id) FROM ResultSet"));
    m_totalSteps = globals + perAsset + resultSets;
    m_stepsDone = 0;

    bool ok = true;
    if (ok && globals != 0)
        ok = fixSequences(QStringLiteral("GlobalTestSequence"));
    if (ok && perAsset != 0)
        ok = fixSequences(QStringLiteral("TestSequence"));
    if (ok && resultSets != 0)
        ok = rewriteResultSets();
    return ok && m_database->sqlStatus();
}

bool UpdateV20Database::fixSequences(const QString& table)
{
    const bool global = table == QLatin1String("GlobalTestSequence");
    const QString ownerColumn = global ? QStringLiteral("EquipmentClass") : QStringLiteral("AssetId");
    QList<SequenceRow> rows;
    {
        SqlQuery select(m_database->connection());
        if (!select.execOrReport(QStringLiteral("SELECT * FROM %1 WHERE InstrumentType IS NULL").arg(table)))
            return false;
        const QSqlRecord record = select.record();
        const int idColumn = record.indexOf(QStringLiteral("Id"));
        const int nameColumn = record.indexOf(QStringLiteral("Name"));
        const int dataColumn = record.indexOf(QStringLiteral("Data"));
        const int ownerIndex = record.indexOf(ownerColumn);
        while (select.next())
            rows.append({select.value(idColumn).toInt(), select.value(nameColumn).toString(),
                         select.value(dataColumn).toByteArray(), select.value(ownerIndex)});
    }

    const Zv::PnqTestElementDetails* details = Zv::PnqTestElementDetails::instance();
    for (const SequenceRow& row : rows) {
        ElementList list;
        {
            QDataStream in(row.data);
            in.setVersion(QDataStream::Qt_4_8);
            in.setByteOrder(QDataStream::LittleEndian);
            Zv::readSequenceElements(in, list.elements);
        }
        // Elements without a details entry take no part in the decision.
        int decided = 0;
        Zv::PnqSequenceElementList byFamily[4];
        for (Zv::PnqTestSequenceElement* element : list.elements) {
            const Zv::PnqTestElementInfo* info = details->details(element->id);
            if (!info)
                continue;
            ++decided;
            for (int f = 0; f < 4; ++f) {
                if (info->instrumentMask & kFamilies[f])
                    byFamily[f].append(element);
            }
        }
        int type = 0;
        for (int f = 0; f < 4 && type == 0; ++f) {
            if (byFamily[f].size() == decided)
                type = kFamilies[f];
        }

        if (type != 0) {
            SqlQuery update(m_database->connection());
            update.prepare(QStringLiteral("UPDATE %1 SET InstrumentType=:InstrumentType WHERE Id=:Id").arg(table));
            update.bindValue(QStringLiteral(":InstrumentType"), type);
            update.bindValue(QStringLiteral(":Id"), row.id);
            if (!update.execOrReport())
                return false;
        } else {
            for (int f = 0; f < 4; ++f) {
                QByteArray data;
                {
                    QDataStream out(&data, QIODevice::WriteOnly);
                    out.setVersion(QDataStream::Qt_4_8);
                    out.setByteOrder(QDataStream::LittleEndian);
                    Zv::writeSequenceElements(out, byFamily[f]);
                }
                SqlQuery insert(m_database->connection());
                insert.prepareInsert(table,
                                     {QStringLiteral("Name"), QStringLiteral("Data"), QStringLiteral("InstrumentType"),
                                      ownerColumn},
                                     m_database->type());
                insert.bindValue(QStringLiteral(":Name"), row.name);
                insert.bindValue(QStringLiteral(":Data"), data);
                insert.bindValue(QStringLiteral(":InstrumentType"), kFamilies[f]);
                insert.bindValue(QLatin1Char(':') + ownerColumn, row.owner);
                if (!insert.execOrReport())
                    return false;
            }
            SqlQuery remove(m_database->connection());
            remove.prepare(QStringLiteral("DELETE FROM %1 WHERE Id=:Id").arg(table));
            remove.bindValue(QStringLiteral(":Id"), row.id);
            if (!remove.execOrReport())
                return false;
        }
        if (wasCanceled())
            return false;
        stepDone();
    }
    return true;
}

bool UpdateV20Database::rewriteResultSets()
{
    const AppliedPartsBlobWriter blobOf = appliedPartsBlobWriter();
    if (!blobOf) {
        //: Error report shown when a version 2.0 database update cannot rewrite the applied parts of the results
        Zv::showCritical(768, tr("The applied parts of the result sets cannot be copied: asset management is not ready."),
                         __FILE__, __LINE__);
        return false;
    }
    QList<int> assets;
    {
        SqlQuery select(m_database->connection());
        if (!select.execOrReport(QStringLiteral("SELECT Id FROM Asset")))
            return false;
        while (select.next())
            assets << select.value(0).toInt();
    }
    // The tester types of all result sets; the rewrite below does not change them.
    QList<QVariant> testerTypes;
    {
        SqlQuery select(m_database->connection());
        if (!select.execOrReport(QStringLiteral("SELECT DISTINCT TesterType FROM ResultSet")))
            return false;
        while (select.next())
            testerTypes << select.value(0);
    }

    SqlQuery rewrite(m_database->connection());
    rewrite.prepare(QStringLiteral(
        "UPDATE ResultSet SET APModulesData=:APModulesData, "
        "TestSequenceData=(SELECT Data FROM TestSequence AS seq1 WHERE seq1.AssetId=:AssetId_1 AND "
        "seq1.InstrumentType=ResultSet.TesterType), "
        "TestSequenceName=(SELECT Name FROM TestSequence AS seq2 WHERE seq2.AssetId=:AssetId_2 AND "
        "seq2.InstrumentType=ResultSet.TesterType) "
        "WHERE AssetId=:AssetId_3 AND TesterType=:InstrumentType"));
    for (int assetId : assets) {
        const QByteArray blob = blobOf(m_database, assetId);
        for (const QVariant& testerType : testerTypes) {
            rewrite.bindValue(QStringLiteral(":APModulesData"), blob);
            rewrite.bindValue(QStringLiteral(":AssetId_1"), assetId);
            rewrite.bindValue(QStringLiteral(":AssetId_2"), assetId);
            rewrite.bindValue(QStringLiteral(":AssetId_3"), assetId);
            rewrite.bindValue(QStringLiteral(":InstrumentType"), testerType);
            if (!rewrite.execOrReport())
                return false;
        }
        if (wasCanceled())
            return false;
        stepDone();
    }
    return true;
}

void UpdateV20Database::stepDone()
{
    ++m_stepsDone;
    // Steps count sequence rows and assets against a total that counts result sets, so the
    // figure can pass 100; the dialog ignores what lies beyond its range.
    if (m_totalSteps > 0)
        updateProgress(int(qMin(double(m_stepsDone) / double(m_totalSteps) * 100.0, 1000.0)));
}
