/*
 * Checks the combo boxes of the asset details against a small SQLite database that is filled once
 * and shared by all tests. Most boxes read their entries from it, reload only when asked for a
 * value they do not list, and announce a new selection by a signal that can refill the next box:
 * client to site to location, manufacturer to model to serial number. The tests record these
 * signals and compare lists, selection and reports. Tests that change rows put them back, since
 * later ones count on the initial data. The class and instrument type boxes have fixed entries,
 * and their tests centre on stored values without an entry of their own.
 */
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "TestHarness.h"
#include "database/SqliteTestDatabase.h"

#include "assets/ClientComboBox.h"
#include "assets/ComboBox.h"
#include "assets/EquipmentClassComboBox.h"
#include "assets/InstrumentTypeComboBox.h"
#include "assets/InstrumentTypeModel.h"
#include "assets/LocationComboBox.h"
#include "assets/ManufacturerComboBox.h"
#include "assets/ModelComboBox.h"
#include "assets/SerialNoComboBox.h"
#include "assets/ServiceCodeComboBox.h"
#include "assets/SiteComboBox.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

QStringList texts(const QComboBox& box)
{
    QStringList list;
    for (int i = 0; i < box.count(); ++i)
        list << box.itemText(i);
    return list;
}

// Reads the database id kept with each entry under Qt::UserRole; an entry without one counts as 0.
QList<int> ids(const QComboBox& box)
{
    QList<int> list;
    for (int i = 0; i < box.count(); ++i)
        list << box.itemData(i, Qt::UserRole).toInt();
    return list;
}

// First argument of each recorded signal, in the order the spy received them. For nested changes
// that is the inner one first.
QList<int> intArgs(const QSignalSpy& spy)
{
    QList<int> list;
    for (const QList<QVariant>& args : spy)
        list << args.at(0).toInt();
    return list;
}

QStringList textArgs(const QSignalSpy& spy)
{
    QStringList list;
    for (const QList<QVariant>& args : spy)
        list << args.at(0).toString();
    return list;
}

// The client, site and location boxes wired as the asset details tab wires them.
struct PlaceBoxes
{
    // The members are built before this body runs, so they can be connected here. A client change
    // then runs through both connections before the call that caused it returns.
    PlaceBoxes()
    {
        QObject::connect(&client, &ClientComboBox::clientChanged, &site, &SiteComboBox::clientChanged);
        QObject::connect(&site, &SiteComboBox::siteChanged, &location, &LocationComboBox::siteChanged);
    }
    ClientComboBox client;
    SiteComboBox site;
    LocationComboBox location;
};

} // namespace

class TestComboBoxes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void readOnlyGuard_data();
    void readOnlyGuard();
    void readOnlyRefusalInDerivedBox();

    void clientBoxLoadsOnlyForUnlistedIds();
    void clientNameUpdate();
    void placeCascadeLoadingAnAsset();
    void placeCascadeOnUserChoice();
    void siteAndLocationReloadRules();
    void emptySiteAndLocationLists();
    void refreshKeepsSelection();
    void siteBoxWithoutDatabase();

    void manufacturerAndModel();
    void serialNumbers();
    void serviceCodes();
    void equipmentClass();
    void storedEquipmentClass_data();
    void storedEquipmentClass();

    void instrumentTypeModel();
    void newInstrumentTypeBox();
    void setInstrumentType_data();
    void setInstrumentType();
    void storedInstrumentType_data();
    void storedInstrumentType();
    void readOnlyInstrumentTypeBox();

private:
    // A failing QVERIFY2 returns from this helper only: the test is marked as failed, but its
    // caller goes on with the next line.
    void run(const QString& statement);

    // A member, so that the database file made in initTestCase serves every test of the class.
    SchemaFixture m_fixture;
};

void TestComboBoxes::run(const QString& statement)
{
    // Uses the connection of the current database, the one initTestCase installs for the boxes.
    QSqlQuery query(currentDatabase()->connection());
    QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
}

