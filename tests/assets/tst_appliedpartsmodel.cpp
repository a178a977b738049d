/*
 * Checks the applied parts model against a real SQLite file: its binary form, its loading and
 * saving, and its editing operations. Most tests are data driven: a list is written as text, put
 * into a model with fill(), acted on, and read back with partsOf() or with SQL through the
 * fixture. The models work through the shared m_db, while the fixture's statements on the same
 * file prepare rows, play a second copy of the program and read back what was stored. Rows stay in
 * the file from one test to the next, so tests keep to asset ids of their own or clear the rows
 * they depend on.
 */
#include "AppliedPartsText.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "TestHarness.h"
#include "database/SqliteTestDatabase.h"

#include "assets/AppliedPartsModel.h"
#include "support/Message.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using AppliedPartsText::fill;
using AppliedPartsText::partsOf;

namespace {

// The longest name the model keeps. The row with a 26th letter, "Z", expects exactly this string
// back.
const QString k25 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
// The same 25 letters as hex digits, 41 for A to 59 for Y, to be joined into a longer hex string
// before fromHex() decodes it.
const QByteArray k25Hex = "4142434445464748494a4b4c4d4e4f50515253545556575859";

} // namespace

class TestAppliedPartsModel : public QObject
{
    Q_OBJECT
private slots:
    // When this fails, Qt Test runs none of the test functions, so they can use m_db without
    // checking it.
    void initTestCase()
    {
        m_file = m_fixture.createCurrent();
        QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture.lastError()));
        m_db.reset(new SqliteTestDatabase(m_file));
    }
    // Destroys the database object while the fixture that created its file still exists.
    void cleanupTestCase() { m_db.reset(); }

    // Parts named "A", "B", … with one connection of class 1 each; an entry is the number of
    // connections, the class and the name ended by a NUL.
    void blobHoldsAtMostTenParts_data()
    {
        QTest::addColumn<int>("parts");
        QTest::addColumn<QByteArray>("blob");
        QTest::addColumn<QString>("leftOut");
        // An unused entry takes three bytes: no connections, class 0 and the NUL of an empty name.
        const QByteArray empty = QByteArray::fromHex("000000");
        // The blob starts with the number of parts in four bytes, high byte first, and then holds
        // ten entries whatever that number is. Without parts it is 4 + 10 * 3 = 34 bytes of zeros.
        QTest::newRow("none") << 0 << QByteArray::fromHex("00000000") + empty.repeated(10) << QString();
        QTest::newRow("two") << 2 << QByteArray::fromHex("00000002" "01014100" "01014200") + empty.repeated(8) << QString();
        // Each entry reads 01 connection, class 01, the letter, NUL. This blob also serves the
        // rows with eleven and twelve parts, whose count must stay at 0a because only the first
        // ten parts are written.
        const QByteArray ten = QByteArray::fromHex("0000000a" "01014100" "01014200" "01014300" "01014400" "01014500"
                                                   "01014600" "01014700" "01014800" "01014900" "01014a00");
        QTest::newRow("ten") << 10 << ten << QString();
        QTest::newRow("eleven") << 11 << ten << QStringLiteral("K");
        QTest::newRow("twelve") << 12 << ten << QStringLiteral("K, L");
    }
    void blobHoldsAtMostTenParts()
    {
        QFETCH(int, parts);
        QFETCH(QByteArray, blob);
        QFETCH(QString, leftOut);
        // Each data row gets an asset of its own (100, 102, 110, 111 or 112), since the rows
        // inserted for the earlier ones are still in the file.
        const int assetId = 100 + parts;
        QStringList inserts{QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (%1, 'asset')").arg(assetId)};
        // Stored out of order: the connection number gives the order.
        for (int i = parts - 1; i >= 0; --i)
            inserts << QStringLiteral("INSERT INTO AppliedPart (AssetId, Name, ConnectionClass, Connection, NumConnections) "
                                      "VALUES (%1, '%2', 1, %3, 1)")
                           .arg(assetId)
                           .arg(QChar(QLatin1Char('A').unicode() + i))
                           .arg(i);
        QVERIFY2(m_fixture.execute(m_file, inserts), qPrintable(m_fixture.lastError()));

        AppliedPartsModel model(m_db.get());
        model.load(assetId);
        QCOMPARE(model.rowCount(), parts);
        ReportCapture capture;
        QByteArray written;
        // A list that is too long makes the call return false, yet the ten parts that fit are
        // still written, as the next check shows.
        QCOMPARE(model.toByteArray(written), leftOut.isEmpty());
        QCOMPARE(written.toHex(), blob.toHex());
        if (leftOut.isEmpty()) {
            QCOMPARE(capture.count(), 0);
        } else {
            // The parts left out are told in a single warning, not one for each part. Only the end
            // of its text is compared, which names them in list order.
            QCOMPARE(capture.count(), 1);
            QCOMPARE(capture.reports().at(0).level, int(Zv::Message::Warning));
            QVERIFY2(capture.reports().at(0).text.endsWith(QStringLiteral("Not kept: ") + leftOut + QLatin1Char('.')),
                     qPrintable(capture.reports().at(0).text));
        }
    }

    // Parts set through the editing operations, written and read back.
    void blobOfEditedParts_data()
    {
        QTest::addColumn<QString>("parts");
        QTest::addColumn<QByteArray>("blob");
        QTest::addColumn<QString>("readBack");
        const QByteArray empty = QByteArray::fromHex("000000");
        // The text gives the class before the connections, the blob the other way round. SpO2:3:1
        // therefore becomes 01 03, then 53 70 4f 32 for the name and 00 to end it.
        QTest::newRow("ECG and SpO2")
            << "ECG:2:2,SpO2:3:1" << QByteArray::fromHex("00000002" "0202" "45434700" "0103" "53704f3200") + empty.repeated(8)
            << "ECG:2:2,SpO2:3:1";
        QTest::newRow("name of 25") << k25 + ":1:3" << QByteArray::fromHex("00000001" "0301" + k25Hex + "00") + empty.repeated(9)
                                    << k25 + ":1:3";
        // The cut happens in setData(), before anything is written, so the blob and the part read
        // back both have the 25 letters without the Z.
        QTest::newRow("name of 26 cut when set")
            << k25 + "Z:1:3" << QByteArray::fromHex("00000001" "0301" + k25Hex + "00") + empty.repeated(9) << k25 + ":1:3";
        // The letter å takes the single byte e5, as in Latin-1; in UTF-8 it would take two.
        QTest::newRow("Latin-1 name") << QString::fromUtf8("Blå:2:1")
                                      << QByteArray::fromHex("00000001" "0102" "426ce500") + empty.repeated(9)
                                      << QString::fromUtf8("Blå:2:1");
        // A part not in use ends the parts a reader takes.
        QTest::newRow("unused part first") << "U:1:0,A:1:1"
                                           << QByteArray::fromHex("00000002" "0001" "5500" "0101" "4100") + empty.repeated(8)
                                           << "";
    }
    // Tests writing and reading separately: the second model reads the expected blob, and its
    // result has a column of its own because the round trip can lose parts. With "U:1:0,A:1:1"
    // both parts are written and counted, but none is read back.
    void blobOfEditedParts()
    {
        QFETCH(QString, parts);
        QFETCH(QByteArray, blob);
        QFETCH(QString, readBack);
        AppliedPartsModel model(m_db.get());
        fill(model, parts);
        QByteArray written;
        QVERIFY(model.toByteArray(written));
        QCOMPARE(written.toHex(), blob.toHex());

        AppliedPartsModel reader(m_db.get());
        QSignalSpy reset(&reader, &QAbstractItemModel::modelReset);
        reader.fromByteArray(blob);
        QCOMPARE(partsOf(reader), readBack);
        // Reading a blob resets the model once, however many parts it holds.
        QCOMPARE(reset.count(), 1);
    }

    // Blobs that the model would not write itself, or that hold nothing to read. The expected text
    // leaves out the part that is in the list beforehand.
    void blobRead_data()
    {
        QTest::addColumn<QByteArray>("blob");
        QTest::addColumn<QString>("parts");
        const QByteArray empty = QByteArray::fromHex("000000");
        QTest::newRow("no bytes") << QByteArray() << "";
        // The count says ten, but the first entry has no connections, so no part is taken.
        QTest::newRow("ten empty entries") << QByteArray::fromHex("0000000a") + empty.repeated(10) << "";
        // Entries after the first without connections are not parts, whatever they hold.
        QTest::newRow("second entry empty")
            << QByteArray::fromHex("00000003" "0101" "4100" "0003" "4200" "0203" "4300") + empty.repeated(7) << "A:1:1";
        // The entries decide and not the count: ffffffff is followed by one used entry, 04
        // connections of class 02 named C, which gives C:2:4.
        QTest::newRow("count ignored") << QByteArray::fromHex("ffffffff" "0402" "4300") + empty.repeated(9) << "C:2:4";
        // Damaged: what could be read, the name cut off with the bytes.
        QTest::newRow("cut short in an entry") << QByteArray::fromHex("00000001" "0402" "41") << "A:2:4";
    }
    void blobRead()
    {
        QFETCH(QByteArray, blob);
        QFETCH(QString, parts);
        // The parts are appended to those already in the list.
        AppliedPartsModel model(m_db.get());
        // An existing part shows whether reading replaces the list. For a blob with A:1:1 the
        // result must be "Old:1:1,A:1:1", and a blob without parts must leave Old alone.
        fill(model, "Old:1:1");
        model.fromByteArray(blob);
        QCOMPARE(partsOf(model), parts.isEmpty() ? QStringLiteral("Old:1:1") : "Old:1:1," + parts);
    }

    void loadResultSet_data()
    {
        QTest::addColumn<int>("resultSetId");
        QTest::addColumn<QString>("parts");
        // Result set 300 has a blob with two parts, 301 is stored without one, and 399 is never
        // inserted.
        QTest::newRow("two parts") << 300 << "ECG:2:2,SpO2:3:1";
        QTest::newRow("no blob") << 301 << "";
        QTest::newRow("no such result set") << 399 << "";
    }
    void loadResultSet()
    {
        QFETCH(int, resultSetId);
        QFETCH(QString, parts);
        // This runs again for each data row, so OR IGNORE keeps the second and third run from
        // failing on ids that are already there.
        QVERIFY2(m_fixture.execute(m_file, {"INSERT OR IGNORE INTO Asset (Id, Name) VALUES (300, 'asset')",
                                            "INSERT OR IGNORE INTO ResultSet (Id, AssetId, APModulesData) VALUES (300, 300, "
                                            "X'00000002020245434700010353704f3200000000000000000000000000000000000000000000')",
                                            "INSERT OR IGNORE INTO ResultSet (Id, AssetId) VALUES (301, 300)"}),
                 qPrintable(m_fixture.lastError()));
        AppliedPartsModel model(m_db.get());
        // Loading a result set replaces the list, unlike fromByteArray(), which appends. Old must
        // be gone afterwards, even when there is no blob or no such result set.
        fill(model, "Old:1:1");
        model.loadResultSet(resultSetId);
        QCOMPARE(partsOf(model), parts);
    }

    // The checks of storing, in order, and what is stored: the asset starts with one stored
    // part, which a refusal leaves in place.
    void save_data()
    {
        QTest::addColumn<QString>("parts");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // Name:Connection:NumConnections in load order
        // Both refused rows with this message add up to 11 connections: 4 + 4 + 3 and 6 + 5.
        const QString tooMany =
            QStringLiteral("You have specified more connections than are available.\nReduce the number of connections "
                           "from 11 to 10.");
        const QString sameName = QStringLiteral(
            "More than one applied part has the same name. Please ensure all applied parts have unique names.");
        // Exactly ten connections, 4 + 4 + 2, are still accepted. The part's row in the list is
        // stored as its Connection, hence 0, 1 and 2.
        QTest::newRow("ten connections") << "A:1:4,B:2:4,C:3:2" << true << "" << "A:0:4,B:1:4,C:2:2";
        QTest::newRow("eleven connections") << "A:1:4,B:2:4,C:3:3" << false << tooMany << "Kept:0:1";
        // Names that differ only in case count as the same name.
        QTest::newRow("ECG and ecg") << "ECG:1:1,ecg:2:1" << false << sameName << "Kept:0:1";
        // A part without connections is left out of the name check and is not stored.
        QTest::newRow("ecg unused") << "ECG:1:1,ecg:2:0" << true << "" << "ECG:0:1";
        // The unused row B is not stored, but C keeps its own row number 2. The numbers therefore
        // give an order and may have gaps.
        QTest::newRow("gap of an unused row") << "A:1:2,B:1:0,C:2:1" << true << "" << "A:0:2,C:2:1";
        // This list breaks both rules, and only the message about the connections may appear.
        QTest::newRow("count before names") << "X:1:6,x:1:5" << false << tooMany << "Kept:0:1";
        // Saving an empty list is allowed and removes the stored part.
        QTest::newRow("none") << "" << true << "" << "";
    }
    void save()
    {
        QFETCH(QString, parts);
        QFETCH(bool, saved);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        const int assetId = 400;
        // Puts asset 400 back to the single part Kept before each data row, since an earlier row
        // may have saved other parts.
        QVERIFY2(m_fixture.execute(m_file, {"DELETE FROM AppliedPart WHERE AssetId = 400",
                                            "INSERT OR IGNORE INTO Asset (Id, Name) VALUES (400, 'asset')",
                                            "INSERT INTO AppliedPart (AssetId, Name, ConnectionClass, Connection, "
                                            "NumConnections) VALUES (400, 'Kept', 1, 0, 1)"}),
                 qPrintable(m_fixture.lastError()));
        // The model is filled by hand and never loads asset 400. A successful save still replaces
        // the stored list, so Kept is gone from each accepted row.
        AppliedPartsModel model(m_db.get());
        fill(model, parts);
        // The answer has to be queued before save(), which does not return until its message box
        // is closed. A box that was not expected shows up in seenTexts().
        ModalAnswerer answerer;
        if (!message.isEmpty())
            answerer.answer(QMessageBox::Ok);
        QCOMPARE(model.save(assetId), saved);
        QCOMPARE(answerer.seenTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(answerer.unanswered(), 0);
        QCOMPARE(partsOf(model), parts); // the edits stay as they were

        QStringList rows;
        for (const QVariantList& row : m_fixture.rows(m_file, "SELECT Name, Connection, NumConnections FROM AppliedPart "
                                                              "WHERE AssetId = 400 ORDER BY Connection"))
            rows << QStringLiteral("%1:%2:%3").arg(row.at(0).toString()).arg(row.at(1).toInt()).arg(row.at(2).toInt());
        QCOMPARE(rows.join(QLatin1Char(',')), stored);

        // A new model must load the same parts in the same order, gaps in the numbers included.
        AppliedPartsModel loaded(m_db.get());
        loaded.load(assetId);
        QStringList names;
        for (int row = 0; row < loaded.rowCount(); ++row)
            names << loaded.index(row, 0).data().toString();
        QStringList storedNames;
        // Skipping empty parts matters for the row that stores nothing: otherwise an empty text
        // would give one empty name instead of no names.
        for (const QString& row : stored.split(QLatin1Char(','), Qt::SkipEmptyParts))
            storedNames << row.section(QLatin1Char(':'), 0, 0);
        QCOMPARE(names, storedNames);
    }

    // Asset 500 has parts A (class 1, 3 connections) and B (class 2, 2 connections); the model
    // loads them, the user makes one edit ("operation:row:value") and another copy of the program
    // (a connection of its own) changes another part or field before the save. Stored rows are
    // Name:Class:NumConnections:Connection in load order.
    void saveKeepsWhatAnotherCopyStored_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("otherCopy");
        QTest::addColumn<QString>("stored");
        // Only the edited field may be written. The model still holds B with 2 connections, so
        // writing back the whole list would undo the 5 set by the other copy.
        QTest::newRow("rename_keeps_other_part_connections")
            << "name:0:ECG" << "UPDATE AppliedPart SET NumConnections=5 WHERE Name='B'" << "ECG:1:3:0,B:2:5:1";
        QTest::newRow("connections_keep_other_name")
            << "connections:0:4" << "UPDATE AppliedPart SET Name='SpO2' WHERE Name='B'" << "A:1:4:0,SpO2:2:2:1";
        // Here both copies change the same part, B, but different fields. The new name and the
        // other copy's class 3 must both be stored.
        QTest::newRow("rename_keeps_own_class_set_by_other")
            << "name:1:ECG" << "UPDATE AppliedPart SET ConnectionClass=3 WHERE Name='B'" << "A:1:3:0,ECG:3:2:1";
        QTest::newRow("removal_keeps_other_rename")
            << "remove:1:" << "UPDATE AppliedPart SET Name='Other' WHERE Name='A'" << "Other:1:3:0";
        // Setting B to 0 connections deletes its stored row, while A keeps the single connection
        // the other copy gave it.
        QTest::newRow("part_left_unused_goes_alone")
            << "connections:1:0" << "UPDATE AppliedPart SET NumConnections=1 WHERE Name='A'" << "A:1:1:0";
        // Row 2 is the end of the list, so the new part gets Connection 2. It starts with the
        // default name, class 1 and one connection.
        QTest::newRow("insertion_keeps_other_class")
            << "insert:2:" << "UPDATE AppliedPart SET ConnectionClass=3 WHERE Name='A'"
            << "A:3:3:0,B:2:2:1,New Ap Module:1:1:2";
        // The move swaps the stored order numbers, B to 0 and A to 1. A's connections stay at the
        // other copy's 1, although the model still holds 3.
        QTest::newRow("move_writes_the_order_alone")
            << "move:1:0" << "UPDATE AppliedPart SET NumConnections=1 WHERE Name='A'" << "B:2:2:0,A:1:1:1";
    }
    void saveKeepsWhatAnotherCopyStored()
    {
        QFETCH(QString, edit);
        QFETCH(QString, otherCopy);
        QFETCH(QString, stored);
        AppliedPartsModel model(m_db.get());
        loadEditedBesideOtherCopy(model, edit, otherCopy);
        // A failed check in the helper leaves only the helper's lambda, so the test has to ask for
        // the failure and stop by itself.
        if (QTest::currentTestFailed())
            return;

        QVERIFY(model.save(500));
        QCOMPARE(model.saveOutcome(), Database::EditOutcome::Stored);
        QCOMPARE(storedParts500(), stored);

        // A second save of the model, unchanged, writes nothing over a later change of the other.
        QVERIFY(m_fixture.execute(m_file, {"UPDATE AppliedPart SET Name=Name||'2' WHERE AssetId = 500"}));
        // The first save must become the state that later edits are compared with. If this save
        // wrote the model's names again, a name without the added 2 would appear and the count
        // below would not be 0.
        QVERIFY(model.save(500));
        QCOMPARE(m_fixture.value(m_file, "SELECT COUNT(*) FROM AppliedPart WHERE AssetId = 500 AND Name NOT LIKE '%2'")
                     .toInt(),
                 0);
    }

    // Another copy of the program deleted a part the model loaded and keeps: the save stores
    // nothing (not the edit, not the part anew) and gives Gone for its window to tell, with no box
    // of its own. A part the user removed as well is no loss.
    void saveOfPartsAnotherCopyRemoved_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("otherCopy");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("stored");
        // A is gone, so its new name has no row to go to. It must not be inserted again as ECG,
        // and B stays as it was.
        QTest::newRow("rename_of_the_removed_part")
            << "name:0:ECG" << "DELETE FROM AppliedPart WHERE Name='A'" << false << "B:2:2:1";
        // The edited part A still exists, but B, which the model keeps, does not. That is enough
        // to refuse the whole save, so A keeps its old name in the database.
        QTest::newRow("rename_beside_the_removed_part")
            << "name:0:ECG" << "DELETE FROM AppliedPart WHERE Name='B'" << false << "A:1:3:0";
        QTest::newRow("insertion_beside_the_removed_parts")
            << "insert:2:" << "DELETE FROM AppliedPart WHERE AssetId=500" << false << "";
        // Both copies removed B, so nothing the user wanted to keep is missing and the save
        // succeeds.
        QTest::newRow("removal_of_the_removed_part")
            << "remove:1:" << "DELETE FROM AppliedPart WHERE Name='B'" << true << "A:1:3:0";
    }
    void saveOfPartsAnotherCopyRemoved()
    {
        QFETCH(QString, edit);
        QFETCH(QString, otherCopy);
        QFETCH(bool, saved);
        QFETCH(QString, stored);
        AppliedPartsModel model(m_db.get());
        const QString edited = loadEditedBesideOtherCopy(model, edit, otherCopy);
        if (QTest::currentTestFailed())
            return;

        // No answer is queued, because no box is expected. The checks below require that neither a
        // box nor a report appears.
        ModalAnswerer answerer;
        ReportCapture reports;
        QCOMPARE(model.save(500), saved);
        QCOMPARE(model.saveOutcome(), saved ? Database::EditOutcome::Stored : Database::EditOutcome::Gone);
        QCOMPARE(answerer.seenTexts(), QStringList());
        QCOMPARE(reports.count(), 0);
        QCOMPARE(storedParts500(), stored);
        // A refused save leaves the edited list in the model, so the user's work is not lost.
        QCOMPARE(partsOf(model), edited);
        QVERIFY(m_db->sqlStatus());
        // A refusal must also end the transaction, or the shared m_db would carry it into the
        // tests that follow.
        QVERIFY(!m_db->inTransaction());
    }

    void insertAndRemove_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("parts");
        const QString added = QStringLiteral("New Ap Module:1:1");
        QTest::newRow("insert at the row count") << "insert" << 2 << "A:2:1,B:3:2," + added;
        QTest::newRow("insert at 0") << "insert" << 0 << added + ",A:2:1,B:3:2";
        QTest::newRow("insert at 1") << "insert" << 1 << "A:2:1," + added + ",B:3:2";
        // A row beyond the end is taken as the end, so the part is appended.
        QTest::newRow("insert beyond the end") << "insert" << 7 << "A:2:1,B:3:2," + added;
        QTest::newRow("remove 0") << "remove" << 0 << "B:3:2";
        QTest::newRow("remove the last") << "remove" << 1 << "A:2:1";
        // Removing a row that does not exist changes nothing, below 0 as well as past the last
        // part.
        QTest::newRow("remove -1") << "remove" << -1 << "A:2:1,B:3:2";
        QTest::newRow("remove beyond the end") << "remove" << 2 << "A:2:1,B:3:2";
    }
    // Inserting and removing are both announced as a model reset. The spy is created after fill(),
    // so only the reset of the tested operation is counted.
    void insertAndRemove()
    {
        QFETCH(QString, operation);
        QFETCH(int, row);
        QFETCH(QString, parts);
        AppliedPartsModel model(m_db.get());
        fill(model, "A:2:1,B:3:2");
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        if (operation == QLatin1String("insert"))
            model.insertPart(row);
        else
            model.removePart(row);
        QCOMPARE(partsOf(model), parts);
        QCOMPARE(reset.count(), 1); // also when nothing was removed
    }

    void move_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("parts");
        // The destination is counted as Qt does for rowsMoved: the row the part is put in front
        // of, while it is still in its old place. Moving down from 1 to 2 therefore announces 3,
        // but moving up from 2 to 1 announces 1.
        QTest::addColumn<int>("destination"); // -1: no move announced
        QTest::newRow("2 to 1") << 2 << 1 << "A:1:1,C:1:3,B:1:2" << 1;
        QTest::newRow("1 to 2") << 1 << 2 << "A:1:1,C:1:3,B:1:2" << 3;
        QTest::newRow("0 to 2") << 0 << 2 << "B:1:2,C:1:3,A:1:1" << 3;
        QTest::newRow("2 to 0") << 2 << 0 << "C:1:3,A:1:1,B:1:2" << 0;
        // Moving a part onto itself or using a row outside the list must announce nothing at all.
        QTest::newRow("onto itself") << 1 << 1 << "A:1:1,B:1:2,C:1:3" << -1;
        QTest::newRow("from beyond the end") << 3 << 1 << "A:1:1,B:1:2,C:1:3" << -1;
        QTest::newRow("to beyond the end") << 0 << 3 << "A:1:1,B:1:2,C:1:3" << -1;
        QTest::newRow("from -1") << -1 << 0 << "A:1:1,B:1:2,C:1:3" << -1;
    }
    void move()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, parts);
        QFETCH(int, destination);
        AppliedPartsModel model(m_db.get());
        fill(model, "A:1:1,B:1:2,C:1:3");
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.movePart(from, to);
        QCOMPARE(partsOf(model), parts);
        // A move is announced as a move of rows and not as a reset, unlike inserting and removing.
        QCOMPARE(reset.count(), 0);
        QCOMPARE(moved.count(), destination < 0 ? 0 : 1);
        if (destination >= 0) {
            // The signal's arguments are the parent, first row, last row, destination parent and
            // destination row. First and last are equal because one part moves at a time.
            QCOMPARE(moved.at(0).at(1).toInt(), from);
            QCOMPARE(moved.at(0).at(2).toInt(), from);
            QCOMPARE(moved.at(0).at(4).toInt(), destination);
        }
    }

    void cellsHeadersAndFlags()
    {
        AppliedPartsModel model(m_db.get());
        fill(model, "A:1:1");
        QCOMPARE(model.columnCount(), 3);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Any role; the number of connections keeps its low 8 bits.
        QVERIFY(model.setData(model.index(0, 2), 300, Qt::DisplayRole));
        // 300 - 256 = 44. The total of the connections is taken from the stored value, not from
        // the 300 that was set.
        QCOMPARE(model.index(0, 2).data().toInt(), 44);
        QCOMPARE(model.totalConnections(), 44);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(0, 2));
        QVERIFY(!model.setData(QModelIndex(), QStringLiteral("x")));
        // There are three columns, so index(0, 3) is invalid and is refused like the empty index
        // above.
        QVERIFY(!model.setData(model.index(0, 3), QStringLiteral("x")));
        // Still the one change from before: refused values are not announced.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.index(0, 0).data(Qt::EditRole).toString(), QStringLiteral("A"));
        QVERIFY(!model.index(0, 0).data(Qt::ToolTipRole).isValid());

        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Connection Class"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Num Connections"));
        QVERIFY(!model.headerData(3, Qt::Horizontal).isValid());
        QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
        QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::EditRole).isValid());

        // An invalid index is enabled but cannot be selected, and it has none of the flags of a
        // cell.
        QCOMPARE(model.flags(QModelIndex()), Qt::ItemFlags(Qt::ItemIsEnabled));
        QCOMPARE(model.flags(model.index(0, 0)), Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren);
        // Cells can be edited in a view only after this call, as the flags before it show.
        // setData() works regardless, which is why fill() needs no such step.
        model.setEditable(true);
        QCOMPARE(model.flags(model.index(0, 1)),
                 Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren | Qt::ItemIsEditable);
    }

