// The asset page beside other writers of its database: another copy of the program on the same
// file (a database layer of its own) removing or recycling what this one shows, and a download
// storing into the asset this one holds unapplied changes of.

#include "AssetsTestDatabase.h"
#include "ModalAnswerer.h"
#include "TestHarness.h"

#include "assets/AssetManager.h"
#include "assets/AssetTableView.h"
#include "assets/AssetTabBase.h"
#include "assets/AssetTabs.h"
#include "assets/AssetTreeModel.h"
#include "assets/AssetTreeView.h"
#include "database/SqliteTestDatabase.h"
#include "shell/MainWindow.h"
#include "support/DialogMessage.h"
#include "support/OrvalisMsg.h"
#include "support/Settings.h"
#include "transfer/DialogTransfer.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// Client Acme with site Main and locations Ward 1, ward 8, Ward 2 and Ward 9; assets 1 and 2 at
// ward 8, asset 3 at Ward 1, each re-tested every 12 months, without a description.
const QStringList kRows = {
    "INSERT INTO Client (Id, Name) VALUES (1, 'Acme')",
    "INSERT INTO Site (Id, ClientId, Name) VALUES (10, 1, 'Main')",
    "INSERT INTO Location (Id, SiteId, Name) VALUES (20, 10, 'Ward 1'), (22, 10, 'ward 8'), (23, 10, 'Ward 2'), "
    "(29, 10, 'Ward 9')",
    "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) VALUES (30, 'Maker', 'M1', 'S1', 1)",
    "INSERT INTO Asset (Id, Name, Description, SerialNo, LocationId, EquipmentId, RetestPeriod) VALUES "
    "(1, 'a1', '', 'S1', 22, 30, 12), (2, 'a2', '', 'S1', 22, 30, 12), (3, 'b1', '', 'S1', 20, 30, 12)",
};

QList<int> listedIds(AssetTableView* table)
{
    QList<int> ids;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        ids << table->model()->index(row, 0).data().toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

class TestOtherEdits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void renameOfAPlaceAnotherCopyMerged_data();
    void renameOfAPlaceAnotherCopyMerged();
    void applyToAnAssetAnotherCopyRemoved_data();
    void applyToAnAssetAnotherCopyRemoved();
    void applyToATabAnotherCopyRemoved_data();
    void applyToATabAnotherCopyRemoved();
    void applyWritesOnlyWhatTheUserChanged_data();
    void applyWritesOnlyWhatTheUserChanged();
    void downloadAsksAboutUnappliedChanges_data();
    void downloadAsksAboutUnappliedChanges();

private:
    AssetTableView* table() const { return m_window->findChild<AssetTableView*>("assetTableView"); }
    AssetTreeView* tree() const { return m_window->findChild<AssetTreeView*>("assetTreeView"); }
    AssetTreeModel* treeModel() const { return qobject_cast<AssetTreeModel*>(tree()->model()); }
    AssetTabs* tabs() const { return m_window->findChild<AssetTabs*>("assetTabs"); }
    template <class T>
    T* field(const char* name) const
    {
        return tabs()->findChild<T*>(QLatin1String(name));
    }
    // Types the text into the line edit as the user does, in place of its text.
    void type(const char* name, const QString& text);
    QVariant value(const QString& statement) { return m_fixture.value(m_file, statement); }

    SchemaFixture m_fixture;
    QString m_file;
    std::unique_ptr<MainWindow> m_window;
    // The other copy of the program: a database layer of its own on the same file.
    std::unique_ptr<SqliteTestDatabase> m_other;
};

void TestOtherEdits::initTestCase()
{
    Zv::Settings settings;
    settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
    settings.sync();
}

void TestOtherEdits::init()
{
    Zv::Settings::setMachineValue(QStringLiteral("CorvaneSettings/Enabled"), false);
    QFile::remove(m_fixture.path(QStringLiteral("shared.db")));
    m_file = m_fixture.createCurrent(QStringLiteral("shared.db"));
    QVERIFY(!m_file.isEmpty());
    QVERIFY(m_fixture.execute(m_file, kRows));
    m_window.reset(new MainWindow);
    m_window->setDatabase(new SqliteTestDatabase(m_file));
    m_other.reset(new SqliteTestDatabase(m_file));
    QVERIFY(m_other->connection().isOpen());
}

void TestOtherEdits::cleanup()
{
    m_other.reset();
    m_window.reset();
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
}

