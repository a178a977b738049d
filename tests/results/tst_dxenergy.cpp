/*
 * Checks how an energy record, serialised to a blob and read back from a database row, appears in
 * the result widget and in its plot. Most tests build a record with newRecord, serialise it with
 * stored, put the bytes in an in-memory SQLite table through StoredRow, and hand the row to the
 * widget. The tests of the plot function and of the function text skip the database and pass the
 * record straight in. The four flag bits given to newRecord decide which rows the widget shows, so
 * the data tables are mostly lists of flag sums.
 */
#include "TestHarness.h"

#include "database/ResultRow.h"
#include "results/DX7TimeScaleDraw.h"
#include "results/TestResultDxEnergy.h"
#include "testerdata/DextanRecordStream.h"

#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_scaleitem.h>
#include <qwt_scale_engine.h>
#include <qwt_text.h>

#include <cstring>
#include <memory>

namespace {

// The flags are a bit sum: 5 is 1 + 4, so defib and sync are set and AED and charge are clear.
// Sync and charge times are filled whatever the flags, so a row that stays hidden is hidden
// because of its flag and not for want of a value. The sample count is not set here; tests that
// need a curve set it themselves.
std::unique_ptr<DextanEnergyRecord> newRecord(quint8 flags /* 1 defib, 2 AED, 4 sync, 8 charge */)
{
    auto r = std::make_unique<DextanEnergyRecord>();
    std::strcpy(r->sequence.name, "Daily");
    // The step index must name the slot filled below. A test that changes one without the other
    // makes the record point at a slot without this data.
    r->stepIndex = 3;
    DextanTestSlot& slot = r->sequence.testSlots[3];
    std::strcpy(slot.name, "Step 200J");
    slot.nominalLoad = 50;
    slot.nominalEnergy = 200;
    slot.energyLowerLimit = 170;
    slot.energyUpperLimit = 230;
    slot.ecgWaveform = 1;
    slot.heartRate = 80;
    slot.defibFlag = flags & 1;
    slot.aedFlag = (flags >> 1) & 1;
    slot.syncFlag = (flags >> 2) & 1;
    slot.chargeFlag = (flags >> 3) & 1;
    // 201.5, 1500.25 and 30.5 are exact as floats, so the texts expected from them carry no
    // rounding digits.
    r->energy = 201.5f;
    r->peakVoltage = 1500.25f;
    r->peakCurrent = 30.5f;
    r->minimumVoltage = -12.0f;
    r->maximumVoltage = 1510.0f;
    r->pulseWidth = 0.0045f;
    r->syncTime = 60;
    r->chargeTime = 4.5f;
    return r;
}

QByteArray stored(const DextanEnergyRecord& record)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Version and byte order decide how the stream lays out values, so both are set before the
    // record is written.
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    writeDextanRecord(stream, record);
    return bytes;
}

// A Result row with the given Data, read back with all its columns.
struct StoredRow
{
    // The connection name is fixed, so no two of these may be alive at once. The table lives in
    // memory and vanishes with the connection. TestId is 229 whatever the record holds, so
    // differences between the test cases come from Data alone. Failures here are not reported; the
    // tests check that the query is valid.
    explicit StoredRow(const QVariant& data)
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dxenergy"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
        QSqlQuery create(db);
        create.exec(QStringLiteral("CREATE TABLE Result (Id INTEGER PRIMARY KEY, TestId INTEGER, Status INTEGER, Data BLOB)"));
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO Result (TestId, Status, Data) VALUES (229, 1, :Data)"));
        insert.bindValue(QStringLiteral(":Data"), data);
        insert.exec();
        insert.exec(); // a second row, which the widget must not move to
        query.reset(new QSqlQuery(db));
        query->exec(QStringLiteral("SELECT * FROM Result ORDER BY Id"));
        // Steps onto the first row, position 0, which is the row the tests hand to the widget.
        query->next();
    }
    ~StoredRow()
    {
        // The order matters: the query goes first, then the member's own handle is emptied,
        // because Qt warns that a connection is still in use if removeDatabase finds a query or
        // handle left on it.
        query.reset();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("dxenergy"));
    }
    QSqlDatabase db;
    // Held by pointer so that it can be created after the database is open and destroyed before
    // the connection is removed.
    std::unique_ptr<QSqlQuery> query;
};

