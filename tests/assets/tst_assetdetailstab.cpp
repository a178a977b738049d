#include "AssetsTestDatabase.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "SqliteShell.h"
#include "TestHarness.h"

#include "assets/AssetDetailsTab.h"
#include "assets/AssetTabs.h"
#include "assets/AssetTreeItem.h"
#include "database/SqliteBusyWait.h"
#include "support/Message.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QTest>

#include <memory>

namespace {

// Clients Acme and Bay with one site and location each. Asset 1 at Acme, never tested; asset 2
// at Bay, tested on 31 January 2024, with two BF parts of one connection and a CF part of two;
// asset 3 in the recycle bin; asset 4 names an equipment row that is not there and asset 5
// none; asset 6 has a stored period above the box's range; asset 7 is the one the duplicate
// cases rename; asset 8 has wildcard and bracket characters in its name, asset 9 a backslash.
const QStringList kRows = {
    "INSERT INTO Client (Id, Name) VALUES (1, 'Acme'), (2, 'Bay')",
    "INSERT INTO Site (Id, ClientId, Name) VALUES (10, 1, 'Main'), (11, 2, 'North')",
    "INSERT INTO Location (Id, SiteId, Name) VALUES (20, 10, 'Ward'), (21, 11, 'Lab')",
    "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) VALUES "
    "(30, 'Maker', 'M1', 'S1', 1), (31, 'Maker', 'M2', 'a_b', 2), (32, 'Other', 'Z', 'R1', 0), "
    "(33, 'Other', 'Y', 'M', 1), (34, 'Other', 'Y', 's', 1)",
    "INSERT INTO Asset (Id, Name, Description, ServiceCode, SerialNo, LocationId, EquipmentId, LatestResultSetId, "
    "RetestPeriod, RetestDate, DeletedLocation) VALUES "
    "(1, 'PUMP 1', 'infusion pump', 'SC1', 'S1', 20, 30, NULL, 12, NULL, NULL), "
    "(2, '50%', 'monitor', 'SC2', 'a_b', 21, 31, 100, 1, '2024-02-29T10:00:00', NULL), "
    "(3, 'Old', '', '', 'R1', 21, 32, NULL, 0, NULL, 'Bay / North / Lab'), "
    "(4, 'NoEquip', 'x', '', '', 20, 999, NULL, 0, NULL, NULL), "
    "(5, 'NullEquip', 'y', '', '', 20, NULL, NULL, 0, NULL, NULL), "
    "(6, 'Long', '', '', 'L', 20, 30, 101, 120, NULL, NULL), "
    "(7, 'Mine', '', '', 'M', 20, 33, NULL, 0, NULL, NULL), "
    "(8, 'x[1]', '', '', 's', 20, 34, NULL, 0, NULL, NULL), "
    "(9, 'a\\b', '', '', 'bs', 20, 34, NULL, 0, NULL, NULL)",
    "INSERT INTO ResultSet (Id, AssetId, Date) VALUES (100, 2, '2024-01-31T10:00:00'), "
    "(101, 6, '2023-05-15T08:30:00')",
    "INSERT INTO AppliedPart (AssetId, Name, ConnectionClass, Connection, NumConnections) VALUES "
    "(2, 'ECG', 2, 1, 1), (2, 'SpO2', 2, 2, 1), (2, 'Temp', 3, 3, 2)",
};

} // namespace

// The asset details tab inside the asset tabs, on a real database file: what it shows, what
// it stores, and what it refuses.
class TestAssetDetailsTab : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void showsTheAsset();
    void typedTextsKeepTheirLimit_data();
    void typedTextsKeepTheirLimit();
    void missingRowsWarnAndGoOn_data();
    void missingRowsWarnAndGoOn();
    void newAssetUnderLocation();
    void newAssetUnderDatabaseReportsNothing();
    void newAssetForgetsTypedEquipment();
    void typedManufacturerEmptiesModel();
    void typedPlacesAreFoundOrCreated();
    void duplicateRule_data();
    void duplicateRule();
    void checkFollowsTheFind_data();
    void checkFollowsTheFind();
    void retestDate_data();
    void retestDate();
    void renamesInTheTreeAreNoChanges();
    void equipmentClassReported();
    void readOnlyDatabaseKeepsTheEdit();
    void heldDatabaseToldOnceStoresNothing_data();
    void heldDatabaseToldOnceStoresNothing();
    void refreshOfTheShownAsset_data();
    void refreshOfTheShownAsset();

private:
    template<class T>
    T* field(const char* name) const
    {
        return m_tabs->findChild<T*>(QLatin1String(name));
    }
    QLineEdit* line(const char* name) const { return field<QLineEdit>(name); }
    QComboBox* box(const char* name) const { return field<QComboBox>(name); }
    QPushButton* applyButton() const { return field<QPushButton>("applyButton"); }
    int count(const QString& table) { return m_database.value("SELECT COUNT(*) FROM " + table).toInt(); }
    // Places the asset's name and serial number as the user would type them.
    void type(const char* name, const QString& text);

    AssetsTestDatabase m_database;
    std::unique_ptr<AssetTabs> m_tabs;
};

