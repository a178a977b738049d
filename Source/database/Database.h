#pragma once

#include "database/DatabaseType.h"
#include "database/StoreRefusal.h"
#include "database/WindowAction.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class KeptStatement;
struct AssetEdit;
struct GlobalSequenceEdit;
struct InstrumentSettings;
struct AssetPlace;
class QSqlQuery;
class SqlQuery;
class QSqlRecord;
class QTextStream;
class QThread;
struct ResultSetRow;

namespace Zv {
struct PnqAppliedPartEntry;
struct PnqResultRow;
}

// The database the program works on: the base of the SQLite and SQL Server back ends. It owns
// the Qt SQL connection, tracks the outcome of the last SQL operation (the SQL status), and
// offers the transaction primitives, the schema check and the version rule.
class Database : public QObject
{
    Q_OBJECT
public:
    ~Database() override;

    // Display name of the database.
    virtual QString name() const = 0;
    // Writes the full schema script of the back end.
    virtual void writeSchemaScript(QTextStream* stream) = 0;
    // Writes the whole database as an SQL script in one go: header, schema, every table's rows.
    virtual void exportAsSql(QTextStream* stream);
    virtual bool tableExists(const QString& table) = 0;
    // Lines an SQL-script export writes before and after the rows of a table (none here).
    virtual void beginTableExport(const QString& table, QTextStream* stream);
    virtual void endTableExport(const QString& table, QTextStream* stream);
    // The comment line of a table, its rows as INSERT lines, then an empty line.
    virtual void exportTable(const QString& table, QTextStream* stream);
    // Every row of the table as an INSERT line; false when the table could not be read.
    virtual bool exportTableRows(const QString& table, QTextStream* stream);
    // One row as an INSERT line, its values as literals of this database; false (and nothing
    // written) while the SQL status is bad.
    virtual bool exportRowAsSQL(const QString& table, const QSqlRecord& record, QTextStream* stream);
    // Reads the newest version recorded in MetaInfo; the outputs stay as given when it holds
    // no row. False when MetaInfo cannot be read.
    virtual bool version(int& major, int& minor, int& patch);
    // The first statements of a 2.0 database's update: they make MetaInfo where it is missing and
    // give it the row 2.0.0 where it has none, as the update scripts expect.
    QStringList versionTableStatements() const;
    // How many of the eleven program tables exist.
    virtual int tableCount() = 0;
    // SchemaNone, SchemaComplete or SchemaPartial by tableCount().
    virtual int schemaState();
    // False when an update script matching the pattern carries a newer version than the one
    // given, or when the scripts folder is missing (that is reported).
    virtual bool isSchemaUpToDate(int major, int minor, int patch, const QString& updatePattern);

    // The connection, for use on the thread that made this object only: a Qt SQL connection
    // must not be used from another thread (a debug build stops on such a use). A worker makes
    // a database object of its own (ThreadDatabaseConnection).
    QSqlDatabase& connection();
    // The name the connection is registered under; safe from any thread, for cloning it.
    QString connectionName() const;
    int type() const;

    // The SQL status. Inside a transaction it is the transaction's: the first statement that
    // fails makes it bad, the chain of row operations after it does nothing, and the transaction
    // rolls back. Outside one it belongs to the action of the window's thread that set it
    // (WindowAction): bad for the rest of that action only, never for another action, whether
    // that one runs after it, inside a box it shows or while it waits for another program.
    bool sqlStatus() const;
    void setSqlStatus(bool good);
    // Makes the status good, the transaction's and the running action's.
    void resetSqlStatus();

    bool transaction();
    bool commit();
    bool rollback();
    // True between a successful transaction() and the commit() or rollback() that ends it.
    bool inTransaction() const;
    // After a refused transaction(): opens a transaction on a SQLite file without taking any
    // lock, which nothing refuses, for work that must not stand whatever its statements do; the
    // caller rolls it back. False for any other database, or when one is open.
    bool beginToDiscard();

    // True when every program table has every column the program reads.
    bool checkSchema();

