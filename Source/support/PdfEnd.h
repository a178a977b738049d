#pragma once

#include <QByteArray>

namespace Zv {

// Whether the bytes of a PDF file written by the program end whole: after the last byte the
// writer puts out comes "startxref", the offset of the cross-reference table, and "%%EOF", and
// that offset lies in the file and points at the table ("xref"). A file whose writing stopped
// early (a disk that filled up under a writer that does not report failed writes) holds only a
// beginning of its bytes and fails this.
bool pdfEndsWhole(const QByteArray& bytes);

} // namespace Zv