void TestOtherEdits::type(const char* name, const QString& text)
{
    auto* edit = field<QLineEdit>(name);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void TestOtherEdits::renameOfAPlaceAnotherCopyMerged_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("answers");
    // A name of its own, and the name of another location (the merge question first).
    QTest::newRow("rename") << QStringLiteral("Ward 8b") << QList<int>{QMessageBox::Ok};
    QTest::newRow("merge") << QStringLiteral("Ward 2")
                           << QList<int>{QMessageBox::Yes, QMessageBox::Ok};
}

// The other copy merged "ward 8" into "Ward 1" while this one's tree still lists it: this copy's
// rename (or merge) of it stores nothing anywhere, says why, and the tree and table are read again.
void TestOtherEdits::renameOfAPlaceAnotherCopyMerged()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, answers);
    tree()->selectLocation(22);
    QCOMPARE(listedIds(table()), (QList<int>{1, 2}));
    QHash<int, QString> renamed;
    QCOMPARE(m_other->mergePlaces(Database::Place::Location, 22, 20, QStringLiteral("{No Name}"), renamed),
             Database::EditOutcome::Stored);

    ModalAnswerer answerer;
    for (int answer : answers)
        answerer.answer(QMessageBox::StandardButton(answer));
    QVERIFY(!treeModel()->setData(treeModel()->locationIndex(22), name));
    QCOMPARE(answerer.answered(), answers.size());
    QVERIFY2(answerer.boxesShown().last().contains(QStringLiteral("The location \"ward 8\" is no longer in the database")),
             qPrintable(answerer.boxesShown().join('\n')));
    // Nothing stored: no place of the new name, no asset moved into Ward 2.
    QCOMPARE(value(QStringLiteral("SELECT group_concat(Name, '|') FROM (SELECT Name FROM Location ORDER BY Id)")).toString(),
             QStringLiteral("Ward 1|Ward 2|Ward 9"));
    QCOMPARE(value(QStringLiteral("SELECT group_concat(LocationId, '|') FROM (SELECT LocationId FROM Asset ORDER BY Id)"))
                 .toString(),
             QStringLiteral("20|20|20"));
    // The places as stored, the database item chosen and every asset listed.
    QTRY_VERIFY(!treeModel()->locationIndex(22).isValid());
    QVERIFY(treeModel()->locationIndex(20).isValid());
    QCOMPARE(treeModel()->rowCount(treeModel()->siteIndex(10)), 3);
    QCOMPARE(tree()->selectionModel()->selectedIndexes().value(0), treeModel()->databaseIndex());
    QCOMPARE(listedIds(table()), (QList<int>{1, 2, 3}));
}

void TestOtherEdits::applyToAnAssetAnotherCopyRemoved_data()
{
    QTest::addColumn<QString>("removal");
    QTest::addColumn<QString>("told");
    QTest::addColumn<int>("assets");
    QTest::newRow("deleted") << QStringLiteral("DELETE FROM Asset WHERE Id=1")
                             << QStringLiteral("This asset is no longer in the database") << 2;
    QTest::newRow("recycled") << QStringLiteral("UPDATE Asset SET DeletedLocation='Acme / Main / ward 8' WHERE Id=1")
                              << QStringLiteral("This asset has been moved to the recycle bin") << 3;
}

// The other copy deleted (or moved to the recycle bin) the asset this one shows with an unapplied
// edit: the Apply stores nothing, says why, drops the edit and the table lists what is stored.
void TestOtherEdits::applyToAnAssetAnotherCopyRemoved()
{
    QFETCH(QString, removal);
    QFETCH(QString, told);
    QFETCH(int, assets);
    tree()->selectLocation(22);
    table()->selectAsset(1);
    type("description", QStringLiteral("edited here"));
    auto* apply = tabs()->findChild<QPushButton*>(QStringLiteral("applyButton"));
    QVERIFY(apply->isEnabled());
    QSqlQuery other(m_other->connection());
    QVERIFY(other.exec(removal));

    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    apply->click();
    QCOMPARE(answerer.answered(), 1);
    QVERIFY2(answerer.boxesShown().value(0).contains(told), qPrintable(answerer.boxesShown().join('\n')));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Asset")).toInt(), assets);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Asset WHERE Description<>''")).toInt(), 0);
    QVERIFY(!apply->isEnabled());
    QVERIFY(!tabs()->isEnabled());
    QCOMPARE(listedIds(table()), QList<int>{2});
    QCOMPARE(field<QLineEdit>("description")->text(), QString());
    // Nothing is left to ask about.
    table()->selectAsset(2);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(field<QLineEdit>("assetId")->text(), QStringLiteral("a2"));
}

