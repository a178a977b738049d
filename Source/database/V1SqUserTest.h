#pragma once

#include "database/V1SqElement.h"

#include <QString>

namespace Sq {

// A step the operator answers; its two texts are written as 8-bit text, each ended by a 0 byte.
struct UserTest : Element
{
    UserTest()
        : Element(253)
    {
    }
    void write(QDataStream& stream) const override
    {
        const QByteArray first = firstText.toLatin1();
        const QByteArray second = secondText.toLatin1();
        writeHeader(stream, quint8(firstText.size() + secondText.size() + 4), id);
        stream.writeRawData(first.constData(), first.size());
        stream << quint8(0);
        stream.writeRawData(second.constData(), second.size());
        stream << quint8(0);
    }

    QString firstText;
    QString secondText;
};

} // namespace Sq
