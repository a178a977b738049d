/*
 * Drives the asset search form in two ways: alone, with a signal spy reading the criteria it
 * emits, and inside a main window over a real database file, where the ids listed in the table are
 * compared. The data functions supply named rows, and the matching test functions fill the form's
 * widgets, found by object name, and then start a search. Emitted criteria pass through one text
 * rendering, so that a whole set compares as a string list. Widget names, field order and status
 * positions are shared between the tables, the helpers and the checks, so a change to one has to
 * be carried to the others.
 */
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "TestHarness.h"

#include "assets/AssetSearch.h"
#include "assets/AssetTableView.h"
#include "database/SqliteTestDatabase.h"
#include "shell/MainWindow.h"
#include "support/DialogMessage.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Object names of the form's line edits, which also serve as keys of the "texts" columns and as
// labels in the expected lists. The order must match the array of values in describe, which pairs
// the two by index.
const char* const kTextEdits[] = {"assetName",    "description", "client",   "site",       "location",
                                  "manufacturer", "model",       "serialNo", "serviceCode"};

// A record as one line per field that is set, for readable comparisons.
QStringList describe(const SearchFields& fields)
{
    // Lines come out in a fixed order: texts in kTextEdits order, then from, to and status.
    // Expected lists must follow it even though QVariantMap sorts its keys, so {"model", "site"}
    // is still expected as site first, then model.
    QStringList lines;
    const QString texts[] = {fields.assetName,    fields.description, fields.client,
                             fields.site,         fields.location,    fields.manufacturer,
                             fields.model,        fields.serialNo,    fields.serviceCode};
    // The bound is the length of both arrays; a new text field needs an entry at the same position
    // in each and a higher bound here.
    for (int i = 0; i < 9; ++i) {
        if (!texts[i].isEmpty())
            lines << QString("%1=[%2]").arg(kTextEdits[i], texts[i]);
    }
    // An invalid date means no limit on that side. Qt::ISODate prints whole seconds, so
    // milliseconds do not show in the comparison.
    if (fields.retestDateFrom.isValid())
        lines << "from=" + fields.retestDateFrom.toString(Qt::ISODate);
    if (fields.retestDateTo.isValid())
        lines << "to=" + fields.retestDateTo.toString(Qt::ISODate);
    // -1 stands for any status. The test is against -1 and not for a positive value because 0 is a
    // real choice, Deleted.
    if (fields.overallStatus != -1)
        lines << QString("status=%1").arg(fields.overallStatus);
    return lines;
}

// How a case ends: a press of a button, or Return in an input.
enum Trigger { SearchPressed, ResetPressed, ReturnIn };

// Clients, sites and locations with assets for the searches on a real file. Asset 4 is in the
// recycle bin; assets 1 and 3 have a latest result set (1 passed, 3 alerted).
const QStringList kRows = {
    "INSERT INTO Client (Id, Name) VALUES (1, 'Acme'), (2, 'Bay')",
    "INSERT INTO Site (Id, ClientId, Name) VALUES (10, 1, 'Main'), (11, 2, 'North')",
    "INSERT INTO Location (Id, SiteId, Name) VALUES (20, 10, 'Ward'), (21, 11, 'Lab')",
    "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo) VALUES (1, 'Medico', 'P-100', 'SN1'), "
    "(2, 'Medico', 'P-200', 'SN2')",
    // Re-test dates of assets with a re-test period, as an Apply or a download stores them.
    "INSERT INTO Asset (Id, Name, Description, LocationId, EquipmentId, LatestResultSetId, RetestPeriod, RetestDate, "
    "DeletedLocation) VALUES "
    "(1, 'Pump', 'infusion pump', 20, 1, 100, 12, '2015-03-05T17:30:00', NULL), "
    "(2, 'Pump 2', 'spare pump', 20, 2, NULL, 12, '2015-03-06T00:00:00', NULL), "
    "(3, 'Monitor', 'bedside', 21, NULL, 101, 12, '2015-03-04T23:59:59', NULL), "
    "(4, 'Old pump', 'broken', 21, NULL, NULL, NULL, NULL, 'Bay / North / Lab')",
    "INSERT INTO ResultSet (Id, AssetId, TesterType, Date, OverallResult) VALUES "
    "(100, 1, 1, '2014-03-05T17:30:00', 1), (101, 3, 1, '2014-03-04T10:00:00', 5)",
};

} // namespace

