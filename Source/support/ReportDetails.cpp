#include "support/ReportDetails.h"

namespace {
// An empty line, then a zero-width space that no text of the program or of a database holds:
// the log reads as two paragraphs.
QString reportDetailsSeparator()
{
    return QStringLiteral("\n\n\u200B");
}
} // namespace

namespace Zv {

QString reportWithDetails(const QString& message, const QString& details)
{
    if (details.isEmpty())
        return message;
    return message + reportDetailsSeparator() + details;
}

bool splitReportDetails(const QString& text, QString* message, QString* details)
{
    const QString separator = reportDetailsSeparator();
    const int at = text.indexOf(separator);
    if (at < 0)
        return false;
    *message = text.left(at);
    *details = text.mid(at + separator.size());
    return true;
}

} // namespace Zv
