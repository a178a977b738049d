/*
 * Checks what the Dextan helpers derive from one energy record: the element id, the names of test
 * kind and waveform, whether it counts as empty, and its status and result text. One table drives
 * one test: a row holds inputs and expected answers, recordWith turns the inputs into a record,
 * and helpers() compares the answers with their columns. The row's step name, flags and waveform
 * go into slot 7, while the step index says which slot the helpers look at, so a row can point
 * them elsewhere.
 */
#include "TestHarness.h"

#include "testerdata/Dextan.h"

#include <QTest>

#include <cstring>
#include <memory>

namespace {

struct Flags
{
    bool defib, aed, sync, charge;
};

// A record whose step index names slot 7, filled from the row's values.
std::unique_ptr<DextanEnergyRecord> recordWith(const QByteArray& sequenceName, const QByteArray& stepName, Flags flags,
                                               int ecg, bool pass, int stepIndex = 7)
{
    auto record = std::make_unique<DextanEnergyRecord>();
    // At most 26 bytes are copied; a name of that length fills the field and leaves no NUL behind
    // it.
    std::memcpy(record->sequence.name, sequenceName.constData(), size_t(qMin(26, sequenceName.size())));
    record->stepIndex = quint8(stepIndex);
    // Slot 7 is filled even when stepIndex names another, so an index of 100 must miss a slot that
    // does have a name and flags.
    DextanTestSlot& slot = record->sequence.testSlots[7];
    std::memcpy(slot.name, stepName.constData(), size_t(qMin(26, stepName.size())));
    slot.defibFlag = flags.defib ? 1 : 0;
    slot.aedFlag = flags.aed ? 2 : 0;      // any non-zero byte is a set flag
    slot.syncFlag = flags.sync ? 1 : 0;
    slot.chargeFlag = flags.charge ? 0xFF : 0;
    slot.ecgWaveform = quint8(ecg);
    // 3 and not 1, since any non-zero byte has to count as passed.
    record->passFlag = pass ? 3 : 0;
    // A neighbouring slot with other flags must not be looked at.
    record->sequence.testSlots[8].aedFlag = 1;
    record->sequence.testSlots[8].ecgWaveform = 5;
    return record;
}

} // namespace

class TestDextanTexts : public QObject
{
    Q_OBJECT
private slots:
    void helpers_data();
    void helpers();
};

