#pragma once

#include "infusion/IrvenaBolus.h"
#include "infusion/IrvenaSample.h"

#include <QByteArray>
#include <QVector>

class QDataStream;

// The result of one infusion test (flow and volume, occlusion or PCA) as stored in the Data
// column of its Result row: the settings it ran with, its samples and, for PCA, its boluses.
//
// Stored form: a big-endian data stream of version Qt_4_8 in which every real is an 8-byte
// double. The first qint32 is the test kind (0 or 235 flow and volume, 1 or 236 occlusion,
// 2 or 237 PCA). A flow-and-volume record written live carries the version marker 52704.0
// after the kind; the data-file import writes it without marker and appends a byte array after
// the last field of every layout, which readers ignore.
//
// Reading stops at the end of the data: a record that ends early or whose counts exceed the
// bytes left keeps the fields and the whole samples and boluses read so far.
class IrvenaResultData
{
public:
    enum Kind { FlowVolume = 0, Occlusion = 1, Pca = 2 };

    static constexpr double CurrentMarker = 52704.0; // 0xCDE0: minor version 0

    int kind = 0;

    // Flow and volume.
    float marker = 0;
    bool markerRead = false;  // false for the older layout, whose marker reads as the current one
    float flowRate = 0;       // ml/h
    float backPressure = 0;   // mmHg
    int pressureUnit = 0;     // 0 mmHg, 1 PSI, 2 kPa, 3 Bar (also occlusion)
    int samplingWindow = 0;   // seconds
    int durationType = 0;     // 0 volume based, 1 time based, 2 manual stop (also PCA)
    float volumeToInfuse = 0; // ml (also PCA)
    int hours = 0;            // (also PCA)
    int minutes = 0;
    int seconds = 0;
    int upperLimit = 0;       // percent (also PCA)
    int lowerLimit = 0;       // percent (also PCA)
    int errorType = 0;        // 0 instant flow, 1 average flow, 2 expected volume
    float expectedVolume = 0; // ml

    // Occlusion.
    int pumpType = 0;             // 0 manual, 1 auto reverse
    float occlusionPressure = 0;  // expected occlusion pressure (alarm limit), mmHg
    float pressureUpperLimit = 0; // mmHg
    float pressureLowerLimit = 0; // mmHg

    // PCA.
    float basalFlowRate = 0; // ml/h
    float bolusVolume = 0;   // ml
    int totalVolume = 0;

    QVector<IrvenaSample> samples;
    // Decoded PCA records: the mean entry (number 0) first, then the stored boluses.
    QVector<IrvenaBolus> boluses;

    // The kind a stored test kind or test element id names, or -1.
    static int kindOf(int storedKind);
    // Whether a real read after the test kind is a version marker, and its minor version.
    static bool isMarker(double value);
    static int minorVersion(double marker);

    // Sets the stream conventions of stored infusion results on a stream.
    static void prepareStream(QDataStream& stream);

    // Decode operations: the stream stands after the test kind; kind is already set. Each
    // returns false when the data ended before the layout did.
    static bool decodeFlowVolume(QDataStream& stream, IrvenaResultData& data);
    static bool decodeOcclusion(QDataStream& stream, IrvenaResultData& data);
    static bool decodePca(QDataStream& stream, IrvenaResultData& data);

    // Reads a stored record for the Result row's test element id (235, 236 or 237). False when
    // the id names no infusion record, the data is empty or it ended early; what was read is
    // kept in data.
    static bool decode(const QByteArray& bytes, int testId, IrvenaResultData& data);

    // Writers, field by field as the tables give them. A flow-and-volume record is written as
    // a live test writes it (marker 52704.0 and the expected volume) or, without marker, as
    // the data-file import writes it. The PCA writer writes the boluses held and then the
    // mean values.
    void writeFlowVolume(QDataStream& stream, bool withMarker = true) const;
    void writeOcclusion(QDataStream& stream) const;
    void writePca(QDataStream& stream, const IrvenaBolus& mean) const;
};
