/*
 * Pins two rules behind result display: how many decimals a value gets from its size, and which
 * mode and polarity codes a test step yields. The step checks reuse one pair of output variables
 * from call to call, so modeOfStep must overwrite both each time, with -1 meaning none.
 */
#include "TestHarness.h"

#include "results/DecimalPlaces.h"
#include "results/EsuStepMode.h"
#include "testerdata/PnqEsaSequenceElement.h"
#include "testerdata/PnqTestSequenceElementESAHfTest.h"
#include "testerdata/PnqTestSequenceElementESARemTest.h"

#include <QTest>

#include <limits>
#include <memory>

class TestResultFormat : public QObject
{
    Q_OBJECT
private slots:

    void decimalPlaces_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        // Below 1 a value gets four decimals, and each expected count drops as the value grows.
        // The sign is kept when the band is chosen, so -3.0 gets four decimals, not the three of
        // 2.5.
        QTest::newRow("quarter") << 0.25 << 4;
        QTest::newRow("negative") << -3.0 << 4;
        QTest::newRow("one_starts_its_band") << 1.0 << 3;
        QTest::newRow("two_and_a_half") << 2.5 << 3;
        QTest::newRow("ten") << 10.0 << 2;
        QTest::newRow("twenty_five") << 25.0 << 2;
        QTest::newRow("two_fifty") << 250.0 << 1;
        QTest::newRow("thousand") << 1000.0 << 0;
        QTest::newRow("large") << 2500.0 << 0;
        // The cast to float in the test body turns 9.9999999 into exactly 10, so it gets two
        // decimals and not three.
        QTest::newRow("single_precision_rounds_up") << 9.9999999 << 2;
        QTest::newRow("not_a_number") << std::numeric_limits<double>::quiet_NaN() << 0;
    }
    void decimalPlaces()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QCOMPARE(decimalPlacesFor(float(value)), decimals);
    }

    void stepModes()
    {
        // 7 is no expected code, so the -1 results prove that the null step wrote both outputs.
        int mode = 7, polarity = 7;
        EsuStepMode::modeOfStep(nullptr, mode, polarity);
        QCOMPARE(mode, -1);
        QCOMPARE(polarity, -1);

        Zv::PnqTestSequenceElementESAContPowerTest cont;
        // The step's cutCoag comes out as mode and its mode field as polarity: 1 and 0 here give
        // mode 1, polarity 0.
        cont.cutCoag = 1;
        cont.mode = 0;
        EsuStepMode::modeOfStep(&cont, mode, polarity);
        QCOMPARE(mode, 1);
        QCOMPARE(polarity, 0);

        Zv::PnqTestSequenceElementESAExtCurrentTestP2P ext;
        ext.cutCoag = 0;
        ext.mode = 1;
        EsuStepMode::modeOfStep(&ext, mode, polarity);
        QCOMPARE(mode, 0);
        QCOMPARE(polarity, 1);

        Zv::PnqTestSequenceElementESAGraphPowerTestP2P graph;
        graph.cutCoag = 1;
        graph.mode = 1;
        EsuStepMode::modeOfStep(&graph, mode, polarity);
        QCOMPARE(mode, 1);
        QCOMPARE(polarity, 1);

        Zv::PnqTestSequenceElementESARemTest rem;
        // Both outputs still hold 1 from the graph step, so this shows they are reset.
        EsuStepMode::modeOfStep(&rem, mode, polarity);
        QCOMPARE(mode, -1);
        QCOMPARE(polarity, -1);
    }

    // HF steps keep a 1-based configuration; the code table is read from position 0 and answers
    // polarity first, mode second. A step without a configuration carries no mode.
    void hfStepThroughDecoder()
    {
        Zv::PnqTestSequenceElementESAHfTest hf;
        hf.testConfiguration = 0;
        int mode = 7, polarity = 7;
        EsuStepMode::modeOfStep(&hf, mode, polarity);
        QCOMPARE(mode, -1);
        QCOMPARE(polarity, -1);

        // Position 3 of the list is "1122": bipolar coag.
        hf.testConfiguration = 4;
        EsuStepMode::modeOfStep(&hf, mode, polarity);
        QCOMPARE(polarity, 1);
        QCOMPARE(mode, 1);
        // Position 4 is "1211": monopolar cut.
        hf.testConfiguration = 5;
        EsuStepMode::modeOfStep(&hf, mode, polarity);
        QCOMPARE(polarity, 0);
        QCOMPARE(mode, 0);
    }
};

ORVALIS_TEST_MAIN(TestResultFormat)
#include "tst_resultformat.moc"
