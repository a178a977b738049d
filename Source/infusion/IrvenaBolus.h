#pragma once

#include <QtGlobal>

// One row of a PCA test's bolus table; number 0 is the mean over the delivered boluses.
struct IrvenaBolus
{
    quint16 number = 0;
    float volume = 0;    // ml
    float flow = 0;      // ml/h
    qint32 duration = 0; // as the analyser reports it
};