    // A statement prepared once on this connection and kept for the next use of the same text:
    // bind its values and run it; a reading one is finished by the next use. For the
    // statements of row operations and imports, run again and again.
    SqlQuery& reusableQuery(const QString& statement);
    // The same, found by the statement's number rather than by its text.
    SqlQuery& reusableQuery(const KeptStatement& statement);
    // The insert SqlQuery::prepareInsert makes for the table and columns, kept likewise.
    SqlQuery& reusableInsert(const QString& table, const QStringList& columns);

    // Prepares "SELECT * FROM <table>" on the query; returns the SQL status.
    bool prepareTableQuery(const QString& table, QSqlQuery& query);

    // Lets the asset tree (an object implementing AssetTreeListener) rebuild its places from
    // the current database, then keeps it to tell it about new assets. Null forgets it.
    void setAssetTreeModel(QObject* model);
    // Tells the kept asset tree about a new asset; from another thread the call is queued to
    // the tree's thread.
    void notifyAssetAdded(int assetId);
    // The same with the asset's place read already: the tree reads nothing.
    void notifyAssetAdded(const AssetPlace& place);
    // The current database's notifyAssetAdded, for a worker's news queued to the GUI thread.
    static void notifyCurrentAssetAdded(const AssetPlace& place);

    bool showVersionTooNewMessage(int major, int minor, int patch);
    bool askToUpdateSchema(int major, int minor, int patch);

    // Row operations. Unless said otherwise each one does nothing and gives -1 while the SQL
    // status is bad, and leaves the outcome of its statements in the status. An absent (null)
    // text binds NULL, an empty one ''.

    // The kinds of place: clients, their sites and the sites' locations.
    enum class Place { Client, Site, Location };

    // Places, equipment, instruments and assets (DatabaseAssetRows.cpp). The find-or-create
    // operations give the id of the matching row, inserting one when there is none; a row is
    // found and its key texts stored by the rule of RowKey (each text in its key form, an absent,
    // empty or blank one matching '' and NULL alike): a place's name (stored '' for none), the
    // equipment's manufacturer, model and serial number and the instrument's serial number (an
    // absent one stored as NULL, an empty or blank one as '').
    int createNewClient(const QString& name);
    int createNewSite(int clientId, const QString& name);
    int createNewLocation(int siteId, const QString& name);
    // The place of the kind that createNewClient, createNewSite or createNewLocation finds for
    // the name under the parent (none for a client), without making one; -1 when there is none.
    int findPlace(Place kind, int parentId, const QString& name);
    int createNewEquipment(const QString& manufacturer, const QString& model, const QString& serialNo,
                           int equipmentClass);
    int createNewInstrument(int instrumentType, const QString& serialNo, const QDate& calibrationDate,
                            const QString& firmwareVersion, int baudRate, int dataBits, int parity, int stopBits);
    // Stores a new instrument whatever others are stored (the serial number in its key form, an
    // absent one NULL), as the instruments dialog's Add does after its check; its id, -1 on failure.
    int insertInstrument(int instrumentType, const QString& serialNo, const QDate& calibrationDate,
                         const QString& firmwareVersion, int baudRate, int dataBits, int parity, int stopBits);
    // An asset's name and serial number are stored and found by the rule of AssetKey: trimmed,
    // absent, empty and blank texts alike (and a NULL stored before the same as ''). Every call of
    // createNewAsset makes a new row; assetExists gives the oldest asset with the name and serial.
    int createNewAsset(const QString& name, const QString& description, const QString& serviceCode,
                       const QString& serialNo, int locationId, int equipmentId, int retestPeriod);
    int assetExists(const QString& name, const QString& serialNo);
    // Whether the stored asset of the id keeps its key with the name and serial number: each text's
    // key is the stored one's (RowKey::sameKey). False for no stored asset.
    bool assetKeepsKey(int assetId, const QString& name, const QString& serialNo);
    // The check the asset page runs before storing: the asset other than assetId (0 for a new
    // one) that assetExists finds by the name and serial number, 0 when there is none or when the
    // asset keeps its key (an edit that keeps a row's key is never refused), -1 when the query
    // failed.
    int assetNameAndSerialClash(int assetId, const QString& name, const QString& serialNo);
    int updateAsset(int assetId, const QString& description, const QString& serviceCode, int locationId,
                    int equipmentId, quint8 retestPeriod);