void TestComboBoxes::initTestCase()
{
    const QString file = m_fixture.createCurrent();
    QVERIFY2(!file.isEmpty(), qPrintable(m_fixture.lastError()));
    setCurrentDatabase(new SqliteTestDatabase(file));
    // The rows are picked to show sorting, duplicates and gaps. Client ids run against the order
    // of the names, and so do the ids of sites 10 and 11 and of locations 20 and 21. Serial number
    // S-1 occurs twice for model P1, and code K1 belongs to two assets. Asset 4 has no service
    // code, and asset 5 has a deleted location, which makes it a recycled one.
    const QStringList statements = {
        "INSERT INTO Client (Id, Name) VALUES (1, 'Beta'), (2, 'Alpha'), (3, 'Gamma')",
        "INSERT INTO Site (Id, ClientId, Name) VALUES (10, 2, 'West'), (11, 2, 'East'), (12, 1, 'North')",
        "INSERT INTO Location (Id, SiteId, Name) VALUES (20, 10, 'Ward 2'), (21, 10, 'Ward 1'), (22, 11, 'Lab')",
        "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) VALUES "
        "(1, 'Acme', 'P1', 'S-1', 1), (2, 'Acme', 'P2', 'S-2', 1), (3, 'Bolt', 'Q1', 'S-3', 2), "
        "(4, 'Acme', 'P1', 'S-4', 1), (5, 'Acme', 'P1', 'S-1', 1)",
        "INSERT INTO Asset (Id, Name, ServiceCode, LocationId, EquipmentId, DeletedLocation) VALUES "
        "(1, 'a1', 'K2', 20, 1, NULL), (2, 'a2', 'K1', 20, 2, NULL), (3, 'a3', 'K1', 21, 3, NULL), "
        "(4, 'a4', NULL, 22, 4, NULL), (5, 'a5', 'Z9', NULL, 5, 'Alpha / West / Ward 1')",
    };
    for (const QString& statement : statements)
        run(statement);
}

void TestComboBoxes::cleanupTestCase()
{
    // Empties the slot while m_fixture, which made the file, still exists.
    setCurrentDatabase(nullptr);
}

// The guard of every combo box: changes by code and by the user, before and after a value
// was accepted.
void TestComboBoxes::readOnlyGuard_data()
{
    QTest::addColumn<bool>("readOnlyBeforeFilling");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("byUser");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QList<int>>("indexSignals");

    // Filling makes entry 0 current (one signal); the test then picks another entry. A refusal
    // is seen as the nested change back (reported first) and the refused change itself.
    QTest::newRow("writable_code") << false << false << false << 2 << QList<int>{0, 2};
    QTest::newRow("writable_user") << false << false << true << 1 << QList<int>{0, 1};
    QTest::newRow("readonly_code_turned_back") << false << true << false << 0 << QList<int>{0, 0, 2};
    QTest::newRow("readonly_user_turned_back") << false << true << true << 0 << QList<int>{0, 0, 1};
    // A box that is read-only from the start still accepts its first entry, as otherwise it could
    // not be filled; the guard holds from the second change on.
    QTest::newRow("readonly_first_change_accepted_then_guarded")
        << true << true << false << 0 << QList<int>{0, 0, 2};
}

void TestComboBoxes::readOnlyGuard()
{
    QFETCH(bool, readOnlyBeforeFilling);
    QFETCH(bool, readOnly);
    QFETCH(bool, byUser);
    QFETCH(int, expected);
    QFETCH(QList<int>, indexSignals);

    ComboBox box;
    // Connected before the box is filled, so the first 0 in each expected list is the signal from
    // addItems.
    QSignalSpy spy(&box, QOverload<int>::of(&QComboBox::currentIndexChanged));
    box.setReadOnly(readOnlyBeforeFilling);
    box.addItems({"zero", "one", "two"});
    box.setReadOnly(readOnly);
    QCOMPARE(box.isReadOnly(), readOnly);
    QCOMPARE(box.property("readOnly").toBool(), readOnly);

    if (byUser) {
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Down moves one entry, from 0 to 1, while the branch below jumps to 2; the expected
        // values differ for that reason.
        QTest::keyClick(&box, Qt::Key_Down);
    } else {
        box.setCurrentIndex(2);
    }
    QCOMPARE(box.currentIndex(), expected);
    QCOMPARE(intArgs(spy), indexSignals);
    // Read-only is not the same as disabled: the box refuses changes but stays enabled.
    QVERIFY(box.isEnabled());
}