QString textOf(const QWidget& view, const char* name)
{
    auto* edit = view.findChild<QLineEdit*>(QLatin1String(name));
    // The marker differs from an empty text, so a test expecting an empty field fails if the field
    // does not exist.
    return edit ? edit->text() : QStringLiteral("<missing>");
}

// Whether label, value and unit of a row have been hidden.
bool rowHidden(const QWidget& view, const QString& base)
{
    bool hidden = true;
    for (const QString& suffix : { QStringLiteral("_label"), QStringLiteral("_value"), QStringLiteral("_unit") }) {
        QWidget* w = view.findChild<QWidget*>(base + suffix);
        // isHidden tells an explicit hide from a widget whose window was never shown. The views
        // here are never shown, so isVisible would be false for all their widgets. A suffix
        // without a widget is passed over.
        if (w && !w->isHidden())
            hidden = false;
    }
    return hidden;
}

QList<QwtPlotCurve*> curvesOf(QwtPlot* plot)
{
    QList<QwtPlotCurve*> curves;
    // The list is filtered by the curve type, which makes the static cast valid. The plot keeps
    // ownership of the curves.
    for (QwtPlotItem* item : plot->itemList(QwtPlotItem::Rtti_PlotCurve))
        curves << static_cast<QwtPlotCurve*>(item);
    return curves;
}

} // namespace

class TestDxEnergy : public QObject
{
    Q_OBJECT
private slots:
    void rowsByTestKind_data();
    void rowsByTestKind();
    void nothingShownWithoutData_data();
    void nothingShownWithoutData();
    void waveformOf4998Samples();
    void noSamplesKeepsAxis();
    void sharedPlotFunctionNeverFails_data();
    void sharedPlotFunctionNeverFails();
    void functionText_data();
    void functionText();
};

void TestDxEnergy::rowsByTestKind_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("emptyName");
    QTest::addColumn<bool>("limitsShown");
    QTest::addColumn<QString>("chargeTime");   // empty: row hidden
    QTest::addColumn<QString>("syncTime");

    // The number in a row name is not used by the test; the flags alone select the kind. For
    // sync_233 they are 5, so the sync row must show 60 and the charge row must be hidden.
    QTest::newRow("defib_229") << 1 << false << true << QString() << QString();
    QTest::newRow("aed_230") << 2 << false << true << QString() << QString();
    QTest::newRow("sync_233") << 5 << false << true << QString() << QStringLiteral("60");
    QTest::newRow("charge_234") << 9 << false << true << QStringLiteral("4.5") << QString();
    QTest::newRow("empty_record_hides_limits") << 1 << true << false << QString() << QString();
}

