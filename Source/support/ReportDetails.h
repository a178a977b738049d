#pragma once

#include <QString>

namespace Zv {

// A report whose message is the program's own sentence and whose details (a statement, the
// database's own words) are kept behind Show Details: the report dialog shows the message in
// place of its code's text. The text is logged and captured whole, the message first.
QString reportWithDetails(const QString& message, const QString& details);
// Splits a text made by reportWithDetails into its message and its details; false, and nothing
// set, for any other text.
bool splitReportDetails(const QString& text, QString* message, QString* details);

} // namespace Zv