void TestAssetDetailsTab::init()
{
    QVERIFY(m_database.open());
    QVERIFY(m_database.run(kRows));
    m_tabs.reset(new AssetTabs);
}

void TestAssetDetailsTab::cleanup()
{
    SqliteBusyWait::setTimeoutMs(0);
    m_tabs.reset();
    m_database.close();
}

void TestAssetDetailsTab::type(const char* name, const QString& text)
{
    QLineEdit* edit = line(name);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void TestAssetDetailsTab::showsTheAsset()
{
    m_tabs->assetSelected(2);
    QCOMPARE(line("assetId")->text(), QStringLiteral("50%"));
    QCOMPARE(line("description")->text(), QStringLiteral("monitor"));
    QCOMPARE(box("client")->currentText(), QStringLiteral("Bay"));
    QCOMPARE(box("site")->currentText(), QStringLiteral("North"));
    QCOMPARE(box("location")->currentText(), QStringLiteral("Lab"));
    QCOMPARE(box("serviceCode")->currentText(), QStringLiteral("SC2"));
    QCOMPARE(box("manufacturer")->currentText(), QStringLiteral("Maker"));
    QCOMPARE(box("model")->currentText(), QStringLiteral("M2"));
    QCOMPARE(line("serialNo")->text(), QStringLiteral("a_b"));
    QCOMPARE(box("equipmentClass")->currentIndex(), 2);
    QCOMPARE(field<QSpinBox>("testPeriodTime")->value(), 1);
    QCOMPARE(line("testPeriodNextTest")->text(), QStringLiteral("29/02/2024"));
    QCOMPARE(line("apConfigSummary")->text(), QStringLiteral("[2BF] [2CF] "));
    // Filling the fields is no change.
    QVERIFY(!applyButton()->isEnabled());
    QCOMPARE(m_tabs->modifiedTabs(), ModifiedFlags());

    // The period follows the box at once.
    field<QSpinBox>("testPeriodTime")->setValue(13);
    QCOMPARE(line("testPeriodNextTest")->text(), QStringLiteral("28/02/2025"));
    QVERIFY(applyButton()->isEnabled());

    // A stored period above 99 shows as 99; the next test follows the stored one, and
    // applying keeps it; a period the user sets is stored.
    m_tabs->reset();
    m_tabs->assetSelected(6);
    QCOMPARE(field<QSpinBox>("testPeriodTime")->value(), 99);
    QCOMPARE(line("testPeriodNextTest")->text(), QStringLiteral("15/05/2033"));
    QVERIFY(!applyButton()->isEnabled());
    QVERIFY(m_tabs->assetDetailsTab()->apply());
    QCOMPARE(m_database.value("SELECT RetestPeriod FROM Asset WHERE Id=6").toInt(), 120);
    QCOMPARE(m_database.value("SELECT RetestDate FROM Asset WHERE Id=6").toString(),
             QStringLiteral("2033-05-15T08:30:00"));
    field<QSpinBox>("testPeriodTime")->setValue(98);
    field<QSpinBox>("testPeriodTime")->setValue(99);
    QVERIFY(m_tabs->assetDetailsTab()->apply());
    QCOMPARE(m_database.value("SELECT RetestPeriod FROM Asset WHERE Id=6").toInt(), 99);
}

// What the user types, pastes or drops into a text field stays within 25 characters; a longer
// stored text is shown whole and may be shortened or changed within its length, never lengthened.
void TestAssetDetailsTab::typedTextsKeepTheirLimit_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("shown");

    const QString thirty = QStringLiteral("Infusion pump, volumetric 123");
    const QString stored = QStringLiteral("Multi-parameter patient monitor");
    const QString client = QStringLiteral("St Mary's Hospital Trust 8");
    QTest::newRow("typed_into_empty") << "description" << "clear,type" << thirty.left(25);
    QTest::newRow("pasted_into_empty") << "description" << "clear,insert" << thirty.left(25);
    QTest::newRow("typed_after_long_text") << "description" << "end,type" << stored;
    QTest::newRow("typed_inside_long_text") << "description" << "home,type" << stored;
    QTest::newRow("shortened_then_typed") << "description" << "end,back,back,type" << stored.left(29);
    QTest::newRow("long_text_replaced") << "description" << "all,type" << thirty.left(25);
    QTest::newRow("typed_after_long_client") << "client" << "end,type" << client;
    QTest::newRow("shortened_client") << "client" << "end,back" << client.left(25);
}

