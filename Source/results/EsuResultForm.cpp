/*
 * Builds the quantity lists of the electrosurgical forms, the point-to-point list being the power
 * list with one quantity added.
 */
#include "results/EsuResultForm.h"

namespace EsuResultForm {

// Object names and units of the power quantities, in display order.
static const char* const esuPowerBases[] = {"esu_power", "load_resistance", "power", "current",
                                            "voltage", "peak_voltage", "crest_factor"};
// Paired by index with the names above.
static const char* const esuPowerUnits[] = {"W", "\u03A9", "W", "mA", "V", "V", ""};

QList<ResultValueColumn::Quantity> powerQuantities(const QString& prefix, const QStringList& captions)
{
    QList<ResultValueColumn::Quantity> quantities;
    // A caption missing from a short list becomes an empty string.
    for (int k = 0; k < 7; ++k)
        quantities << ResultValueColumn::named(prefix, QLatin1String(esuPowerBases[k]), captions.value(k),
                                               QString::fromUtf8(esuPowerUnits[k]));
    return quantities;
}

QList<ResultValueColumn::Quantity> p2pQuantities(const QString& prefix, const QStringList& captions,
                                                 const QString& p2pUnit)
{
    QStringList powerCaptions = captions;
    // Out of eight captions, index 6 is the peak-to-peak voltage; taking it out moves the crest
    // factor from 7 to 6, where powerQuantities expects it.
    const QString p2pCaption = powerCaptions.takeAt(6);
    QList<ResultValueColumn::Quantity> quantities = powerQuantities(prefix, powerCaptions);
    quantities.insert(6, ResultValueColumn::named(prefix, QStringLiteral("p2p_voltage"), p2pCaption, p2pUnit));
    return quantities;
}

} // namespace EsuResultForm