// The derived slot of the outer, refused change still runs after the nested one.
void TestComboBoxes::readOnlyRefusalInDerivedBox()
{
    SiteComboBox box;
    // Client 2 with site 10 selected. The list is sorted by name after the empty entry, so West is
    // entry 2 and East entry 1.
    box.loadSites(2, 10);
    QCOMPARE(texts(box), QStringList({"", "East", "West"}));
    QCOMPARE(box.currentText(), QString("West"));
    box.setReadOnly(true);

    QSignalSpy spy(&box, &SiteComboBox::siteChanged);
    box.setCurrentIndex(1);
    QCOMPARE(box.currentIndex(), 2);
    // The move back to West reports 10 first. The slot for the refused change then reports 11, the
    // id of the entry that was asked for, although West is still shown.
    QCOMPARE(intArgs(spy), QList<int>({10, 11}));
}

void TestComboBoxes::clientBoxLoadsOnlyForUnlistedIds()
{
    ClientComboBox box;
    QSignalSpy spy(&box, &ClientComboBox::clientChanged);

    // An empty box reads the clients even for id 0 and then leaves no entry current.
    box.setClient(0);
    QCOMPARE(texts(box), QStringList({"", "Alpha", "Beta", "Gamma"}));
    // Sorted by name, so the ids come as 2, 1, 3; the leading empty entry carries id 0.
    QCOMPARE(ids(box), QList<int>({0, 2, 1, 3}));
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(spy.last().at(0).toInt(), 0);

    box.setClient(1);
    QCOMPARE(box.currentText(), QString("Beta"));
    QCOMPARE(spy.last().at(0).toInt(), 1);

    // Listed ids only change the selection: a client added since does not show up.
    run("INSERT INTO Client (Id, Name) VALUES (4, 'Delta')");
    spy.clear();
    box.setClient(0);
    // Same call as at the start, but the list is loaded now, so id 0 finds the empty entry and
    // selects it instead of leaving -1.
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(intArgs(spy), QList<int>({0}));
    box.setClient(3);
    // Four entries, not five: Delta is in the database, but 3 was listed and nothing was read
    // again.
    QCOMPARE(box.count(), 4);
    QCOMPARE(box.currentText(), QString("Gamma"));

    // An unlisted id reloads.
    box.setClient(4);
    QCOMPARE(texts(box), QStringList({"", "Alpha", "Beta", "Delta", "Gamma"}));
    QCOMPARE(box.currentText(), QString("Delta"));

    // An id the database does not hold leaves no entry current.
    box.setClient(99);
    QCOMPARE(box.count(), 5);
    QCOMPARE(box.currentIndex(), -1);
    // With no entry current the box reports client 0, the same id as for the empty entry.
    QCOMPARE(spy.last().at(0).toInt(), 0);
    // The other tests expect three clients.
    run("DELETE FROM Client WHERE Id=4");
}

void TestComboBoxes::clientNameUpdate()
{
    ClientComboBox box;
    box.setClient(2);
    // Both names change in the database, but only client 2 is announced to the box. Beta keeping
    // its old text below proves that a single entry is rewritten and the list is not reloaded.
    run("UPDATE Client SET Name='Alpha Ltd' WHERE Id=2");
    run("UPDATE Client SET Name='Beta Ltd' WHERE Id=1");

    QSignalSpy spy(&box, &ClientComboBox::clientChanged);
    box.updateClientName(2);
    QCOMPARE(texts(box), QStringList({"", "Alpha Ltd", "Beta", "Gamma"}));
    QCOMPARE(box.currentIndex(), 1);
    // An id that is not listed changes nothing.
    box.updateClientName(77);
    QCOMPARE(texts(box), QStringList({"", "Alpha Ltd", "Beta", "Gamma"}));
    // Renaming is not a selection change; a signal here would make a connected site box reload and
    // lose its choice.
    QCOMPARE(spy.count(), 0);

    run("UPDATE Client SET Name='Alpha' WHERE Id=2");
    run("UPDATE Client SET Name='Beta' WHERE Id=1");
}

// Loading an asset whose client is not listed yet, in the order of the asset details tab.
void TestComboBoxes::placeCascadeLoadingAnAsset()
{
    PlaceBoxes boxes;
    QSignalSpy siteSpy(&boxes.site, &SiteComboBox::siteChanged);

    // Client first, then site, then location: each change refills the box after it, so a value set
    // there earlier would be lost.
    boxes.client.setClient(2);
    QCOMPARE(boxes.client.currentText(), QString("Alpha"));
    QCOMPARE(texts(boxes.site), QStringList({"", "East", "West"}));
    QCOMPARE(boxes.site.currentIndex(), 0);
    QCOMPARE(boxes.location.count(), 0);
    QCOMPARE(intArgs(siteSpy).last(), 0);

    siteSpy.clear();
    boxes.site.setSite(10, 2);
    QCOMPARE(boxes.site.currentText(), QString("West"));
    // Exactly one signal, because the sites of client 2 are already listed and only the selection
    // moves. A reload would have reported further changes.
    QCOMPARE(intArgs(siteSpy), QList<int>({10}));
    QCOMPARE(texts(boxes.location), QStringList({"", "Ward 1", "Ward 2"}));
    QCOMPARE(ids(boxes.location), QList<int>({0, 21, 20}));
    QCOMPARE(boxes.location.currentIndex(), 0);

    // Site 10 was loaded through the signal, so this only selects; until now the location box
    // stood on its empty entry.
    boxes.location.setLocation(20, 10);
    QCOMPARE(boxes.location.currentText(), QString("Ward 2"));
}

