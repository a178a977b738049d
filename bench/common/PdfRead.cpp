/*
 * Starts pdftotext or pdfinfo through runProgram() with standard output sent to a temporary file,
 * then reads that file back as UTF-8 to get the text or the page count.
 */
#include "PdfRead.h"

#include "ProgramRun.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryFile>

namespace {

// What the tool writes on its standard output, or an empty text when it fails.
QString pdfToolOutput(const QString& tool, const QStringList& arguments)
{
    QTemporaryFile output;
    if (!output.open())
        return QString();
    QString error;
    if (runProgram(tool, arguments, QString(), output.fileName(), &error) < 0)
        return QString();
    QFile written(output.fileName());
    return written.open(QIODevice::ReadOnly) ? QString::fromUtf8(written.readAll()) : QString();
}

} // namespace

QString pdfText(const QString& pdf)
{
    // The dash makes pdftotext write to standard output, which is what pdfToolOutput() captures.
    return pdfToolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
}

int pdfPages(const QString& pdf)
{
    const QString info = pdfToolOutput(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        // Skips the six characters of the label, so "Pages:   12" gives 12.
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}
