/*
 * Turns the column texts of a version-1 database into the texts, dates and number codes of the new
 * tables. columnText reads and by default trims a column; the functions that look up a code then
 * compare the whole text, letter case and blanks included, so an untrimmed text can miss its
 * match. An unknown text raises no error but yields a fallback such as 0 or -1. The only state is
 * two lookup tables, each built on first use and constant afterwards.
 */
#include "database/V1Conversions.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace V1Conversions {

namespace {
int numberAt(const QString& text, int position, int length)
{
    // A missing or non-numeric part reads as 0.
    return text.mid(position, length).toInt();
}
} // namespace

QString columnText(const QSqlQuery& query, const QString& column, bool trimmed)
{
    // indexOf gives -1 for a name the record lacks, which the overload below turns into an empty
    // text.
    return columnText(query, query.record().indexOf(column), trimmed);
}

QString columnText(const QSqlQuery& query, int column, bool trimmed)
{
    return columnText(column >= 0 ? query.value(column) : QVariant(), trimmed);
}

QString columnText(const QVariant& value, bool trimmed)
{
    QString text = value.toString();
    if (trimmed)
        text = text.trimmed();
    // This comes after the trimming and also covers an invalid QVariant. Qt binds a null QString
    // as SQL NULL, which never compares equal to ''.
    return text.isNull() ? QStringLiteral("") : text;
}

// Cuts the parts out by position and does not look at the separators. "05/03/2012 02:15:30 PM"
// gives 5 March 2012, 14:15:30; a date alone gives midnight, as the missing time parts read as 0.
// An empty text gives day, month and year 0, hence an invalid date.
QDateTime parseDateTime(const QString& text)
{
    const int day = numberAt(text, 0, 2);
    const int month = numberAt(text, 3, 2);
    const int year = numberAt(text, 6, 4);
    int hour = numberAt(text, 11, 2);
    const int minute = numberAt(text, 14, 2);
    const int second = numberAt(text, 17, 2);
    const QString half = text.mid(20, 2);
    // Only hours below 12 are moved, so 12 PM stays noon. A text without AM or PM keeps its hour
    // as a 24-hour one.
    if (half == QLatin1String("PM") && hour < 12)
        hour += 12;
    else if (half == QLatin1String("AM") && hour == 12)
        hour = 0; // 12:30 AM is half past midnight
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}

int statusFromText(const QString& text)
{
    if (text == QLatin1String("Passed"))
        return 1;
    if (text == QLatin1String("Failed"))
        return 2;
    return 0;
}

int testIdFromType(const QString& testType)
{
    // The keys must stay letter for letter as version 1 wrote them: some have a small "v", as in
    // "Insulation EUT(500v)", and the same text with a capital V would give 0.
    static const QHash<QString, int> ids = {
        {QStringLiteral("Earth Bond DC(200mA)"), 17},
        {QStringLiteral("Earth Bond DC(-200mA)"), 18},
        {QStringLiteral("Earth Bond AC(25A)"), 21},
        {QStringLiteral("Insulation EUT(250V)"), 32},
        {QStringLiteral("Insulation EUT(500v)"), 33},
        {QStringLiteral("Insulation AP(250v)"), 34},
        {QStringLiteral("Insulation AP(500V)"), 35},
        {QStringLiteral("Insulation EUT-AP(250V)"), 46},
        {QStringLiteral("Insulation EUT-AP(500V)"), 47},
        {QStringLiteral("Earth Leakage 60601"), 48},
        {QStringLiteral("Earth Leakage NFPA99"), 49},
        {QStringLiteral("Earth Leakage AS/NZS3551"), 50},
        {QStringLiteral("Earth Leakage AS/NZS3200"), 51},
        {QStringLiteral("Enclosure Leakage 60601"), 64},
        {QStringLiteral("Enclosure Leakage NFPA99"), 66},
        {QStringLiteral("Enclosure Leakage ASNZS3200"), 67},
        {QStringLiteral("Equipment Leakage(Dir)"), 69},
        {QStringLiteral("Equipment Leakage(Alt)"), 70},
        {QStringLiteral("AP Leakage(Dir)"), 71},
        {QStringLiteral("AP Leakage(Alt)"), 72},
        {QStringLiteral("Patient Leakage 60601"), 80},
        {QStringLiteral("Patient Leakage AP-Ground"), 81},
        {QStringLiteral("Equipment Leakage(Diff)"), 83},
        {QStringLiteral("Patient Leakage ASNZS3551"), 84},
        {QStringLiteral("Patient Leakage ASNZS3200"), 85},
        {QStringLiteral("Patient Leakage FType 60601"), 96},
        {QStringLiteral("Patient Leakage FType NFPA99"), 98},
        {QStringLiteral("Patient Leakage FType ASNZS3551"), 99},
        {QStringLiteral("Patient Leakage FType ASNZS3200"), 100},
        {QStringLiteral("Patient Auxiliary Leakage 60601"), 112},
        {QStringLiteral("Patient Auxiliary Leakage AP-AP"), 113},
        {QStringLiteral("Patient Auxiliary Leakage(All AP)"), 114},
        {QStringLiteral("Patient Auxiliary Leakage AS3200"), 115},
        {QStringLiteral("Insulation EUT(50V)"), 208},
        {QStringLiteral("Insulation EUT(100V)"), 209},
        {QStringLiteral("Insulation AP(50V)"), 210},
        {QStringLiteral("Insulation AP(100V)"), 211},
        {QStringLiteral("Insulation EUT-AP(50V)"), 212},
        {QStringLiteral("Insulation EUT-AP(100V)"), 213},
        {QStringLiteral("Load(kVA)"), 144},
        {QStringLiteral("IEC Lead Polarity"), 145},
        {QStringLiteral("Live PE Voltage"), 146},
        {QStringLiteral("Load Current"), 147},
        {QStringLiteral("Neutral PE Voltage"), 148},
        {QStringLiteral("Live Neutral Voltage"), 149},
    };
    if (testType.isEmpty())
        return -1;
    return ids.value(testType, 0);
}