void TestComboBoxes::placeCascadeOnUserChoice()
{
    PlaceBoxes boxes;
    boxes.client.setClient(2);
    boxes.site.setSite(10, 2);
    boxes.location.setLocation(21, 10);

    // Another client: its sites with none chosen, then site 0 reported; no locations.
    QSignalSpy siteSpy(&boxes.site, &SiteComboBox::siteChanged);
    // Changing the selection directly takes the same path as a user's choice: clientChanged, then
    // the site box reloads, then siteChanged clears the locations.
    boxes.client.setCurrentIndex(boxes.client.findText("Beta"));
    QCOMPARE(texts(boxes.site), QStringList({"", "North"}));
    QCOMPARE(boxes.site.currentIndex(), 0);
    QCOMPARE(intArgs(siteSpy).last(), 0);
    // For site 0 the location box has no entries at all, not even the empty one; the site box for
    // client 0 keeps its empty entry, as checked at the end.
    QCOMPARE(boxes.location.count(), 0);

    // Back to the first client, then a site chosen by the user.
    boxes.client.setCurrentIndex(boxes.client.findText("Alpha"));
    boxes.site.setCurrentIndex(boxes.site.findText("East"));
    QCOMPARE(texts(boxes.location), QStringList({"", "Lab"}));
    QCOMPARE(boxes.location.currentIndex(), 0);

    // The empty client entry leaves the site box with its empty entry only.
    boxes.client.setCurrentIndex(0);
    QCOMPARE(texts(boxes.site), QStringList({""}));
    QCOMPARE(boxes.location.count(), 0);
}

void TestComboBoxes::siteAndLocationReloadRules()
{
    SiteComboBox site;
    site.setSite(10, 2);
    QCOMPARE(site.currentText(), QString("West"));

    run("INSERT INTO Site (Id, ClientId, Name) VALUES (13, 2, 'Central')");
    // Same client, listed site: only the selection moves.
    site.setSite(11, 2);
    // Central is already in the database but missing here, which shows that the list was not read
    // again.
    QCOMPARE(texts(site), QStringList({"", "East", "West"}));
    QCOMPARE(site.currentText(), QString("East"));
    // Same client, site not listed: reload.
    site.setSite(13, 2);
    QCOMPARE(texts(site), QStringList({"", "Central", "East", "West"}));
    QCOMPARE(site.currentText(), QString("Central"));
    // Another client: reload even though the id would match nothing there.
    site.setSite(11, 1);
    QCOMPARE(texts(site), QStringList({"", "North"}));
    // Site 11 belongs to client 2, so among the sites of client 1 it is not found and the empty
    // entry is selected.
    QCOMPARE(site.currentIndex(), 0);
    run("DELETE FROM Site WHERE Id=13");

    // The location box follows the same rule with the site as its parent: 20 is listed and only
    // selected, while 23 was added later and forces a reload.
    LocationComboBox location;
    location.setLocation(21, 10);
    run("INSERT INTO Location (Id, SiteId, Name) VALUES (23, 10, 'Annex')");
    location.setLocation(20, 10);
    QCOMPARE(texts(location), QStringList({"", "Ward 1", "Ward 2"}));
    QCOMPARE(location.currentText(), QString("Ward 2"));
    location.setLocation(23, 10);
    QCOMPARE(texts(location), QStringList({"", "Annex", "Ward 1", "Ward 2"}));
    QCOMPARE(location.currentText(), QString("Annex"));
    run("DELETE FROM Location WHERE Id=23");
}

