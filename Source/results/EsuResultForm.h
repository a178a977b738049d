#pragma once

#include "results/ResultValueColumn.h"
#include "results/TestResultBase.h"

#include <QLineEdit>
#include <QStringList>

// The forms and field texts the electrosurgical detail widgets share. Each widget passes its
// captions translated in its own context.
namespace EsuResultForm {

// The seven quantities of a continuous or external-load power result: power setting, load,
// power, current, rms voltage, peak voltage and crest factor, named with the prefix.
QList<ResultValueColumn::Quantity> powerQuantities(const QString& prefix, const QStringList& captions);
// The eight of a point-to-point result: the peak-to-peak voltage comes before the crest factor
// (captions in display order; its unit is given translated).
QList<ResultValueColumn::Quantity> p2pQuantities(const QString& prefix, const QStringList& captions,
                                                 const QString& p2pUnit);

inline QString loadText(quint16 load)
{
    return TestResultBase::wordText(load);
}
inline QString loadText(float load)
{
    return TestResultBase::scaledText(double(load));
}

// Fills the seven boxes of powerQuantities from a power record.
template<class Fields>
void showPower(const QList<QLineEdit*>& boxes, const Fields& f)
{
    const QStringList texts = {TestResultBase::wordText(f.EsuPowerSetting), loadText(f.LoadResistance),
                               TestResultBase::scaledText(double(f.WattResult)), TestResultBase::wordText(f.mARmsResult),
                               TestResultBase::wordText(f.RmsVoltsResult), TestResultBase::wordText(f.PeakVoltsResult),
                               TestResultBase::scaledText(f.CFResult)};
    for (int i = 0; i < texts.size(); ++i)
        boxes.at(i)->setText(texts.at(i));
}

// Fills the eight boxes of p2pQuantities from a point-to-point record.
template<class Fields>
void showP2P(const QList<QLineEdit*>& boxes, const Fields& f)
{
    const QStringList texts = {TestResultBase::wordText(f.EsuPowerSetting), loadText(f.LoadResistance),
                               TestResultBase::scaledText(double(f.WattResult)), TestResultBase::wordText(f.mARmsResult),
                               TestResultBase::wordText(f.RmsVoltsResult), TestResultBase::scaledText(f.PeakVoltsResult),
                               TestResultBase::scaledText(f.Peak2PeakVoltsResult), TestResultBase::scaledText(f.CFResult)};
    for (int i = 0; i < texts.size(); ++i)
        boxes.at(i)->setText(texts.at(i));
}

} // namespace EsuResultForm
