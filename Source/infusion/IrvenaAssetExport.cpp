/*
 * Turns the database rows of one tested asset into the record that is written to an export file.
 * assetRecord() takes the common fields from the first row and adds a result for each row with a
 * supported test id. For a measured test, measuredResult() decodes the stored bytes into an
 * IrvenaResultData and copies the settings, boluses, final record and samples from it. Values are
 * clamped wherever the file's field is narrower than the decoded one, and a record that decodes
 * only in part is still exported.
 */
#include "infusion/IrvenaAssetExport.h"

#include "infusion/IrvenaResultData.h"
#include "infusion/IrvenaSequenceTest.h"
#include "support/BoundedStreamReads.h"

#include <QDataStream>
#include <QSqlRecord>

#include <limits>

namespace {

// Limits the whole number to the signed 16-bit range, so a value of 40000 is stored as 32767; a
// bare cast would wrap it to a negative pressure.
qint16 irvenaExportPressure(float value)
{
    return qint16(qBound<int>(std::numeric_limits<qint16>::min(), IrvenaSequenceTest::truncated(value),
                              std::numeric_limits<qint16>::max()));
}

// Limits to 0 to 255: 300 becomes 255 and -1 becomes 0, where a bare cast would give 44 and 255.
quint8 irvenaExportByte(int value)
{
    return quint8(qBound(0, value, 255));
}

// The file kind of a measured test element id, -1 for another id.
int irvenaExportKind(int testId)
{
    switch (testId) {
    case 235:
        return IrvenaTestSettings::FlowVolume;
    case 236:
        return IrvenaTestSettings::Occlusion;
    case 237:
        return IrvenaTestSettings::Pca;
    default:
        return -1;
    }
}

// The result header the import appends to a stored record, when there is one.
void irvenaExportHeader(QDataStream& stream, IrvenaFileResult& result)
{
    // A record may end without a header. That is not an error, and the result's header fields keep
    // their defaults.
    if (stream.status() != QDataStream::Ok || stream.atEnd())
        return;
    QByteArray bytes;
    Zv::readByteArray(stream, bytes);
    if (stream.status() != QDataStream::Ok)
        return;
    // The header is a byte array with its own stream, so its fields cannot read past its end into
    // whatever follows. The kind is read only to get to the next byte, as the result's kind comes
    // from the test id.
    QDataStream header(bytes);
    quint8 kind = 0;
    quint8 headerByte = 0;
    quint16 headerWord = 0;
    QString text1;
    QString text2;
    header >> kind >> headerByte >> headerWord;
    Zv::readString(header, text1);
    Zv::readString(header, text2);
    // Everything is read into locals first and copied only when the whole header was readable, so
    // the result never holds half a header.
    if (header.status() != QDataStream::Ok)
        return;
    result.headerByte = headerByte;
    result.headerWord = headerWord;
    result.headerText1 = text1;
    result.headerText2 = text2;
}

// The final measurement record: the last sample's values, and the means of a PCA test.
IrvenaDataRecord irvenaExportFinalRecord(const IrvenaResultData& data)
{
    IrvenaDataRecord last;
    // Without samples the measured values keep the record's defaults; the pump type and the bolus
    // means below are still filled in.
    if (!data.samples.isEmpty()) {
        const IrvenaSample& s = data.samples.last();
        last.averageFlow = s.averageFlow;
        last.instantFlow = s.instantFlow;
        last.minimumFlow = s.minimumFlow;
        last.peakFlow = s.peakFlow;
        last.volume = s.volume;
        // The sample's second volume is the mean bolus volume here, and its second and third
        // pressures are the peak and back-off pressures.
        last.meanBolusVolume = s.volume2;
        last.pressure = irvenaExportPressure(s.pressure);
        last.peakPressure = irvenaExportPressure(s.pressure2);
        last.backOffPressure = irvenaExportPressure(s.pressure3);
        last.elapsedSeconds = s.elapsed;
    }
    last.pumpType = irvenaExportByte(data.pumpType);
    if (!data.boluses.isEmpty()) {
        const IrvenaBolus& mean = data.boluses.first();
        last.meanBolusFlow = mean.flow;
        // A negative duration becomes 0, since -1 as an unsigned number would be 4294967295.
        last.meanBolusDuration = quint32(qMax(0, mean.duration));
    }
    return last;
}

// The duration as the sequence the record carries holds it (that sequence is written as stored):
// a negative duration of a damaged step stays negative in both, so that the import splits it
// back into the same hours, minutes and seconds and a second upload writes the same file.
qint32 irvenaExportDuration(const IrvenaResultData& data)
{
    return IrvenaSequenceTest::joinedDuration(data.hours, data.minutes, data.seconds);
}

} // namespace

