/*
 * Runs the asset page's Apply against a database of 3,001 assets with long texts and shared names,
 * and checks that one edit changes one stored value. Each data row names an asset, its location,
 * the field to edit and the rows expected afterwards. The test builds the database file anew,
 * opens it in a main window, picks the location and then the asset, compares the page with the
 * stored texts, edits, applies and reads the file again through the fixture.
 */
#include "ModalAnswerer.h"
#include "SchemaFixture.h"
#include "TestHarness.h"

#include "assets/AssetDetailsTab.h"
#include "assets/AssetTableView.h"
#include "assets/AssetTabs.h"
#include "assets/AssetTreeView.h"
#include "database/SqliteTestDatabase.h"
#include "shell/MainWindow.h"
#include "support/DialogMessage.h"
#include "support/OrvalisMsg.h"
#include "support/Settings.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

// A hospital's database of 3,000 assets: 20 clients of 10 sites of 10 locations, every text
// longer than the 25 characters the page lets a user type. Client 21 has the name of client 8
// (made later, as an import or a rename can), with one site and location holding asset 3001.
const QStringList kHospital = {
    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<20) "
                   "INSERT INTO Client (Id, Name) SELECT i, 'St Mary''s Hospital Trust ' || i FROM n"),
    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200) "
                   "INSERT INTO Site (Id, ClientId, Name) SELECT i, (i-1)/10+1, 'Cardiology Outpatients Wing ' || i FROM n"),
    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000) "
                   "INSERT INTO Location (Id, SiteId, Name) SELECT i, (i-1)/10+1, 'Ward ' || i || ' East Bay Isolation Room' FROM n"),
    QStringLiteral("INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) VALUES "
                   "(1, 'Halvern Patient Systems Limited', 'Bedside Monitor Series 7000X', 'SN-2023-0001-ABCDEFGHIJKLM', 1)"),
    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<3000) "
                   "INSERT INTO Asset (Id, Name, Description, ServiceCode, SerialNo, LocationId, EquipmentId, RetestPeriod) "
                   "SELECT i, printf('Patient Monitor Bedside %03d', i), 'Multi-parameter patient monitor ' || i, "
                   "'Annual electrical safety check', 'SN-2023-0001-ABCDEFGHIJKLM', (i-1)%2000+1, 1, 120 FROM n"),
    QStringLiteral("INSERT INTO Client (Id, Name) VALUES (21, 'St Mary''s Hospital Trust 8')"),
    QStringLiteral("INSERT INTO Site (Id, ClientId, Name) VALUES (201, 21, 'Cardiology Outpatients Wing 71')"),
    QStringLiteral("INSERT INTO Location (Id, SiteId, Name) VALUES (2001, 201, 'Ward 701 East Bay Isolation Room')"),
    QStringLiteral("INSERT INTO Asset (Id, Name, Description, ServiceCode, SerialNo, LocationId, EquipmentId, RetestPeriod) "
                   "VALUES (3001, 'Patient Monitor Bedside 3001', 'Multi-parameter patient monitor 701', "
                   "'Annual electrical safety check', 'SN-2023-0001-ABCDEFGHIJKLM', 2001, 1, 120)"),
};

// The columns stand in the order in which assetRow() builds its list, since the whole row is
// compared as one QVariantList. The first four are also the texts the page is compared with.
const char* const kAssetRow = "SELECT Name, Description, ServiceCode, SerialNo, LocationId, RetestPeriod FROM Asset WHERE Id=%1";
const char* const kEquipmentRow = "SELECT e.Manufacturer, e.Model, e.SerialNo, e.EquipmentClass FROM Asset a "
                                  "JOIN Equipment e ON e.Id=a.EquipmentId WHERE a.Id=%1";
// Taken before and after the Apply: a client, site, location or asset added or removed by saving
// would change a count.
const char* const kPlaceCounts = "SELECT (SELECT COUNT(*) FROM Client), (SELECT COUNT(*) FROM Site), "
                                 "(SELECT COUNT(*) FROM Location), (SELECT COUNT(*) FROM Asset)";

} // namespace

class TestLongAssetTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void applyKeepsStoredTexts_data();
    void applyKeepsStoredTexts();

private:
    // Finds a widget of the details tab by its type and object name. The window must exist and its
    // tab must hold such a widget, as findChild() gives null otherwise.
    template <typename T>
    T* field(const char* name) const
    {
        return m_window->assetTabs()->assetDetailsTab()->findChild<T*>(QLatin1String(name));
    }

    SchemaFixture m_fixture;
    // Kept as a member so that cleanup() can destroy it even when a failed check returns from the
    // test early.
    std::unique_ptr<MainWindow> m_window;
};

void TestLongAssetTexts::initTestCase()
{
    Zv::Settings settings;
    settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
    settings.sync();
    Zv::Settings::setMachineValue(QStringLiteral("CorvaneSettings/Enabled"), false);
}

void TestLongAssetTexts::cleanup()
{
    // The window is destroyed before the next data row removes and rebuilds hospital.db.
    m_window.reset();
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
}

// An asset is chosen through the tree and the table and one field is edited on its page: the
// Apply writes that field, and every other stored text, the place and the re-test period beyond
// what the box shows stay as they were, however long the texts and whatever other rows share
// their names.
void TestLongAssetTexts::applyKeepsStoredTexts_data()
{
    QTest::addColumn<int>("assetId");
    QTest::addColumn<int>("locationId");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QVariantList>("asset");
    QTest::addColumn<QVariantList>("equipment");

    const QVariantList equipment{"Halvern Patient Systems Limited", "Bedside Monitor Series 7000X",
                                 "SN-2023-0001-ABCDEFGHIJKLM", 1};
    const auto assetRow = [](int id, int location, const QString& description, int retest) {
        // Pads the number to three digits as the printf('%03d') of kHospital does: 750 stays 750,
        // and 3001 keeps its four digits.
        return QVariantList{QStringLiteral("Patient Monitor Bedside %1").arg(id, 3, 10, QLatin1Char('0')), description,
                            "Annual electrical safety check", "SN-2023-0001-ABCDEFGHIJKLM", location, retest};
    };
    // Asset 750 lies in location (750-1)%2000+1 = 750, which is in site 75 and client 8. Only the
    // description differs from what kHospital stored.
    QTest::newRow("description") << 750 << 750 << "description" << assetRow(750, 750, "Monitor, blue", 120)
                                 << equipment;
    QTest::newRow("retest_period") << 750 << 750 << "retest" << assetRow(750, 750, "Multi-parameter patient monitor 750", 24)
                                   << equipment;
    // A changed copy: last() is the EquipmentClass column, and the list used by the other rows
    // keeps class 1.
    QVariantList classTwo = equipment;
    classTwo.last() = 2;
    QTest::newRow("equipment_class") << 750 << 750 << "class"
                                     << assetRow(750, 750, "Multi-parameter patient monitor 750", 120) << classTwo;
    // Location 701 is in site (701-1)/10+1 = 71, and that in client (71-1)/10+1 = 8, so its three
    // names are the same as those of location 2001 in site 201 and client 21. A save that looked
    // the place up by name could move the asset to 701; the expected LocationId is 2001.
    QTest::newRow("client_of_a_shared_name") << 3001 << 2001 << "description"
                                             << assetRow(3001, 2001, "Monitor, blue", 120) << equipment;
}

