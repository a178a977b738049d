/*
 * Runs the PCA test widget against the scripted analyser and checks its start frame, its bolus
 * table, the verdict on the boluses and the stored bytes. A run is always start(), then confirm,
 * then data records, and it ends with the analyser's stop or when the set volume is reached. A
 * record carries the number of the latest bolus, and a change of that number is what adds a bolus
 * to the table and to the result. Frames are handled in the event loop, so tests wait for samples,
 * boluses or rows before they go on.
 */
#include "IrvenaAnalyser.h"
#include "ModalAnswerer.h"
#include "RemoteFixture.h"
#include "RemoteWidgetTestCase.h"
#include "SchemaFixture.h"
#include "TestHarness.h"

#include "database/SqliteTestDatabase.h"
#include "infusion/IrvenaClock.h"
#include "remote/Irvena_PCA.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>

#include <memory>


namespace {

// A bolus number of 0 means that no bolus has been given yet. The bolus figures fit together for
// 10 ml: 600 ml/h for 60 s. The mean volume simply repeats the bolus volume, so the mean row shows
// whatever the last record said.
IrvenaAnalyser::Record irvenaPcaRecord(quint64 elapsed, float volume, quint16 bolusNumber = 0, float bolusVolume = 0)
{
    IrvenaAnalyser::Record r;
    r.elapsedSeconds = elapsed;
    r.volume = volume;
    r.instantFlow = 30;
    r.averageFlow = 30;
    r.bolusNumber = bolusNumber;
    r.bolusVolume = bolusVolume;
    r.bolusFlow = 600;
    r.bolusDuration = 60;
    r.meanBolusVolume = bolusVolume;
    r.meanBolusFlow = 600;
    r.meanBolusDuration = 60;
    return r;
}

} // namespace

// The PCA test in the remote-control window, the analyser on a pseudo-terminal and the results
// in a real database file.
class TestIrvenaPca : public RemoteWidgetTestCase
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void startFrame();
    void bolusRowsWheneverTheNumberChanges();
    void bolusNumbersDownwardsToo();
    void bolusCheck_data();
    void bolusCheck();
    void volumeBasedStoredOnce();
    void secondRunHoldsOnlyItsBoluses();

private:
    void set(const char* name, double value);
    // Presses Start for asset 1 and returns the frame of 35 bytes: two of checksum, then the 33
    // that its length field counts.
    QByteArray start() { return RemoteFixture::pressStart(*m_answerer, *m_analyser, m_test, 1, 35); }
    QStringList column(int column) const;

    Irvena_PCA* m_test = nullptr;
};

void TestIrvenaPca::initTestCase()
{
    startCase({IrvenaTestWidget::Pca});
}

void TestIrvenaPca::init()
{
    QVERIFY(openWindow(QStringLiteral("pca"), QStringLiteral("(1,'Pump 1','pca',12)"),
                       {QStringLiteral("Left"), QString(), QString(), QString()}));
    m_test = addTest<Irvena_PCA>(IrvenaTestWidget::Pca);
    QVERIFY(m_test);
}

void TestIrvenaPca::cleanup()
{
    m_test = nullptr;
    closeWindow();
}

void TestIrvenaPca::cleanupTestCase()
{
    endCase();
}

void TestIrvenaPca::set(const char* name, double value)
{
    // The boxes are of two kinds, with decimals and with whole numbers. Looking for the first kind
    // first keeps the fractions; for the second the value is cut to an int.
    if (auto* decimal = m_test->frame()->findChild<QDoubleSpinBox*>(QLatin1String(name)))
        decimal->setValue(value);
    else
        m_test->frame()->findChild<QSpinBox*>(QLatin1String(name))->setValue(int(value));
}

QStringList TestIrvenaPca::column(int column) const
{
    QStringList texts;
    for (int row = 0; row < m_test->bolusTable()->rowCount(); ++row) {
        QTableWidgetItem* item = m_test->bolusTable()->item(row, column);
        // A cell without an item gives an empty text, so the list still has one entry per table
        // row.
        texts << (item ? item->text() : QString());
    }
    return texts;
}

