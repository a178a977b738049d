#include "CertificateRows.h"
#include "StoredRecords.h"
#include "TestHarness.h"

#include "certificates/CertificateTemplate.h"
#include "core/Accessors.h"
#include "support/Settings.h"

#include <QLocale>
#include <QTest>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_text.h>

#include <cstring>
#include <map>

namespace {

const QStringList kDefibFields{"_TYPE", "_LOAD", "_ENERGY_HIGH_LIMIT", "_ENERGY_LOW_LIMIT", "_ECG_WAVEFORM",
                               "_ECG_HEARTRATE", "_ENERGY", "_VP", "_IP", "_PULSE_WIDTH", "_SYNC_TIME", "_CHARGE_TIME",
                               "_FIG_NO", "_STATUS"};

} // namespace

class TestCertificateDefib : public QObject
{
    Q_OBJECT
private:
    AssetsTestDatabase m_db;
    CertificateRows m_rows;

private slots:
    void init()
    {
        Zv::Settings().remove(QStringLiteral("win/Certificates"));
        QVERIFY(m_db.open(QStringLiteral("defib.db")));
        QVERIFY(m_db.run(certificateFixtureRows()));
        m_rows = CertificateRows();
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
        setApplicationLocale(QLocale(QStringLiteral("de_DE")));
    }
    void cleanup()
    {
        m_db.close();
        QLocale::setDefault(QLocale::c());
        setApplicationLocale(QLocale::c());
    }

    void threeRows();
    void oneRow_data();
    void oneRow();
    void countedAfterSafetyRow();
    void missingBlock();
};

// The block shows the first row, copies the second and third in row order; figures and graph
// titles numbered 1 to 3; a synch time only on the synch test, a charge time only on the charge
// test.
void TestCertificateDefib::threeRows()
{
    DefibRecord synch;
    synch.testSlots[3] = defibSlot("Synch 50", 0, 0, 1, 0);
    DefibRecord defib;
    defib.pass = 0;
    defib.energy = 0;
    defib.testSlots[3] = defibSlot("Defib 150", 1, 0, 0, 0);
    defib.testSlots[3].load = 100;
    DefibRecord charge;
    charge.testSlots[3] = defibSlot("Charge", 0, 0, 0, 1);
    const int set = m_rows.addSetWithRows(256, {{233, defibStored(synch)}, {229, defibStored(defib)},
                                                {234, defibStored(charge)}});
    CertificateTemplate certificate;
    const QString html = CertificateRows::filled(
        set, "<h1>Defib</h1>" + CertificateRows::blockTemplate(QStringLiteral("TESTRESULT_DEXTAN"), kDefibFields),
        certificate);
    const QString ohm = QStringLiteral("&#x2126;");
    QCOMPARE(html, "<h1>Defib</h1><p>[Synch Test|50.0 " + ohm
                       + "|165.0 J|135.0 J|NSR|60 bpm|150.3 J|2000.0 V|40.0 A|4.5 ms|35.0 ms||Fig. 1|Pass]"
                         "[Defib Test|100.0 " + ohm
                       + "|165.0 J|135.0 J|NSR|60 bpm|0 J|2000.0 V|40.0 A|4.5 ms|||Fig. 2|Fail]"
                         "[Charge Test|50.0 " + ohm
                       + "|165.0 J|135.0 J|NSR|60 bpm|150.3 J|2000.0 V|40.0 A|4.5 ms||6.2 s|Fig. 3|Pass]</p>");
    const QList<QPointer<QwtPlot>> graphs = certificate.graphs();
    QCOMPARE(graphs.size(), 3);
    QCOMPARE(graphs.at(0)->title().text(), QStringLiteral("Synch Test : Fig. 1"));
    QCOMPARE(graphs.at(1)->title().text(), QStringLiteral("Defib Test : Fig. 2"));
    QCOMPARE(graphs.at(2)->title().text(), QStringLiteral("Charge Test : Fig. 3"));
    QCOMPARE(graphs.at(0)->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Current (A)"));
    QVERIFY(!graphs.at(0)->parentWidget());
}

void TestCertificateDefib::oneRow_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("points");
    const QString ohm = QStringLiteral("&#x2126;");

    DefibRecord unnamed;
    unnamed.testSlots[3] = defibSlot("", 1, 0, 0, 0);
    unnamed.samples = {100, 200, 300};
    QTest::newRow("unnamed slot: no limits, no status")
        << defibStored(unnamed) << "[Defib Test|50.0 " + ohm + "|||NSR|60 bpm|150.3 J|2000.0 V|40.0 A|4.5 ms|||Fig. 1|]"
        << 3;
    DefibRecord noList = unnamed;
    noList.listName.clear();
    noList.testSlots[3].name = "Named";
    QTest::newRow("unnamed list") << defibStored(noList)
                                  << "[Defib Test|50.0 " + ohm + "|||NSR|60 bpm|150.3 J|2000.0 V|40.0 A|4.5 ms|||Fig. 1|]"
                                  << 3;
    DefibRecord aed;
    aed.testSlots[3] = defibSlot("Both", 1, 1, 1, 0);
    QTest::newRow("AED and defib flags: AED test")
        << defibStored(aed) << "[AED Test|50.0 " + ohm + "|165.0 J|135.0 J|NSR|60 bpm|150.3 J|2000.0 V|40.0 A|4.5 ms|||Fig. 1|Pass]"
        << 0;
    DefibRecord noLoad = unnamed;
    noLoad.testSlots[3].name = "No load";
    noLoad.testSlots[3].load = 0;
    QTest::newRow("load 0 draws no points")
        << defibStored(noLoad) << "[Defib Test|0 " + ohm + "|165.0 J|135.0 J|NSR|60 bpm|150.3 J|2000.0 V|40.0 A|4.5 ms|||Fig. 1|Pass]"
        << 0;
    DefibRecord beyond = unnamed;
    beyond.slotIndex = 100;
    QTest::newRow("slot 100 names no slot") << defibStored(beyond)
                                            << "[??||||||150.3 J|2000.0 V|40.0 A|4.5 ms|||Fig. 1|]" << 0;
    QTest::newRow("empty data gives zeros") << QByteArray()
                                            << "[??|0 " + ohm + "|||ASYS|0 bpm|0 J|0 V|0 A|0 ms|||Fig. 1|]" << 0;
}