void TestComboBoxes::emptySiteAndLocationLists()
{
    SiteComboBox site;
    site.loadSites(0, 0);
    QCOMPARE(texts(site), QStringList({""}));
    QCOMPARE(site.currentIndex(), 0);

    LocationComboBox location;
    // Gives the box site 10 and location 20 to remember; the empty load below does not overwrite
    // them.
    location.loadLocations(10, 20);
    QCOMPARE(location.count(), 3);
    location.loadLocations(0, 0);
    QCOMPARE(location.count(), 0);
    // Site 0 remembered nothing: the refresh reloads the site and location given before.
    location.refreshLocations(0);
    QCOMPARE(location.currentText(), QString("Ward 2"));
}

void TestComboBoxes::refreshKeepsSelection()
{
    LocationComboBox location;
    location.setLocation(21, 10);
    // Moves the selection from 21 to 20 without going through setLocation, so the remembered
    // location stays 21.
    location.setCurrentIndex(location.findText("Ward 2"));
    run("UPDATE Location SET Name='Ward A' WHERE Id=21");
    location.refreshLocations(21);
    // The new name also changes the sorting: Ward A now comes after Ward 2.
    QCOMPARE(texts(location), QStringList({"", "Ward 2", "Ward A"}));
    QCOMPARE(location.currentText(), QString("Ward A")); // the location given last, not the one chosen
    run("UPDATE Location SET Name='Ward 1' WHERE Id=21");

    SiteComboBox site;
    site.setSite(11, 2);
    run("UPDATE Site SET Name='Zenith' WHERE Id=11");
    QSignalSpy spy(&site, &SiteComboBox::siteChanged);
    site.refreshSites(11);
    // Zenith moves from entry 1 to entry 2, and the selection follows id 11 rather than the
    // position.
    QCOMPARE(texts(site), QStringList({"", "West", "Zenith"}));
    QCOMPARE(site.currentText(), QString("Zenith"));
    QCOMPARE(intArgs(spy).last(), 11);
    run("UPDATE Site SET Name='East' WHERE Id=11");

    // A site of another client renamed: the box reloads and keeps its selection.
    run("UPDATE Site SET Name='Northern' WHERE Id=12");
    // East was given its old name back just above, and the box showing it again proves that it
    // reloaded although site 12 belongs to another client.
    site.refreshSites(12);
    QCOMPARE(texts(site), QStringList({"", "East", "West"}));
    QCOMPARE(site.currentText(), QString("East"));
    run("UPDATE Site SET Name='North' WHERE Id=12");
}

void TestComboBoxes::siteBoxWithoutDatabase()
{
    SiteComboBox site;
    site.loadSites(2, 10);
    QCOMPARE(site.count(), 3);

    // The current-database slot owns the database: take it out, then install a new one on the file.
    const QString file = currentDatabase()->connection().databaseName();
    setCurrentDatabase(nullptr);
    site.loadSites(1, 12);
    // Client 1 does have a site, so a list with only the empty entry comes from the missing
    // database; the three old entries are gone too.
    QCOMPARE(texts(site), QStringList({""}));
    // Needed by the later tests as well, since initTestCase runs only once.
    setCurrentDatabase(new SqliteTestDatabase(file));
    // With a database again, the box loads as before.
    site.setSite(10, 2);
    QCOMPARE(texts(site), QStringList({"", "East", "West"}));
}

void TestComboBoxes::manufacturerAndModel()
{
    ManufacturerComboBox manufacturer;
    ModelComboBox model;
    QObject::connect(&manufacturer, &ManufacturerComboBox::manufacturerChanged, &model,
                     &ModelComboBox::manufacturerChanged);
    QSignalSpy modelSpy(&model, &ModelComboBox::modelChanged);

    manufacturer.setManufacturer("Acme");
    // Each manufacturer appears once although Acme has four pieces of equipment, and unlike the
    // client list this one has no empty entry.
    QCOMPARE(texts(manufacturer), QStringList({"Acme", "Bolt"}));
    QCOMPARE(manufacturer.currentText(), QString("Acme"));
    QCOMPARE(texts(model), QStringList({"P1", "P2"}));
    // Selecting the manufacturer loaded the models through the signal, with the first one chosen.
    QCOMPARE(model.currentText(), QString("P1"));

    model.setModelName("Acme", "P2");
    QCOMPARE(model.currentText(), QString("P2"));
    QCOMPARE(textArgs(modelSpy).last(), QString("P2"));

    // A model the manufacturer lacks selects the first one.
    model.setModelName("Acme", "Nope");
    QCOMPARE(model.currentText(), QString("P1"));

    // Changing the manufacturer re-reads the models, also for the same manufacturer.
    run("INSERT INTO Equipment (Id, Manufacturer, Model) VALUES (6, 'Acme', 'P0')");
    model.setModelName("Acme", "P2");
    QCOMPARE(texts(model), QStringList({"P1", "P2"})); // listed: no reload
    model.manufacturerChanged("Acme");
    // P0 comes last, after P1 and P2, so the models are not sorted by name as sites and locations
    // are.
    QCOMPARE(texts(model), QStringList({"P1", "P2", "P0"}));
    QCOMPARE(model.currentIndex(), 0);

    // Entry 1 is Bolt, whose only model is Q1.
    manufacturer.setCurrentIndex(1);
    QCOMPARE(texts(model), QStringList({"Q1"}));
    QCOMPARE(textArgs(modelSpy).last(), QString("Q1"));

    // Unknown names: no manufacturer current; no model listed at all.
    manufacturer.setManufacturer("Nobody");
    QCOMPARE(manufacturer.currentIndex(), -1);
    QCOMPARE(model.count(), 0);
    QCOMPARE(model.currentIndex(), -1);
    run("DELETE FROM Equipment WHERE Id=6");
}

