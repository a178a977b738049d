/*
 * Turns a model's rows into one line of text and back, so that a test can state or compare a whole
 * list as a single string. Names containing "," or ":" do not survive the round trip.
 */
#pragma once

#include "assets/AppliedPartsModel.h"

#include <QStringList>

// Applied parts written as "name:class:connections", joined by ",".
namespace AppliedPartsText {

inline QString partsOf(const AppliedPartsModel& model)
{
    QStringList parts;
    for (int row = 0; row < model.rowCount(); ++row)
        parts << QStringLiteral("%1:%2:%3")
                     .arg(model.index(row, 0).data().toString())
                     .arg(model.index(row, 1).data().toInt())
                     .arg(model.index(row, 2).data().toInt());
    return parts.join(QLatin1Char(','));
}

// Appends the parts through the editing operations.
inline void fill(AppliedPartsModel& model, const QString& parts)
{
    // Splitting an empty string gives one empty piece, not none, so without this return a part
    // would be inserted and fields.at(1) would be out of range.
    if (parts.isEmpty())
        return;
    for (const QString& part : parts.split(QLatin1Char(','))) {
        const QStringList fields = part.split(QLatin1Char(':'));
        const int row = model.rowCount();
        model.insertPart(row);
        model.setData(model.index(row, 0), fields.at(0));
        model.setData(model.index(row, 1), fields.at(1).toInt());
        model.setData(model.index(row, 2), fields.at(2).toInt());
    }
}

} // namespace AppliedPartsText