// Qt Test runs the private slots as test functions, and a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row. Each test builds its own form or
// window, so no widget state passes from one row to the next.
class TestAssetSearch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void emittedFields_data();
    void emittedFields();
    void formAtConstruction();
    void clearFieldsThenSearchAlerts();
    void uncheckedBoxKeepsItsDate();

    void rowsOnRealFile_data();
    void rowsOnRealFile();

private:
    // Searches the whole tree below the form, not just its direct children. A missing name or a
    // wrong type ends the run through qFatal, so callers use the result without a null check. The
    // widget stays owned by its parent.
    template <typename T>
    static T* child(QWidget* form, const char* name)
    {
        T* widget = form->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
};

void TestAssetSearch::initTestCase()
{
    // Qt Test calls this once before the other slots, so the language is stored before a form is
    // built. Later checks compare English texts such as "Asset Search" and "Alert".
    Zv::Settings settings;
    settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
    settings.sync();
}

void TestAssetSearch::emittedFields_data()
{
    // Each row must stream its values in this column order and with exactly these types, which is
    // why the enum is cast to int and an unused date is passed as a QDate.
    QTest::addColumn<QVariantMap>("texts");
    QTest::addColumn<QDate>("from"); // invalid: box left clear
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("statusIndex");
    QTest::addColumn<int>("trigger");
    QTest::addColumn<QString>("returnIn"); // object name for ReturnIn
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<QStringList>("expected");

    // A default-constructed QDate is invalid, which the test functions read as "leave this limit
    // off".
    const QDate none;
    const QDate march5(2015, 3, 5);
    QTest::newRow("everything_empty") << QVariantMap() << none << none << 0 << int(SearchPressed) << QString()
                                      << true << QStringList();
    // The form turns the user's star into the SQL wildcard, so typing "Pump*" must emit "Pump%".
    QTest::newRow("star_at_end") << QVariantMap{{"assetName", "Pump*"}} << none << none << 0 << int(SearchPressed)
                                 << QString() << true << QStringList{"assetName=[Pump%]"};
    QTest::newRow("star_at_both_ends") << QVariantMap{{"description", "*pump*"}} << none << none << 0
                                       << int(SearchPressed) << QString() << true
                                       << QStringList{"description=[%pump%]"};
    // Every star is replaced, wherever it stands: "P*1*0" gives "P%1%0", and a star alone gives
    // "%".
    QTest::newRow("stars_inside_and_lone_star") << QVariantMap{{"model", "P*1*0"}, {"site", "*"}} << none << none
                                                << 0 << int(SearchPressed) << QString() << true
                                                << QStringList{"site=[%]", "model=[P%1%0]"};
    // Only the star is translated. A typed underscore or percent sign goes out unchanged, and
    // outer spaces are not trimmed.
    QTest::newRow("no_star_and_like_characters_kept")
        << QVariantMap{{"client", "Ac_e"}, {"serialNo", "50%"}, {"location", " Ward "}} << none << none << 0
        << int(SearchPressed) << QString() << true
        << QStringList{"client=[Ac_e]", "location=[ Ward ]", "serialNo=[50%]"};
    // Each field gets a different letter, so two fields swapped between form and criteria would
    // show up.
    QTest::newRow("every_text_field")
        << QVariantMap{{"assetName", "n"},    {"description", "d"}, {"client", "c"},
                       {"site", "s"},         {"location", "l"},    {"manufacturer", "m"},
                       {"model", "o"},        {"serialNo", "r"},    {"serviceCode", "v"}}
        << none << none << 0 << int(SearchPressed) << QString() << true
        << QStringList{"assetName=[n]",    "description=[d]", "client=[c]", "site=[s]",       "location=[l]",
                       "manufacturer=[m]", "model=[o]",       "serialNo=[r]", "serviceCode=[v]"};
    QTest::newRow("date_from_is_start_of_day") << QVariantMap() << march5 << none << 0 << int(SearchPressed)
                                               << QString() << true << QStringList{"from=2015-03-05T00:00:00"};
    // The upper limit is the last second of the day, so an asset due at 17:30 on that day still
    // falls inside it.
    QTest::newRow("date_to_includes_whole_day") << QVariantMap() << none << march5 << 0 << int(SearchPressed)
                                                << QString() << true << QStringList{"to=2015-03-05T23:59:59"};
    QTest::newRow("both_dates_one_day") << QVariantMap() << march5 << march5 << 0 << int(SearchPressed) << QString()
                                        << true
                                        << QStringList{"from=2015-03-05T00:00:00", "to=2015-03-05T23:59:59"};
    // Entries: any, Deleted, Pass, Fail, Alert, Info.
    QTest::newRow("status_fail") << QVariantMap() << none << none << 3 << int(SearchPressed) << QString() << true
                                 << QStringList{"status=2"};
    // The column holds the position in the combo box, while the criteria carry the entry's data.
    // Here position 4 gives 5, and in the next row position 5 gives 4, so a mix-up of the two
    // would fail.
    QTest::newRow("status_alert") << QVariantMap() << none << none << 4 << int(SearchPressed) << QString() << true
                                  << QStringList{"status=5"};
    QTest::newRow("status_info") << QVariantMap() << none << none << 5 << int(SearchPressed) << QString() << true
                                 << QStringList{"status=4"};
    QTest::newRow("status_deleted") << QVariantMap() << none << none << 1 << int(SearchPressed) << QString() << true
                                    << QStringList{"status=0"};
    // Text, both dates and a status are all set first. Reset must still emit one search, with no
    // criteria left in it.
    QTest::newRow("reset_empties_everything") << QVariantMap{{"assetName", "x*"}} << march5 << march5 << 2
                                              << int(ResetPressed) << QString() << true << QStringList();
    // Adds one row per line edit: Return in that edit must start a search by itself, with its star
    // translated as for the button.
    for (const char* edit : kTextEdits) {
        QTest::newRow(qPrintable(QString("return_in_%1").arg(edit)))
            << QVariantMap{{edit, "a*"}} << none << none << 0 << int(ReturnIn) << QString(edit) << true
            << QStringList{QString("%1=[a%]").arg(edit)};
    }
    // In this row and the next two, Return is pressed in an input that is not a line edit, and no
    // search may start. The expected list is then not compared.
    QTest::newRow("return_in_date_edit") << QVariantMap() << march5 << none << 0 << int(ReturnIn)
                                         << QString("retestDateFrom") << false << QStringList();
    QTest::newRow("return_in_status_combo") << QVariantMap() << none << none << 2 << int(ReturnIn)
                                            << QString("overallStatus") << false << QStringList();
    QTest::newRow("return_in_check_box") << QVariantMap() << none << march5 << 0 << int(ReturnIn)
                                         << QString("enableRetestDateTo") << false << QStringList();
}

