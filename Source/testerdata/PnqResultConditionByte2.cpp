/*
 * Prints the high four bits of the condition byte; 0x35 shows a connection of 3.
 */
#include "testerdata/PnqResultConditionByte2.h"

namespace Zv {

void PnqResultConditionByte2::dump(QDebug debug) const
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqResultConditionByte2 {\n\tPatient Connection = " << patientConnection() << "\n}\n";
}

} // namespace Zv
