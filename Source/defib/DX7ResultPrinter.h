#pragma once

#include "defib/DX7ResultVisitor.h"

class QBoxLayout;
class QWidget;

namespace DX7 {

class DX7Result;
class DX7TestResultFrame;

// Puts decoded results on screen: each visit appends one collapsed result frame to the layout
// (the results dialog's list), builds the form of the result's kind in its details area, writes
// the values as texts and draws the pulse current of the pulse kinds. The frames belong to the
// parent given.
class DX7ResultPrinter : public DX7ResultVisitor
{
public:
    DX7ResultPrinter(QBoxLayout* layout, QWidget* parent);
    ~DX7ResultPrinter() override;

    // True when the result's frame was added; false, with nothing built, without a layout.
    bool visit(DX7PacerImmunityTest& result) override;
    bool visit(DX7WaveformSimulatorTest& result) override;
    bool visit(DX7GeneralObservationTest& result) override;
    bool visit(DX7SensitivityTest& result) override;
    bool visit(DX7RefractoryPeriodTest& result) override;
    bool visit(DX7PacerPulseTest& result) override;
    bool visit(DX7AEDPulseTest& result) override;
    bool visit(DX7DefibSynchTest& result) override;
    bool visit(DX7DefibPulseTest& result) override;
    bool visit(DX7DefibChargeTest& result) override;

private:
    // The result's frame appended to the layout; null without a layout.
    DX7TestResultFrame* addFrame(const DX7Result& result);

    QBoxLayout* m_layout;
    QWidget* m_parent;
};

} // namespace DX7