int mainsPolarity(const QString& mains)
{
    return mains == QLatin1String("Reversed") ? 1 : 0;
}

// The codes are separate bits, but one text yields just one of them.
int singleFaultCondition(const QString& sfc)
{
    if (sfc == QLatin1String("Neutral O/C"))
        return 2;
    if (sfc == QLatin1String("Earth O/C"))
        return 4;
    if (sfc == QLatin1String("S/R"))
        return 8;
    return 0;
}

int patientConnection(const QString& ap)
{
    // Unlike connectionNumber, this takes no range: "3-5" reads as 0.
    return ap.toInt();
}

int resultAcdc(const QString& unit)
{
    // The literal is split after the two UTF-8 bytes of the micro sign because "A" is a
    // hexadecimal digit and would otherwise be read as part of the \xb5 escape.
    if (unit == QString::fromUtf8("\xc2\xb5" "A(AC)"))
        return 1;
    if (unit == QString::fromUtf8("\xc2\xb5" "A(DC)"))
        return 2;
    return -1;
}

ResultValue resultValue(int testId, const QString& result)
{
    if (testId == 145) {
        static const QHash<QString, int> outcomes = {
            {QStringLiteral("OK"), 1},
            {QStringLiteral("Live(Open)"), 2},
            {QStringLiteral("Live/Neutral Reversed"), 3},
            {QStringLiteral("Live/Neutral Short"), 4},
            {QStringLiteral("Neutral Open"), 5},
            {QStringLiteral("Live/Neutral Open"), 6},
            {QStringLiteral("Test(Not complete)"), 0},
        };
        // The number travels as text like other results: "Neutral Open" gives "5". An unknown
        // outcome gives "-1", which keeps it apart from the 0 of a test that was not completed.
        return {QString::number(outcomes.value(result, -1)), -1};
    }
    // Only the first character decides, and the rest is kept unchanged, blanks included: "<0.05"
    // gives "0.05" with relation 0.
    if (result.startsWith(QLatin1Char('<')))
        return {result.mid(1), 0};
    if (result.startsWith(QLatin1Char('>')))
        return {result.mid(1), 1};
    return {result, -1};
}

int connectionClass(const QString& type)
{
    if (type == QLatin1String("B"))
        return 1;
    if (type == QLatin1String("BF"))
        return 2;
    if (type == QLatin1String("CF"))
        return 3;
    return 0;
}

int connectionNumber(const QString& connections)
{
    const int dash = connections.indexOf(QLatin1Char('-'));
    // A dash at position 0 is a minus sign rather than a range, so "-5" is read whole; "3-5" is
    // cut to "3".
    return (dash > 0 ? connections.left(dash) : connections).toInt();
}

} // namespace V1Conversions
