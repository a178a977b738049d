#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// How the row operations turn their arguments into bound values. An absent (null) text binds
// SQL NULL and an empty one binds ''.
namespace RowValues {

// The text without outer white space; an absent text stays absent, white space alone gives ''.
QString trimmed(const QString& text);
// A client, site or location name: '' when absent or empty, else trimmed.
QString placeName(const QString& name);
// NULL when the text is absent or empty, else the text unchanged.
QVariant textOrNull(const QString& text);
// NULL when the bytes are empty, else the bytes unchanged.
QVariant bytesOrNull(const QByteArray& bytes);

} // namespace RowValues