void TestAssetDetailsTab::typedTextsKeepTheirLimit()
{
    QFETCH(QString, field);
    QFETCH(QString, edit);
    QFETCH(QString, shown);
    QVERIFY(m_database.run({"UPDATE Asset SET Description='Multi-parameter patient monitor' WHERE Id=1",
                            "UPDATE Client SET Name='St Mary''s Hospital Trust 8' WHERE Id=1"}));
    m_tabs->assetSelected(1);
    QLineEdit* text = line(field.toLatin1().constData());
    if (!text)
        text = box(field.toLatin1().constData())->lineEdit();
    QVERIFY(text);
    const QString thirty = QStringLiteral("Infusion pump, volumetric 123");
    for (const QString& step : edit.split(QLatin1Char(','))) {
        if (step == QLatin1String("clear")) {
            text->selectAll();
            QTest::keyClick(text, Qt::Key_Delete);
        } else if (step == QLatin1String("all")) {
            text->selectAll();
        } else if (step == QLatin1String("end")) {
            QTest::keyClick(text, Qt::Key_End);
        } else if (step == QLatin1String("home")) {
            QTest::keyClick(text, Qt::Key_Home);
        } else if (step == QLatin1String("back")) {
            QTest::keyClick(text, Qt::Key_Backspace);
        } else if (step == QLatin1String("insert")) {
            text->insert(thirty);
        } else {
            QTest::keyClicks(text, thirty);
        }
    }
    QCOMPARE(text->text(), shown);
}

void TestAssetDetailsTab::missingRowsWarnAndGoOn_data()
{
    QTest::addColumn<int>("assetId");
    QTest::addColumn<QString>("name");

    QTest::newRow("equipment_row_missing") << 4 << "NoEquip";
    QTest::newRow("no_equipment_id") << 5 << "NullEquip";
    QTest::newRow("asset_row_missing") << 555 << "";
}

void TestAssetDetailsTab::missingRowsWarnAndGoOn()
{
    QFETCH(int, assetId);
    QFETCH(QString, name);

    m_tabs->assetSelected(2);
    {
        ReportCapture reports;
        m_tabs->assetSelected(assetId);
        QCOMPARE(reports.count(), 1);
        const CapturedReport report = reports.reports().first();
        QCOMPARE(report.level, int(Zv::Message::Warning));
        QCOMPARE(report.code, 7);
        QCOMPARE(report.text, QStringLiteral("Id: %1").arg(assetId));
    }
    QCOMPARE(line("assetId")->text(), name);
    QCOMPARE(box("manufacturer")->currentText(), QString());
    QCOMPARE(box("model")->currentText(), QString());
    QCOMPARE(line("serialNo")->text(), QString());
    QVERIFY(!applyButton()->isEnabled());

    // The program goes on: the next asset shows as usual, without a report.
    m_tabs->assetSelected(1);
    QCOMPARE(line("assetId")->text(), QStringLiteral("PUMP 1"));
    QCOMPARE(box("manufacturer")->currentText(), QStringLiteral("Maker"));
}

void TestAssetDetailsTab::newAssetUnderLocation()
{
    const int assets = count("Asset");
    const int equipment = count("Equipment");
    AssetTreeItem ward(20, QStringLiteral("Ward"), AssetTreeItem::Location, nullptr);
    QSignalSpy modified(m_tabs.get(), &AssetTabs::assetModified);
    m_tabs->newAsset(&ward);

    // The place is preset and counts as an edit of the new asset.
    QCOMPARE(m_tabs->currentAssetId(), -1);
    QCOMPARE(box("client")->currentText(), QStringLiteral("Acme"));
    QCOMPARE(box("site")->currentText(), QStringLiteral("Main"));
    QCOMPARE(box("location")->currentText(), QStringLiteral("Ward"));
    QVERIFY(applyButton()->isEnabled());
    QCOMPARE(m_tabs->modifiedTabs(), ModifiedFlags(DetailsTabFlag));
    QVERIFY(!modified.isEmpty());
    QCOMPARE(modified.last(), QVariantList({-1, true}));

    {
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        QVERIFY(!m_tabs->apply());
        QCOMPARE(answerer.seenTexts(), QStringList{"Asset name required"});
    }
    QCOMPARE(count("Asset"), assets);
    QCOMPARE(m_tabs->currentAssetId(), -1);

    type("assetId", QStringLiteral("  New pump "));
    type("serialNo", QStringLiteral("N1"));
    box("manufacturer")->setEditText(QStringLiteral("Maker"));
    box("model")->setEditText(QStringLiteral("M1"));
    QSignalSpy created(m_tabs->assetDetailsTab(), &AssetDetailsTab::newAssetCreated);
    QSignalSpy updated(m_tabs.get(), &AssetTabs::assetUpdated);
    QVERIFY(m_tabs->apply());

    const int id = m_database.value("SELECT MAX(Id) FROM Asset").toInt();
    QCOMPARE(count("Asset"), assets + 1);
    QCOMPARE(created.size(), 1);
    QCOMPARE(created.first().first().toInt(), id);
    QCOMPARE(updated.size(), 1);
    QCOMPARE(updated.first().first().toInt(), id);
    QCOMPARE(m_tabs->currentAssetId(), id);
    QCOMPARE(m_database.column(QStringLiteral("SELECT Name || '|' || SerialNo || '|' || LocationId || '|' || "
                                              "(RetestDate IS NULL) FROM Asset WHERE Id=%1")
                                   .arg(id)),
             QStringLiteral("New pump|N1|20|1"));
    QCOMPARE(count("Equipment"), equipment + 1);
    QCOMPARE(m_database.column(QStringLiteral("SELECT e.Manufacturer || '|' || e.Model || '|' || e.SerialNo FROM "
                                              "Asset a JOIN Equipment e ON e.Id=a.EquipmentId WHERE a.Id=%1")
                                   .arg(id)),
             QStringLiteral("Maker|M1|N1"));

    // Applying it again updates the same row and finds every row it refers to.
    m_tabs->assetSelected(id);
    type("description", QStringLiteral("second ward"));
    QVERIFY(m_tabs->apply());
    QCOMPARE(count("Asset"), assets + 1);
    QCOMPARE(count("Equipment"), equipment + 1);
    QCOMPARE(count("Client") + count("Site") + count("Location"), 6);
    QCOMPARE(m_database.value(QStringLiteral("SELECT Description FROM Asset WHERE Id=%1").arg(id)).toString(),
             QStringLiteral("second ward"));
}