    // The asset details tab and the asset manager (DatabaseAssetDetails.cpp; the details
    // themselves are AssetRows'). None of these looks at the SQL status, and a failing statement
    // is the query's fatal report.
    // The site of the location and the client of the site; 0 when there is none.
    int siteOfLocation(int locationId);
    int clientOfSite(int siteId);
    // What an edit of a row the user was shown found when it was stored: stored; the row gone
    // (another copy of the program deleted or merged it meanwhile); the asset in the recycle bin;
    // or a statement failed (reported by the query, the SQL status bad).
    enum class EditOutcome { Stored, Gone, Recycled, Failed };
    // Stores the columns the edit sets of an asset, and its retest date as it follows from the
    // retest period (the edited one, else the one stored) and the date of its latest result set
    // (NULL when never tested); an asset gone, or in the recycle bin where the edit is only for
    // one outside it, is left as it is and said so.
    EditOutcome updateAssetColumns(int assetId, const AssetEdit& edit);
    // Whether the asset is stored outside the recycle bin (Stored), gone, in the recycle bin, or
    // could not be read (Failed).
    EditOutcome assetStanding(int assetId);
    // The ids of the assets under the client, the site or the location.
    QList<int> assetIdsOfClient(int clientId);
    QList<int> assetIdsOfSite(int siteId);
    QList<int> assetIdsOfLocation(int locationId);
    // Deletes the client, the site or the location row, in a transaction of its own (or the
    // one open); whether it was deleted (a failure leaves the SQL status bad).
    bool deleteClient(int clientId);
    bool deleteSite(int siteId);
    bool deleteLocation(int locationId);

    // The places as the asset tree renames and merges them (DatabasePlaces.cpp; otherPlaceNamed in
    // DatabaseAssetRows.cpp). Each runs whatever the SQL status; a failing statement is the
    // query's report.
    // The oldest place of the kind other than id that findPlace finds by the name under the same
    // parent (the client of a site, the site of a location; a blank name finds one stored
    // without a name alike); 0 when there is none, -1 when the query failed.
    int otherPlaceNamed(Place kind, int id, int parentId, const QString& name);
    // Gives the place the name: Stored, Gone when there is no such place (another copy of the
    // program deleted or merged it), Failed when the statement failed (reported).
    EditOutcome renamePlace(Place kind, int id, const QString& name);
    // Merges a place into another of its kind in one transaction (DatabaseTransaction::runAndEnd, or
    // inside the one open): the client's sites, or the
    // site's locations, move to the target, those whose name the target has already being
    // renamed "<source name>-<name>" (a source without a name is called namelessName); a
    // location's assets move to the target; then the source is deleted. Stored when all of it
    // was stored; Gone, nothing stored, when the source or the target is not there (another copy
    // of the program deleted or merged it); Failed when a statement failed (reported). The ids
    // and new names of the children renamed are added to renamed.
    EditOutcome mergePlaces(Place kind, int sourceId, int targetId, const QString& namelessName,
                            QHash<int, QString>& renamed);

