/*
 * Tests the row operations of the database object against real SQLite files: finding or making
 * places, equipment, instruments and assets by their key texts, editing assets, moving them to the
 * recycle bin and back, and storing applied parts. init() opens a fresh file before a test
 * function or data row runs, and cleanup() drops the database object after it. A test prepares its
 * rows over the fixture's connection (m_rows) or the database's own (run()), calls the operation
 * through db() or a row reader, and mostly checks what the fixture's connection then reads from
 * the file. The SQL status of the database object is shared by the operations of a test: once
 * false it makes the operations tested for it return -1 until it is reset or a transaction ends.
 * That is why so many tests end by checking sqlStatus(): a -1 alone can also mean "not found".
 */
#include "ReportCapture.h"
#include "RowsTestDatabase.h"
#include "TestHarness.h"

#include "database/AssetEdit.h"
#include "database/AssetRows.h"
#include "database/AssetTreeListener.h"
#include "database/Database.h"
#include "database/DatabaseTransaction.h"
#include "database/EquipmentRows.h"
#include "database/InstrumentRows.h"
#include "database/PlaceRows.h"
#include "database/RowKey.h"
#include "database/RowValues.h"
#include "testerdata/PnqAppliedPartEntry.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// Takes the place of the asset tree and keeps the ids it is told of. Q_INTERFACES makes the
// listener interface reachable by qobject_cast, which works only together with Q_OBJECT and the
// QObject base.
class RecordingTree : public QObject, public AssetTreeListener
{
    Q_OBJECT
    Q_INTERFACES(AssetTreeListener)
public:
    void populate() override {}
    // The ids are kept in the order of the calls, so a test can compare the sequence and would
    // notice an asset announced twice.
    void addAssetLocation(int assetId) override { added << assetId; }
    QList<int> added;
};

// Null and Empty are both isEmpty() and compare equal with ==, but only Null is isNull(). A
// comparison of strings therefore cannot tell which of the two a column gave; tests that care ask
// isNull() or use SQL quote().
const QString Null;
const QString Empty = QStringLiteral("");
const int Fatal = 5;

} // namespace

class TestAssetRows : public QObject
{
    Q_OBJECT

private:
    // Qt Test runs the test functions on one object of this class, so this member outlives a
    // single test. What separates the tests is that open() removes the file and makes a new one.
    RowsTestDatabase m_rows;

    // Asked anew at each use, since open() replaces the database object and close() destroys it; a
    // pointer kept from one test to the next would dangle.
    Database* db() { return m_rows.db(); }
    // Runs a statement on the database's own connection (foreign keys on, as the program has them).
    void run(const QString& statement)
    {
        // A failing QVERIFY2 returns from run() only. The test is marked as failed, but the
        // calling function goes on with its next line.
        QSqlQuery query(db()->connection());
        QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    }
    // The calls work from the inside out, each id being the parent of the next level. Since every
    // level finds before it makes, the same three names give the same location again.
    int place(const QString& client, const QString& site, const QString& location)
    {
        return db()->createNewLocation(db()->createNewSite(db()->createNewClient(client), site), location);
    }
    // Index 0 is the location's id and index 1 the recycle bin mark, NULL for an asset outside the
    // bin. For an id without a row the list is empty, so at() may be used on the result only when
    // the asset exists.
    QVariantList assetRow(int id)
    {
        const QList<QVariantList> rows = m_rows.rows(
            QStringLiteral("SELECT LocationId, DeletedLocation FROM Asset WHERE Id=%1").arg(id));
        return rows.value(0);
    }
    // Gives "client|site|location". The joins drop a location whose site or client is gone, and in
    // SQL a NULL name makes the whole concatenation NULL, so both come back as an empty text.
    // "X||Z" therefore proves a site stored as '' and not as NULL.
    QString placeOf(int locationId)
    {
        return m_rows
            .value(QStringLiteral("SELECT c.Name || '|' || s.Name || '|' || l.Name FROM Location l "
                                  "JOIN Site s ON s.Id=l.SiteId JOIN Client c ON c.Id=s.ClientId WHERE l.Id=%1")
                       .arg(locationId))
            .toString();
    }

private slots:
    // Qt Test calls this before each data row too, not just once per function. Tests can therefore
    // insert rows with fixed ids such as 7 without meeting those of the row before.
    void init() { QVERIFY2(m_rows.open(QStringLiteral("assets.db")), qPrintable(m_rows.lastError())); }
    void cleanup() { m_rows.close(); }

    void placeNamesAreTrimmedAndNeverNull()
    {
        // The tab at the end shows that trimming takes white space in general and not just blanks.
        // The second call then has to find the trimmed name instead of making another client.
        const int acme = db()->createNewClient(QStringLiteral("  Acme Hospital\t"));
        QVERIFY(acme > 0);
        QCOMPARE(db()->createNewClient(QStringLiteral("Acme Hospital")), acme);
        QCOMPARE(m_rows.value(QStringLiteral("SELECT Name FROM Client WHERE Id=%1").arg(acme)).toString(),
                 QStringLiteral("Acme Hospital"));

        // Absent, empty and blank names are the one client named ''.
        const int unnamed = db()->createNewClient(Null);
        QVERIFY(unnamed > 0 && unnamed != acme);
        QCOMPARE(db()->createNewClient(Empty), unnamed);
        QCOMPARE(db()->createNewClient(QStringLiteral("   ")), unnamed);
        // Both forms are counted: if one of the three calls had stored NULL beside the '', the
        // name would look the same to a reader but there would be two clients.
        QCOMPARE(m_rows.value(QStringLiteral("SELECT count(*) FROM Client WHERE Name=''")).toInt(), 1);
        QCOMPARE(m_rows.value(QStringLiteral("SELECT count(*) FROM Client WHERE Name IS NULL")).toInt(), 0);

        // Sites and locations are found under their parent only.
        const int ward = db()->createNewSite(acme, QStringLiteral(" Ward 3 "));
        QCOMPARE(db()->createNewSite(acme, QStringLiteral("Ward 3")), ward);
        // The same name under another client is another site. That leaves two sites called "Ward
        // 3", one per client, and further down two nameless locations, one per site, which is what
        // the counts of 2 confirm.
        const int otherWard = db()->createNewSite(unnamed, QStringLiteral("Ward 3"));
        QVERIFY(otherWard != ward);
        const int room = db()->createNewLocation(ward, Null);
        QCOMPARE(db()->createNewLocation(ward, Empty), room);
        QVERIFY(db()->createNewLocation(otherWard, Empty) != room);
        QCOMPARE(m_rows.count(QStringLiteral("Site")), 2);
        QCOMPARE(m_rows.count(QStringLiteral("Location")), 2);
        QVERIFY(db()->sqlStatus());
    }

