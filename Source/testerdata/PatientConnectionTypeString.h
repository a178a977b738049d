#pragma once

#include <QCoreApplication>
#include <QString>

namespace Zv {

// Text of a patient-connection type, short ("BF") or long ("Type BF").
class PatientConnectionTypeString
{
    Q_DECLARE_TR_FUNCTIONS(Zv::PatientConnectionTypeString)
public:
    static QString toString(int type, bool shortForm);
};

} // namespace Zv
