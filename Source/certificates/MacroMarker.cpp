/*
 * Fills the placeholders of a file name pattern with the data of one asset and one result set. A
 * placeholder is known by its kind number, and marker, description and the calls in expand rely on
 * the same numbering, so a kind that is added or moved has to change in all three. expand reads
 * the values from the current database once, then replaces the placeholders in place, passing
 * names and other free text through cleaned.
 */
#include "certificates/MacroMarker.h"

#include "database/CertificateRows.h"
#include "database/Database.h"
#include "testerdata/StatusString.h"

#include <QRegularExpression>

QString MacroMarker::marker(int kind)
{
    // KindCount sizes the array: one entry too many does not compile, but one too few leaves a
    // null pointer at the end.
    static const char* const markers[KindCount] = {"$(NUM)",    "$(NAME)",   "$(SERIAL)", "$(DESC)",   "$(DATE)",
                                                   "$(TESTER)", "$(STATUS)", "$(CLIENT)", "$(SITE)", "$(LOC)"};
    return kind >= 0 && kind < KindCount ? QString::fromLatin1(markers[kind]) : QStringLiteral("?");
}

QString MacroMarker::description(int kind)
{
    switch (kind) {
    case 0:
        // Both strings are part of the key a translation is looked up by, so changing either one
        // loses the translation.
        return tr("Incremental number starting from 1", "Desribes a placeholder");
    case 1:
        return tr("Name of the asset", "Desribes a placeholder");
    case 2:
        return tr("Serial number of the asset", "Desribes a placeholder");
    case 3:
        return tr("Description of the asset", "Desribes a placeholder");
    case 4:
        return tr("Date of the test", "Desribes a placeholder");
    case 5:
        return tr("Name of the person who performed the test", "Desribes a placeholder");
    case 6:
        return tr("Overall pass/fail status", "Desribes a placeholder");
    case 7:
        return tr("Name of the client", "Desribes a placeholder");
    case 8:
        return tr("Name of the site", "Desribes a placeholder");
    case 9:
        return tr("Name of the location", "Desribes a placeholder");
    default:
        return QStringLiteral("?");
    }
}

QString MacroMarker::cleaned(const QString& value)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|]"));
    QString text = value;
    // One character for one: "A/B:1" becomes "A-B-1", and an empty value stays empty.
    text.replace(forbidden, QStringLiteral("-"));
    if (text == QLatin1String(".") || text == QLatin1String(".."))
        return QStringLiteral("-");
    return text;
}

void MacroMarker::expand(QString& text, int assetId, int resultSetId, int index)
{
    // Without the asset every value is empty and the status "Deleted".
    CertificateRows::FileNameValues values;
    CertificateRows::fileNameValues(currentDatabase()->connection(), assetId, resultSetId, values);
    text.replace(marker(0), QString::number(index + 1));
    text.replace(marker(1), cleaned(values.assetName));
    text.replace(marker(2), cleaned(values.serialNo));
    text.replace(marker(3), cleaned(values.description));
    text.replace(marker(9), cleaned(values.location));
    text.replace(marker(8), cleaned(values.site));
    text.replace(marker(7), cleaned(values.client));
    // A date written like 2024-03-05 holds nothing that cleaned would change; an invalid date just
    // removes the placeholder.
    text.replace(marker(4), values.testDate.isValid() ? values.testDate.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    text.replace(marker(6), Zv::StatusString::toString(values.overallResult));
    text.replace(marker(5), cleaned(values.userName));
}