void TestIrvenaPca::startFrame()
{
    set("spinnerBasalFlowRate", 1);
    set("spinnerBolusVolume", 60);
    // Index 0 is the volume-based duration; its frame carries 86400 s, a full day, as the running
    // time.
    m_test->frame()->findChild<QComboBox*>(QStringLiteral("comboDurationType"))->setCurrentIndex(0);
    // Numbers in the frame are low byte first: 80 51 01 00 is 86400, 00 00 80 3f the float 1.0 and
    // 00 00 70 42 the float 60.0.
    const QByteArray frame = start();
    QCOMPARE(frame.size(), 35);
    // Length 33, Start, channel 1, PCA configuration of 14 bytes: 86400 s, 1.0 ml/h, 60.0 ml, 0.
    QCOMPARE(frame.mid(6).toHex(' '),
             QByteArray("21 00 00 00 02 00 00 00 01 02 00 00 00 0e 00 80 51 01 00 00 00 80 3f 00 00 70 42 00 00"));
    QCOMPARE(quint16(quint8(frame.at(0)) | quint8(frame.at(1)) << 8), IrvenaAnalyser::crc(frame.mid(2)));
    // Nothing has been confirmed yet, so the remaining time still stands at zero.
    QCOMPARE(m_test->frame()->findChild<QLabel*>(QStringLiteral("labelRemainingTime"))->text(),
             QStringLiteral("00:00:00"));
}

// Bolus numbers 0, 1, 1, 3, 2: rows for 1, 3 and 2 under the mean; the run ends by the analyser
// and the record holds the samples, the boluses and the mean.
void TestIrvenaPca::bolusRowsWheneverTheNumberChanges()
{
    set("spinnerBolusVolume", 10);
    set("spinnerUpperLimit", 10);
    set("spinnerLowerLimit", 10);
    QCOMPARE(start().size(), 35);
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    // Number 0 adds a sample but no table row; the next record changes the number to 1 and adds
    // the first bolus.
    QVERIFY(deliver(IrvenaAnalyser::data(0, irvenaPcaRecord(1, 0.5f))));
    QVERIFY(deliver(IrvenaAnalyser::data(0, irvenaPcaRecord(2, 1.0f, 1, 10))));
    QTRY_COMPARE(m_test->result().samples.size(), 2);
    QCOMPARE(column(0), (QStringList{"Mean", "1"}));
    // The mean is always the top row, with boluses below it. Columns 1 to 3 hold volume, flow and
    // duration.
    QCOMPARE(column(1), (QStringList{"10.00", "10.00"}));
    QCOMPARE(column(2), (QStringList{"600.00", "600.00"}));
    QCOMPARE(column(3), (QStringList{"60", "60"}));
    QCOMPARE(m_test->resultStatus(), 1);

    QVERIFY(deliver(IrvenaAnalyser::stop(0)));
    QTRY_COMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 1);
    QCOMPARE(value(QStringLiteral("SELECT Status FROM Result")).toInt(), 1);
    // The header takes 60 bytes and each sample 76, a four-byte time and nine doubles. The bolus
    // count, 22 bytes per bolus and the 20 bytes of the mean follow.
    const QByteArray expected = QByteArray::fromHex(
        // kind 2, basal 30 ml/h, bolus 10 ml, total 0, time based, 60 ml, 0 h 15 min 0 s,
        // limits 10 and 10, two samples
        "00000002" "403e000000000000" "4024000000000000" "00000000" "00000001" "404e000000000000" "00000000"
        "0000000f" "00000000" "0000000a" "0000000a" "00000002"
        // 1 s: 0.5 ml, mean bolus 0, instant and average 30, no peak or minimum, pressures 0
        "00000001" "3fe0000000000000" "0000000000000000" "403e000000000000" "403e000000000000"
        "0000000000000000" "0000000000000000" "0000000000000000" "0000000000000000" "0000000000000000"
        // 2 s: 1 ml, mean bolus 10 ml, 30, 30
        "00000002" "3ff0000000000000" "4024000000000000" "403e000000000000" "403e000000000000"
        "0000000000000000" "0000000000000000" "0000000000000000" "0000000000000000" "0000000000000000"
        // one bolus: number 1, 10 ml, 600 ml/h, 60; then the mean: 10 ml, 600 ml/h, 60
        "00000001" "0001" "4024000000000000" "4082c00000000000" "0000003c"
        "4024000000000000" "4082c00000000000" "0000003c");
    QCOMPARE(value(QStringLiteral("SELECT Data FROM Result")).toByteArray().toHex(), expected.toHex());
}