    // Result sets and their tests (DatabaseResultRows.cpp).
    // Stores a result set; its id, or -1 when the statement failed (the SQL status tells). The
    // texts its sets are found by, the asset and tester serial numbers, are stored in their key
    // form (RowKey).
    int createNewResultSet(const ResultSetRow& row);
    int createTest(int resultSetId, quint8 testId, int status, double resultLimit, double result, int resultAcdc,
                   int resultGreaterThan, int singleFaultCondition, int mainsPolarity, int patientConnection,
                   int patientAuxConnection, const QString& customName, const QString& customUnits,
                   const QByteArray& data);
    // One list per column, in the argument order of createTest; element i of each is test i.
    int createTests(const QVariantList& resultSetIds, const QVariantList& testIds, const QVariantList& statuses,
                    const QVariantList& resultLimits, const QVariantList& results, const QVariantList& resultAcdcs,
                    const QVariantList& resultGreaterThans, const QVariantList& singleFaultConditions,
                    const QVariantList& mainsPolarities, const QVariantList& patientConnections,
                    const QVariantList& patientAuxConnections, const QVariantList& customNames,
                    const QVariantList& customUnits, const QVariantList& data);
    // The tests of one result set, a row each, bound by position in one prepared insert; empty
    // data is stored as NULL. The number stored, or -1 when a row was refused: the SQL status
    // then fails the transaction (nothing is reported here).
    int createTests(int resultSetId, const QList<Zv::PnqResultRow>& tests);
    int updateLatestResultSetForAsset(int assetId, int resultSetId, const QDateTime& date);
    int resultSetExists(int assetId, const QDateTime& date);
    // A test as its result set holds it: what a download compares before it stores a set again.
    // A Result of no value reads as NaN, a text of none as the null text. The texts of a test
    // taken from a file or an instrument are compared in the form the database keeps them
    // (RowValues::stored, which createTest and createTests store).
    struct HeldTest
    {
        int testId = 0;
        int status = 0;
        double result = 0.0;
        QString customName;
        QString customUnits;
        QByteArray data;
    };
    // A result set with its verdict and its tests in the order stored.
    struct HeldResultSet
    {
        int id = -1;
        int overallResult = 0;
        QVector<HeldTest> tests;
    };
    // The result sets of the asset of that date and tester serial number, found by the rule of
    // RowKey (an invalid date finds no value; an absent, empty or blank serial number '' and no
    // value alike), in the order of their ids: what a download compares what it brings with. False when
    // a statement failed (the SQL status tells).
    bool heldResultSets(int assetId, const QDateTime& date, const QString& testerSerialNo,
                        QVector<HeldResultSet>& sets);
    int latestResultSetExists(int assetId);
    // The statements on a list of assets below take a list of any length on every back end
    // (IdChunks binds it in chunks).
    // Fills this connection's temporary sequence-test table (named by sequenceTestsTable()) with
    // the result sets of the assets: their Id, Date (the day alone for instrument type 256),
    // TesterType and AssetId, as the download report does before its remote export. Runs
    // whatever the SQL status; false when a statement failed (reported).
    bool fillSequenceTests(const QList<int>& assetIds);
    // Sets found to whether any result set of the assets (of every asset for an empty list) is of
    // the tester type; false when they could not be read (reported, found false), which is no
    // answer about them.
    bool resultSetsHaveTesterType(const QList<int>& assetIds, int testerType, bool& found);
    // How many distinct clients the assets lie under; -1 when they could not be counted.
    int clientCountOfAssets(const QList<int>& assetIds);
    // The ids of the assets that have a result set of the tester type (empty when the statement
    // failed, which is reported).
    QSet<int> assetIdsWithResultsOfType(int testerType);
    QString sequenceTestsTable() const;
    // The text as a LIKE pattern that matches only itself, to be used with the clause
    // likeEscapeClause() after the pattern: wildcards, '[' and the escape character are escaped.
    static QString likeLiteral(const QString& text);
    static QString likeEscapeClause();
    // These three run whatever the SQL status; a failure makes the status bad, a success
    // leaves it as it was. The comments' outcome is Gone when there is no such result set
    // (another copy of the program deleted it): nothing is stored.
    EditOutcome updateResultSetComments(int resultSetId, const QString& comments);
    void updateResultSetTestSequence(int resultSetId, QString name, const QByteArray& data);
    bool setResultSetOverallResult(int resultSetId, int status);
    // The tests of the asset's newest result set (by date, then id) among those that hold a test
    // of one of the ids: one record per such test, in the order stored, each with the set's fields
    // (OverallResult, Date, RetestPeriod, UserName, Comments, TesterSerialNo, TestSequenceName,
    // TestSequenceData), the asset's own as it stands (AssetName, AssetDescription, AssetSerialNo,
    // Make, Model, and ClientName, SiteName, LocationName of its place, or of the set when the
    // place is gone) and the test's (TestId, Result, CustomName, CustomUnits, Data). Empty when no
    // set holds such a test or a statement failed (reported as every failed statement is).
    QVector<QSqlRecord> newestResultSetTests(int assetId, const QList<int>& testIds);

