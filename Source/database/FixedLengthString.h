#pragma once

#include <QString>

class QDataStream;

// A text written into a field of fixed width: Latin-1, cut to the width or filled with 0 bytes.
struct FixedLengthString
{
    QString text;
    int length;
};

QDataStream& writeFixedLengthString(QDataStream& stream, const FixedLengthString& field);