void TestAssetDetailsTab::newAssetUnderDatabaseReportsNothing()
{
    AssetTreeItem root(0, QStringLiteral("db"), AssetTreeItem::DatabaseItem, nullptr);
    QSignalSpy modified(m_tabs.get(), &AssetTabs::assetModified);
    m_tabs->newAsset(&root);
    QVERIFY(m_tabs->isEnabled());
    QCOMPARE(box("client")->currentText(), QString());
    QCOMPARE(box("location")->count(), 0);
    QVERIFY(!applyButton()->isEnabled());
    QCOMPARE(modified.size(), 0);

    type("assetId", QStringLiteral("Bare"));
    QVERIFY(applyButton()->isEnabled());
}

// Boxes whose lists were never filled keep what was typed into them unless emptied on purpose:
// the next new asset starts with nothing of the last one.
void TestAssetDetailsTab::newAssetForgetsTypedEquipment()
{
    AssetTreeItem root(0, QStringLiteral("db"), AssetTreeItem::DatabaseItem, nullptr);
    m_tabs->newAsset(&root);
    type("assetId", QStringLiteral("First Device"));
    const char* const boxes[] = {"client", "site", "location", "manufacturer", "model", "serviceCode"};
    for (const char* name : boxes)
        QTest::keyClicks(box(name)->lineEdit(), QStringLiteral("typed ") + QLatin1String(name));
    QCOMPARE(box("model")->currentText(), QStringLiteral("typed model"));

    m_tabs->newAsset(&root);
    for (const char* name : boxes)
        QVERIFY2(box(name)->currentText().isEmpty(), name);
    type("assetId", QStringLiteral("Second Device"));
    type("serialNo", QStringLiteral("SD-2"));
    QVERIFY(m_tabs->apply());
    QCOMPARE(m_database.column("SELECT a.Name || '|' || a.SerialNo || '|' || ifnull(e.Manufacturer, '') || '|' || "
                               "ifnull(e.Model, '') || '|' || ifnull(a.ServiceCode, '') || '|' || ifnull(c.Name, '') "
                               "FROM Asset a JOIN Equipment e ON e.Id=a.EquipmentId "
                               "JOIN Location l ON l.Id=a.LocationId JOIN Site s ON s.Id=l.SiteId "
                               "JOIN Client c ON c.Id=s.ClientId WHERE a.Name='Second Device'"),
             QStringLiteral("Second Device|SD-2||||"));
}

// A manufacturer typed by hand has the models of that name, none for a new one.
void TestAssetDetailsTab::typedManufacturerEmptiesModel()
{
    m_tabs->assetSelected(1);
    QCOMPARE(box("model")->currentText(), QStringLiteral("M1"));
    box("manufacturer")->lineEdit()->selectAll();
    QTest::keyClicks(box("manufacturer")->lineEdit(), QStringLiteral("Zeta Medical"));
    QCOMPARE(box("model")->currentText(), QString());
    QVERIFY(m_tabs->apply());
    QCOMPARE(m_database.column("SELECT e.Manufacturer || '|' || e.Model FROM Asset a JOIN Equipment e "
                               "ON e.Id=a.EquipmentId WHERE a.Id=1"),
             QStringLiteral("Zeta Medical|"));

    // Typed back to a known one, its models are listed.
    box("manufacturer")->lineEdit()->selectAll();
    QTest::keyClicks(box("manufacturer")->lineEdit(), QStringLiteral("Other"));
    QCOMPARE(box("model")->count(), 2);
}

void TestAssetDetailsTab::typedPlacesAreFoundOrCreated()
{
    m_tabs->assetSelected(1);
    box("client")->setEditText(QStringLiteral("Zed"));
    box("site")->setEditText(QStringLiteral("Top"));
    box("location")->setEditText(QStringLiteral("Room"));
    QVERIFY(m_tabs->apply());
    QCOMPARE(m_database.column("SELECT c.Name || '/' || s.Name || '/' || l.Name FROM Asset a JOIN Location l ON "
                               "l.Id=a.LocationId JOIN Site s ON s.Id=l.SiteId JOIN Client c ON c.Id=s.ClientId "
                               "WHERE a.Id=1"),
             QStringLiteral("Zed/Top/Room"));
    QCOMPARE(count("Client"), 3);

    // Existing names are reused.
    m_tabs->assetSelected(1);
    box("client")->setEditText(QStringLiteral("Bay"));
    box("site")->setEditText(QStringLiteral("North"));
    box("location")->setEditText(QStringLiteral("Lab"));
    QVERIFY(m_tabs->apply());
    QCOMPARE(m_database.value("SELECT LocationId FROM Asset WHERE Id=1").toInt(), 21);
    QCOMPARE(count("Client"), 3);
    QCOMPARE(count("Site"), 3);
    QCOMPARE(count("Location"), 3);
}