private:
    // Asset 500 with parts A (class 1, 3 connections) and B (class 2, 2 connections), loaded into
    // the model and edited; then another copy of the program runs its statement. The parts as
    // edited.
    QString loadEditedBesideOtherCopy(AppliedPartsModel& model, const QString& edit, const QString& otherCopy)
    {
        // QVERIFY2 and QCOMPARE leave with a plain return, which a function returning a QString
        // cannot contain, so the checks stand in lambdas. A failure ends only the lambda and this
        // function goes on, so callers must check currentTestFailed().
        [&] {
            QVERIFY2(m_fixture.execute(m_file, {"DELETE FROM AppliedPart WHERE AssetId = 500",
                                                "INSERT OR IGNORE INTO Asset (Id, Name) VALUES (500, 'asset')",
                                                "INSERT INTO AppliedPart (AssetId, Name, ConnectionClass, Connection, "
                                                "NumConnections) VALUES (500, 'A', 1, 0, 3), (500, 'B', 2, 1, 2)"}),
                     qPrintable(m_fixture.lastError()));
            // The parts have to be loaded before the other copy's statement runs, so that the
            // model holds values that are out of date when it is saved.
            model.load(500);
            QCOMPARE(partsOf(model), QStringLiteral("A:1:3,B:2:2"));
            editParts(model, edit);
        }();
        // Taken before the other copy's statement, this is the list as the user sees it, which a
        // refused save has to leave alone.
        const QString edited = partsOf(model);
        [&] { QVERIFY2(m_fixture.execute(m_file, {otherCopy}), qPrintable(m_fixture.lastError())); }();
        return edited;
    }
    // Makes the edit "operation:row:value": name, connections, remove, insert or move (to value).
    static void editParts(AppliedPartsModel& model, const QString& edit)
    {
        // The second colon is needed even without a value: "remove:1:" gives three fields, the
        // last one empty.
        const QStringList fields = edit.split(QLatin1Char(':'));
        const int row = fields.at(1).toInt();
        if (fields.at(0) == QLatin1String("name"))
            QVERIFY(model.setData(model.index(row, AppliedPartsModel::NameColumn), fields.at(2)));
        else if (fields.at(0) == QLatin1String("connections"))
            QVERIFY(model.setData(model.index(row, AppliedPartsModel::NumConnectionsColumn), fields.at(2).toInt()));
        else if (fields.at(0) == QLatin1String("remove"))
            model.removePart(row);
        else if (fields.at(0) == QLatin1String("insert"))
            model.insertPart(row);
        else
            model.movePart(row, fields.at(2).toInt());
    }
    // The stored parts of asset 500 as Name:Class:NumConnections:Connection, in load order.
    QString storedParts500()
    {
        // Read from the table and not from the model, so that the text shows what was really
        // stored, with Connection added to show the order numbers.
        QStringList rows;
        for (const QVariantList& part : m_fixture.rows(m_file, "SELECT Name, ConnectionClass, NumConnections, Connection "
                                                               "FROM AppliedPart WHERE AssetId = 500 ORDER BY Connection"))
            rows << QStringLiteral("%1:%2:%3:%4")
                        .arg(part.at(0).toString())
                        .arg(part.at(1).toInt())
                        .arg(part.at(2).toInt())
                        .arg(part.at(3).toInt());
        return rows.join(QLatin1Char(','));
    }

    // Members are destroyed in reverse order, so m_db goes before the fixture even if
    // cleanupTestCase() did not run.
    SchemaFixture m_fixture;
    QString m_file;
    std::unique_ptr<SqliteTestDatabase> m_db;
};

ORVALIS_TEST_MAIN(TestAppliedPartsModel)
#include "tst_appliedpartsmodel.moc"
