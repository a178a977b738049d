#pragma once

#include "results/TestResultBase.h"
#include "testerdata/PnqEsaResultElement.h"

#include <QList>
#include <QStringList>

#include <type_traits>

class QLineEdit;

// A continuous or external-load power or current result of the electrosurgical analysers, shown
// as a column of boxes: ESU power setting, load (whole ohms, or a scaled value for an external
// load), rms power, rms current, rms voltage, peak voltage, the peak-to-peak voltage where the
// result holds it, and crest factor. The row of the variant table gives the form's name and its
// object names ("pc_" for a continuous result, "pe_" for an external load). The current results
// are shown as the power results, under the same captions.
class TestResultEsuValues : public TestResultBase
{
    Q_OBJECT
public:
    ~TestResultEsuValues() override;

    // Shows the first record of the Data column; nothing for a null column. Never cancels.
    bool loadResult(const ResultRow& row) override;

protected:
    // The result of row Row of the variant table.
    template<int Row>
    TestResultEsuValues(QWidget* parent, std::integral_constant<int, Row>)
        : TestResultEsuValues(parent, Zv::pnqEsaVariants[Row], &textsOfStored<Zv::PnqEsaResultElement<Row>>)
    {
    }

private:
    // The texts of the boxes for the stored record, or none for a null column.
    using StoredTexts = QStringList (*)(const ResultRow& row);

    TestResultEsuValues(QWidget* parent, const Zv::PnqEsaVariant& variant, StoredTexts texts);

    static QString loadText(quint16 load) { return wordText(load); }
    static QString loadText(float load) { return scaledText(double(load)); }

    template<class Element>
    static QStringList textsOfStored(const ResultRow& row)
    {
        Element f;
        if (!readStoredElement(row, &f))
            return {};
        QStringList texts = {wordText(f.EsuPowerSetting), loadText(f.LoadResistance), scaledText(double(f.WattResult)),
                             wordText(f.mARmsResult), wordText(f.RmsVoltsResult)};
        if constexpr (Element::variant.peakToPeak)
            texts << scaledText(f.PeakVoltsResult) << scaledText(f.Peak2PeakVoltsResult);
        else
            texts << wordText(f.PeakVoltsResult);
        return texts << scaledText(f.CFResult);
    }

    StoredTexts m_texts;
    QList<QLineEdit*> m_boxes;
};