    // Equipment is found by the one rule of the downloads (RowKey): texts trimmed, an absent,
    // empty or blank text matching a stored NULL and '' alike, the oldest row first.
    void equipmentMatchesNullAndEmptyAlike_data()
    {
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("serialNo");
        QTest::addColumn<int>("equipmentClass");
        QTest::addColumn<int>("expected"); // 0: a new row

        // Rows 1 and 2 of the test differ only in a NULL against a '' serial number. All three
        // spellings of "none" match both, so the lower id, 1, has to win.
        QTest::newRow("absent_serial_finds_the_oldest") << "Merrow" << "X1" << Null << 1 << 1;
        QTest::newRow("empty_serial_finds_the_oldest") << "Merrow" << "X1" << Empty << 1 << 1;
        QTest::newRow("blank_serial_finds_the_oldest") << "Merrow" << "X1" << "   " << 1 << 1;
        QTest::newRow("padded_texts_are_trimmed") << " Merrow " << "X1\t" << Null << 1 << 1;
        // The same with the manufacturer: row 3 holds NULL and row 4 '', and the older one is
        // expected.
        QTest::newRow("absent_maker_finds_null") << Null << "X1" << "S1" << 1 << 3;
        QTest::newRow("empty_maker_finds_null") << Empty << "X1" << "S1" << 1 << 3;
        QTest::newRow("blank_maker_finds_null") << "  " << "X1" << "S1" << 1 << 3;
        // Rows 5 and 6 have the '' before the NULL, the reverse of the pairs above. A search that
        // preferred NULL to '' instead of going by age would find 6 here and fail.
        QTest::newRow("absent_model_finds_empty") << "Merrow" << Null << "S2" << 2 << 5;
        QTest::newRow("padded_serial_finds_it") << "Merrow" << Null << " S2 " << 2 << 5;
        // The class belongs to the key: maker, model and missing serial number fit rows 1 and 2,
        // but those are of class 1.
        QTest::newRow("other_class_is_new") << "Merrow" << "X1" << Null << 2 << 0;
        // No stored row lacks all three texts, so the first call makes one. An absent text must
        // not act as a wildcard, or one of the six rows would be found.
        QTest::newRow("all_absent_is_new") << Null << Null << Null << 1 << 0;
        QTest::newRow("all_empty_is_new") << Empty << Empty << Empty << 1 << 0;
        QTest::newRow("text_case_differs_is_new") << "MERROW" << "X1" << Null << 1 << 0;
    }
    void equipmentMatchesNullAndEmptyAlike()
    {
        QFETCH(QString, manufacturer);
        QFETCH(QString, model);
        QFETCH(QString, serialNo);
        QFETCH(int, equipmentClass);
        QFETCH(int, expected);
        // The ids are given explicitly, so it is known which row is the oldest. Without a column
        // list the values follow the order of the table's columns; a column added to Equipment
        // would make these statements fail.
        QVERIFY(m_rows.execute({
            QStringLiteral("INSERT INTO Equipment VALUES (1, 'Merrow', 'X1', NULL, 1)"),
            QStringLiteral("INSERT INTO Equipment VALUES (2, 'Merrow', 'X1', '', 1)"),
            QStringLiteral("INSERT INTO Equipment VALUES (3, NULL, 'X1', 'S1', 1)"),
            QStringLiteral("INSERT INTO Equipment VALUES (4, '', 'X1', 'S1', 1)"),
            QStringLiteral("INSERT INTO Equipment VALUES (5, 'Merrow', '', 'S2', 2)"),
            QStringLiteral("INSERT INTO Equipment VALUES (6, 'Merrow', NULL, 'S2', 2)"),
        }));

        const int id = db()->createNewEquipment(manufacturer, model, serialNo, equipmentClass);
        QVERIFY(db()->sqlStatus());
        // A find must leave the table alone: the id is an existing one and there are still six
        // rows.
        if (expected > 0) {
            QCOMPARE(id, expected);
            QCOMPARE(m_rows.count(QStringLiteral("Equipment")), 6);
            return;
        }
        QVERIFY(id > 6);
        // The new row keeps absent texts as NULL, and the next call finds it, with the texts
        // absent, empty or blank alike.
        const QVariantList row = m_rows.rows(QStringLiteral("SELECT Manufacturer, Model, SerialNo, EquipmentClass "
                                                            "FROM Equipment WHERE Id=%1")
                                                 .arg(id))
                                     .value(0);
        // Compared by isNull() and not by text, because NULL and '' read as equal strings. For
        // all_absent_is_new the three columns are NULL, for all_empty_is_new they are not.
        QCOMPARE(row.at(0).isNull(), manufacturer.isNull());
        QCOMPARE(row.at(1).isNull(), model.isNull());
        QCOMPARE(row.at(2).isNull(), serialNo.isNull());
        QCOMPARE(row.at(3).toInt(), equipmentClass);
        QCOMPARE(db()->createNewEquipment(manufacturer, model, serialNo, equipmentClass), id);
        // No text the other way: absent for empty or blank, blank for absent.
        const auto other = [](const QString& text) {
            // A real text stays as it is, an absent one becomes " " and an empty or blank one
            // becomes absent. For "Merrow", "X1" and no serial number the last call thus asks for
            // "Merrow", "X1" and " ", and must get the same id.
            return !text.trimmed().isEmpty() ? text : text.isNull() ? QStringLiteral(" ") : QString();
        };
        QCOMPARE(db()->createNewEquipment(other(manufacturer), other(model), other(serialNo), equipmentClass), id);
    }

    // Every find-again keeps one key for what a user cannot tell apart: an absent, empty or
    // blank text finds a row stored with NULL or '', and a text with blanks around it the row
    // stored without them.
    void everyKeyTextFindsNoneAlike_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("stored"); // as an SQL literal
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("found");