void TestCertificateDefib::oneRow()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);
    QFETCH(int, points);
    const int set = m_rows.addSetWithRows(256, {{229, data}});
    CertificateTemplate certificate;
    QCOMPARE(CertificateRows::filled(set, CertificateRows::blockTemplate(QStringLiteral("TESTRESULT_DEXTAN"), kDefibFields),
                                     certificate),
             QStringLiteral("<p>") + expected + QStringLiteral("</p>"));
    QCOMPARE(certificate.graphs().size(), 1);
    int drawn = 0;
    for (QwtPlotItem* item : certificate.graphs().first()->itemList(QwtPlotItem::Rtti_PlotCurve))
        drawn += int(static_cast<QwtPlotCurve*>(item)->dataSize());
    QCOMPARE(drawn, points);
}

// An electrical-safety row counted first fills its own block; the defibrillator row is then a
// copy after the unfilled block, numbered 2.
void TestCertificateDefib::countedAfterSafetyRow()
{
    DefibRecord defib;
    defib.testSlots[3] = defibSlot("Defib", 1, 0, 0, 0);
    const int set = m_rows.addSet(256);
    m_rows.addResult(set, 17, 1, QVariant());
    m_rows.addResult(set, 229, 1, defibStored(defib));
    const QString html = CertificateRows::filled(
        set, "<!--###TESTRESULT_START###-->(<!--###TESTRESULT_STATUS###-->)<!--###TESTRESULT_END###-->"
             "<!--###TESTRESULT_DEXTAN_START###-->[<!--###TESTRESULT_DEXTAN_TYPE###-->|"
             "<!--###TESTRESULT_DEXTAN_FIG_NO###-->]<!--###TESTRESULT_DEXTAN_END###-->");
    QCOMPARE(html, QStringLiteral("(Pass)[|][Defib Test|Fig. 2]"));
}

void TestCertificateDefib::missingBlock()
{
    DefibRecord defib;
    defib.testSlots[3] = defibSlot("Defib", 1, 0, 0, 0);
    const int set = m_rows.addSetWithRows(256, {{229, defibStored(defib)}, {230, defibStored(defib)}});
    CertificateTemplate certificate;
    QCOMPARE(CertificateRows::filled(set, "none", certificate), QStringLiteral("none"));
    QVERIFY(certificate.graphs().isEmpty());
}

ORVALIS_TEST_MAIN(TestCertificateDefib)
#include "tst_certificatedefib.moc"