void TestOtherEdits::applyToATabAnotherCopyRemoved_data()
{
    // The page of the tab edited: 2 the applied parts (the first part renamed), 3 the test
    // sequence (renamed).
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("removal");
    QTest::addColumn<QString>("told");
    // The names the file holds of the tab's rows afterwards, and those the tab shows.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    const QString sequenceGone = QStringLiteral("The test sequence shown for this asset is no longer in the database");
    const QString partsGone = QStringLiteral("Applied parts shown for this asset are no longer in the database");
    QTest::newRow("test_sequence_deleted") << 3 << "DELETE FROM TestSequence WHERE Id=60" << sequenceGone << ""
                                           << "";
    QTest::newRow("applied_parts_deleted") << 2 << "DELETE FROM AppliedPart WHERE AssetId=1" << partsGone << ""
                                           << "";
    // The part the user left as it was is gone: the list shown is no longer the asset's, and the
    // rename of the other is not stored either.
    QTest::newRow("other_applied_part_deleted") << 2 << "DELETE FROM AppliedPart WHERE Name='SpO2'" << partsGone
                                                << "ECG" << "ECG";
}

// The other copy deleted the test sequence or applied parts this one shows with an unapplied
// edit, beside an edit of the asset's description: the Apply stores the description, nothing of
// the tab (no sequence made anew, no part renamed), says once why, and the tab shows what is
// stored with nothing left to apply.
void TestOtherEdits::applyToATabAnotherCopyRemoved()
{
    QFETCH(int, page);
    QFETCH(QString, removal);
    QFETCH(QString, told);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QVERIFY(m_fixture.execute(
        m_file, {"INSERT INTO TestSequence (Id, Name, AssetId, Data, InstrumentType) VALUES (60, 'Safety', 1, x'0311aa', 1)",
                 "INSERT INTO AppliedPart (AssetId, Name, ConnectionClass, Connection, NumConnections) VALUES "
                 "(1, 'ECG', 2, 0, 1), (1, 'SpO2', 2, 1, 1)"}));
    table()->selectAsset(1);
    type("description", QStringLiteral("edited here"));
    tabs()->findChild<QTabWidget*>()->setCurrentIndex(page);
    // The parts as the tab shows them (its model is made as it reads them).
    const auto parts = [this]() { return tabs()->appliedPartsTab()->findChild<QTableView*>()->model(); };
    auto* sequenceName = tabs()->testSequenceTab()->findChild<QLineEdit*>(QStringLiteral("name"));
    if (page == 2) {
        QCOMPARE(parts()->rowCount(), 2);
        QVERIFY(parts()->setData(parts()->index(0, 0), QStringLiteral("ECG 2")));
    } else {
        QCOMPARE(sequenceName->text(), QStringLiteral("Safety"));
        sequenceName->selectAll();
        QTest::keyClicks(sequenceName, QStringLiteral("Renamed"));
    }
    QSqlQuery other(m_other->connection());
    QVERIFY(other.exec(removal));

    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    auto* apply = tabs()->findChild<QPushButton*>(QStringLiteral("applyButton"));
    apply->click();
    QCOMPARE(answerer.answered(), 1);
    QVERIFY2(answerer.boxesShown().value(0).contains(told), qPrintable(answerer.boxesShown().join('\n')));
    QCOMPARE(value(QStringLiteral("SELECT Description FROM Asset WHERE Id=1")).toString(), QStringLiteral("edited here"));
    const QString names = page == 2 ? QStringLiteral("SELECT group_concat(Name, '|') FROM (SELECT Name FROM AppliedPart "
                                                     "WHERE AssetId=1 ORDER BY Connection)")
                                    : QStringLiteral("SELECT group_concat(Name, '|') FROM TestSequence WHERE AssetId=1");
    QCOMPARE(value(names).toString(), stored);
    if (page == 2) {
        QStringList shownNames;
        for (int row = 0; row < parts()->rowCount(); ++row)
            shownNames << parts()->index(row, 0).data().toString();
        QCOMPARE(shownNames.join('|'), shown);
    } else {
        QCOMPARE(sequenceName->text(), shown);
    }
    QVERIFY(!apply->isEnabled());
}