void TestAssetDetailsTab::duplicateRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("message");

    const QString duplicate = QStringLiteral("An asset already exists with the same name and serial number. Please "
                                             "choose different values for these fields.");
    QTest::newRow("same_name_and_serial") << "PUMP 1" << "S1" << duplicate;
    QTest::newRow("other_case") << "pump 1" << "s1" << "";
    QTest::newRow("surrounding_blanks") << " PUMP 1 " << "S1 " << duplicate;
    QTest::newRow("other_serial") << "PUMP 1" << "S2" << "";
    QTest::newRow("percent_serial_matches_only_itself") << "PUMP 1" << "%" << "";
    QTest::newRow("percent_name_matches_only_itself") << "%" << "S1" << "";
    QTest::newRow("underscore_matches_only_itself") << "PUMP_1" << "S1" << "";
    QTest::newRow("percent_and_underscore_stored") << "50%" << "a_b" << duplicate;
    QTest::newRow("bracket_matches_itself") << "x[1]" << "s" << duplicate;
    QTest::newRow("backslash_matches_itself") << "a\\b" << "bs" << duplicate;
    QTest::newRow("backslash_escapes_nothing") << "ab" << "bs" << "";
    QTest::newRow("asset_in_recycle_bin") << "Old" << "R1" << duplicate;
    QTest::newRow("its_own_name") << "Mine" << "M" << "";
    QTest::newRow("blank_name") << "   " << "M" << "Asset name required";
}

void TestAssetDetailsTab::duplicateRule()
{
    QFETCH(QString, name);
    QFETCH(QString, serial);
    QFETCH(QString, message);

    m_tabs->assetSelected(7);
    type("assetId", name);
    type("serialNo", serial);
    const int equipment = count("Equipment");

    ModalAnswerer answerer;
    if (!message.isEmpty())
        answerer.answer(QMessageBox::Ok);
    QCOMPARE(m_tabs->apply(), message.isEmpty());
    if (message.isEmpty()) {
        QCOMPARE(answerer.seenTexts(), QStringList());
        QCOMPARE(m_database.value("SELECT Name FROM Asset WHERE Id=7").toString(), name.trimmed());
        QCOMPARE(m_database.value("SELECT SerialNo FROM Asset WHERE Id=7").toString(), serial.trimmed());
    } else {
        QCOMPARE(answerer.seenTexts(), QStringList{message});
        // Nothing is written and the tab stays modified.
        QCOMPARE(m_database.value("SELECT Name || '|' || SerialNo FROM Asset WHERE Id=7").toString(),
                 QStringLiteral("Mine|M"));
        QCOMPARE(count("Equipment"), equipment);
        QVERIFY(applyButton()->isEnabled());
    }
}

void TestAssetDetailsTab::checkFollowsTheFind_data()
{
    QTest::addColumn<QString>("name");        // asset 7's, as an SQL literal
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("otherName");   // another asset's (Id 12, newer), as SQL literals
    QTest::addColumn<QString>("otherSerial");
    QTest::addColumn<QString>("typedName");   // null: left as shown
    QTest::addColumn<QString>("typedSerial"); // null: left as shown
    QTest::addColumn<bool>("refused");

    // The description alone is edited: the asset keeps its key and is never refused.
    QTest::newRow("case_alike-unchanged") << "'Pump N'" << "''" << "'PUMP N'" << "''" << QString() << QString() << false;
    QTest::newRow("alike_after_update-unchanged") << "'Pump N'" << "'SN'" << "'Pump N'" << "'SN'" << QString()
                                                  << QString() << false;
    QTest::newRow("null_serial_beside_empty-unchanged") << "'Pump Q'" << "NULL" << "'Pump Q'" << "''" << QString()
                                                        << QString() << false;
    QTest::newRow("nameless_beside_nameless-unchanged") << "NULL" << "'SN'" << "''" << "'SN'" << QString() << QString()
                                                        << false;
    QTest::newRow("alike-typed_again_with_blanks") << "'Pump N'" << "'SN'" << "'Pump N'" << "'SN'" << " Pump N "
                                                   << "SN  " << false;
    // Changed onto the key a download finds another asset by.
    QTest::newRow("serial_cleared_beside_null") << "'Pump Q'" << "'A'" << "'Pump Q'" << "NULL" << QString() << ""
                                                << true;
    QTest::newRow("renamed_onto_other") << "'Mine'" << "''" << "'Pump N'" << "NULL" << "Pump N" << QString() << true;
    QTest::newRow("renamed_onto_other_with_blanks") << "'Mine'" << "'SN'" << "'Pump N'" << "'SN'" << "  Pump N"
                                                    << " SN" << true;
    // Changed onto a key no download finds another asset by.
    QTest::newRow("renamed_case_differs") << "'Mine'" << "''" << "'Pump N'" << "''" << "PUMP N" << QString() << false;
    QTest::newRow("renamed_serial_differs") << "'Mine'" << "'A'" << "'Pump N'" << "'B'" << "Pump N" << QString()
                                            << false;
}

