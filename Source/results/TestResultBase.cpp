/*
 * Turns stored columns into text and records for the detail widgets. Results and limits follow the
 * application's locale, raw record fields do not, and readStoredElement relies on storedData to
 * stop at a null column.
 */
#include "results/TestResultBase.h"

#include "core/Accessors.h"
#include "database/ResultRow.h"
#include "results/DecimalPlaces.h"
#include "testerdata/PnqResultElements.h"

#include <QByteArray>
#include <QDataStream>
#include <QLocale>
#include <QVariant>

TestResultBase::TestResultBase(QWidget* parent)
    : QWidget(parent)
{
}

QString TestResultBase::resultText(const ResultRow& row)
{
    const double value = row.result.toDouble();
    // Only the choice of decimals goes through float; the number printed keeps its double
    // precision.
    return applicationLocale()->toString(value, 'f', decimalPlacesFor(float(value)));
}

QString TestResultBase::limitText(const ResultRow& row)
{
    return applicationLocale()->toString(row.resultLimit.toDouble(), 'f', 4);
}

QString TestResultBase::wordText(quint16 value)
{
    return QString::number(value);
}

QString TestResultBase::scaledText(double value)
{
    // Larger values switch to an exponent: 1234567 becomes 1.23457e+06.
    return QString::number(value, 'g', 6);
}

bool TestResultBase::storedData(const ResultRow& row, QByteArray* bytes)
{
    if (row.dataIsNull)
        return false;
    *bytes = row.data;
    return !bytes->isNull();
}

bool TestResultBase::readStoredElement(const ResultRow& row, Zv::PnqTestResultElement* element)
{
    QByteArray bytes;
    if (!storedData(row, &bytes))
        return false;
    // QDataStream reads big-endian unless told otherwise, so no byte order is set here.
    QDataStream stream(bytes);
    Zv::readResultElement(stream, *element);
    return true;
}
