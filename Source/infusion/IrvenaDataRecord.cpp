/*
 * Each read moves the reader on, so the order of the lines is the wire layout and swapping two
 * shifts what follows. The four integer "Low" reads take eight bytes each, which brings the sum of
 * the fields to the 87 of WireSize.
 */
#include "infusion/IrvenaDataRecord.h"

#include "infusion/IrvenaByteReader.h"

IrvenaDataRecord IrvenaDataRecord::read(IrvenaByteReader& in)
{
    IrvenaDataRecord r;
    r.spareByte1 = in.readU8();
    r.spareByte2 = in.readU8();
    r.pressure = in.readI16();
    r.elapsedSeconds = in.readU64Low();
    r.volume = in.readFloat();
    r.spareValue1 = in.readU64Low();
    r.instantFlow = in.readFloat();
    r.averageFlow = in.readFloat();
    r.peakFlow = in.readFloat();
    r.minimumFlow = in.readFloat();
    r.bolusNumber = in.readU16();
    r.bolusFlow = in.readFloat();
    r.bolusVolume = in.readFloat();
    r.bolusDuration = in.readI64Low();
    r.meanBolusVolume = in.readFloat();
    r.meanBolusFlow = in.readFloat();
    r.meanBolusDuration = in.readU64Low();
    r.peakPressure = in.readI16();
    r.spareValue2 = in.readU64Low();
    r.pumpType = in.readU8();
    r.backOffPressure = in.readI16();
    return r;
}