namespace IrvenaAssetExport {

QList<int> testIds()
{
    // The ids that assetRecord() turns into results: 253 is the user test and the other three are
    // those irvenaExportKind() knows. A new id has to be added in both places.
    return {253, 235, 236, 237};
}

// The file's numbering differs from the database's: status 1 stays 1, 2 becomes 0, and anything
// else, such as the 0 read from an empty field, becomes 2.
quint8 overallResultOf(int status)
{
    switch (status) {
    case 1:
        return 1;
    case 2:
        return 0;
    default:
        return 2;
    }
}

// Returns false for an id that is not a measured test and leaves the result untouched. For a
// measured test the result is filled in either way, and the return value tells whether the record
// decoded completely; an unreadable header does not change it.
bool measuredResult(int testId, const QByteArray& bytes, IrvenaFileResult& result)
{
    const int kind = irvenaExportKind(testId);
    if (kind < 0)
        return false;
    result.kind = quint8(kind);
    result.settings.kind = quint8(kind);
    IrvenaResultData data;
    QDataStream stream(bytes);
    // The stream has to be set up before the first value is read from it.
    IrvenaResultData::prepareStream(stream);
    qint32 storedKind = 0;
    stream >> storedKind;
    // The stored kind is only kept in the data. The test id decides which decoder runs and which
    // settings are filled in.
    data.kind = storedKind;
    bool complete = stream.status() == QDataStream::Ok;
    if (complete) {
        switch (kind) {
        case IrvenaTestSettings::FlowVolume:
            complete = IrvenaResultData::decodeFlowVolume(stream, data);
            break;
        case IrvenaTestSettings::Occlusion:
            complete = IrvenaResultData::decodeOcclusion(stream, data);
            break;
        default:
            complete = IrvenaResultData::decodePca(stream, data);
            break;
        }
    }
    // The header follows the record's own data, so the stream stands at its start only after a
    // complete decode.
    if (complete)
        irvenaExportHeader(stream, result);

    // From here on the data is copied even after a failed decode; fields that were not reached go
    // out as IrvenaResultData left them.
    IrvenaTestSettings& settings = result.settings;
    switch (kind) {
    case IrvenaTestSettings::FlowVolume:
        settings.errorType = irvenaExportByte(data.errorType);
        // The flow rate fills two fields: the value expected by the limits and the rate of the
        // test itself.
        settings.expectedValue = data.flowRate;
        settings.upperLimit = irvenaExportByte(data.upperLimit);
        settings.lowerLimit = irvenaExportByte(data.lowerLimit);
        settings.flowRate = data.flowRate;
        settings.backPressure = irvenaExportPressure(data.backPressure);
        // Limited to the 16-bit field: a window of 70000 is stored as 65535.
        settings.samplingWindow = quint16(qBound(0, data.samplingWindow, 0xFFFF));
        settings.duration = irvenaExportDuration(data);
        settings.pressureUnit = irvenaExportByte(data.pressureUnit);
        break;
    case IrvenaTestSettings::Occlusion:
        settings.occlusionUpperLimit = data.pressureUpperLimit;
        settings.occlusionLowerLimit = data.pressureLowerLimit;
        settings.pumpType = irvenaExportByte(data.pumpType);
        break;
    default:
        // The bolus volume goes into two fields as well, here beside the PCA limits and below
        // beside the basal rate and total volume.
        settings.pcaBolusVolume = data.bolusVolume;
        settings.pcaUpperLimit = irvenaExportByte(data.upperLimit);
        settings.pcaLowerLimit = irvenaExportByte(data.lowerLimit);
        settings.basalFlowRate = data.basalFlowRate;
        settings.bolusVolume = data.bolusVolume;
        settings.totalVolume = data.totalVolume;
        settings.duration = irvenaExportDuration(data);
        // The decoded list starts with the mean entry; the delivered boluses follow it.
        for (int i = 1; i < data.boluses.size(); ++i) {
            const IrvenaBolus& b = data.boluses.at(i);
            IrvenaFileBolus bolus;
            bolus.flowRate = b.flow;
            bolus.volume = b.volume;
            bolus.bolusNumber = b.number;
            bolus.duration = quint32(qMax(0, b.duration));
            result.boluses.append(bolus);
        }
        break;
    }

    result.finalRecord = irvenaExportFinalRecord(data);
    result.samples.reserve(data.samples.size());
    for (const IrvenaSample& s : qAsConst(data.samples)) {
        IrvenaRawSample raw;
        raw.averageFlow = s.averageFlow;
        raw.instantFlow = s.instantFlow;
        raw.volume = s.volume;
        raw.pressure = irvenaExportPressure(s.pressure);
        raw.elapsedTime = s.elapsed;
        result.samples.append(raw);
    }
    return complete;
}

IrvenaAssetRecord assetRecord(const QVector<QSqlRecord>& rows)
{
    IrvenaAssetRecord record;
    // No rows give a default record; the check must come before first(), which needs a non-empty
    // list.
    if (rows.isEmpty())
        return record;
    // The rows are taken to belong to one test of one asset: the shared fields are read from the
    // first row only, and the later rows are read just for their results.
    const QSqlRecord& set = rows.first();
    // A field that the query did not return gives an invalid value, which reads as an empty
    // string.
    const auto text = [&set](const char* field) { return set.value(QLatin1String(field)).toString(); };
    record.overallResult = overallResultOf(set.value(QStringLiteral("OverallResult")).toInt());
    record.testDate = set.value(QStringLiteral("Date")).toDateTime();
    record.retestPeriod = irvenaExportByte(set.value(QStringLiteral("RetestPeriod")).toInt());
    record.assetName = text("AssetName");
    record.clientName = text("ClientName");
    record.siteName = text("SiteName");
    record.locationName = text("LocationName");
    record.userName = text("UserName");
    record.assetDescription = text("AssetDescription");
    record.testerSerialNo = text("TesterSerialNo");
    record.comments = text("Comments");
    record.make = text("Make");
    record.model = text("Model");
    record.assetSerialNo = text("AssetSerialNo");
    record.testSequenceName = text("TestSequenceName");
    // The sequence is passed on as stored bytes, without being decoded.
    record.testSequenceData = set.value(QStringLiteral("TestSequenceData")).toByteArray();

    for (const QSqlRecord& row : rows) {
        const int testId = row.value(QStringLiteral("TestId")).toInt();
        IrvenaFileResult result;
        // The user test has to be handled by itself, because irvenaExportKind() gives -1 for 253
        // and the row would be skipped. Its value comes straight from the row's columns, not from
        // a stored record.
        if (testId == 253) {
            result.kind = IrvenaTestSettings::UserTest;
            result.testName = row.value(QStringLiteral("CustomName")).toString();
            result.testUnits = row.value(QStringLiteral("CustomUnits")).toString();
            result.value = row.value(QStringLiteral("Result")).toDouble();
        } else if (irvenaExportKind(testId) >= 0) {
            // A damaged stored record still goes with what could be read of it.
            measuredResult(testId, row.value(QStringLiteral("Data")).toByteArray(), result);
        } else {
            continue;
        }
        // Results keep the order of the rows; rows with other ids were skipped above and leave no
        // gap.
        record.results.append(result);
    }
    return record;
}

} // namespace IrvenaAssetExport