// The asset page refuses a name and serial number exactly where a download would find another
// asset by them, and never refuses an edit that keeps the asset's own (one a download filed
// without a name or serial number too), as a technician meets it: the asset chosen, fields
// typed, Apply pressed.
void TestAssetDetailsTab::checkFollowsTheFind()
{
    QFETCH(QString, name);
    QFETCH(QString, serial);
    QFETCH(QString, otherName);
    QFETCH(QString, otherSerial);
    QFETCH(QString, typedName);
    QFETCH(QString, typedSerial);
    QFETCH(bool, refused);

    // The page shows and stores the asset's equipment's serial number as the asset's, as a
    // download files them.
    QVERIFY(m_database.run({QStringLiteral("UPDATE Asset SET Name=%1, SerialNo=%2 WHERE Id=7").arg(name, serial),
                            QStringLiteral("UPDATE Equipment SET SerialNo=%1 WHERE Id=33").arg(serial),
                            QStringLiteral("INSERT INTO Asset (Id, Name, Description, SerialNo, LocationId, EquipmentId) "
                                           "VALUES (12, %1, '', %2, 20, NULL)")
                                .arg(otherName, otherSerial)}));
    const QString key = QStringLiteral("SELECT quote(Name) || ' ' || quote(SerialNo) FROM Asset WHERE Id=%1");
    const QString before = m_database.value(key.arg(7)).toString();
    m_tabs->assetSelected(7);
    type("description", QStringLiteral("checked"));
    if (!typedName.isNull())
        type("assetId", typedName);
    if (!typedSerial.isNull())
        type("serialNo", typedSerial);

    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    QTest::mousePress(applyButton(), Qt::LeftButton);
    QCOMPARE(m_database.value(key.arg(12)).toString(), otherName + QLatin1Char(' ') + otherSerial);
    if (refused) {
        QCOMPARE(answerer.seenTexts(),
                 QStringList{QStringLiteral("An asset already exists with the same name and serial number. Please "
                                            "choose different values for these fields.")});
        QCOMPARE(m_database.value(key.arg(7)).toString(), before);
        QCOMPARE(m_database.value("SELECT Description FROM Asset WHERE Id=7").toString(), QString());
        QVERIFY(applyButton()->isEnabled());
        return;
    }
    QCOMPARE(answerer.seenTexts(), QStringList());
    QCOMPARE(m_database.value("SELECT Description FROM Asset WHERE Id=7").toString(), QStringLiteral("checked"));
    if (!typedName.isNull())
        QCOMPARE(m_database.value("SELECT Name FROM Asset WHERE Id=7").toString(), typedName.trimmed());
    QVERIFY(!applyButton()->isEnabled());
}

void TestAssetDetailsTab::retestDate_data()
{
    QTest::addColumn<QString>("latestTest");
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("nextTest");
    QTest::addColumn<QVariant>("retestDate");

    QTest::newRow("leap_february_end") << "2024-01-31T10:00:00" << 1 << "29/02/2024" << QVariant("2024-02-29T10:00:00");
    QTest::newRow("february_end") << "2023-01-31T10:00:00" << 1 << "28/02/2023" << QVariant("2023-02-28T10:00:00");
    QTest::newRow("into_thirty_day_month") << "2024-03-31T23:59:59" << 6 << "30/09/2024"
                                           << QVariant("2024-09-30T23:59:59");
    QTest::newRow("over_the_year_end") << "2024-11-30T00:00:00" << 15 << "28/02/2026"
                                       << QVariant("2026-02-28T00:00:00");
    QTest::newRow("period_zero") << "2024-05-31T12:00:00" << 0 << "No Test Scheduled"
                                 << QVariant("2024-05-31T12:00:00");
    QTest::newRow("untested") << "" << 12 << "Untested" << QVariant();
}

void TestAssetDetailsTab::retestDate()
{
    QFETCH(QString, latestTest);
    QFETCH(int, period);
    QFETCH(QString, nextTest);
    QFETCH(QVariant, retestDate);

    // Asset 1 was never tested; asset 2's latest test is set to the row's date.
    const int asset = latestTest.isEmpty() ? 1 : 2;
    if (!latestTest.isEmpty())
        QVERIFY(m_database.run(QStringLiteral("UPDATE ResultSet SET Date='%1' WHERE Id=100").arg(latestTest)));
    QVERIFY(m_database.run(QStringLiteral("UPDATE Asset SET RetestDate='2000-01-01T00:00:00' WHERE Id=%1").arg(asset)));
    m_tabs->assetSelected(asset);
    field<QSpinBox>("testPeriodTime")->setValue(period);
    QCOMPARE(line("testPeriodNextTest")->text(), nextTest);
    // Applied as it stands, also when the period is the stored one.
    QVERIFY(m_tabs->assetDetailsTab()->apply());

    QCOMPARE(m_database.value(QStringLiteral("SELECT RetestPeriod FROM Asset WHERE Id=%1").arg(asset)).toInt(), period);
    const QVariant stored = m_database.value(QStringLiteral("SELECT RetestDate FROM Asset WHERE Id=%1").arg(asset));
    QCOMPARE(stored.isNull(), retestDate.isNull());
    if (!retestDate.isNull()) {
        QCOMPARE(stored.toString(), retestDate.toString());
        // Stored in the form the search binds, so that it compares as text.
        QCOMPARE(m_database.value(QStringLiteral("SELECT COUNT(*) FROM Asset WHERE Id=%1 AND RetestDate>='%2' AND "
                                                 "RetestDate<='%2'")
                                      .arg(asset)
                                      .arg(retestDate.toString()))
                     .toInt(),
                 1);
    }
}