// Bolus numbers 0, 1, 1, 3, 2 give the rows 1, 3 and 2; the mean row shows the last report.
void TestIrvenaPca::bolusNumbersDownwardsToo()
{
    QCOMPARE(start().size(), 35);
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    const quint16 numbers[] = {0, 1, 1, 3, 2};
    quint64 t = 0;
    for (quint16 number : numbers) {
        ++t;
        // The volume is 5 plus the bolus number, which gives 6, 8 and 7 ml for boluses 1, 3 and 2.
        // The repeated number 1 adds no row, and the step down from 3 to 2 does.
        QVERIFY(deliver(IrvenaAnalyser::data(0, irvenaPcaRecord(t, float(t), number, 5.0f + number))));
    }
    QTRY_COMPARE(m_test->result().samples.size(), 5);
    QCOMPARE(column(0), (QStringList{"Mean", "1", "3", "2"}));
    QCOMPARE(column(1), (QStringList{"7.00", "6.00", "8.00", "7.00"}));
    QCOMPARE(m_test->result().boluses.size(), 3);
}

void TestIrvenaPca::bolusCheck_data()
{
    QTest::addColumn<int>("limits");
    QTest::addColumn<QList<float>>("boluses");
    QTest::addColumn<int>("status");
    // Limits of 0 switch the check off, so 50 ml passes against a set bolus of 10 ml.
    QTest::newRow("limits_0_first_bolus_passes") << 0 << QList<float>{50} << 1;
    // Limits of 10 around a bolus of 10 ml leave 9 to 11 ml. Both ends are excluded: 9 and 11
    // fail, while 9.01 and 10.99 pass.
    QTest::newRow("9_fails") << 10 << QList<float>{9.0f} << 2;
    QTest::newRow("11_fails") << 10 << QList<float>{11.0f} << 2;
    QTest::newRow("9_01_passes") << 10 << QList<float>{9.01f} << 1;
    QTest::newRow("10_99_passes") << 10 << QList<float>{10.99f} << 1;
    // One bolus inside the limits is enough: the 10 in the middle passes the run despite the 12 on
    // either side.
    QTest::newRow("12_10_12_passes") << 10 << QList<float>{12, 10, 12} << 1;
    // A later bolus outside the limits does not take the pass back.
    QTest::newRow("10_12_passes") << 10 << QList<float>{10, 12} << 1;
    // Without a bolus the status stays 0 during the run, but the stored status is 2, failed.
    QTest::newRow("no_bolus_undecided") << 10 << QList<float>{} << 0;
}

void TestIrvenaPca::bolusCheck()
{
    QFETCH(int, limits);
    QFETCH(QList<float>, boluses);
    QFETCH(int, status);
    set("spinnerBolusVolume", 10);
    set("spinnerUpperLimit", limits);
    set("spinnerLowerLimit", limits);
    QCOMPARE(start().size(), 35);
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    quint16 number = 0;
    for (float volume : qAsConst(boluses)) {
        // Every bolus gets a new number, because a repeated one would not be taken as another
        // bolus.
        ++number;
        QVERIFY(deliver(IrvenaAnalyser::data(0, irvenaPcaRecord(number, number, number, volume))));
    }
    QTRY_COMPARE(m_test->result().boluses.size(), boluses.size());
    QCOMPARE(m_test->resultStatus(), status);
    QVERIFY(deliver(IrvenaAnalyser::stop(0)));
    QTRY_COMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 1);
    // What is stored is either passed or failed, so the undecided 0 ends up as 2 like a real
    // failure.
    QCOMPARE(value(QStringLiteral("SELECT Status FROM Result")).toInt(), status == 1 ? 1 : 2);
}