void TestOtherEdits::applyWritesOnlyWhatTheUserChanged_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("otherCopy");
    QTest::addColumn<QString>("stored");
    // Name|Description|LocationId|RetestPeriod after the Apply.
    QTest::newRow("name") << QString() << QStringLiteral("name") << QString()
                          << QStringLiteral("a1 renamed|from download|29|24");
    QTest::newRow("description") << QString() << QStringLiteral("description") << QString()
                                 << QStringLiteral("a1|edited here|29|24");
    QTest::newRow("retest_period") << QString() << QStringLiteral("retest") << QString()
                                   << QStringLiteral("a1|from download|29|6");
    // Changed and changed back: the period the download stored stays.
    QTest::newRow("retest_period_changed_back") << QString() << QStringLiteral("retest_back") << QString()
                                                << QStringLiteral("a1|from download|29|24");
    // A serial number stored with blanks around it, left as shown: the name another copy gave
    // the asset meanwhile stays.
    QTest::newRow("padded_serial_left_as_shown")
        << QStringLiteral("UPDATE Equipment SET SerialNo=' S1 ' WHERE Id=30") << QStringLiteral("description")
        << QStringLiteral("UPDATE Asset SET Name='a1 other' WHERE Id=1") << QStringLiteral("a1 other|edited here|29|24");
}

// A download stores into the asset the page holds an unapplied edit of (it moves it to Ward 9,
// with a re-test period of 24 months and a description), and another copy may change another
// column: the Apply writes what the user changed and keeps what the others stored.
void TestOtherEdits::applyWritesOnlyWhatTheUserChanged()
{
    QFETCH(QString, before);
    QFETCH(QString, edited);
    QFETCH(QString, otherCopy);
    QFETCH(QString, stored);
    if (!before.isEmpty())
        QVERIFY(m_fixture.execute(m_file, {before}));
    table()->selectAsset(1);
    if (edited == QLatin1String("name")) {
        type("assetId", QStringLiteral("a1 renamed"));
    } else if (edited == QLatin1String("description")) {
        type("description", QStringLiteral("edited here"));
    } else {
        field<QSpinBox>("testPeriodTime")->setValue(6);
        if (edited == QLatin1String("retest_back"))
            field<QSpinBox>("testPeriodTime")->setValue(12);
    }
    // The download's filing, on the connection of its own worker.
    m_other->resetSqlStatus();
    QCOMPARE(m_other->updateAsset(1, QStringLiteral("from download"), QString(), 29, 30, 24), 1);
    if (!otherCopy.isEmpty()) {
        QSqlQuery other(m_other->connection());
        QVERIFY(other.exec(otherCopy));
    }

    QVERIFY(tabs()->apply());
    QCOMPARE(value(QStringLiteral("SELECT Name||'|'||Description||'|'||LocationId||'|'||RetestPeriod FROM Asset WHERE Id=1"))
                 .toString(),
             stored);
}

void TestOtherEdits::downloadAsksAboutUnappliedChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("downloadDialog");
    QTest::newRow("yes_applies_them") << int(QMessageBox::Yes) << QStringLiteral("edited here") << true;
    QTest::newRow("no_drops_them") << int(QMessageBox::No) << QString() << true;
    QTest::newRow("cancel_keeps_them_and_starts_nothing") << int(QMessageBox::Cancel) << QString() << false;
}

// A download begun while the page holds unapplied changes asks about them first, as a new list
// of the table does; Cancel starts no download.
void TestOtherEdits::downloadAsksAboutUnappliedChanges()
{
    QFETCH(int, answer);
    QFETCH(QString, description);
    QFETCH(bool, downloadDialog);
    table()->selectAsset(1);
    type("description", QStringLiteral("edited here"));

    ModalAnswerer answerer;
    answerer.answer(QMessageBox::StandardButton(answer));
    if (downloadDialog)
        answerer.answerWith([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    m_window->onDownload();
    QCOMPARE(answerer.answered(), downloadDialog ? 2 : 1);
    QVERIFY2(answerer.boxesShown().value(0).contains(QStringLiteral("The asset has been modified")),
             qPrintable(answerer.boxesShown().join('\n')));
    QCOMPARE(answerer.shownCount("DialogTransfer"), downloadDialog ? 1 : 0);
    QCOMPARE(value(QStringLiteral("SELECT Description FROM Asset WHERE Id=1")).toString(), description);
    QCOMPARE(field<QLineEdit>("description")->text(),
             answer == QMessageBox::No ? QString() : QStringLiteral("edited here"));
    QCOMPARE(tabs()->findChild<QPushButton*>(QStringLiteral("applyButton"))->isEnabled(), answer == QMessageBox::Cancel);
}

ORVALIS_TEST_MAIN(TestOtherEdits)
#include "tst_otheredits.moc"