void TestAssetDetailsTab::renamesInTheTreeAreNoChanges()
{
    m_tabs->assetSelected(1);
    QVERIFY(m_database.run(QStringList{"UPDATE Client SET Name='Acme Ltd' WHERE Id=1",
                                       "UPDATE Site SET Name='Main Building' WHERE Id=10"}));
    m_tabs->clientNameChanged(1);
    QCOMPARE(box("client")->currentText(), QStringLiteral("Acme Ltd"));
    m_tabs->siteNameChanged(10);
    QCOMPARE(box("site")->currentText(), QStringLiteral("Main Building"));
    // The location shown stays chosen.
    QCOMPARE(box("location")->currentText(), QStringLiteral("Ward"));
    QVERIFY(m_database.run("UPDATE Location SET Name='Ward 2' WHERE Id=20"));
    m_tabs->locationNameChanged(20);
    QCOMPARE(box("location")->currentText(), QStringLiteral("Ward 2"));
    // A rename of a place elsewhere keeps the asset's place too.
    m_tabs->siteNameChanged(11);
    QCOMPARE(box("site")->currentText(), QStringLiteral("Main Building"));
    QCOMPARE(box("location")->currentText(), QStringLiteral("Ward 2"));
    QVERIFY(!applyButton()->isEnabled());
    QCOMPARE(m_tabs->modifiedTabs(), ModifiedFlags());

    // Applying now keeps the asset where it was.
    type("description", QStringLiteral("renamed places"));
    QVERIFY(m_tabs->apply());
    QCOMPARE(m_database.value("SELECT LocationId FROM Asset WHERE Id=1").toInt(), 20);
    QCOMPARE(count("Location"), 2);
}

void TestAssetDetailsTab::equipmentClassReported()
{
    QSignalSpy classes(m_tabs->assetDetailsTab(), &AssetDetailsTab::equipmentClassChanged);
    // Loading reports the class but no change.
    m_tabs->assetSelected(2);
    QVERIFY(!classes.isEmpty());
    QCOMPARE(classes.last().first().toInt(), 2);
    QVERIFY(!applyButton()->isEnabled());

    box("equipmentClass")->setCurrentIndex(1);
    QCOMPARE(classes.last().first().toInt(), 1);
    QCOMPARE(m_tabs->modifiedTabs(), ModifiedFlags(DetailsTabFlag));
    QVERIFY(m_tabs->apply());
    QCOMPARE(m_database.value("SELECT e.EquipmentClass FROM Asset a JOIN Equipment e ON e.Id=a.EquipmentId "
                              "WHERE a.Id=2")
                 .toInt(),
             1);
}

// A database that cannot be written (opened read-only here) refuses the change: a critical
// report with the database's reason, the program goes on and the edit stays on screen.
void TestAssetDetailsTab::readOnlyDatabaseKeepsTheEdit()
{
    QSqlDatabase connection = currentDatabase()->connection();
    connection.close();
    connection.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    QVERIFY(connection.open());

    m_tabs->assetSelected(1);
    type("description", QStringLiteral("changed"));
    {
        ReportCapture reports;
        QVERIFY(!m_tabs->apply());
        QCOMPARE(reports.count(), 1);
        const CapturedReport report = reports.reports().first();
        QCOMPARE(report.level, int(Zv::Message::Critical));
        QCOMPARE(report.code, 768);
        QVERIFY2(report.text.startsWith(QStringLiteral("The database cannot be written, so the change was not stored.")),
                 qPrintable(report.text));
        QVERIFY2(report.text.contains(QStringLiteral("attempt to write a readonly database")), qPrintable(report.text));
    }
    QCOMPARE(line("description")->text(), QStringLiteral("changed"));
    QVERIFY(applyButton()->isEnabled());
    QCOMPARE(m_database.value("SELECT Description FROM Asset WHERE Id=1").toString(), QStringLiteral("infusion pump"));
}

void TestAssetDetailsTab::heldDatabaseToldOnceStoresNothing_data()
{
    QTest::addColumn<QString>("hold");
    // The other program lets go while the user reads the report, or only after the Apply.
    QTest::addColumn<bool>("letGoWhileTold");
    // What the report opens with: the Apply's first read is refused where the other program keeps
    // readers out, its write where it keeps only writers out.
    QTest::addColumn<QString>("told");
    const QString notRead = QStringLiteral("Another program holds the database, so it could not be read and nothing "
                                           "was changed.");
    const QString notStored = QStringLiteral("Another program holds the database, so nothing was stored.");
    QTest::newRow("exclusive_let_go_while_told") << "BEGIN EXCLUSIVE" << true << notRead;
    QTest::newRow("exclusive_held_throughout") << "BEGIN EXCLUSIVE" << false << notRead;
    QTest::newRow("immediate_let_go_while_told") << "BEGIN IMMEDIATE" << true << notStored;
    QTest::newRow("immediate_held_throughout") << "BEGIN IMMEDIATE" << false << notStored;
}

