#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

namespace DX7 {

class DX7CmdResultData;
class DX7ResultVisitor;

// One result of the analyser, made by DX7ResultFactory from a downloaded or stored result
// (its source, which must outlive it) and filled by DX7ResultDecoder: the criteria common to
// every kind of test and the measuring settings of the raw segment. Ten subclasses, one per
// test type, add their own fields.
class DX7Result
{
    Q_DECLARE_TR_FUNCTIONS(DX7Result)

public:
    virtual ~DX7Result();
    virtual bool accept(DX7ResultVisitor& visitor) = 0;

    const DX7CmdResultData* source() const { return m_source; }
    QString testerSerial() const { return m_testerSerial; }
    QString assetId() const { return m_assetId; }
    QString manufacturer() const { return m_manufacturer; }
    QString model() const { return m_model; }
    QString serialNumber() const { return m_serialNumber; }
    QString comment() const { return m_comment; }
    QDateTime dateTime() const { return m_dateTime; }
    quint8 testType() const { return m_testType; }
    quint8 status() const { return m_status; }
    quint8 rawTag18() const { return m_rawTag18; }
    quint16 zeroLevel() const { return m_zeroLevel; }
    float scale() const { return m_scale; }
    quint16 nominalLoad() const { return m_nominalLoad; }
    float loadResistance() const { return m_loadResistance; }

    // 2 when the status is 0 (fail), 1 when it is 1 (pass), -1 otherwise.
    int resultStatus() const;

    // The nominal load in ohms as a whole number.
    QString nominalLoadText() const;

    void setAssetId(const QString& value) { m_assetId = value; }
    void setManufacturer(const QString& value) { m_manufacturer = value; }
    void setModel(const QString& value) { m_model = value; }
    void setSerialNumber(const QString& value) { m_serialNumber = value; }
    void setComment(const QString& value) { m_comment = value; }
    void setDateTime(const QDateTime& value) { m_dateTime = value; }
    void setTestType(quint8 value) { m_testType = value; }
    void setStatus(quint8 value) { m_status = value; }
    void setRawTag18(quint8 value) { m_rawTag18 = value; }
    void setZeroLevel(quint16 value) { m_zeroLevel = value; }
    void setScale(float value) { m_scale = value; }
    void setNominalLoad(quint16 value) { m_nominalLoad = value; }
    void setLoadResistance(float value) { m_loadResistance = value; }

    // Texts of the coded values; codes without a text give "???" (or an empty unit).
    static QString testTypeText(quint8 testType);
    static QString pacerModelText(quint16 pacerModel);
    static QString simWaveformText(quint8 waveform);
    static QString rateUnitText(quint8 waveform);
    static QString statusText(int resultStatus);

protected:
    explicit DX7Result(const DX7CmdResultData& source);
    DX7Result(const DX7Result&) = delete;
    DX7Result& operator=(const DX7Result&) = delete;

private:
    const DX7CmdResultData* m_source;
    QString m_testerSerial;
    QString m_assetId;
    QString m_manufacturer;
    QString m_model;
    QString m_serialNumber;
    QString m_comment;
    QDateTime m_dateTime;
    quint8 m_testType = 0;
    quint8 m_status = 1;
    quint8 m_rawTag18 = 0;
    quint16 m_zeroLevel = 0;
    float m_scale = 0;
    quint16 m_nominalLoad = 0;
    float m_loadResistance = 0;
};

} // namespace DX7