void TestDxEnergy::rowsByTestKind()
{
    QFETCH(int, flags);
    QFETCH(bool, emptyName);
    QFETCH(bool, limitsShown);
    QFETCH(QString, chargeTime);
    QFETCH(QString, syncTime);
    auto record = newRecord(quint8(flags));
    // Cuts the sequence name to nothing but leaves the slot as it is. The step name is still
    // expected, while the limit rows must be hidden although the slot holds 170 and 230.
    if (emptyName)
        record->sequence.name[0] = '\0';
    StoredRow row(stored(*record));
    QVERIFY(row.query->isValid());
    TestResultDxEnergy view(nullptr);
    TestResultBase& base = view;
    // False is expected here although the record is shown, and also where nothing is shown, so the
    // return value does not tell the two apart.
    QCOMPARE(base.loadResult(ResultRow::fromQuery(*row.query)), false);
    QCOMPARE(row.query->at(), 0);   // the query stays on its row

    QCOMPARE(textOf(view, "energy_sequence_step_name_value"), QStringLiteral("Step 200J"));
    QCOMPARE(textOf(view, "energy_sequence_step_value"), QStringLiteral("3"));
    QCOMPARE(textOf(view, "energy_load_value"), QStringLiteral("50"));
    QCOMPARE(textOf(view, "energy_nominal_energy_value"), QStringLiteral("200"));
    QCOMPARE(textOf(view, "energy_wf_value"), QStringLiteral("NSR"));
    QCOMPARE(textOf(view, "energy_hr_value"), QStringLiteral("80"));
    QCOMPARE(textOf(view, "energy_energy_value"), QStringLiteral("201.5"));
    QCOMPARE(textOf(view, "energy_vp_value"), QStringLiteral("1500.25"));
    QCOMPARE(textOf(view, "energy_ip_value"), QStringLiteral("30.5"));
    QCOMPARE(textOf(view, "energy_min_voltage_value"), QStringLiteral("-12"));
    QCOMPARE(textOf(view, "energy_max_voltage_value"), QStringLiteral("1510"));
    // Stored as 0.0045 and shown as 4.5, a factor of 1000.
    QCOMPARE(textOf(view, "energy_pulse_width_value"), QStringLiteral("4.5"));

    QCOMPARE(rowHidden(view, QStringLiteral("energy_energy_lower")), !limitsShown);
    QCOMPARE(rowHidden(view, QStringLiteral("energy_energy_higher")), !limitsShown);
    if (limitsShown) {
        QCOMPARE(textOf(view, "energy_energy_lower_value"), QStringLiteral("170"));
        QCOMPARE(textOf(view, "energy_energy_higher_value"), QStringLiteral("230"));
    }
    QVERIFY(rowHidden(view, QStringLiteral("energy_function")));
    QVERIFY(rowHidden(view, QStringLiteral("energy_pass_fail")));
    QCOMPARE(rowHidden(view, QStringLiteral("energy_charge_time")), chargeTime.isEmpty());
    QCOMPARE(rowHidden(view, QStringLiteral("energy_cardio_sync_time")), syncTime.isEmpty());
    if (!chargeTime.isEmpty())
        QCOMPARE(textOf(view, "energy_charge_time_value"), chargeTime);
    if (!syncTime.isEmpty())
        QCOMPARE(textOf(view, "energy_cardio_sync_time_value"), syncTime);

    // The record carries no samples: the plot has its axis titles and no curve.
    auto* plot = view.findChild<QwtPlot*>(QStringLiteral("energy_qwtPlot"));
    QVERIFY(plot);
    QCOMPARE(plot->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Time (msec)"));
    QCOMPARE(plot->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Current (A)"));
    QVERIFY(curvesOf(plot).isEmpty());
}

void TestDxEnergy::nothingShownWithoutData_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::newRow("null_value") << QVariant();
    // An empty stored array reads as a record of zeros: slot 0 has no flags, id 255.
    QTest::newRow("empty_array") << QVariant(QByteArray(""));
    // All values are present and the four flags are clear, so the missing flags alone must keep
    // the widget empty.
    auto noFlags = newRecord(0);
    QTest::newRow("slot_without_flags") << QVariant(stored(*noFlags));
    auto pastSlots = newRecord(1);
    // Slot 3 is still filled and has its flag; only the index leads away from it.
    pastSlots->stepIndex = 150;
    QTest::newRow("step_index_past_slots") << QVariant(stored(*pastSlots));
    // A blob cut short reads as far as it goes; the flags lie beyond the cut.
    QTest::newRow("short_blob") << QVariant(stored(*newRecord(1)).left(200));
}

void TestDxEnergy::nothingShownWithoutData()
{
    QFETCH(QVariant, data);
    StoredRow row(data);
    QVERIFY(row.query->isValid());
    TestResultDxEnergy view(nullptr);
    QCOMPARE(view.loadResult(ResultRow::fromQuery(*row.query)), false);
    for (const char* name : { "energy_sequence_step_name_value", "energy_load_value", "energy_energy_value", "energy_pulse_width_value" })
        QCOMPARE(textOf(view, name), QString());
    // Designer state: nothing hidden.
    QVERIFY(!rowHidden(view, QStringLiteral("energy_charge_time")));
    // With a loaded record the charge row would be hidden for these flags, so a visible row shows
    // that the widget stopped before arranging its rows.
    QVERIFY(!rowHidden(view, QStringLiteral("energy_energy_lower")));
    auto* plot = view.findChild<QwtPlot*>(QStringLiteral("energy_qwtPlot"));
    QVERIFY(curvesOf(plot).isEmpty());
    // Unlike a record without samples, which still gets its axis titles, a row without usable data
    // leaves the plot untouched.
    QVERIFY(plot->axisTitle(QwtPlot::xBottom).text().isEmpty());
}

void TestDxEnergy::waveformOf4998Samples()
{
    auto record = newRecord(1);
    record->sampleCount = 4998;
    // A sawtooth from -50 to 49 volts that repeats after 100 samples. Sample 0 is -50 V, over 50
    // ohms -1 A; sample 75 is 25 V, thus 0.5 A.
    for (int i = 0; i < 4998; ++i)
        record->samples[i] = float(i % 100) - 50.0f;
    StoredRow row(stored(*record));
    TestResultDxEnergy view(nullptr);
    QCOMPARE(view.loadResult(ResultRow::fromQuery(*row.query)), false);
    auto* plot = view.findChild<QwtPlot*>(QStringLiteral("energy_qwtPlot"));
    const QList<QwtPlotCurve*> curves = curvesOf(plot);
    QCOMPARE(curves.size(), 1);
    const QwtPlotCurve* curve = curves.first();
    QCOMPARE(int(curve->dataSize()), 4998);
    QCOMPARE(curve->sample(0).x(), 0.0);
    // Samples lie 0.004 ms apart, so the last is at 4997 * 0.004 = 19.988. QCOMPARE allows doubles
    // a small relative error, but a comparison with 0.0 has to match exactly.
    QCOMPARE(curve->sample(1).x(), 0.004);
    QCOMPARE(curve->sample(4997).x(), 19.988);
    // Volts over the 50-ohm load.
    QCOMPARE(curve->sample(0).y(), -1.0);
    QCOMPARE(curve->sample(75).y(), 0.5);
    QCOMPARE(curve->pen().color(), QColor(Qt::blue));
    QCOMPARE(curve->style(), QwtPlotCurve::Lines);
    QVERIFY(curve->testRenderHint(QwtPlotItem::RenderAntialiased));
    QCOMPARE(curve->title().text(), QStringLiteral("xxx"));

    const QwtPlotItemList scales = plot->itemList(QwtPlotItem::Rtti_PlotScale);
    QCOMPARE(scales.size(), 1);
    auto* scale = static_cast<QwtPlotScaleItem*>(scales.first());
    QCOMPARE(scale->position(), 0.0);
    // Qwt draws items in rising z order, so the scale is painted over the curve.
    QCOMPARE(scale->z(), 320000.0);
    QVERIFY(scale->z() > curve->z());
    // The scale's numbers are kept whole on the canvas; the bottom axis shows only its title.
    QVERIFY(dynamic_cast<const DX7::DX7TimeScaleDraw*>(scale->scaleDraw()));
    QVERIFY(plot->axisEnabled(QwtPlot::xBottom));
    QCOMPARE(plot->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Time (msec)"));
    QVERIFY(!plot->axisScaleDraw(QwtPlot::xBottom)->hasComponent(QwtAbstractScaleDraw::Labels));
    // Keeps the reference value, 0 unless set otherwise, within the autoscaled range, so that the
    // scale placed at 0 stays on the canvas.
    QVERIFY(plot->axisScaleEngine(QwtPlot::yLeft)->testAttribute(QwtScaleEngine::IncludeReference));
    // The plot deletes its attached items, so nothing here frees the curve or the scale.
    QVERIFY(plot->autoDelete());
}

void TestDxEnergy::noSamplesKeepsAxis()
{
    QwtPlot plot;
    auto record = newRecord(9);
    TestResultDxEnergy::plotEnergyWaveform(*record, &plot);
    QVERIFY(curvesOf(&plot).isEmpty());
    QVERIFY(plot.itemList(QwtPlotItem::Rtti_PlotScale).isEmpty());
    QVERIFY(plot.axisEnabled(QwtPlot::xBottom));
    const QwtText title = plot.axisTitle(QwtPlot::xBottom);
    QCOMPARE(title.text(), QStringLiteral("Time (msec)"));
    QCOMPARE(title.font().family(), QStringLiteral("Arial"));
    QCOMPARE(title.font().pointSize(), 10);
    QCOMPARE(title.font().styleStrategy(), QFont::NoAntialias);
    QCOMPARE(plot.axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Current (A)"));
}

void TestDxEnergy::sharedPlotFunctionNeverFails_data()
{
    QTest::addColumn<int>("load");
    QTest::addColumn<int>("stepIndex");
    QTest::addColumn<int>("sampleCount");
    QTest::addColumn<int>("points");
    // Current is voltage over load, so a load of 0 must give no curve at all instead of a division
    // by zero.
    QTest::newRow("nominal_load_0") << 0 << 3 << 10 << 0;
    QTest::newRow("step_index_100") << 50 << 100 << 10 << 0;
    QTest::newRow("step_index_255") << 50 << 255 << 10 << 0;
    // 65535 is the largest count the 16-bit field can hold; the curve must stop at 4998 points.
    QTest::newRow("count_above_the_sample_area") << 50 << 3 << 65535 << 4998;
    QTest::newRow("one_sample") << 50 << 3 << 1 << 1;
}

void TestDxEnergy::sharedPlotFunctionNeverFails()
{
    QFETCH(int, load);
    QFETCH(int, stepIndex);
    QFETCH(int, sampleCount);
    QFETCH(int, points);
    auto record = newRecord(1);
    record->sequence.testSlots[3].nominalLoad = quint8(load);
    record->stepIndex = quint8(stepIndex);
    record->sampleCount = quint16(sampleCount);
    // A plot the certificate filler makes itself.
    QwtPlot plot;
    TestResultDxEnergy::plotEnergyWaveform(*record, &plot);
    const QList<QwtPlotCurve*> curves = curvesOf(&plot);
    // Zero points means that no curve is attached, not that an empty one is.
    QCOMPARE(curves.size(), points ? 1 : 0);
    if (points)
        QCOMPARE(int(curves.first()->dataSize()), points);
    QCOMPARE(plot.axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Current (A)"));
}

void TestDxEnergy::functionText_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    QTest::newRow("defib") << 1 << "None";
    QTest::newRow("charge") << 9 << "Charge";
    QTest::newRow("sync") << 5 << "Sync";
    // 13 is 1 + 4 + 8: with both flags set, sync takes precedence over charge.
    QTest::newRow("sync_and_charge") << 13 << "Sync";
}

void TestDxEnergy::functionText()
{
    QFETCH(int, flags);
    // QTEST fetches the expected value from the text column itself, so that column needs no
    // QFETCH.
    QTEST(TestResultDxEnergy::functionText(*newRecord(quint8(flags))), "text");
}

ORVALIS_TEST_MAIN(TestDxEnergy)
#include "tst_dxenergy.moc"