    // The result sets of an asset as the test results list shows them (DatabaseResultSetList.cpp):
    // the older defibrillator analyser's sets of one day are one entry. None of these looks at
    // the SQL status, and a failing statement is the query's fatal report.
    // Runs the list on the query: the smallest Id of each entry, its Date, TesterType and
    // OverallResult, oldest first; whether it ran.
    bool selectResultSetList(int assetId, SqlQuery& query);
    // Runs a list with the columns Id, Date and OverallResult and no rows; whether it ran.
    bool selectEmptyResultSetList(SqlQuery& query);
    // The ids of every result set of the asset listed in one entry with the one given.
    QList<int> resultSetsListedWith(int resultSetId, int assetId);
    // Points the asset at its newest result set outside the deleted ones (its retest date
    // following), or at none, when its latest is among them; false when a statement failed
    // (reported).
    bool repairLatestResultSet(int assetId, const QList<int>& deleted);
    // Whether the result set could be deleted.
    bool deleteResultSet(int resultSetId);

    // Recycle bin (DatabaseRecycleBin.cpp) and applied parts (DatabaseAppliedParts.cpp). The
    // recycle-bin operations and the summary neither log nor look at the SQL status.
    // The three operations on a list of assets stop at the first statement that fails (reported)
    // and give false, leaving the rolling back of what they did before to the transaction they
    // run in (BulkAssetChange runs them in one); true when every statement ran. An asset without
    // a row is passed over, and so is one restoreAssets finds outside the recycle bin or cannot
    // place (each logged); the move and the restore add the ids without a row (another copy of
    // the program deleted them) to gone, when given.
    bool moveAssetsToRecycleBin(const QList<int>& assetIds, QList<int>* gone = nullptr);
    bool deleteAssets(const QList<int>& assetIds);
    void emptyRecycleBin();
    bool restoreAssets(const QList<int>& assetIds, QList<int>* gone = nullptr);
    QString appliedPartSummary(int assetId);
    int deleteAppliedParts(int assetId);
    // Stores the entries from the first up to the first with no connections (at most ten).
    int createAppliedParts(int assetId, const QVector<Zv::PnqAppliedPartEntry>& entries);

