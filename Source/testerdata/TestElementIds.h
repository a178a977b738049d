#pragma once

namespace Zv {

// The test element ids of the results that are not electrical-safety measurements, as the
// test details table (PnqTestElementDetails) names them. Every other id is an electrical-safety
// test: a limit, a result and its units.
enum TestElementId {
    // Electrosurgical analysers.
    RemTest = 224,
    HfLeakageTest = 225,
    ContinuousPowerTest = 226,
    PowerGraphTest = 227,
    ExternalLoadPowerTest = 228,
    ContinuousPowerTestP2P = 238,
    PowerGraphTestP2P = 239,
    ExternalLoadPowerTestP2P = 240,
    ContinuousCurrentTestP2P = 241,
    CurrentGraphTestP2P = 242,
    ExternalLoadCurrentTestP2P = 243,
    // The older defibrillator analyser's energy tests.
    DefibTest = 229,
    AedTest = 230,
    SynchTest = 233,
    ChargeTest = 234,
    // The infusion analyser.
    FlowRateTest = 235,
    OcclusionTest = 236,
    PcaTest = 237,
    // A test the user defined on the instrument: a name, a value and its units.
    UserTest = 253,
};

} // namespace Zv
