#pragma once

#include <QString>

// A written PDF read back with the poppler tools, for a benchmark's check of its results. The
// tools are started through runProgram (posix_spawn), so no copy of the benchmark's memory is
// made for them.

// The text of the file (pdftotext), or an empty text when the tool fails.
QString pdfText(const QString& pdf);

// The page count pdfinfo gives, or -1 when the tool fails or names none.
int pdfPages(const QString& pdf);
