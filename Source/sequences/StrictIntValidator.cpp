/*
 * Tightens Qt's verdict only where it is Intermediate; Acceptable and Invalid pass through
 * unchanged.
 */
#include "sequences/StrictIntValidator.h"

StrictIntValidator::StrictIntValidator(int bottom, int top, QObject* parent)
    : QIntValidator(bottom, top, parent)
{
}

QValidator::State StrictIntValidator::validate(QString& input, int& pos) const
{
    const State state = QIntValidator::validate(input, pos);
    if (state != Intermediate)
        return state;
    bool ok = false;
    // Text that does not parse, such as an emptied field, stays Intermediate so that typing can go
    // on.
    const qlonglong value = locale().toLongLong(input, &ok);
    if (ok && value > top() && bottom() >= 0)
        return Invalid;
    return state;
}
