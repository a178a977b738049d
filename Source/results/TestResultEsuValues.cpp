/*
 * Builds one column of captioned boxes for a stored electrosurgical result and fills it with that
 * result's texts. The constructor takes names, captions and units from parallel lists and adds the
 * peak-to-peak box when the variant has one; loadResult then writes the texts by position. The box
 * order here and the text order of textsOfStored in the header therefore have to change together.
 */
#include "results/TestResultEsuValues.h"

#include "results/ResultValueColumn.h"

#include <QLineEdit>

namespace {

// Object names and units of the quantities without the peak-to-peak voltage, in display order.
const char* const esuValueBases[] = {"esu_power", "load_resistance", "power", "current",
                                     "voltage", "peak_voltage", "crest_factor"};
// Matched by index with the names above and the captions in the constructor; the ohm sign is why
// the units go through fromUtf8.
const char* const esuValueUnits[] = {"W", "\u03A9", "W", "mA", "V", "V", ""};
// Where the peak-to-peak voltage stands: before the crest factor.
const int esuPeakToPeakBox = 6;

} // namespace

TestResultEsuValues::TestResultEsuValues(QWidget* parent, const Zv::PnqEsaVariant& variant, StoredTexts texts)
    : TestResultBase(parent)
    , m_texts(texts)
{
    const QStringList captions = {tr("ESU Power Setting:", "Name of the user test"),
                                  tr("Load Resistance:", "The user result"),
                                  tr("Rms Power:", "label for box containing a test result"),
                                  tr("Rms Current:", "label for box containing a test result"),
                                  tr("Rms Voltage:", "label for box containing a test result"),
                                  tr("Peak Voltage:", "label for box containing a test result"),
                                  tr("Crest Factor:", "label for box containing a test result")};
    const QString prefix = variant.isExternalLoad() ? QStringLiteral("pe_") : QStringLiteral("pc_");
    QList<ResultValueColumn::Quantity> quantities;
    for (int k = 0; k < captions.size(); ++k)
        quantities << ResultValueColumn::named(prefix, QLatin1String(esuValueBases[k]), captions.at(k),
                                               QString::fromUtf8(esuValueUnits[k]));
    // Inserting at 6 puts this box after the peak voltage (5) and moves the crest factor from 6 to
    // 7, giving eight boxes instead of seven.
    if (variant.peakToPeak)
        quantities.insert(esuPeakToPeakBox, ResultValueColumn::named(prefix, QStringLiteral("p2p_voltage"),
                                                                     tr("Peak 2 Peak Voltage:"), tr("V")));
    m_boxes = ResultValueColumn::build(this, QLatin1String(variant.resultFormName), 435, 473, quantities);
    // The peak-to-peak box takes typing; nothing keeps what is typed.
    if (variant.peakToPeak)
        m_boxes.at(esuPeakToPeakBox)->setReadOnly(false);
}

TestResultEsuValues::~TestResultEsuValues() = default;

bool TestResultEsuValues::loadResult(const ResultRow& row)
{
    const QStringList texts = m_texts(row);
    // Runs over the texts, not the boxes: a null column gives an empty list, and the boxes stay as
    // they are.
    for (int i = 0; i < texts.size(); ++i)
        m_boxes.at(i)->setText(texts.at(i));
    return false;
}
