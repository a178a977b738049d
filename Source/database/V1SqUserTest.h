#pragma once

#include "database/V1SqElement.h"
#include "testerdata/AsciiString.h"
#include "testerdata/PnqTextFields.h"

#include <QString>

namespace Sq {

// A step the operator answers: its name and its unit, each written as 8-bit text ended by a 0
// byte, and cut as the user-test element's writer cuts them (200 and 25 characters), so that
// the length byte never wraps and the element's reader finds both ends.
struct UserTest : Element
{
    UserTest()
        : Element(253)
    {
    }
    void write(QDataStream& stream) const override
    {
        const int first = Zv::pnqTextBytes(firstText, Zv::AsciiStringReadLimit - 1).size();
        const int second = Zv::pnqTextBytes(secondText, Zv::PnqStringReadLimit - 1).size();
        writeHeader(stream, quint8(first + second + 4), id);
        writeAsciiString(stream, firstText);
        Zv::writePnqString(stream, secondText);
    }

    QString firstText;
    QString secondText;
};

} // namespace Sq