void TestComboBoxes::serialNumbers()
{
    ModelComboBox model;
    SerialNoComboBox serial;
    QObject::connect(&model, &ModelComboBox::modelChanged, &serial, &SerialNoComboBox::modelChanged);
    model.setModelName("Acme", "P1");
    // Equipment 1 and 5 are both Acme P1 with S-1, and the number is listed once.
    QCOMPARE(texts(serial), QStringList({"S-1", "S-4"}));
    QCOMPARE(serial.currentText(), QString("S-1"));
    serial.setSerialNo("P1", "S-4");
    QCOMPARE(serial.currentText(), QString("S-4"));
    // P1 has no S-9, so the first number is selected, as the model box does for an unknown model.
    serial.setSerialNo("P1", "S-9");
    QCOMPARE(serial.currentText(), QString("S-1"));
    // The change of model alone refills the list: S-2 is the only number of P2.
    model.setModelName("Acme", "P2");
    QCOMPARE(texts(serial), QStringList({"S-2"}));
}

void TestComboBoxes::serviceCodes()
{
    ServiceCodeComboBox box;
    box.setServiceCode("K2");
    // Recycled assets give no code; an asset without one gives an empty entry.
    QCOMPARE(texts(box), QStringList({"", "K1", "K2"}));
    QCOMPARE(box.currentText(), QString("K2"));
    // Asset 4 was the only one without a code; once it has K0, the next reload no longer gives an
    // empty entry.
    run("UPDATE Asset SET ServiceCode='K0' WHERE Id=4");
    box.setServiceCode("K1");
    QCOMPARE(box.count(), 3); // listed: no reload
    // Z9 belongs to the recycled asset 5, so it is not listed; the box reloads, still does not
    // find it and leaves no entry current.
    box.setServiceCode("Z9");
    QCOMPARE(texts(box), QStringList({"K0", "K1", "K2"}));
    QCOMPARE(box.currentIndex(), -1);
    run("UPDATE Asset SET ServiceCode=NULL WHERE Id=4");
}

void TestComboBoxes::equipmentClass()
{
    EquipmentClassComboBox box;
    QCOMPARE(texts(box), QStringList({" - ", "Class I", "Class II"}));
    QCOMPARE(box.equipmentClass(), Zv::EquipmentClassNone);

    QSignalSpy spy(&box, &EquipmentClassComboBox::equipmentClassChanged);
    box.setEquipmentClass(Zv::EquipmentClassII);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<Zv::EquipmentClass>(), Zv::EquipmentClassII);

    // Refused while read-only: both calls report the class kept.
    box.setReadOnly(true);
    // A refusal causes two signals, the move back and the refused change, so the count goes from 1
    // to 3. Unlike the site box, this one reports the class it kept in both and not the one asked
    // for.
    box.setCurrentIndex(1);
    QCOMPARE(box.equipmentClass(), Zv::EquipmentClassII);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(1).at(0).value<Zv::EquipmentClass>(), Zv::EquipmentClassII);
    QCOMPARE(spy.at(2).at(0).value<Zv::EquipmentClass>(), Zv::EquipmentClassII);
}

