#pragma once

#include "infusion/IrvenaDataRecord.h"
#include "infusion/IrvenaFileBolus.h"
#include "infusion/IrvenaRawSample.h"
#include "infusion/IrvenaTestSettings.h"

#include <QString>
#include <QVector>

// One test result of an asset data file. Every result has the kind and the header fields; a user
// test (kind 0) adds its name, units and value; the measured kinds add the final measurement
// record, the samples, the boluses (PCA) and the settings they ran with; an occlusion test has
// one more byte before its final record.
struct IrvenaFileResult
{
    quint8 kind = 0;
    quint8 headerByte = 0;
    quint16 headerWord = 0;
    QString headerText1;
    QString headerText2;

    QString testName;  // user test
    QString testUnits; // user test
    double value = 0;  // user test

    quint8 occlusionByte = 0;
    IrvenaDataRecord finalRecord;
    QVector<IrvenaRawSample> samples;
    QVector<IrvenaFileBolus> boluses; // PCA
    IrvenaTestSettings settings;

    // The test element id of the kind (253, 235, 237, 236), or 0 for another kind.
    static int testIdOf(int kind);
};