    // Test sequences (DatabaseSequenceRows.cpp). Only deleteTestSequence and
    // createTestSequence skip their work while the SQL status is bad; a read that succeeds
    // never makes a bad status good.
    // A global test sequence is found by its name by the rule of RowKey (an absent, empty or blank
    // name finds one stored without a name or with '' alike), and createGlobalTestSequence,
    // replaceGlobalTestSequence and saveGlobalTestSequence store the name in its key form (an absent
    // one as NULL).
    // The id of the oldest global test sequence of that name among those of the instrument type
    // and the types it shares its sequences with (Zv::sequenceSharingTypes), -1 when there is none;
    // a sequence of any other instrument is never found. The outcome is left in the SQL status.
    int globalTestSequenceId(const QString& name, int instrumentType);
    // Sets the name and the data of a global test sequence, keeping its instrument type and
    // equipment class; the rows changed, -1 on failure.
    int replaceGlobalTestSequence(int id, const QString& name, const QByteArray& data);
    // createGlobalTestSequence stores a new global test sequence, updateGlobalTestSequence sets
    // the type, class and data of the one of the id; each gives the id stored under, -1 on
    // failure (the statement reported, the SQL status left as it was).
    int createGlobalTestSequence(const QString& name, int instrumentType, int equipmentClass, const QByteArray& data);
    int updateGlobalTestSequence(int id, int instrumentType, int equipmentClass, const QByteArray& data);
    // Whether the stored global test sequence of the id keeps its key with the name and type:
    // the name's key is the stored one's (RowKey::sameKey) and the type shares its sequences with
    // the stored type. False for no stored sequence.
    bool globalTestSequenceKeepsKey(int id, const QString& name, int instrumentType);
    // The check the sequence editor runs before storing: the sequence other than id that a
    // download of the instrument type would find under the name (globalTestSequenceId's find),
    // 0 when there is none or when the sequence of the id keeps its key (an edit that keeps a
    // row's key is never refused), -1 when the query failed.
    int globalTestSequenceNameClash(int id, const QString& name, int instrumentType);
    // Stores a new global test sequence (id below 1) or sets the columns the edit sets of the one
    // given (GlobalSequenceEdit), the name in its key form (a name whose key is the stored one's
    // is left as stored: one without a name keeps its NULL or ''); the id stored under, 0 when
    // the sequence of the id is no longer stored (another copy of the program deleted it: nothing
    // is stored), -1 on failure. Runs whatever the SQL status.
    int saveGlobalTestSequence(int id, const GlobalSequenceEdit& edit);
    // The data of the global test sequence, its name, type and class; all empty when there is no
    // such row. read, when given, tells which: Stored (read), Gone or Failed (reported).
    QByteArray globalTestSequence(int id, QString& name, int& instrumentType, int& equipmentClass,
                                  EditOutcome* read = nullptr);
    // Deletes the global test sequences of the ids with one statement; whether it ran. Runs
    // whatever the SQL status.
    bool deleteGlobalTestSequences(const QList<int>& ids);
    // The statement that deletes the rows of the ids.
    static QString globalTestSequencesDeleteStatement(const QList<int>& ids);
    // Stores a copy of each global test sequence of the ids, named "<name>[n]" with the first
    // n from 1 that no sequence of its family has (globalTestSequenceNameClash), all in one
    // transaction (DatabaseTransaction::runAndEnd, or inside the one open): whether every copy was
    // stored, nothing being stored otherwise; a failing statement is the query's report. A
    // sequence no longer stored (another copy of the program deleted it) is passed over and its
    // id added to gone, when given.
    bool duplicateGlobalTestSequences(const QList<int>& ids, QList<int>* gone = nullptr);
    int globalTestSequenceCount();
    // The Id and Name of the global test sequences of the instrument type, by name, as an
    // executed query for a query model (a failed statement is reported as every one is).
    QSqlQuery globalTestSequenceList(int instrumentType);
    QByteArray testSequence(int id, QString& name, int& instrumentType, int& equipmentClass);
    // Instrument type 0 asks for any of the asset's sequences and is replaced by the row's. The
    // row's Id goes to sequenceId, when given (0 when the asset has no such sequence).
    QByteArray testSequenceForAsset(int assetId, QString& name, int& instrumentType, int& equipmentClass,
                                    int* sequenceId = nullptr);
    // The parts of a sequence an edit writes to a stored row.
    enum SequencePart { SequenceName = 0x1, SequenceData = 0x2 };
    Q_DECLARE_FLAGS(SequenceParts, SequencePart)
    // Stores the asset's sequence of the type: a new row with the name and data when it has
    // none, else the parts given of the row found (nothing when none is given; the type found
    // by is kept). The row's id, or -1 when a statement failed (reported; the SQL status then
    // fails the transaction).
    int saveTestSequenceForAsset(int assetId, int instrumentType, const QString& name, const QByteArray& data,
                                 SequenceParts parts = SequenceParts(SequenceName | SequenceData));
    // Stores the parts given of the asset's sequence of the Id, as an editor that showed that row
    // stores its user's edit: Stored (also when no part is given), Gone when there is no such row
    // (another copy of the program deleted it; nothing is stored), Failed when the statement
    // failed (reported; the SQL status then fails the transaction).
    EditOutcome updateTestSequence(int sequenceId, const QString& name, const QByteArray& data, SequenceParts parts);
    int deleteTestSequence(int assetId);
    int createTestSequence(const QString& name, int assetId, const QByteArray& data, int instrumentType);
    // The sequence stored with the result set, its name, tester type and class; all empty when
    // there is none. read, when given, tells whether the statement ran (a failure is reported).
    QByteArray resultSetTestSequence(int resultSetId, QString& name, int& testerType, int& equipmentClass,
                                     bool* read = nullptr);

    // Where the asset boxes and the asset tree find a place (DatabaseAssetLists.cpp; the lists
    // themselves are PlaceRows', EquipmentRows' and AssetRows'). None of these looks at the SQL
    // status; a failure is the query's fatal report.
    // The name of the client; false, and the name as given, when there is no such client.
    bool clientName(int clientId, QString& name);
    // Whether the asset lies under the client, or under the site.
    bool assetIsUnderClient(int assetId, int clientId);
    bool assetIsUnderSite(int assetId, int siteId);