void TestComboBoxes::storedEquipmentClass_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("class_ii") << 2 << 2;
    // A data file's record may carry any byte: it shows as no class and is stored again as given.
    QTest::newRow("byte_101") << 101 << 0;
    QTest::newRow("three") << 3 << 0;
    QTest::newRow("negative") << -1 << 0;
}

void TestComboBoxes::storedEquipmentClass()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    // classOf turns every value other than 0, 1 and 2 into 0, so 101, 3 and -1 all show as " - ".
    QCOMPARE(int(EquipmentClassComboBox::classOf(stored)), shown);
    EquipmentClassComboBox box;
    // Starts from class I, so that showing 0 or 2 is a real change of entry.
    box.setCurrentIndex(1);
    box.setStoredEquipmentClass(stored);
    QCOMPARE(box.currentIndex(), shown);
    QCOMPARE(int(box.equipmentClass()), shown);
    // The number is kept next to the entry shown: 101 shows entry 0 but is given back as 101.
    QCOMPARE(box.storedEquipmentClass(), stored);
    // The user's choice replaces what was stored.
    box.setCurrentIndex(1);
    QCOMPARE(box.storedEquipmentClass(), 1);
    box.setCurrentIndex(0);
    QCOMPARE(box.storedEquipmentClass(), 0);
}

void TestComboBoxes::instrumentTypeModel()
{
    InstrumentTypeModel model;
    QCOMPARE(model.rowCount(), 11);
    // The parent is ignored: a valid index gets the same 11 rows as none.
    QCOMPARE(model.rowCount(model.index(3, 0)), 11);

    // Rows do not follow the numbers: 1024 stands in row 1, between 1 and 4. The values 2, 2048
    // and 4096 have no row, which the tests below build on.
    const QList<int> values = {1, 1024, 4, 8, 16, 32, 64, 128, 256, 512, 8192};
    const QStringList names = {"Halvern TX6/TX8", "Halvern TX6+/TX8+", "Halvern Presk", "Halvern Oxlet",
                               "Halvern Merrit", "Halvern ESA-EX9", "Halvern ESA-EX9+", "Halvern Calvor",
                               "Halvern Dextan", "Halvern Irvena", "Halvern Dextan DX7"};
    for (int row = 0; row < 11; ++row) {
        const QModelIndex index = model.index(row, 0);
        QCOMPARE(model.data(index, Qt::DisplayRole).toString(), names.at(row));
        QCOMPARE(model.data(index, Qt::UserRole).toInt(), values.at(row));
        QVERIFY(!model.data(index, Qt::ToolTipRole).isValid());
        QCOMPARE(model.flags(index), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QCOMPARE(InstrumentTypeModel::typeForRow(row), values.at(row));
    }
    // Rows outside 0 to 10 give 0, the value of no instrument type.
    QCOMPARE(InstrumentTypeModel::typeForRow(-1), 0);
    QCOMPARE(InstrumentTypeModel::typeForRow(11), 0);
    // An invalid index is read as row -1: value 0 with the empty name.
    QCOMPARE(model.data(QModelIndex(), Qt::UserRole), QVariant(0));
    QCOMPARE(model.data(QModelIndex(), Qt::DisplayRole).toString(), QString());
}

void TestComboBoxes::newInstrumentTypeBox()
{
    InstrumentTypeComboBox box;
    // Row 0 is selected from the start, so a new box reports type 1 before anything was set.
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(box.currentText(), QString("Halvern TX6/TX8"));
    QCOMPARE(box.instrumentType(), 1);
    QCOMPARE(box.count(), 11);
}

void TestComboBoxes::setInstrumentType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("reported");
    QTest::addColumn<QList<int>>("emitted");

    QTest::newRow("tx6plus_row_1") << 1024 << 1 << 1024 << QList<int>{1024};
    QTest::newRow("dx7_row_10") << 8192 << 10 << 8192 << QList<int>{8192};
    QTest::newRow("irvena_row_9") << 512 << 9 << 512 << QList<int>{512};
    // Of the types without a row, 2 clears the selection: row -1, type 0 and one signal with 0.
    // The values 2048, 4096, 0 and 3 leave row 0 with type 1 alone and send nothing.
    QTest::newRow("tx8_no_row") << 2 << -1 << 0 << QList<int>{0};
    QTest::newRow("tx8plus_unchanged") << 2048 << 0 << 1 << QList<int>{};
    QTest::newRow("dextan_second_unchanged") << 4096 << 0 << 1 << QList<int>{};
    QTest::newRow("none_unchanged") << 0 << 0 << 1 << QList<int>{};
    QTest::newRow("unknown_unchanged") << 3 << 0 << 1 << QList<int>{};
    QTest::newRow("same_family_no_signal") << 1 << 0 << 1 << QList<int>{};
}