void TestAssetSearch::emittedFields()
{
    QFETCH(QVariantMap, texts);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, statusIndex);
    QFETCH(int, trigger);
    QFETCH(QString, returnIn);
    QFETCH(bool, emitted);
    QFETCH(QStringList, expected);

    AssetSearch form(nullptr);
    form.show();
    // The window has to be on screen before keys are typed and focus is moved.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        QTest::keyClicks(child<QLineEdit>(&form, qPrintable(it.key())), it.value().toString());
    // The box is checked first, as a user would have to do, because the date edit is disabled
    // while its box is clear.
    if (from.isValid()) {
        child<QCheckBox>(&form, "enableRetestDateFrom")->setChecked(true);
        child<QDateEdit>(&form, "retestDateFrom")->setDate(from);
    }
    if (to.isValid()) {
        child<QCheckBox>(&form, "enableRetestDateTo")->setChecked(true);
        child<QDateEdit>(&form, "retestDateTo")->setDate(to);
    }
    child<QComboBox>(&form, "overallStatus")->setCurrentIndex(statusIndex);

    // Created only after the inputs are filled, so the count covers the trigger alone.
    QSignalSpy spy(&form, &AssetSearch::searchAssets);
    switch (trigger) {
    case SearchPressed:
        // The button acts when pressed, before any release.
        QTest::mousePress(child<QPushButton>(&form, "searchBtn"), Qt::LeftButton);
        break;
    case ResetPressed:
        QTest::mousePress(child<QPushButton>(&form, "resetBtn"), Qt::LeftButton);
        break;
    case ReturnIn: {
        QWidget* input = child<QWidget>(&form, qPrintable(returnIn));
        // Focus is moved first so that Return arrives as it would from a user working in that
        // input.
        input->setFocus();
        QTest::keyClick(input, Qt::Key_Return);
        break;
    }
    }
    // The count must be exact: a key press that started the search twice would give 2 and fail.
    QCOMPARE(spy.count(), emitted ? 1 : 0);
    if (emitted)
        QCOMPARE(describe(spy.at(0).at(0).value<SearchFields>()), expected);
    // Besides the emitted criteria, the visible form must be back to its starting state, with
    // position 0 meaning any status.
    if (trigger == ResetPressed) {
        for (const char* edit : kTextEdits)
            QVERIFY(child<QLineEdit>(&form, edit)->text().isEmpty());
        QVERIFY(!child<QCheckBox>(&form, "enableRetestDateFrom")->isChecked());
        QVERIFY(!child<QDateEdit>(&form, "retestDateTo")->isEnabled());
        QCOMPARE(child<QComboBox>(&form, "overallStatus")->currentIndex(), 0);
    }
}