// Another program holds the file past the wait while the page's Apply of a description and a
// re-test period runs: the user is told once that nothing was stored, and nothing is, even when
// the other program has let go by the time the report is read; the page keeps the edit, and
// the same Apply stores it afterwards.
void TestAssetDetailsTab::heldDatabaseToldOnceStoresNothing()
{
    QFETCH(QString, hold);
    QFETCH(bool, letGoWhileTold);
    QFETCH(QString, told);
    if (!SqliteShell::available())
        QSKIP("no sqlite3 shell to hold the file with");
    // The page's connection waits as the program's own connections do, briefly.
    SqliteBusyWait::install(currentDatabase()->connection());
    SqliteBusyWait::setTimeoutMs(200);
    m_tabs->assetSelected(1);
    type("description", QStringLiteral("held edit"));
    field<QSpinBox>("testPeriodTime")->setValue(24);
    QVERIFY(applyButton()->isEnabled());
    {
        SqliteShell other(m_database.file());
        QCOMPARE(other.run(hold + QLatin1Char(';')), QString());
        bool held = true;
        ReportCapture reports;
        if (letGoWhileTold)
            reports.onReport([&](const CapturedReport&) {
                if (held && other.run(QStringLiteral("ROLLBACK;")).isEmpty())
                    held = false;
            });
        QVERIFY(!m_tabs->apply());
        QCOMPARE(reports.count(), 1);
        const CapturedReport report = reports.reports().first();
        QCOMPARE(report.level, int(Zv::Message::Critical));
        QVERIFY2(report.text.startsWith(told), qPrintable(report.text));
        QCOMPARE(held, !letGoWhileTold);
        if (held)
            QCOMPARE(other.run(QStringLiteral("ROLLBACK;")), QString());
    }
    QVERIFY(!currentDatabase()->inTransaction());
    QCOMPARE(m_database.column("SELECT Description || '/' || RetestPeriod FROM Asset WHERE Id=1"),
             QStringLiteral("infusion pump/12"));
    QCOMPARE(line("description")->text(), QStringLiteral("held edit"));
    QVERIFY(applyButton()->isEnabled());
    // The user's next Apply is a new action.
    QCoreApplication::processEvents();
    ReportCapture reports;
    QVERIFY(m_tabs->apply());
    QCOMPARE(reports.count(), 0);
    QCOMPARE(m_database.column("SELECT Description || '/' || RetestPeriod FROM Asset WHERE Id=1"),
             QStringLiteral("held edit/24"));
}

ORVALIS_TEST_MAIN(TestAssetDetailsTab)
// Results stored for the asset shown (a download): the tabs read it again at once, the date of
// the next test included; what the user typed and has not applied stays, and another asset's
// results change nothing.
void TestAssetDetailsTab::refreshOfTheShownAsset_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("changedAsset");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("nextTest");
    QTest::newRow("unedited") << "" << 1 << "infusion pump, serviced" << "14/03/2026";
    QTest::newRow("any_asset") << "" << 0 << "infusion pump, serviced" << "14/03/2026";
    QTest::newRow("description_typed") << "description" << 1 << "my note" << "14/03/2026";
    QTest::newRow("period_changed") << "period" << 1 << "infusion pump" << "14/09/2025";
    QTest::newRow("another_asset") << "" << 2 << "infusion pump" << "Untested";
}

void TestAssetDetailsTab::refreshOfTheShownAsset()
{
    QFETCH(QString, edit);
    QFETCH(int, changedAsset);
    QFETCH(QString, description);
    QFETCH(QString, nextTest);

    m_tabs->assetSelected(1);
    QCOMPARE(line("testPeriodNextTest")->text(), QStringLiteral("Untested"));
    if (edit == QLatin1String("description"))
        type("description", QStringLiteral("my note"));
    else if (edit == QLatin1String("period"))
        field<QSpinBox>("testPeriodTime")->setValue(6);

    // What a download stores: a result set that becomes the latest, and the asset's record.
    QVERIFY(m_database.run(QStringList{
        "INSERT INTO ResultSet (Id, AssetId, Date) VALUES (102, 1, '2025-03-14T09:30:15')",
        "UPDATE Asset SET LatestResultSetId=102, Description='infusion pump, serviced' WHERE Id=1"}));
    m_tabs->refreshAsset(changedAsset);

    QCOMPARE(line("description")->text(), description);
    QCOMPARE(line("testPeriodNextTest")->text(), nextTest);
    QCOMPARE(applyButton()->isEnabled(), !edit.isEmpty());
    QCOMPARE(m_tabs->modifiedTabs().testFlag(DetailsTabFlag), !edit.isEmpty());
}

#include "tst_assetdetailstab.moc"
