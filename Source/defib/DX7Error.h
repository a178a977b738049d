#pragma once

#include <QString>

#include <exception>

namespace DX7 {

// Failures of the analyser's link, commands and results travel as std::runtime_error whose
// message is the (translated) text in the local 8-bit encoding.
[[noreturn]] void throwError(const QString& text);
// The text of such an error again.
QString errorText(const std::exception& error);

} // namespace DX7