void TestComboBoxes::setInstrumentType()
{
    QFETCH(int, type);
    QFETCH(int, row);
    QFETCH(int, reported);
    QFETCH(QList<int>, emitted);

    InstrumentTypeComboBox box;
    // Created after the box, so the initial selection of row 0 is not recorded.
    QSignalSpy spy(&box, &InstrumentTypeComboBox::instrumentChanged);
    box.setInstrumentType(type);
    QCOMPARE(box.currentIndex(), row);
    QCOMPARE(box.instrumentType(), reported);
    QList<int> got;
    // The signal carries the enum, so it is unpacked as Zv::InstrumentType and not through
    // intArgs.
    for (const QList<QVariant>& args : spy)
        got << int(args.at(0).value<Zv::InstrumentType>());
    QCOMPARE(got, emitted);
}

void TestComboBoxes::storedInstrumentType_data()
{
    // The stored value, the row it selects, that row's text, and the number of rows afterwards:
    // 11, or 12 when a row is added for the value at position 11.
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("rows");

    QTest::newRow("tx6plus_own_row") << 1024 << 1 << "Halvern TX6+/TX8+" << 11;
    QTest::newRow("dx7_own_row") << 8192 << 10 << "Halvern Dextan DX7" << 11;
    // Stored by downloads, without a row of their own among the families.
    QTest::newRow("tx8") << 2 << 11 << "Halvern TX8 (as stored)" << 12;
    QTest::newRow("tx8plus") << 2048 << 11 << "Halvern TX8+ (as stored)" << 12;
    QTest::newRow("dextan_second") << 4096 << 11 << "Halvern Dextan, second code (as stored)" << 12;
    QTest::newRow("no_family") << 3 << 11 << "? (as stored)" << 12;
    // 0 adds no row and selects none, so the text is empty.
    QTest::newRow("none") << 0 << -1 << "" << 11;
}

// A stored type is shown and given back until the user chooses another row; the row of a stored
// type without one of its own stays to be chosen again while the value is shown, and goes with
// the next stored value.
void TestComboBoxes::storedInstrumentType()
{
    QFETCH(int, stored);
    QFETCH(int, row);
    QFETCH(QString, shown);
    QFETCH(int, rows);

    InstrumentTypeComboBox box;
    // Adds an extra row first, so that the second call has one to remove. With 4096 the count
    // stays at 12 instead of growing to 13, and with 1024 it falls back to 11.
    box.setStoredInstrumentType(2048);
    box.setStoredInstrumentType(stored);
    QCOMPARE(box.count(), rows);
    QCOMPARE(box.currentIndex(), row);
    QCOMPARE(box.currentText(), shown);
    QCOMPARE(box.instrumentType(), stored);

    // Row 8 is type 256. The extra row is still there afterwards, so the count does not change.
    box.setCurrentIndex(8);
    QCOMPARE(box.instrumentType(), 256);
    QCOMPARE(box.count(), rows);
    if (rows == 12) {
        box.setCurrentIndex(11);
        QCOMPARE(box.instrumentType(), stored);
    }
    // 16 has a row of its own, so the extra row goes and 11 are left.
    box.setStoredInstrumentType(16);
    QCOMPARE(box.count(), 11);
    QCOMPARE(box.instrumentType(), 16);
}

void TestComboBoxes::readOnlyInstrumentTypeBox()
{
    InstrumentTypeComboBox box;
    // Set before the box becomes read-only; from then on 32 is the type it has to keep.
    box.setInstrumentType(32);
    box.setReadOnly(true);
    QSignalSpy spy(&box, &InstrumentTypeComboBox::instrumentChanged);
    box.setInstrumentType(512);
    QCOMPARE(box.instrumentType(), 32);
    // The move back and the refused change each send a signal, and both carry the kept type, as in
    // the equipment class box.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).value<Zv::InstrumentType>(), Zv::InstrumentEsaEx9);
    QCOMPARE(spy.at(1).at(0).value<Zv::InstrumentType>(), Zv::InstrumentEsaEx9);
}

// The test class is declared in this .cpp with Q_OBJECT, so the moc output has to be included here
// as well.
ORVALIS_TEST_MAIN(TestComboBoxes)
#include "tst_comboboxes.moc"
