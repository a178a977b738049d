#include "results/TestResultBase.h"

#include <QByteArray>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

TestResultBase::TestResultBase(QWidget* parent)
    : QWidget(parent)
{
}

bool TestResultBase::storedData(const QSqlQuery& query, QByteArray* bytes)
{
    const QVariant value = query.value(query.record().indexOf(QStringLiteral("Data")));
    if (value.isNull())
        return false;
    *bytes = value.toByteArray();
    return !bytes->isNull();
}
