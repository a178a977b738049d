#pragma once

#include <QString>
#include <QVector>

// One 16-bit limit word of a version-1 test step. Version 1 kept such words as text: either a
// hexadecimal number ("0x1F4") or the low and high byte as two decimals ("244,1").
struct V1Word
{
    V1Word(quint16 number = 0);
    explicit V1Word(const QString& text);

    // A version-1 word list ("200,0,44,1"): the numbers taken two at a time, low byte first;
    // an unpaired last number is dropped, an empty text gives no words.
    static QVector<quint16> list(const QString& text);

    quint16 value;
};
