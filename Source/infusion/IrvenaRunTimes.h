#pragma once

#include <QString>
#include <QtGlobal>

// The times the remote control shows of a running test, from the seconds the analyser reports.
namespace IrvenaRunTimes {

// "hh:mm:ss": the hours in two digits, or as many as they need; a negative span reads as zero.
QString clockText(qint64 seconds);

// The time left of a test of the duration (seconds) once the analyser reports the elapsed
// seconds. Never below zero: the analyser may go on sending after the duration has passed.
qint64 remainingSeconds(quint32 duration, quint32 elapsed);

} // namespace IrvenaRunTimes