void TestLongAssetTexts::applyKeepsStoredTexts()
{
    QFETCH(int, assetId);
    QFETCH(int, locationId);
    QFETCH(QString, edit);
    QFETCH(QVariantList, asset);
    QFETCH(QVariantList, equipment);

    // Each data row starts from a new file, as the Apply of the row before has changed the old
    // one.
    QFile::remove(m_fixture.path(QStringLiteral("hospital.db")));
    const QString file = m_fixture.createCurrent(QStringLiteral("hospital.db"));
    QVERIFY2(!file.isEmpty(), qPrintable(m_fixture.lastError()));
    QVERIFY2(m_fixture.execute(file, kHospital), qPrintable(m_fixture.lastError()));
    // value(0) gives an empty list when the query has no row, so the comparison fails instead of
    // reading past the end. The counts are the generated 20, 200, 2000 and 3000 plus the one extra
    // of each.
    const QVariantList counts = m_fixture.rows(file, QLatin1String(kPlaceCounts)).value(0);
    QCOMPARE(counts, (QVariantList{21, 201, 2001, 3001}));
    const QVariantList storedAsset = m_fixture.rows(file, QString::fromLatin1(kAssetRow).arg(assetId)).value(0);

    m_window.reset(new MainWindow);
    m_window->setDatabase(new SqliteTestDatabase(file));
    m_window->show();
    m_window->findChild<AssetTreeView*>(QStringLiteral("assetTreeView"))->selectLocation(locationId);
    // Location 750 holds assets 750 and 2750, so the location alone does not settle which asset
    // the page shows.
    m_window->findChild<AssetTableView*>(QStringLiteral("assetTableView"))->selectAsset(assetId);

    // Every stored text is shown whole.
    QStringList place;
    // Goes up from the location's Id, so the names are those of this row's own place even where
    // another place has the same ones.
    const QVariantList placeRow = m_fixture.rows(file, QStringLiteral("SELECT c.Name, s.Name, l.Name FROM Location l "
                                                                      "JOIN Site s ON s.Id=l.SiteId "
                                                                      "JOIN Client c ON c.Id=s.ClientId WHERE l.Id=%1")
                                                               .arg(locationId))
                                      .value(0);
    for (const QVariant& name : placeRow)
        place << name.toString();
    QCOMPARE(place.size(), 3);
    QCOMPARE((QStringList{field<QComboBox>("client")->currentText(), field<QComboBox>("site")->currentText(),
                          field<QComboBox>("location")->currentText()}),
             place);
    QCOMPARE((QVariantList{field<QLineEdit>("assetId")->text(), field<QLineEdit>("description")->text(),
                           field<QComboBox>("serviceCode")->currentText(), field<QLineEdit>("serialNo")->text()}),
             storedAsset.mid(0, 4));
    QCOMPARE((QStringList{field<QComboBox>("manufacturer")->currentText(), field<QComboBox>("model")->currentText()}),
             (QStringList{equipment.at(0).toString(), equipment.at(1).toString()}));

    if (edit == QLatin1String("description")) {
        auto* description = field<QLineEdit>("description");
        description->selectAll();
        QTest::keyClicks(description, QStringLiteral("Monitor, blue"));
    } else if (edit == QLatin1String("retest")) {
        auto* period = field<QSpinBox>("testPeriodTime");
        period->selectAll();
        QTest::keyClicks(period, QStringLiteral("24"));
    } else {
        // Index 2 has to be stored as class 2, the value in classTwo; the equipment starts in
        // class 1.
        field<QComboBox>("equipmentClass")->setCurrentIndex(2);
    }
    auto* apply = m_window->assetTabs()->findChild<QPushButton*>(QStringLiteral("applyButton"));
    QVERIFY(apply->isEnabled());
    // Has to exist before the click: a modal box opened by the Apply would keep mouseClick() from
    // returning until it is answered. The test expects no box, so a text seen here fails it.
    ModalAnswerer answerer;
    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(answerer.seenTexts(), QStringList());
    QVERIFY(!apply->isEnabled());

    QCOMPARE(m_fixture.rows(file, QLatin1String(kPlaceCounts)).value(0), counts);
    QCOMPARE(m_fixture.rows(file, QString::fromLatin1(kAssetRow).arg(assetId)).value(0), asset);
    QCOMPARE(m_fixture.rows(file, QString::fromLatin1(kEquipmentRow).arg(assetId)).value(0), equipment);
}

ORVALIS_TEST_MAIN(TestLongAssetTexts)
#include "tst_longassettexts.moc"
