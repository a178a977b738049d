#include "results/TestResultBase.h"

#include "core/Accessors.h"
#include "results/DecimalPlaces.h"
#include "testerdata/PnqResultElements.h"

#include <QByteArray>
#include <QDataStream>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

TestResultBase::TestResultBase(QWidget* parent)
    : QWidget(parent)
{
}

static double testResultBaseColumn(const QSqlQuery& query, const char* name)
{
    return query.value(query.record().indexOf(QLatin1String(name))).toDouble();
}

QString TestResultBase::resultText(const QSqlQuery& query)
{
    const double value = testResultBaseColumn(query, "Result");
    return applicationLocale()->toString(value, 'f', decimalPlacesFor(float(value)));
}

QString TestResultBase::limitText(const QSqlQuery& query)
{
    return applicationLocale()->toString(testResultBaseColumn(query, "ResultLimit"), 'f', 4);
}

QString TestResultBase::wordText(quint16 value)
{
    return QString::number(value);
}

QString TestResultBase::scaledText(double value)
{
    return QString::number(value, 'g', 6);
}

bool TestResultBase::storedData(const QSqlQuery& query, QByteArray* bytes)
{
    const QVariant value = query.value(query.record().indexOf(QStringLiteral("Data")));
    if (value.isNull())
        return false;
    *bytes = value.toByteArray();
    return !bytes->isNull();
}

bool TestResultBase::readStoredElement(const QSqlQuery& query, Zv::PnqTestResultElement* element)
{
    QByteArray bytes;
    if (!storedData(query, &bytes))
        return false;
    QDataStream stream(bytes);
    Zv::readResultElement(stream, *element);
    return true;
}