void TestDextanTexts::helpers_data()
{
    QTest::addColumn<QByteArray>("sequenceName");
    QTest::addColumn<QByteArray>("stepName");
    QTest::addColumn<int>("flags");   // bits: 1 defib, 2 AED, 4 sync, 8 charge
    QTest::addColumn<int>("ecg");
    QTest::addColumn<bool>("pass");
    QTest::addColumn<int>("stepIndex");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("waveform");
    QTest::addColumn<bool>("empty");
    // 1 is passed, 2 failed and 4 empty. Empty goes first: a record lacking a name gives 4 whether
    // it passed or not.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("result");

    // QTest turns plain literals into QString, which suits the text columns; the name columns need
    // QByteArray spelled out.
    QTest::newRow("defib") << QByteArray("Daily") << QByteArray("200J") << 1 << 0 << true << 7 << 229 << "Defib Test" << "ASYS"
                           << false << 1 << "Pass";
    QTest::newRow("aed") << QByteArray("Daily") << QByteArray("AED") << 2 << 1 << false << 7 << 230 << "AED Test" << "NSR"
                         << false << 2 << "Fail";
    // 5 is defib and sync: sync overrides plain defib both in the id, 233 instead of 229, and in
    // the kind.
    QTest::newRow("defib_sync") << QByteArray("Daily") << QByteArray("Sync") << 5 << 9 << true << 7 << 233 << "Synch Test"
                                << "AFB" << false << 1 << "Pass";
    QTest::newRow("defib_charge") << QByteArray("Daily") << QByteArray("Charge") << 9 << 13 << true << 7 << 234 << "Charge Test"
                                  << "SAVB_MI" << false << 1 << "Pass";
    // The later rule wins for the id, the earlier one for the kind.
    QTest::newRow("aed_sync_charge") << QByteArray("Daily") << QByteArray("All") << 14 << 31 << true << 7 << 234 << "AED Test"
                                     << "TRI" << false << 1 << "Pass";
    // Id and kind part here: defib outranks AED for the id and gives 229, while AED outranks defib
    // for the kind.
    QTest::newRow("aed_defib") << QByteArray("Daily") << QByteArray("Both") << 3 << 30 << true << 7 << 229 << "AED Test" << "SQ"
                               << false << 1 << "Pass";
    QTest::newRow("no_flags") << QByteArray("Daily") << QByteArray("None") << 0 << 32 << true << 7 << 255 << "??" << "PULSE"
                              << false << 1 << "Pass";
    QTest::newRow("ecg_35_blank") << QByteArray("Daily") << QByteArray("Step") << 1 << 35 << true << 7 << 229 << "Defib Test"
                                  << "" << false << 1 << "Pass";
    QTest::newRow("ecg_38_blank") << QByteArray("Daily") << QByteArray("Step") << 1 << 38 << true << 7 << 229 << "Defib Test"
                                  << "" << false << 1 << "Pass";
    QTest::newRow("ecg_39_unknown") << QByteArray("Daily") << QByteArray("Step") << 1 << 39 << true << 7 << 229 << "Defib Test"
                                    << "??" << false << 1 << "Pass";
    QTest::newRow("ecg_255_unknown") << QByteArray("Daily") << QByteArray("Step") << 1 << 255 << false << 7 << 229 << "Defib Test"
                                     << "??" << false << 2 << "Fail";
    // The result text follows the pass flag alone, so an empty record still says Pass or Fail
    // beside its status 4.
    QTest::newRow("empty_sequence_name_passed") << QByteArray() << QByteArray("Step") << 1 << 0 << true << 7 << 229 << "Defib Test"
                                                << "ASYS" << true << 4 << "Pass";
    QTest::newRow("empty_sequence_name_failed") << QByteArray() << QByteArray("Step") << 1 << 0 << false << 7 << 229
                                                << "Defib Test" << "ASYS" << true << 4 << "Fail";
    QTest::newRow("empty_step_name") << QByteArray("Daily") << QByteArray() << 1 << 0 << true << 7 << 229 << "Defib Test" << "ASYS"
                                     << true << 4 << "Pass";
    QTest::newRow("name_of_26_characters") << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ") << QByteArray("abcdefghijklmnopqrstuvwxyz")
                                           << 2 << 0 << true << 7 << 230 << "AED Test" << "ASYS" << false << 1 << "Pass";
    // An index that names no slot reads as a slot without name or flags.
    QTest::newRow("step_index_100") << QByteArray("Daily") << QByteArray("Step") << 1 << 0 << true << 100 << 255 << "??" << "ASYS"
                                    << true << 4 << "Pass";
    // The first 255 is the step index, the second the id for no match; nothing links the two.
    QTest::newRow("step_index_255") << QByteArray("Daily") << QByteArray("Step") << 1 << 0 << false << 255 << 255 << "??" << "ASYS"
                                    << true << 4 << "Fail";
}

void TestDextanTexts::helpers()
{
    QFETCH(QByteArray, sequenceName);
    QFETCH(QByteArray, stepName);
    QFETCH(int, flags);
    QFETCH(int, ecg);
    QFETCH(bool, pass);
    QFETCH(int, stepIndex);
    // Each bit becomes one bool: 14 is 2 + 4 + 8, so AED, sync and charge without defib.
    const auto record = recordWith(sequenceName, stepName, Flags { bool(flags & 1), bool(flags & 2), bool(flags & 4), bool(flags & 8) },
                                   ecg, pass, stepIndex);
    // QTEST compares with the named column of the current row and needs the same type on both
    // sides, hence the int.
    QTEST(int(Dextan::testElementId(*record)), "id");
    QTEST(Dextan::testKindName(*record), "kind");
    QTEST(Dextan::ecgWaveformName(*record), "waveform");
    QTEST(Dextan::isEmpty(*record), "empty");
    QTEST(Dextan::resultStatus(*record), "status");
    QTEST(Dextan::resultText(*record), "result");
    // The overload for a single slot must agree with the one for the record. That holds only where
    // the index is 7: with 100 the record gives 255, while slot 7 still has its defib flag.
    if (stepIndex == 7)
        QTEST(int(Dextan::testElementId(record->sequence.testSlots[7])), "id");
}

ORVALIS_TEST_MAIN(TestDextanTexts)
#include "tst_dextantexts.moc"
