/*
 * Carries a text through std::runtime_error and back, using the local 8-bit encoding both ways.
 */
#include "defib/DX7Error.h"

#include <stdexcept>

namespace DX7 {

void throwError(const QString& text)
{
    throw std::runtime_error(text.toLocal8Bit().toStdString());
}

QString errorText(const std::exception& error)
{
    return QString::fromLocal8Bit(error.what());
}

} // namespace DX7