        // Five kinds with nine cases each give 45 rows, named like "client_name/null_by_blank".
        // The stored value is pasted into the INSERT as it stands, so the quotes of 'SN 1' are
        // part of it and NULL goes without.
        for (const char* kind : {"instrument_serial", "equipment_serial", "sequence_name", "client_name",
                                 "tester_serial"}) {
            QTest::addRow("%s/null_by_absent", kind) << kind << "NULL" << Null << true;
            QTest::addRow("%s/null_by_empty", kind) << kind << "NULL" << Empty << true;
            QTest::addRow("%s/null_by_blank", kind) << kind << "NULL" << " \t " << true;
            QTest::addRow("%s/empty_by_absent", kind) << kind << "''" << Null << true;
            QTest::addRow("%s/empty_by_blank", kind) << kind << "''" << "  " << true;
            QTest::addRow("%s/text_by_padded", kind) << kind << "'SN 1'" << "  SN 1 " << true;
            // The last three cases guard the other direction: "none" must not match a real text,
            // nor a real text a row without one, and two blanks inside a text are not the same as
            // one.
            QTest::addRow("%s/text_by_absent", kind) << kind << "'SN 1'" << Null << false;
            QTest::addRow("%s/null_by_text", kind) << kind << "NULL" << "SN 1" << false;
            QTest::addRow("%s/inner_blanks_count", kind) << kind << "'SN 1'" << "SN  1" << false;
        }
    }
    void everyKeyTextFindsNoneAlike()
    {
        QFETCH(QString, kind);
        QFETCH(QString, stored);
        QFETCH(QString, given);
        QFETCH(bool, found);

        // Without milliseconds, since the date goes into the result set as Qt::ISODate text, here
        // 2024-03-01T10:20:30, and has to equal the date asked for.
        const QDateTime date(QDate(2024, 3, 1), QTime(10, 20, 30));
        int id = 0;
        if (kind == QLatin1String("instrument_serial")) {
            // Each branch stores its row with id 7 and repeats the other parts of the key, here
            // the type 8192, in the call. So the text under test alone decides whether 7 comes
            // back.
            run(QStringLiteral("INSERT INTO Instrument (Id, InstrumentType, SerialNo) VALUES (7, 8192, %1)").arg(stored));
            id = db()->createNewInstrument(8192, given, QDate(), Null, 57600, 8, 0, 0);
        } else if (kind == QLatin1String("equipment_serial")) {
            run(QStringLiteral("INSERT INTO Equipment VALUES (7, 'Merrow', 'X1', %1, 1)").arg(stored));
            id = db()->createNewEquipment(QStringLiteral("Merrow"), QStringLiteral("X1"), given, 1);
        } else if (kind == QLatin1String("sequence_name")) {
            run(QStringLiteral("INSERT INTO GlobalTestSequence (Id, Name, InstrumentType) VALUES (7, %1, 512)").arg(stored));
            id = db()->globalTestSequenceId(given, 512);
        } else if (kind == QLatin1String("client_name")) {
            run(QStringLiteral("INSERT INTO Client (Id, Name) VALUES (7, %1)").arg(stored));
            id = db()->createNewClient(given);
        } else {
            // A result set is looked up by asset, date and tester serial number. The first two are
            // made to agree, which leaves the serial number to decide.
            run(QStringLiteral("INSERT INTO Asset (Id, Name, SerialNo) VALUES (1, 'Pump A', '')"));
            run(QStringLiteral("INSERT INTO ResultSet (Id, AssetId, Date, TesterSerialNo) VALUES (7, 1, '%1', %2)")
                    .arg(date.toString(Qt::ISODate), stored));
            // Finding nothing is no failure: heldResultSets() returns true with an empty list,
            // which is turned into -1 to fit the comparison below.
            QVector<Database::HeldResultSet> sets;
            QVERIFY(db()->heldResultSets(1, date, given, sets));
            id = sets.isEmpty() ? -1 : sets.first().id;
        }
        QVERIFY(db()->sqlStatus());
        // Any id but 7 counts as not found, be it a newly made row or -1. The status is checked
        // first, so that a failed statement cannot pass for a correct "not found".
        QCOMPARE(id == 7, found);
    }

    // A text's key form is the same with blanks around it or none, is kept by SQLite as it is,
    // and finds the row it made: a lone surrogate at the end does not pair with a blank after it.
    void keyTextIsTheSameWithBlanksAroundOrNone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");

        // Builds a text from UTF-16 units, so that the rows can hold surrogates without a partner
        // and noncharacters.
        const auto units = [](std::initializer_list<ushort> list) {
            QString text;
            for (ushort unit : list)
                text.append(QChar(unit));
            return text;
        };
        QTest::newRow("plain") << "Ward 3" << "Ward 3";
        // A surrogate without a partner at the end becomes U+FFFD, the replacement character. Left
        // as it was, it could join with a blank behind it, and the padded text would get another
        // key than the plain one.
        QTest::newRow("high_surrogate_at_the_end") << units({'S', '1', 0xD800}) << units({'S', '1', 0xFFFD});
        QTest::newRow("low_surrogate_at_the_end") << units({'S', '1', 0xDC00}) << units({'S', '1', 0xFFFD});
        // Inside a text the high surrogate does take the blank as its partner: the low ten bits of
        // 0x20 on 0xDC00 give 0xDC20, and the pair is the single character U+10020. The expected
        // key holds that pair, so it passes through storage unchanged.
        QTest::newRow("surrogate_before_an_inner_blank")
            << units({'A', 0xD800, ' ', 'B'}) << units({'A', 0xD800, 0xDC20, 'B'});
        // Dropping the byte order mark brings the blank behind it to the front, and that has to go
        // as well. Trimming only before the mark is dropped would give " S1".
        QTest::newRow("byte_order_mark_before_a_blank") << units({0xFEFF, ' ', 'S', '1'}) << "S1";
        QTest::newRow("noncharacter_at_the_end") << units({'S', 0xFFFF}) << units({'S', 0xFFFD});
        QTest::newRow("blanks_alone") << "  " << Empty;
    }
    void keyTextIsTheSameWithBlanksAroundOrNone()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        // The four keyText() lines ask for one key from the plain text, from blanks on both sides,
        // from a tab in front and from the key itself. The last matters because a name read from
        // the file is looked up again: a key that changed on a second pass would miss its own row.
        QCOMPARE(RowKey::keyText(text), key);
        QCOMPARE(RowKey::keyText(QStringLiteral(" ") + text + QStringLiteral("  ")), key);
        QCOMPARE(RowKey::keyText(QStringLiteral("\t") + text), key);
        QCOMPARE(RowKey::keyText(key), key);
        QCOMPARE(RowValues::stored(key), key);

        // The same rule once more through the file: the padded text finds the client made from the
        // plain one, the stored name is the key, and the single row proves that the second call
        // made nothing.
        const int client = db()->createNewClient(text);
        QVERIFY(client > 0);
        QCOMPARE(db()->createNewClient(QStringLiteral(" ") + text + QStringLiteral(" ")), client);
        QCOMPARE(m_rows.value(QStringLiteral("SELECT Name FROM Client WHERE Id=%1").arg(client)).toString(), key);
        QCOMPARE(m_rows.count(QStringLiteral("Client")), 1);
        QVERIFY(db()->sqlStatus());
    }

    // One rule finds an asset by its name and serial number as they are stored: the texts
    // trimmed, an absent, empty or blank text and a stored NULL or '' all the same, letter case
    // significant; among several the oldest.
    void assetLookupFollowsTheStoredForm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("serialNo");
        QTest::addColumn<int>("expected");

        QTest::newRow("absent_finds_null") << "Pump A" << Null << 1;
        QTest::newRow("absent_finds_empty") << "Pump B" << Null << 2;
        QTest::newRow("empty_finds_empty") << "Pump B" << Empty << 2;
        QTest::newRow("empty_finds_null") << "Pump A" << Empty << 1;
        QTest::newRow("blank_finds_null") << "Pump A" << "   " << 1;
        QTest::newRow("serial_finds_serial") << "Pump C" << "SN-7" << 3;
        // No serial number means "the asset without one", not "whatever serial number": Pump C
        // exists, but only with SN-7.
        QTest::newRow("absent_misses_serial") << "Pump C" << Null << -1;
        QTest::newRow("serial_misses_none") << "Pump A" << "SN-7" << -1;
        QTest::newRow("name_is_trimmed") << " Pump C" << "SN-7" << 3;
        QTest::newRow("serial_is_trimmed") << "Pump C" << "SN-7 " << 3;
        QTest::newRow("tabs_and_line_ends_trimmed") << "\tPump C\r\n" << "\tSN-7 " << 3;
        QTest::newRow("inner_blanks_count") << "Pump  C" << "SN-7" << -1;
        QTest::newRow("name_case_counts") << "pump c" << "SN-7" << -1;
        QTest::newRow("serial_case_counts") << "Pump C" << "sn-7" << -1;
        // Row 4 has NULL for its name and row 5 has ''. Absent, empty and blank names have to
        // reach the nameless asset in either form, here told apart by the serial number.
        QTest::newRow("empty_name_finds_null_name") << Empty << "SN-8" << 4;
        QTest::newRow("absent_name_finds_null_name") << Null << "SN-8" << 4;
        QTest::newRow("blank_name_finds_empty_name") << "  " << "SN-9" << 5;
        QTest::newRow("absent_name_finds_empty_name") << Null << "SN-9" << 5;
        QTest::newRow("name_misses_no_name") << "Pump D" << "SN-8" << -1;
        // Assets 6 and 7 both have neither name nor serial number. 7 is inserted first, yet 6 is
        // expected: the oldest is the one with the lowest id, not the one written first.
        QTest::newRow("nothing_finds_the_oldest") << Null << Null << 6;
        QTest::newRow("blanks_find_the_oldest") << " " << Empty << 6;
        QTest::newRow("unknown_name") << "Pump Z" << Null << -1;
    }
    void assetLookupFollowsTheStoredForm()
    {
        QFETCH(QString, name);
        QFETCH(QString, serialNo);
        QFETCH(int, expected);
        // As older versions stored them too: NULL and '' for no name or serial number.
        QVERIFY(m_rows.execute({
            QStringLiteral("INSERT INTO Asset (Id, Name, SerialNo) VALUES (1, 'Pump A', NULL)"),
            QStringLiteral("INSERT INTO Asset (Id, Name, SerialNo) VALUES (2, 'Pump B', '')"),
            QStringLiteral("INSERT INTO Asset (Id, Name, SerialNo) VALUES (3, 'Pump C', 'SN-7')"),
            QStringLiteral("INSERT INTO Asset (Id, Name, SerialNo) VALUES (4, NULL, 'SN-8')"),
            QStringLiteral("INSERT INTO Asset (Id, Name, SerialNo) VALUES (5, '', 'SN-9')"),
            QStringLiteral("INSERT INTO Asset (Id, Name, SerialNo) VALUES (7, '', '')"),
            QStringLiteral("INSERT INTO Asset (Id, Name, SerialNo) VALUES (6, NULL, NULL)"),
        }));
        // The fixture's connection writes rows the program's own calls would not, such as a NULL
        // name. A result of -1 is also what a bad status gives, so the status check after it shows
        // that the lookup did run.
        QCOMPARE(db()->assetExists(name, serialNo), expected);
        QVERIFY(db()->sqlStatus());
    }

    // A new asset and the asset page's edit store the name and serial number as they are found:
    // trimmed, '' for none.
    void assetNameAndSerialStoredByTheRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("serialNo");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("storedSerial");

        QTest::newRow("plain") << "Pump 1" << "S1" << "Pump 1" << "S1";
        QTest::newRow("padded") << " Pump 1\t" << "S1  " << "Pump 1" << "S1";
        QTest::newRow("blank") << "   " << "  " << Empty << Empty;
        QTest::newRow("empty") << Empty << Empty << Empty << Empty;
        QTest::newRow("absent") << Null << Null << Empty << Empty;
    }
    void assetNameAndSerialStoredByTheRule()
    {
        QFETCH(QString, name);
        QFETCH(QString, serialNo);
        QFETCH(QString, storedName);
        QFETCH(QString, storedSerial);
        // quote() gives a stored '' as two apostrophes and a stored NULL as the word NULL, so the
        // comparison sees the difference a plain read would hide.
        const QString stored = QStringLiteral("SELECT quote(Name), quote(SerialNo) FROM Asset WHERE Id=%1");
        // Enclosing the text in apostrophes equals quote() as long as the names in the data hold
        // none themselves; a name such as O'Neil would need its apostrophe doubled here.
        const QVariantList expected = {QStringLiteral("'%1'").arg(storedName),
                                       QStringLiteral("'%1'").arg(storedSerial)};

        // The serial number is the fourth argument, after the description and the service code,
        // which are left absent here.
        const int id = db()->createNewAsset(name, Null, Null, serialNo, 0, 0, 12);
        QVERIFY(id > 0);
        QCOMPARE(m_rows.rows(stored.arg(id)).value(0), expected);
        QCOMPARE(db()->assetExists(name, serialNo), id);

        // The edit starts from a row with other texts, 'x' and 'y', so a column it failed to write
        // would show. The expected values are those of the new asset: both ways of writing must
        // agree, or assetExists() would miss assets edited by the user.
        QVERIFY(m_rows.execute({QStringLiteral("INSERT INTO Asset (Id, Name, SerialNo) VALUES (50, 'x', 'y')")}));
        AssetEdit edit;
        edit.name = name;
        edit.serialNo = serialNo;
        QCOMPARE(db()->updateAssetColumns(50, edit), Database::EditOutcome::Stored);
        QCOMPARE(m_rows.rows(stored.arg(50)).value(0), expected);
    }

    void newAssetsAreTrimmedCountedAndAnnounced()
    {
        RecordingTree tree;
        // Set before the first asset is made, so that no announcement is missed, and taken off at
        // the end while the local tree still exists.
        db()->setAssetTreeModel(&tree);
        const int location = place(QStringLiteral("Acme"), QStringLiteral("North"), QStringLiteral("ICU"));
        const int equipment = db()->createNewEquipment(QStringLiteral("Merrow"), QStringLiteral("X1"), Null, 1);

        const int first = db()->createNewAsset(QStringLiteral(" Pump 1 "), Null, QStringLiteral(" SC9"), Empty,
                                               location, equipment, 12);
        // Unlike places, equipment and instruments, assets are not looked for first: the same
        // values a second time make a second row. Callers that want the existing one have to ask
        // assetExists() before.
        const int second = db()->createNewAsset(QStringLiteral(" Pump 1 "), Null, QStringLiteral(" SC9"), Empty,
                                                location, equipment, 12);
        QVERIFY(first > 0 && second > first);
        QCOMPARE(tree.added, (QList<int>{first, second}));
        const QVariantList row = m_rows.rows(QStringLiteral("SELECT Name, Description, ServiceCode, SerialNo, "
                                                            "LocationId, EquipmentId, RetestPeriod, "
                                                            "LatestResultSetId, RetestDate, DeletedLocation "
                                                            "FROM Asset WHERE Id=%1")
                                                 .arg(first))
                                     .value(0);
        QCOMPARE(row.at(0).toString(), QStringLiteral("Pump 1"));
        // An absent description stays NULL, whereas the serial number below becomes ''. Its
        // isNull() is checked separately, since toString() of a NULL equals Empty too.
        QVERIFY(row.at(1).isNull());
        QCOMPARE(row.at(2).toString(), QStringLiteral("SC9"));
        QVERIFY(!row.at(3).isNull());
        QCOMPARE(row.at(3).toString(), Empty);
        QCOMPARE(row.at(4).toInt(), location);
        QCOMPARE(row.at(5).toInt(), equipment);
        QCOMPARE(row.at(6).toInt(), 12);
        // A new asset has no latest result set, no retest date and no recycle bin mark.
        QVERIFY(row.at(7).isNull() && row.at(8).isNull() && row.at(9).isNull());

        // The stored name is trimmed, and so is the one looked for; the oldest asset is found.
        QCOMPARE(db()->assetExists(QStringLiteral("Pump 1"), Empty), first);
        QCOMPARE(db()->assetExists(QStringLiteral(" Pump 1 "), Empty), first);
        db()->setAssetTreeModel(nullptr);
    }

    void updateAssetKeepsNameAndLeavesTheBin()
    {
        QVERIFY(m_rows.execute({QStringLiteral("INSERT INTO Asset (Id, Name, SerialNo, Description, LocationId, "
                                               "DeletedLocation) VALUES (7, 'Pump', 'S1', 'old', 1, 'A / B / C')")}));
        // The result is the number of rows changed, 1 here and 0 for the unknown id 99 below. The
        // location 4 and the equipment 5 have no rows of their own and are stored all the same.
        QCOMPARE(db()->updateAsset(7, QStringLiteral(" new "), Null, 4, 5, 24), 1);
        const QVariantList row = m_rows.rows(QStringLiteral("SELECT Name, SerialNo, Description, ServiceCode, "
                                                            "LocationId, EquipmentId, RetestPeriod, DeletedLocation "
                                                            "FROM Asset WHERE Id=7"))
                                     .value(0);
        QCOMPARE(row.at(0).toString(), QStringLiteral("Pump"));
        QCOMPARE(row.at(1).toString(), QStringLiteral("S1"));
        // The description keeps its blanks, in contrast to the name and serial number, which are
        // keys and are trimmed when stored.
        QCOMPARE(row.at(2).toString(), QStringLiteral(" new "));
        QVERIFY(row.at(3).isNull());
        QCOMPARE(row.at(4).toInt(), 4);
        QCOMPARE(row.at(5).toInt(), 5);
        QCOMPARE(row.at(6).toInt(), 24);
        // The update clears the mark 'A / B / C', which takes the asset out of the recycle bin.
        QVERIFY(row.at(7).isNull());

        // An id without an asset changes nothing and leaves the status good, so callers have to
        // look at the returned count.
        QCOMPARE(db()->updateAsset(99, Empty, Empty, 1, 1, 1), 0);
        QVERIFY(db()->sqlStatus());
    }

    void instrumentsAreFoundByTypeAndSerial()
    {
        // The serial number and the firmware version are stored trimmed, and the calibration date
        // as a date and time at midnight.
        const int id = db()->createNewInstrument(1, QStringLiteral(" TX-100 "), QDate(2023, 4, 5),
                                                 QStringLiteral(" 2.1 "), 9600, 8, 0, 1);
        QVERIFY(id > 0);
        QCOMPARE(m_rows.rows(QStringLiteral("SELECT InstrumentType, SerialNo, CalibrationDate, FirmwareVersion, "
                                            "BaudRate, DataBits, Parity, StopBits FROM Instrument"))
                     .value(0),
                 (QVariantList{1, QStringLiteral("TX-100"), QStringLiteral("2023-04-05T00:00:00"),
                               QStringLiteral("2.1"), 9600, 8, 0, 1}));

        // Found again: the stored settings stay as they were.
        QCOMPARE(db()->createNewInstrument(1, QStringLiteral("TX-100"), QDate(2024, 1, 1), QStringLiteral("3.0"),
                                           19200, 7, 2, 2),
                 id);
        // The two columns are joined into one text: "2.1" and 9600 give "2.19600". Had the second
        // call written its settings, it would read "3.019200".
        QCOMPARE(m_rows.value(QStringLiteral("SELECT FirmwareVersion || BaudRate FROM Instrument")).toString(),
                 QStringLiteral("2.19600"));
        // Another type with the same serial number is another instrument.
        QVERIFY(db()->createNewInstrument(2, QStringLiteral("TX-100"), QDate(), Null, 0, 0, 0, 0) > id);
        const QVariantList second = m_rows.rows(QStringLiteral("SELECT CalibrationDate, FirmwareVersion FROM "
                                                               "Instrument WHERE InstrumentType=2"))
                                        .value(0);
        // An invalid QDate and an absent firmware version are stored as NULL and not as an empty
        // text.
        QVERIFY(second.at(0).isNull());
        QVERIFY(second.at(1).isNull());

        // An instrument that names no serial number makes a row without one (stored as NULL), and
        // no serial number finds it again whether absent, empty or blank.
        const int a = db()->createNewInstrument(4, Null, QDate(), Null, 0, 0, 0, 0);
        QVERIFY(a > 0);
        QCOMPARE(db()->createNewInstrument(4, Null, QDate(), Null, 0, 0, 0, 0), a);
        QVERIFY(m_rows.value(QStringLiteral("SELECT SerialNo FROM Instrument WHERE Id=%1").arg(a)).isNull());
        QCOMPARE(db()->createNewInstrument(4, Empty, QDate(), Null, 0, 0, 0, 0), a);
        QCOMPARE(db()->createNewInstrument(4, QStringLiteral("  "), QDate(), Null, 0, 0, 0, 0), a);
        // An empty one is stored as ''.
        const int e = db()->createNewInstrument(8, QStringLiteral(" "), QDate(), Null, 0, 0, 0, 0);
        QCOMPARE(m_rows.value(QStringLiteral("SELECT quote(SerialNo) FROM Instrument WHERE Id=%1").arg(e)).toString(),
                 QStringLiteral("''"));
        QCOMPARE(db()->createNewInstrument(8, Null, QDate(), Null, 0, 0, 0, 0), e);
        // One instrument for each of the types 1, 2, 4 and 8; the other calls found one of these.
        QCOMPARE(m_rows.count(QStringLiteral("Instrument")), 4);
        QVERIFY(db()->sqlStatus());
    }

    // The rows the asset boxes, the details tab and the instruments dialog show come back as
    // structs read by column name, whatever the SQL status.
    void rowReadersGiveEveryColumnByName()
    {
        // The names run against the order of the ids ('Bay' is 1, 'Acme' is 2; 'North' is 10,
        // 'Main' is 11), so the lists further down show whether the readers sort by name or by id.
        run(QStringLiteral("INSERT INTO Client (Id, Name) VALUES (1, 'Bay'), (2, 'Acme')"));
        run(QStringLiteral("INSERT INTO Site (Id, ClientId, Name) VALUES (10, 2, 'North'), (11, 2, 'Main'), (12, 1, 'X')"));
        run(QStringLiteral("INSERT INTO Location (Id, SiteId, Name) VALUES (20, 11, 'Ward'), (21, 11, 'Lab')"));
        run(QStringLiteral("INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) VALUES "
                           "(30, 'Maker', 'M1', 'S1', 2), (31, 'Maker', 'M2', NULL, 1), (32, 'Other', 'M1', 'S9', 1)"));
        // Each asset has its part: 1 has everything, 2 no place and the equipment id 99 without a
        // row, 3 sorts its code before that of 1, and 4 is in the recycle bin with a code of its
        // own, SC0.
        run(QStringLiteral("INSERT INTO Asset (Id, Name, Description, ServiceCode, LocationId, EquipmentId, RetestPeriod, "
                           "LatestResultSetId, DeletedLocation) VALUES (1, 'a1', 'pump', 'SC2', 20, 30, 12, 100, NULL), "
                           "(2, 'a2', NULL, NULL, NULL, 99, NULL, NULL, NULL), (3, 'a3', NULL, 'SC1', 21, 31, 6, NULL, NULL), "
                           "(4, 'r1', NULL, 'SC0', 21, 31, 6, NULL, 'Acme / Main / Lab')"));
        run(QStringLiteral("INSERT INTO ResultSet (Id, AssetId, Date) VALUES (100, 1, '2024-03-01T10:20:30')"));
        run(QStringLiteral("INSERT INTO Instrument (Id, InstrumentType, SerialNo, BaudRate, DataBits, Parity, StopBits) "
                           "VALUES (7, 512, 'TX-9', 19200, 7, 2, 1)"));
        // Set to false only after run() has prepared the rows. The readers must work in spite of
        // it, unlike the operations in badStatusMakesEveryOperationDoNothing().
        db()->setSqlStatus(false);
        ReportCapture capture;

        const std::optional<AssetDetails> placed = AssetRows::details(*db(), 1);
        QVERIFY(placed);
        QCOMPARE(QVariantList({placed->name, placed->description, placed->clientId, placed->siteId, placed->locationId,
                               placed->equipmentId, placed->serviceCode, placed->equipmentClass, placed->retestPeriod,
                               placed->latestResultDate}),
                 QVariantList({"a1", "pump", 2, 11, 20, 30, "SC2", 2, 12, QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30))}));
        // Without a place, equipment row or result set: zeros and an invalid date.
        const std::optional<AssetDetails> bare = AssetRows::details(*db(), 2);
        QVERIFY(bare);
        // The equipment id comes back as 99, as the asset stores it, while the class is 0 because
        // no equipment row supplies one. An id other than 0 is thus no proof that the equipment
        // exists.
        QCOMPARE(QVariantList({bare->clientId, bare->siteId, bare->locationId, bare->equipmentId, bare->equipmentClass,
                               bare->retestPeriod, bare->latestResultDate.isValid()}),
                 QVariantList({0, 0, 0, 99, 0, 0, false}));
        // An asset that does not exist gives an empty optional, which keeps it apart from asset 2
        // and its zeros.
        QVERIFY(!AssetRows::details(*db(), 5));
        // The bin's assets have no say in the codes offered.
        QCOMPARE(AssetRows::serviceCodes(*db()), QStringList({"", "SC1", "SC2"}));

        const std::optional<EquipmentRow> equipment = EquipmentRows::equipment(*db(), 31);
        QVERIFY(equipment);
        // Equipment 31 has NULL for its serial number; in the struct it is an empty text.
        QCOMPARE(QStringList({equipment->manufacturer, equipment->model, equipment->serialNo}),
                 QStringList({"Maker", "M2", ""}));
        QVERIFY(!EquipmentRows::equipment(*db(), 99));
        // Sorted here because the order is not under test. "Maker" has two equipment rows but is
        // expected once.
        QStringList manufacturers = EquipmentRows::manufacturers(*db());
        manufacturers.sort();
        QCOMPARE(manufacturers, QStringList({"Maker", "Other"}));
        QStringList models = EquipmentRows::modelsOfManufacturer(*db(), QStringLiteral("Maker"));
        models.sort();
        QCOMPARE(models, QStringList({"M1", "M2"}));
        // Asks by the model alone: M1 exists for both makers, so S1 of Maker and S9 of Other are
        // listed.
        QStringList serials = EquipmentRows::serialNosOfModel(*db(), QStringLiteral("M1"));
        serials.sort();
        QCOMPARE(serials, QStringList({"S1", "S9"}));

        // Puts id and name into one text, so a single comparison covers the pairing of the two and
        // the order of the rows, which for places is by name.
        auto listed = [](const QVector<PlaceRow>& rows) {
            QStringList texts;
            for (const PlaceRow& row : rows)
                texts << QStringLiteral("%1:%2").arg(row.id).arg(row.name);
            return texts;
        };
        QCOMPARE(listed(PlaceRows::clients(*db())), QStringList({"2:Acme", "1:Bay"}));
        QCOMPARE(listed(PlaceRows::sitesOfClient(*db(), 2)), QStringList({"11:Main", "10:North"}));
        QCOMPARE(listed(PlaceRows::locationsOfSite(*db(), 11)), QStringList({"21:Lab", "20:Ward"}));
        QVERIFY(PlaceRows::locationsOfSite(*db(), 10).isEmpty());

        const std::optional<InstrumentSettings> instrument = InstrumentRows::settings(*db(), 7);
        QVERIFY(instrument);
        QCOMPARE(QVariantList({instrument->instrumentType, instrument->serialNo, instrument->baudRate,
                               instrument->dataBits, instrument->parity, instrument->stopBits}),
                 QVariantList({512, "TX-9", 19200, 7, 2, 1}));
        QVERIFY(!InstrumentRows::settings(*db(), 8));

        // Reading neither reports nor touches the status.
        QCOMPARE(capture.count(), 0);
        QVERIFY(!db()->sqlStatus());
    }

    // A place goes with its assets to the recycle bin in one transaction: a refused delete of
    // the place leaves the assets where they were.
    void placeRemovalStandsOrFallsWhole_data()
    {
        QTest::addColumn<QString>("refused"); // "" or the statement refused: "<event> ON <table>"
        QTest::addColumn<QString>("assets");
        QTest::addColumn<int>("locations");

        // Site 10 holds assets 1 and 2 at the location Ward, so both get the mark "Acme / Main /
        // Ward". Asset 3 is in the other site and keeps NULL, shown as "-". Of the two locations
        // Ward goes with its site, which leaves one.
        QTest::newRow("stored") << "" << "1:Acme / Main / Ward|2:Acme / Main / Ward|3:-" << 1;
        // Refusing the delete checks that marks written before it are taken back; refusing the
        // mark, in the next row, checks that the site is not deleted without it. Both must leave
        // two locations and no marks.
        QTest::newRow("delete_refused") << "DELETE ON Site" << "1:-|2:-|3:-" << 2;
        QTest::newRow("mark_refused") << "UPDATE OF DeletedLocation ON Asset" << "1:-|2:-|3:-" << 2;
    }
    void placeRemovalStandsOrFallsWhole()
    {
        QFETCH(QString, refused);
        QFETCH(QString, assets);
        QFETCH(int, locations);
        run(QStringLiteral("INSERT INTO Client (Id, Name) VALUES (1, 'Acme')"));
        run(QStringLiteral("INSERT INTO Site (Id, ClientId, Name) VALUES (10, 1, 'Main'), (11, 1, 'East')"));
        run(QStringLiteral("INSERT INTO Location (Id, SiteId, Name) VALUES (20, 10, 'Ward'), (21, 11, 'Lab')"));
        run(QStringLiteral("INSERT INTO Asset (Id, Name, LocationId) VALUES (1, 'a1', 20), (2, 'a2', 20), (3, 'a3', 21)"));
        // RAISE(ABORT) undoes the refused statement but leaves the transaction open. Taking back
        // the earlier statements is up to recycleAndRemove(), which is why inTransaction() is
        // asked at the end.
        if (!refused.isEmpty())
            run(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(refused));

        ReportCapture capture;
        QCOMPARE(PlaceRows::recycleAndRemove(*db(), Database::Place::Site, 10), refused.isEmpty());
        // A refusal is reported once, not once per asset or per statement.
        QCOMPARE(capture.count(), refused.isEmpty() ? 0 : 1);
        // The subselect puts the rows in the order of their ids before they are joined, and IFNULL
        // is needed because group_concat leaves out NULL values: without it the unmarked assets
        // would vanish from the text.
        QCOMPARE(m_rows.value(QStringLiteral("SELECT group_concat(Id || ':' || IFNULL(DeletedLocation, '-'), '|') "
                                             "FROM (SELECT * FROM Asset ORDER BY Id)"))
                     .toString(),
                 assets);
        QCOMPARE(m_rows.value(QStringLiteral("SELECT COUNT(*) FROM Location")).toInt(), locations);
        QVERIFY(!db()->inTransaction());
        // Good again after a refused removal as well, so the operations that follow are not
        // blocked by it.
        QVERIFY(db()->sqlStatus());
    }

    void badStatusMakesEveryOperationDoNothing()
    {
        // Gives assetExists() and updateAsset() a row they would find. Their -1 below then comes
        // from the status and not from a missing asset.
        QVERIFY(m_rows.execute({QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (1, 'Pump')")}));
        LogCapture log;
        db()->setSqlStatus(false);
        QCOMPARE(db()->createNewClient(QStringLiteral("A")), -1);
        QCOMPARE(db()->createNewSite(1, QStringLiteral("B")), -1);
        QCOMPARE(db()->createNewLocation(1, QStringLiteral("C")), -1);
        QCOMPARE(db()->createNewEquipment(QStringLiteral("M"), Null, Null, 1), -1);
        QCOMPARE(db()->createNewInstrument(1, QStringLiteral("S"), QDate(2023, 1, 1), Null, 0, 0, 0, 0), -1);
        QCOMPARE(db()->createNewAsset(QStringLiteral("P"), Null, Null, Null, 1, 1, 12), -1);
        QCOMPARE(db()->assetExists(QStringLiteral("Pump"), Null), -1);
        QCOMPARE(db()->updateAsset(1, Null, Null, 1, 1, 1), -1);
        QVERIFY(!db()->sqlStatus());
        for (const char* table : {"Client", "Site", "Location", "Equipment", "Instrument"})
            QCOMPARE(m_rows.count(QLatin1String(table)), 0);
        QCOMPARE(m_rows.count(QStringLiteral("Asset")), 1);

        // Each operation logs its name on entry and its status on exit.
        const QStringList lines = log.lines();
        for (const char* name : {"Database::createNewClient", "Database::createNewSite", "Database::createNewLocation",
                                 "Database::createNewEquipment", "Database::createNewInstrument",
                                 "Database::createNewAsset", "Database::assetExists", "Database::updateAsset"}) {
            const QString entry = QLatin1String(name);
            // filter() matches parts of a line, so the two lines expected are the one on entry and
            // the one on exit. An operation whose name begins with one of these names would be
            // counted too if the test called it.
            QVERIFY2(lines.filter(entry).size() == 2, name);
            QVERIFY2(lines.filter(entry + QStringLiteral(" : status=0")).size() == 1, name);
        }
        // The status does not recover by itself; after the reset the same call works and logs
        // status=1.
        db()->resetSqlStatus();
        QVERIFY(db()->createNewClient(QStringLiteral("A")) > 0);
        QVERIFY(log.contains(QStringLiteral("Database::createNewClient : status=1")));
    }

    void failedStatementStopsTheChainAndRollsBack()
    {
        // The equipment table is gone: its find fails in the middle of an import chain.
        run(QStringLiteral("DROP TABLE Equipment"));
        ReportCapture reports;
        {
            // The braces decide when the transaction ends. It is left with a bad status and so
            // rolls back, and the status is good again after the closing brace.
            DatabaseTransaction transaction(db());
            const int location = place(QStringLiteral("Acme"), QStringLiteral("North"), QStringLiteral("ICU"));
            // The place is made while the status is still good. Its three rows are what the
            // rollback has to remove, as the counts at the end check.
            QVERIFY(location > 0);
            const int equipment = db()->createNewEquipment(QStringLiteral("Merrow"), QStringLiteral("X1"), Null, 1);
            QCOMPARE(equipment, -1);
            QVERIFY(!db()->sqlStatus());
            // A find that succeeds does not make the failure good again.
            QCOMPARE(db()->createNewInstrument(1, QStringLiteral("TX-1"), QDate(2023, 1, 1), Null, 0, 0, 0, 0), -1);
            QVERIFY(!db()->sqlStatus());
            // Passes on the equipment id of -1. Because the call does nothing on a bad status, a
            // chain may run to its end without checking each id, and no asset with that id is
            // stored.
            QCOMPARE(db()->createNewAsset(QStringLiteral("Pump"), Null, Null, Null, location, equipment, 12), -1);
        }
        QVERIFY(db()->sqlStatus());
        // One report for the failed statement; the two calls after it did nothing and so added
        // none.
        QCOMPARE(reports.count(Fatal, 768), 1);
        for (const char* table : {"Client", "Site", "Location", "Instrument", "Asset"})
            QCOMPARE(m_rows.count(QLatin1String(table)), 0);
    }

    void recycleMarksThePlaceAndRestoreReusesIt()
    {
        const int location = place(QStringLiteral("Acme"), QStringLiteral("North"), QStringLiteral("ICU"));
        const int asset = db()->createNewAsset(QStringLiteral("Pump"), Null, Null, Null, location, 0, 12);
        const int homeless = db()->createNewAsset(QStringLiteral("Loose"), Null, Null, Null, 0, 0, 12);
        // 999 has no asset. It stands between the other two to show that an unknown id is passed
        // over and the rest of the list still handled.
        db()->moveAssetsToRecycleBin({asset, 999, homeless});
        // The asset keeps its location id and gains the names as a mark, "client / site /
        // location". Restoring uses the id if that place still exists and the mark if not.
        QCOMPARE(assetRow(asset), (QVariantList{location, QStringLiteral("Acme / North / ICU")}));
        // Three empty names joined by " / " give " /  / ". The mark is not NULL, so an asset
        // without a place is in the recycle bin too.
        QCOMPARE(assetRow(homeless).at(1).toString(), QStringLiteral(" /  / "));

        db()->restoreAssets({asset});
        QCOMPARE(assetRow(asset).at(0).toInt(), location);
        QVERIFY(assetRow(asset).at(1).isNull());
        QCOMPARE(m_rows.count(QStringLiteral("Location")), 1);
        QVERIFY(db()->sqlStatus());
    }

    void restoreMakesTheDeletedPlaceAgain_data()
    {
        QTest::addColumn<QString>("deletion");
        QTest::addColumn<int>("clientsAfter");
        QTest::newRow("location_deleted") << "DELETE FROM Location" << 1;
        QTest::newRow("site_deleted") << "DELETE FROM Site" << 1;
        QTest::newRow("client_deleted") << "DELETE FROM Client" << 1;
    }
    void restoreMakesTheDeletedPlaceAgain()
    {
        QFETCH(QString, deletion);
        QFETCH(int, clientsAfter);
        const int location = place(QStringLiteral("Acme"), QStringLiteral("North"), QStringLiteral("ICU"));
        const int asset = db()->createNewAsset(QStringLiteral("Pump"), Null, Null, Null, location, 0, 12);
        {
            // The block ends the transaction, so the mark is committed before the place is deleted
            // and before the fixture's connection counts the assets.
            DatabaseTransaction transaction(db());
            db()->moveAssetsToRecycleBin({asset});
        }
        run(deletion);
        // Deleting the place must not delete the assets that were in it, or there would be nothing
        // to restore.
        QCOMPARE(m_rows.count(QStringLiteral("Asset")), 1);
        {
            DatabaseTransaction transaction(db());
            db()->restoreAssets({asset});
        }
        const QVariantList row = assetRow(asset);
        QVERIFY(row.at(1).isNull());
        // A different id shows that the asset was given the newly made location, not left pointing
        // at the deleted one.
        QVERIFY(row.at(0).toInt() != location);
        QCOMPARE(placeOf(row.at(0).toInt()), QStringLiteral("Acme|North|ICU"));
        // One client in all three cases: deleted with everything below it and made again, or still
        // there and used again. A second one would mean that restoring did not look for it first.
        QCOMPARE(m_rows.count(QStringLiteral("Client")), clientsAfter);
        QCOMPARE(m_rows.count(QStringLiteral("Location")), 1);
    }

    void restoreReadsNamesThatHoldTheSeparator()
    {
        // Client "A / B" with site "S / T": the mark "A / B / S / T / L" reads four ways.
        const int kept = place(QStringLiteral("A / B"), QStringLiteral("S / T"), QStringLiteral("L"));
        const int inBin = db()->createNewAsset(QStringLiteral("kept"), Null, Null, Null, kept, 0, 12);
        const int siteLeft = db()->createNewAsset(QStringLiteral("site left"), Null, Null, Null, kept, 0, 12);
        const int other = place(QStringLiteral("Plain"), QStringLiteral("Site"), QStringLiteral("Room"));
        const int plain = db()->createNewAsset(QStringLiteral("plain"), Null, Null, Null, other, 0, 12);
        db()->moveAssetsToRecycleBin({inBin, siteLeft, plain});
        QCOMPARE(assetRow(inBin).at(1).toString(), QStringLiteral("A / B / S / T / L"));

        // The place it still points at carries the mark's names.
        db()->restoreAssets({inBin});
        // No reading of the mark has to be chosen here, since the location the asset points at
        // still exists under these names.
        QCOMPARE(assetRow(inBin).at(0).toInt(), kept);
        QVERIFY(assetRow(inBin).at(1).isNull());

        // Its location deleted: the site that still exists decides the reading.
        run(QStringLiteral("DELETE FROM Location WHERE Id=%1").arg(kept));
        db()->restoreAssets({siteLeft, plain});
        const QVariantList row = assetRow(siteLeft);
        QVERIFY(row.at(1).isNull());
        QCOMPARE(placeOf(row.at(0).toInt()), QStringLiteral("A / B|S / T|L"));
        // Still two clients and two sites, "A / B" with "S / T" and "Plain" with "Site": nothing
        // was made from a wrong reading such as a client "A".
        QCOMPARE(m_rows.count(QStringLiteral("Client")), 2);
        QCOMPARE(m_rows.count(QStringLiteral("Site")), 2);
        QCOMPARE(assetRow(plain).at(0).toInt(), other);
        QVERIFY(assetRow(plain).at(1).isNull());
        QVERIFY(db()->sqlStatus());
    }

    void restoreFindsPlacesByTheRule()
    {
        // Client "A", a site an earlier version stored without a name (NULL) and its location
        // "B / C": the mark "A /  / B / C" reads (A, "", B / C), (A, " / B", C) and ("A / ", B, C).
        // The first names the places there are, found as restoring finds them.
        QVERIFY(m_rows.execute({QStringLiteral("INSERT INTO Client (Id, Name) VALUES (1, 'A')"),
                                QStringLiteral("INSERT INTO Site (Id, ClientId, Name) VALUES (2, 1, NULL)"),
                                QStringLiteral("INSERT INTO Location (Id, SiteId, Name) VALUES (3, 2, 'B / C')"),
                                QStringLiteral("INSERT INTO Asset (Id, Name, LocationId, DeletedLocation) "
                                               "VALUES (1, 'Pump', 77, 'A /  / B / C')")}));
        // The asset points at location 77, which does not exist, so the mark alone has to lead
        // back to location 3.
        db()->restoreAssets({1});
        QCOMPARE(assetRow(1).at(0).toInt(), 3);
        QVERIFY(assetRow(1).at(1).isNull());
        // One row in each table shows that the NULL name of the site was matched by the empty
        // middle part of the mark; otherwise a second site, named '', would have been made.
        for (const char* table : {"Client", "Site", "Location"})
            QCOMPARE(m_rows.count(QLatin1String(table)), 1);
        QVERIFY(db()->sqlStatus());
    }

    void restoreLeavesUnreadableMarksInTheBin_data()
    {
        QTest::addColumn<QString>("mark");
        // Three separators where two are needed leave three readings: the surplus one belongs to
        // the client, the site or the location. No place exists that could decide.
        QTest::newRow("ambiguous_and_nothing_left") << "A / B / C / D";
        // A single separator cannot give three names. In the next row a null text stands for an
        // asset without a mark, which has nothing to be restored from.
        QTest::newRow("too_few_separators") << "A / B";
        QTest::newRow("not_in_the_bin") << QString();
    }
    void restoreLeavesUnreadableMarksInTheBin()
    {
        QFETCH(QString, mark);
        // The second asset has a mark with just one reading: client X, a site without a name,
        // location Z. It comes after the first in the list, so its return shows that an asset left
        // in the bin does not stop the others.
        QVERIFY(m_rows.execute({QStringLiteral("INSERT INTO Asset (Id, Name, LocationId, DeletedLocation) "
                                               "VALUES (1, 'Pump', 77, %1)")
                                    .arg(mark.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(mark)),
                                QStringLiteral("INSERT INTO Asset (Id, Name, LocationId, DeletedLocation) "
                                               "VALUES (2, 'Other', 78, 'X /  / Z')")}));
        LogCapture log;
        db()->restoreAssets({1, 2});
        QCOMPARE(assetRow(1).at(0).toInt(), 77);
        QCOMPARE(assetRow(1).at(1).isNull(), mark.isNull());
        QCOMPARE(assetRow(1).at(1).toString(), mark);
        QVERIFY(log.contains(QStringLiteral("Database::restoreAssets : ")));
        // The one client is X, made for the second asset; none was made from the mark that could
        // not be read.
        QCOMPARE(m_rows.count(QStringLiteral("Client")), 1);
        QCOMPARE(placeOf(assetRow(2).at(0).toInt()), QStringLiteral("X||Z"));
        QVERIFY(assetRow(2).at(1).isNull());
    }

    void restoreWithBadStatusLeavesTheAssetInTheBin()
    {
        QVERIFY(m_rows.execute({QStringLiteral("INSERT INTO Asset (Id, Name, LocationId, DeletedLocation) "
                                               "VALUES (1, 'Pump', 77, 'A / B / C')")}));
        // The mark has a single reading and could be restored, so it is the status alone that
        // keeps the asset as it was, location id included.
        db()->setSqlStatus(false);
        db()->restoreAssets({1});
        QCOMPARE(assetRow(1), (QVariantList{77, QStringLiteral("A / B / C")}));
        db()->resetSqlStatus();
    }

    void deleteAndEmptyTheBin()
    {
        QStringList inserts;
        // 5 and 13 are in the recycle bin with the mark of an asset without a place; 4, 9 and 12
        // are not.
        for (int id : {4, 5, 9, 12, 13})
            inserts << QStringLiteral("INSERT INTO Asset (Id, Name, DeletedLocation) VALUES (%1, 'a%1', %2)")
                           .arg(id)
                           .arg(id == 13 || id == 5 ? QStringLiteral("' /  / '") : QStringLiteral("NULL"));
        QVERIFY(m_rows.execute(inserts));
        run(QStringLiteral("INSERT INTO AppliedPart (AssetId, Name) VALUES (9, 'lead')"));

        // Takes assets that have no mark as well. The applied part of asset 9 has to go with it,
        // which the count after this checks.
        db()->deleteAssets({4, 9, 12});
        QCOMPARE(m_rows.rows(QStringLiteral("SELECT Id FROM Asset ORDER BY Id")),
                 (QList<QVariantList>{{5}, {13}}));
        QCOMPARE(m_rows.count(QStringLiteral("AppliedPart")), 0);
        db()->deleteAssets({});
        // Removes what carries a mark, here 5 and 13, the last two assets.
        db()->emptyRecycleBin();
        QCOMPARE(m_rows.count(QStringLiteral("Asset")), 0);
    }

    void appliedPartSummary_data()
    {
        QTest::addColumn<QString>("parts"); // class:connections, ...
        QTest::addColumn<QString>("summary");
        QTest::newRow("none") << "" << "";
        // Connections are added up per class: 1 + 1 + 1 of class 1 give "[3B] ". Each group ends
        // in a blank, the last one too.
        QTest::newRow("three_b_of_one") << "1:1,1:1,1:1" << "[3B] ";
        // The groups need not be adjacent: the first and third part are of class 2 and give 2 + 2
        // = 4 BF, the second is of class 3 and gives 1 CF.
        QTest::newRow("two_bf_of_two_one_cf") << "2:2,3:1,2:2" << "[4BF] [1CF] ";
        // A class without a letter of its own is still counted and shown with a question mark.
        QTest::newRow("unknown_class") << "9:3" << "[3?] ";
        // Numbers of connections the version-1 import may store: products beyond 32 bits.
        QTest::newRow("product_beyond_32_bits") << "1:1756063488,1:1756063488" << "[3512126976B] ";
        // Three times -2147483648 is -6442450944, which a 32-bit sum could not hold; the sign is
        // kept as well.
        QTest::newRow("negative_connections") << "1:-2147483648,1:-2147483648,1:-2147483648" << "[-6442450944B] ";
        // The true sum, 18446744073709551614, does not fit into 64 signed bits. The largest value
        // that does is expected, not a number wrapped round to -2.
        QTest::newRow("product_beyond_64_bits") << "1:9223372036854775807,1:9223372036854775807"
                                                << "[9223372036854775807B] ";
    }
    void appliedPartSummary()
    {
        QFETCH(QString, parts);
        QFETCH(QString, summary);
        QStringList inserts = {QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (1, 'a')"),
                               QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (2, 'b')")};
        // Numbers the parts in the order of the data, so that no two parts of the asset have the
        // same connection.
        int connection = 0;
        for (const QString& part : parts.split(QLatin1Char(','), Qt::SkipEmptyParts))
            inserts << QStringLiteral("INSERT INTO AppliedPart (AssetId, Name, ConnectionClass, Connection, "
                                      "NumConnections) VALUES (1, 'p', %1, %2, %3)")
                           .arg(part.section(QLatin1Char(':'), 0, 0))
                           .arg(connection++)
                           .arg(part.section(QLatin1Char(':'), 1, 1));
        // A part of another asset with 5 connections of class 1: counted by mistake, it would make
        // "[3B] " an "[8B] ".
        inserts << QStringLiteral("INSERT INTO AppliedPart (AssetId, ConnectionClass, NumConnections) VALUES (2, 1, 5)");
        QVERIFY(m_rows.execute(inserts));
        QCOMPARE(db()->appliedPartSummary(1), summary);
    }

    void deleteAppliedPartsFollowsTheStatus()
    {
        QVERIFY(m_rows.execute({QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (1, 'a')"),
                                QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (2, 'b')"),
                                QStringLiteral("INSERT INTO AppliedPart (AssetId) VALUES (1)"),
                                QStringLiteral("INSERT INTO AppliedPart (AssetId) VALUES (1)"),
                                QStringLiteral("INSERT INTO AppliedPart (AssetId) VALUES (2)")}));
        db()->setSqlStatus(false);
        // -1 says that nothing was tried, while the 0 further down says that there was nothing to
        // delete. Callers have to keep the two apart.
        QCOMPARE(db()->deleteAppliedParts(1), -1);
        QCOMPARE(m_rows.count(QStringLiteral("AppliedPart")), 3);
        db()->resetSqlStatus();
        QCOMPARE(db()->deleteAppliedParts(1), 2);
        QCOMPARE(db()->deleteAppliedParts(1), 0);
        QCOMPARE(m_rows.count(QStringLiteral("AppliedPart")), 1);
    }

    void appliedPartsStoredUpToTheFirstEmptyEntry_data()
    {
        QTest::addColumn<QList<int>>("connections"); // of the ten entries, the rest empty
        QTest::addColumn<int>("stored");
        // The third entry has no connections and ends the table, so two parts are stored and the
        // fourth entry is ignored although it has 3.
        QTest::newRow("gap_ends_the_table") << QList<int>{2, 1, 0, 3} << 2;
        QTest::newRow("ten_used") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 10;
        QTest::newRow("first_empty") << QList<int>{0, 4} << 0;
    }
    void appliedPartsStoredUpToTheFirstEmptyEntry()
    {
        QFETCH(QList<int>, connections);
        QFETCH(int, stored);
        QVERIFY(m_rows.execute({QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (3, 'Monitor')")}));
        // As many entries as a full table has; those the loop does not fill keep their default
        // values and count as empty.
        QVector<Zv::PnqAppliedPartEntry> entries(10);
        // The class runs 1, 2, 3, 1 and so on, and the names carry the index, so a mix-up of
        // entries or columns shows in the comparison.
        for (int i = 0; i < connections.size(); ++i)
            entries[i] = Zv::PnqAppliedPartEntry{connections.at(i), 1 + i % 3, QStringLiteral("Part %1").arg(i)};
        QCOMPARE(db()->createAppliedParts(3, entries), stored);
        const QList<QVariantList> rows = m_rows.rows(
            QStringLiteral("SELECT AssetId, Name, ConnectionClass, Connection, NumConnections FROM AppliedPart "
                           "ORDER BY Connection"));
        QCOMPARE(rows.size(), stored);
        // The index of the entry becomes the Connection column and its number of connections
        // NumConnections; both start from the same entry but are different things.
        for (int i = 0; i < stored; ++i)
            QCOMPARE(rows.at(i), (QVariantList{3, QStringLiteral("Part %1").arg(i), 1 + i % 3, i, connections.at(i)}));
    }

    void appliedPartsReplacedFromARecord()
    {
        QVERIFY(m_rows.execute({QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (3, 'Monitor')"),
                                QStringLiteral("INSERT INTO AppliedPart (AssetId, ConnectionClass, NumConnections) "
                                               "VALUES (3, 1, 5)")}));
        QVector<Zv::PnqAppliedPartEntry> entries(10);
        entries[0] = {2, 2, QStringLiteral("ECG")};
        entries[1] = {1, 3, QStringLiteral("SpO2")};
        entries[2] = {2, 2, QStringLiteral("NIBP")};
        {
            // Delete and create belong in one transaction: if creating fails after the delete, the
            // old parts come back instead of the asset being left with none.
            DatabaseTransaction transaction(db());
            QCOMPARE(db()->deleteAppliedParts(3), 1);
            QCOMPARE(db()->createAppliedParts(3, entries), 3);
        }
        const QString summary = db()->appliedPartSummary(3);
        // The order of the classes in the summary is left open. Either way it is 2 + 2 = 4 BF and
        // 1 CF, and the old part with 5 connections must be gone.
        QVERIFY2(summary == QStringLiteral("[4BF] [1CF] ") || summary == QStringLiteral("[1CF] [4BF] "),
                 qPrintable(summary));

        db()->setSqlStatus(false);
        // With a bad status nothing is added; the count of 3 below is still that of the entries
        // stored before.
        QCOMPARE(db()->createAppliedParts(3, entries), -1);
        db()->resetSqlStatus();
        QCOMPARE(m_rows.count(QStringLiteral("AppliedPart")), 3);
    }

    void selectionsCountClientsAndTesterTypes_data()
    {
        QTest::addColumn<QList<int>>("assetIds");
        QTest::addColumn<int>("testerType");
        QTest::addColumn<bool>("hasType");
        QTest::addColumn<int>("clients");

        QTest::newRow("one_asset") << QList<int>{1} << 64 << true << 1;
        QTest::newRow("other_type_of_the_asset") << QList<int>{2} << 64 << false << 1;
        // Assets 1 and 2 are in different locations of the same site, so the client counts once.
        // For the type it is enough that one of them, asset 2, has a result set of type 1.
        QTest::newRow("two_locations_of_one_client") << QList<int>{1, 2} << 1 << true << 1;
        // Only asset 2 has type 1, and it is not selected: the answer must depend on the
        // selection, not on the whole table.
        QTest::newRow("two_clients") << QList<int>{1, 3} << 1 << false << 2;
        QTest::newRow("asset_without_location_has_no_client") << QList<int>{4} << 64 << true << 0;
        // Asset 5 points at location 99, which does not exist, and counts like an asset without a
        // location.
        QTest::newRow("missing_location_and_no_results") << QList<int>{5} << 64 << false << 0;
        QTest::newRow("placed_and_unplaced_assets") << QList<int>{3, 4, 5} << 64 << true << 1;
        // An empty selection means two things: for the tester types it stands for every asset, for
        // the clients it stands for none.
        QTest::newRow("no_assets_is_every_asset_for_types") << QList<int>{} << 1 << true << 0;
        QTest::newRow("type_nobody_has") << QList<int>{} << 8192 << false << 0;
    }
    void selectionsCountClientsAndTesterTypes()
    {
        QFETCH(QList<int>, assetIds);
        QFETCH(int, testerType);
        QFETCH(bool, hasType);
        QFETCH(int, clients);
        QVERIFY2(m_rows.execute({
                     QStringLiteral("INSERT INTO Client (Id, Name) VALUES (1, 'Acme'), (2, 'Borough')"),
                     QStringLiteral("INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'North'), (2, 2, 'South')"),
                     QStringLiteral("INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'A'), (2, 1, 'B'), (3, 2, 'C')"),
                     QStringLiteral("INSERT INTO Asset (Id, Name, LocationId) VALUES (1, 'P1', 1), (2, 'P2', 2), "
                                    "(3, 'P3', 3), (4, 'P4', NULL), (5, 'P5', 99)"),
                     QStringLiteral("INSERT INTO ResultSet (Id, AssetId, TesterType) VALUES (1, 1, 64), (2, 2, 1), "
                                    "(3, 3, 64), (4, 4, 64)"),
                 }),
                 qPrintable(m_rows.lastError()));

        // Starts with the opposite of what is expected, so the test fails if the call leaves its
        // output argument untouched.
        bool found = !hasType;
        // The return value tells whether the query worked; the answer itself is in found. A true
        // with found set to false is a valid "no".
        QVERIFY(db()->resultSetsHaveTesterType(assetIds, testerType, found));
        QCOMPARE(found, hasType);
        QCOMPARE(db()->clientCountOfAssets(assetIds), clients);
        QVERIFY(db()->sqlStatus());
    }
};

// The moc output is included after this line because the classes with Q_OBJECT are declared in
// this source file, and moc's code needs to see them first.
ORVALIS_TEST_MAIN(TestAssetRows)
#include "tst_assetrows.moc"