void TestIrvenaPca::volumeBasedStoredOnce()
{
    m_test->frame()->findChild<QComboBox*>(QStringLiteral("comboDurationType"))->setCurrentIndex(0);
    set("spinnerDurationVolume", 5);
    QCOMPARE(start().size(), 35);
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    // 4.9 ml is just short of the set 5 ml and the run goes on. The next record reaches exactly 5
    // ml, and the result is stored without a stop from the analyser.
    QVERIFY(deliver(IrvenaAnalyser::data(0, irvenaPcaRecord(1, 4.9f))));
    QVERIFY(deliver(IrvenaAnalyser::data(0, irvenaPcaRecord(2, 5.0f))));
    QTRY_COMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 1);
    // A day of 86400 s less the 2 s elapsed.
    QCOMPARE(m_test->frame()->findChild<QLabel*>(QStringLiteral("labelRemainingTime"))->text(),
             QStringLiteral("23:59:58"));
    // Data and a stop that arrive after the end must add neither a sample nor a second row.
    QVERIFY(deliver(IrvenaAnalyser::data(0, irvenaPcaRecord(3, 5.5f))));
    QVERIFY(deliver(IrvenaAnalyser::stop(0)));
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 1);
    QCOMPARE(m_test->result().samples.size(), 2);
}

void TestIrvenaPca::secondRunHoldsOnlyItsBoluses()
{
    set("spinnerBolusVolume", 10);
    QCOMPARE(start().size(), 35);
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    QVERIFY(deliver(IrvenaAnalyser::data(0, irvenaPcaRecord(1, 1, 1, 10))));
    QVERIFY(deliver(IrvenaAnalyser::data(0, irvenaPcaRecord(2, 2, 2, 10))));
    QTRY_COMPARE(m_test->result().boluses.size(), 2);
    QVERIFY(deliver(IrvenaAnalyser::stop(0)));
    QTRY_COMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 1);
    // Takes whatever the first run left on the line, so that the next start() reads nothing but
    // its own frame.
    m_analyser->readUntilQuiet(30, 2000);

    QCOMPARE(start().size(), 35);
    // Starting clears the table down to its mean row and empties the bolus list, before the
    // analyser has confirmed anything.
    QCOMPARE(column(0), QStringList{"Mean"});
    QVERIFY(m_test->result().boluses.isEmpty());
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    // The same bolus number as in the first run; it must count as new, which shows that the last
    // number seen is forgotten as well.
    QVERIFY(deliver(IrvenaAnalyser::data(0, irvenaPcaRecord(1, 1, 1, 9.5f))));
    QTRY_COMPARE(m_test->result().boluses.size(), 1);
    QCOMPARE(column(0), (QStringList{"Mean", "1"}));
    QVERIFY(deliver(IrvenaAnalyser::stop(0)));
    QTRY_COMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 2);
    // The highest Id is the second run's row. At offset 136 its bolus count has to be 1; with the
    // two boluses of the first run kept it would be 3.
    const QByteArray second = value(QStringLiteral("SELECT Data FROM Result ORDER BY Id DESC LIMIT 1")).toByteArray();
    // Header 60 bytes, one sample of 76, then one bolus.
    QCOMPARE(second.mid(60 + 76, 4).toHex(), QByteArray("00000001"));
}

ORVALIS_TEST_MAIN(TestIrvenaPca)
#include "tst_irvenapca.moc"