    // The test instruments dialog (DatabaseInstrumentRows.cpp; the list is InstrumentListModel's,
    // the settings InstrumentRows'); none of these looks at the SQL status, and a failing
    // statement is the query's fatal report.
    // Stores of the type, serial number (in its key form, RowKey::keyText, as a download stores
    // and finds it) and line settings of the instrument those the edit changed from what the
    // editor showed (and a serial number shown out of its key form), so that the others keep what
    // another writer stored meanwhile: Stored (also when there was nothing to write), Gone when
    // there is no such instrument (another copy of the program deleted it; nothing is stored),
    // Failed when the statement failed.
    EditOutcome updateInstrumentSettings(int instrumentId, const InstrumentSettings& shown,
                                         const InstrumentSettings& edited);
    // Removes the instrument in a transaction of its own (or the one open): whether the removal
    // stands (one of an instrument no longer stored does); a refusal is reported.
    bool deleteInstrument(int instrumentId);

protected:
    explicit Database(int type);

    // Takes the connection this object works on.
    void setConnection(const QSqlDatabase& connection);

    // A connection name that no other database object uses: the base text with this object's
    // own number appended.
    QString connectionNameFor(const QString& base) const;

    // The newest version in MetaInfo, read with the back end's statement; without MetaInfo or
    // its rows the version is 2.0.0. Nothing is written: the update records 2.0.0 inside its
    // own transaction (versionTableStatements), so that an update declined or refused leaves the
    // file as it was.
    void readNewestVersion(const QString& newestVersionStatement, int& major, int& minor, int& patch);
    // Runs the update scripts of the pattern that are newer than the given version, after one
    // question, then for a 2.0 database the data migration, and for a database older than 2.6.3
    // brings the stored key texts to their key form (StoredKeyTexts); false when declined or when
    // any of it did not complete. A database that cannot be written is not offered the update:
    // the user is told why it cannot be opened.
    bool updateSchemaFrom(int major, int minor, int patch, const QString& updatePattern);
    // Runs the scripts in order, then the 2.0 data migration when asked, then the key texts'
    // step when asked, in one transaction on a worker thread's own connection: they stand or fall
    // together. False when any of it did not complete. An update refused for every change (a
    // full disk, a file that cannot be written, another program holding it) is told once: why,
    // that the database is left at `fromVersion`, and what to do; with an empty `fromVersion`
    // the scripts make the database's tables, and the report says that none were made.
    bool runUpdate(const QStringList& scripts, bool migrate, bool keyTexts = false,
                   const QString& fromVersion = QString());
    // The database's reason why its file cannot be changed; empty when it can (and for a back end
    // that cannot tell).
    virtual QString writeRefusal();
    // Tells the user that the database at the version cannot be updated because its file cannot
    // be written (the database's reason), so it is not opened.
    void reportNotUpdatable(const QString& version, const QString& refusal);
    // Tells the user once that the scripts' work was refused for every change and not stored.
    void reportSchemaRefused(const StoreRefusal::Gathered& refusal, const QString& fromVersion);
    // After an update that brought the key texts to their key form: tells the user which rows
    // share a key and how they are joined (StoredKeyTexts::rowsSharingAKey), when any do.
    void tellRowsSharingAKey();

private:
    int runVersionBox(const QString& objectName, const QString& text, int buttons);

    // Every path that sets the SQL status passes here.
    void storeSqlStatus(bool good);

    // The status of the open transaction.
    bool m_sqlStatus;
    // The actions that left the status bad outside a transaction (one per depth at most).
    QVector<WindowAction::Id> m_badActions;
    QSqlDatabase m_connection;
    QString m_connectionName;
    std::map<QString, std::unique_ptr<SqlQuery>> m_reusable;
    std::vector<SqlQuery*> m_reusableByNumber; // of m_reusable, by KeptStatement::number()
    std::unique_ptr<SqlQuery> m_unprepared;
    QThread* m_ownerThread;
    int m_type;
    QPointer<QObject> m_assetTreeModel;
    bool m_inTransaction;
    int m_serial;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Database::SequenceParts)

// The one database the program works on; null when none is open. For the GUI thread only: called
// from another thread it ends the program (a worker uses a connection of its own).
Database* currentDatabase();
// Deletes the current database, if any, and makes the given one (may be null) current.
void setCurrentDatabase(Database* database);