void TestAssetSearch::formAtConstruction()
{
    AssetSearch form(nullptr);
    QCOMPARE(form.objectName(), QStringLiteral("AssetSearch"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Asset Search"));
    QVERIFY(!child<QDateEdit>(&form, "retestDateFrom")->isEnabled());
    QVERIFY(!child<QDateEdit>(&form, "retestDateTo")->isEnabled());
    QVERIFY(child<QDateEdit>(&form, "retestDateTo")->calendarPopup());
    // No main window: the default date format.
    QCOMPARE(child<QDateEdit>(&form, "retestDateFrom")->displayFormat(), QStringLiteral("dd/MM/yyyy"));

    // Renders each entry as "data:text". The statusIndex columns of both data functions rely on
    // this order, in which Alert (5) stands before Info (4) and the blank entry carries -1.
    const QComboBox* status = child<QComboBox>(&form, "overallStatus");
    QStringList entries;
    for (int i = 0; i < status->count(); ++i)
        entries << QString("%1:%2").arg(status->itemData(i).toInt()).arg(status->itemText(i));
    QCOMPARE(entries, QStringList({"-1:", "0:Deleted", "1:Pass", "2:Fail", "5:Alert", "4:Info"}));
}

void TestAssetSearch::clearFieldsThenSearchAlerts()
{
    AssetSearch form(nullptr);
    for (const char* edit : kTextEdits)
        child<QLineEdit>(&form, edit)->setText(QStringLiteral("x"));
    child<QCheckBox>(&form, "enableRetestDateFrom")->setChecked(true);
    child<QCheckBox>(&form, "enableRetestDateTo")->setChecked(true);
    auto* status = child<QComboBox>(&form, "overallStatus");
    // Position 3 is Fail, so the Alert expected below can only come from searchAlerts.
    status->setCurrentIndex(3);

    QSignalSpy spy(&form, &AssetSearch::searchAssets);
    form.clearFields();
    // Clearing the fields must not start a search; only the searchAlerts call that follows emits.
    QCOMPARE(spy.count(), 0);
    form.searchAlerts();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(describe(spy.at(0).at(0).value<SearchFields>()), QStringList{"status=5"});
    QCOMPARE(status->currentText(), QStringLiteral("Alert"));
    for (const char* edit : kTextEdits)
        QVERIFY(child<QLineEdit>(&form, edit)->text().isEmpty());
    QVERIFY(!child<QDateEdit>(&form, "retestDateFrom")->isEnabled());
    QVERIFY(!child<QDateEdit>(&form, "retestDateTo")->isEnabled());

    // Alone, searchAlerts leaves the other inputs as they are.
    child<QLineEdit>(&form, "model")->setText(QStringLiteral("kept"));
    form.searchAlerts();
    // Index 1 is the second emission. The model edit holds "kept", yet the criteria contain the
    // status alone, so an alert search does not pick up the other inputs.
    QCOMPARE(describe(spy.at(1).at(0).value<SearchFields>()), QStringList{"status=5"});
    QCOMPARE(child<QLineEdit>(&form, "model")->text(), QStringLiteral("kept"));
}

void TestAssetSearch::uncheckedBoxKeepsItsDate()
{
    AssetSearch form(nullptr);
    auto* box = child<QCheckBox>(&form, "enableRetestDateFrom");
    auto* edit = child<QDateEdit>(&form, "retestDateFrom");
    QSignalSpy spy(&form, &AssetSearch::searchAssets);

    // The check box decides whether the date counts. Clearing it disables the edit but leaves
    // 2016-07-01 in place, and the search then carries no lower limit.
    box->setChecked(true);
    QVERIFY(edit->isEnabled());
    edit->setDate(QDate(2016, 7, 1));
    box->setChecked(false);
    QVERIFY(!edit->isEnabled());
    QCOMPARE(edit->date(), QDate(2016, 7, 1));
    form.search();
    // takeFirst removes the emission it returns, so the next search is again the first in the spy.
    QCOMPARE(describe(spy.takeFirst().at(0).value<SearchFields>()), QStringList());

    // Checked again, the date shown is used.
    box->setChecked(true);
    form.search();
    QCOMPARE(describe(spy.takeFirst().at(0).value<SearchFields>()), QStringList{"from=2016-07-01T00:00:00"});

    // A tri-state value other than Checked disables the edit.
    form.enableRetestDateFromStateChanged(Qt::PartiallyChecked);
    // The slot was called directly while the box itself is still checked, so the edit was enabled
    // until that call.
    QVERIFY(!edit->isEnabled());
}

void TestAssetSearch::rowsOnRealFile_data()
{
    // Same meaning as in emittedFields_data, except that "ids" holds the expected asset ids in
    // ascending order, joined by commas.
    QTest::addColumn<QVariantMap>("texts");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("statusIndex");
    QTest::addColumn<QString>("ids");

    const QDate none;
    QTest::newRow("nothing_set_lists_every_asset_recycled_too") << QVariantMap() << none << none << 0
                                                                << "1,2,3,4";
    // The pattern is anchored at the start: it finds "Pump" and "Pump 2" but not "Old pump".
    QTest::newRow("name_begins_with") << QVariantMap{{"assetName", "Pump*"}} << none << none << 0 << "1,2";
    // Without a star the whole name must match, though not its case: "pump" finds "Pump" and
    // leaves out "Pump 2".
    QTest::newRow("name_equal") << QVariantMap{{"assetName", "pump"}} << none << none << 0 << "1";
    QTest::newRow("description_contains") << QVariantMap{{"description", "*pump*"}} << none << none << 0
                                          << "1,2";
    // Criteria are combined with AND. Acme's site holds assets 1 and 2, and of their models only
    // P-200 ends in 200.
    QTest::newRow("client_and_model") << QVariantMap{{"client", "Acme"}, {"model", "*200"}} << none << none << 0
                                      << "2";
    // The limit 2015-03-05T23:59:59 takes in asset 1 (17:30 that day) and asset 3 (the day
    // before), but not asset 2, due one second later at midnight. Asset 4 has no re-test date and
    // drops out.
    QTest::newRow("to_includes_the_whole_day") << QVariantMap() << none << QDate(2015, 3, 5) << 0 << "1,3";
    // Asset 3 is due at 23:59:59 on the day before, one second too early for the lower limit.
    QTest::newRow("from_includes_the_day") << QVariantMap() << QDate(2015, 3, 5) << none << 0 << "1,2";
    QTest::newRow("one_day") << QVariantMap() << QDate(2015, 3, 5) << QDate(2015, 3, 5) << 0 << "1";
    QTest::newRow("from_after_to_finds_nothing") << QVariantMap() << QDate(2015, 3, 6) << QDate(2015, 3, 5) << 0
                                                 << "";
    QTest::newRow("status_alert") << QVariantMap() << none << none << 4 << "3";
    // Position 2 is Pass (1). Assets 1 and 2 are both at site Main, but asset 2 has no latest
    // result set, so only asset 1 remains.
    QTest::newRow("status_pass_and_site") << QVariantMap{{"site", "Ma*"}} << none << none << 2 << "1";
}

void TestAssetSearch::rowsOnRealFile()
{
    QFETCH(QVariantMap, texts);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, statusIndex);
    QFETCH(QString, ids);

    // Each row gets a new database file filled with kRows, so the expected ids can count on
    // exactly these four assets.
    SchemaFixture fixture;
    const QString file = fixture.createCurrent(QStringLiteral("search.db"));
    QVERIFY(!file.isEmpty());
    QVERIFY(fixture.execute(file, kRows));

    // Held by pointer so that it can be destroyed at a chosen point before the function ends. The
    // form and table found below belong to it and must not be used after that.
    auto window = std::make_unique<MainWindow>();
    window->setDatabase(new SqliteTestDatabase(file));
    auto* form = window->findChild<AssetSearch*>(QStringLiteral("assetSearch"));
    QVERIFY(form);
    auto* table = window->findChild<AssetTableView*>(QStringLiteral("assetTableView"));

    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        child<QLineEdit>(form, qPrintable(it.key()))->setText(it.value().toString());
    child<QCheckBox>(form, "enableRetestDateFrom")->setChecked(from.isValid());
    child<QCheckBox>(form, "enableRetestDateTo")->setChecked(to.isValid());
    if (from.isValid())
        child<QDateEdit>(form, "retestDateFrom")->setDate(from);
    if (to.isValid())
        child<QDateEdit>(form, "retestDateTo")->setDate(to);
    child<QComboBox>(form, "overallStatus")->setCurrentIndex(statusIndex);
    // Called directly instead of through the button, since emittedFields covers the triggers. The
    // table is read right afterwards without running the event loop, so the search has to finish
    // within this call.
    form->search();

    QVERIFY(table->isSearchView());
    QStringList listed;
    // Column 0 shows the asset id.
    for (int row = 0; row < table->model()->rowCount(); ++row)
        listed << table->model()->index(row, 0).data().toString();
    // Sorting makes the check independent of the table's own order. It compares text, which
    // matches numeric order only while the ids have one digit.
    std::sort(listed.begin(), listed.end());
    QCOMPARE(listed.join(','), ids);

    window.reset();
    // A main window removes the report handler when it goes; the harness needs it back.
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
}

ORVALIS_TEST_MAIN(TestAssetSearch)
#include "tst_assetsearch.moc"
