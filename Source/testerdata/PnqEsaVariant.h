#pragma once

#include <QtGlobal>

namespace Zv {

// How the electrosurgical unit is loaded in a power or current test: one load for a time, one
// external load (its resistance a decimal number), or a sweep of loads drawn as a graph.
enum class EsaLoadMode : quint8 { Continuous, ExternalLoad, Graph };
// What the test judges: the output power in watts or the output current in milliamperes.
enum class EsaQuantity : quint8 { Power, Current };

// One power or current test of the electrosurgical analysers. The nine tests differ only in
// what a row of pnqEsaVariants holds; their steps, results, detail widgets and step editors are
// each one template or one class that reads its row.
struct PnqEsaVariant
{
    quint8 id;                   // test element id of the step and of its results
    EsaLoadMode mode;
    EsaQuantity quantity;
    bool peakToPeak;             // the result holds the peak-to-peak voltage
    quint8 stepLength;           // record length of the step
    quint8 resultLength;         // record length of a result (of one point of a graph result)
    const char* resultName;      // the result element's name in its dump
    const char* resultFormName;  // object name of the result's detail widget
    const char* editorFormName;  // object name of the step's editor

    constexpr bool isGraph() const { return mode == EsaLoadMode::Graph; }
    constexpr bool isExternalLoad() const { return mode == EsaLoadMode::ExternalLoad; }
    constexpr bool isCurrent() const { return quantity == EsaQuantity::Current; }
};

// The rows of pnqEsaVariants, in the order of their ids.
namespace PnqEsaRow {
enum Row : int {
    ContPower,
    GraphPower,
    ExtPower,
    ContPowerP2P,
    GraphPowerP2P,
    ExtPowerP2P,
    ContCurrentP2P,
    GraphCurrentP2P,
    ExtCurrentP2P,
    Count
};
} // namespace PnqEsaRow

inline constexpr PnqEsaVariant pnqEsaVariants[PnqEsaRow::Count] = {
    {226, EsaLoadMode::Continuous, EsaQuantity::Power, false, 17, 17, "PnqTestResultElementContPowerTest",
     "TestResultPowerCont", "TestSequenceWidgetPowerCont"},
    {227, EsaLoadMode::Graph, EsaQuantity::Power, false, 177, 22, "PnqTestResultElementGraphPowerTest",
     "TestResultPowerGraph", "TestSequenceWidgetPowerGraph"},
    {228, EsaLoadMode::ExternalLoad, EsaQuantity::Power, false, 17, 17, "PnqTestResultElementExtPowerTest",
     "TestResultPowerExt", "TestSequenceWidgetPowerExt"},
    {238, EsaLoadMode::Continuous, EsaQuantity::Power, true, 17, 19, "PnqTestResultElementContPowerTestP2P",
     "TestResultPowerContP2P", "TestSequenceWidgetPowerContP2P"},
    {239, EsaLoadMode::Graph, EsaQuantity::Power, true, 177, 24, "PnqTestResultElementGraphPowerTestP2P",
     "TestResultPowerGraphP2P", "TestSequenceWidgetPowerGraphP2P"},
    {240, EsaLoadMode::ExternalLoad, EsaQuantity::Power, true, 17, 19, "PnqTestResultElementExtPowerTestP2P",
     "TestResultPowerExtP2P", "TestSequenceWidgetPowerExtP2P"},
    {241, EsaLoadMode::Continuous, EsaQuantity::Current, true, 17, 19, "PnqTestResultElementContCurrentTestP2P",
     "TestResultCurrentContP2P", "TestSequenceWidgetCurrentContP2P"},
    {242, EsaLoadMode::Graph, EsaQuantity::Current, true, 177, 24, "PnqTestResultElementGraphCurrentTestP2P",
     "TestResultCurrentGraphP2P", "TestSequenceWidgetCurrentGraphP2P"},
    {243, EsaLoadMode::ExternalLoad, EsaQuantity::Current, true, 17, 19, "PnqTestResultElementExtCurrentTestP2P",
     "TestResultCurrentExtP2P", "TestSequenceWidgetCurrentExtP2P"},
};

} // namespace Zv
