/*
 * Decodes the status bits and prints the byte's fields.
 */
#include "testerdata/PnqResultStatusByte.h"

namespace Zv {

int PnqResultStatusByte::status() const
{
    // 0x5A has low bits 2 and gives 2; 0x40 has low bits 0 and gives 4.
    const int s = value & 0x03;
    return s == 0 ? 4 : s;
}

void PnqResultStatusByte::dump(QDebug debug) const
{
    // Restores the caller's stream formatting on return.
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqResultStatusByte {\n"
                              << "\tAC/DC = " << acDc() << "\n"
                              << "\tRelation = " << relation() << "\n"
                              << "\tResult Negative = " << resultNegative() << "\n"
                              << "\tResult NULL = " << resultNull() << "\n"
                              << "\tStatus = " << status() << "\n"
                              << "}\n";
}

} // namespace Zv
