#pragma once

#include "defib/DX7CmdBase.h"

#include <QString>

namespace DX7 {

class DX7CmdResultInfo;

// Fetches one result's data in chunks of at most 4096 bytes: the criteria segment and the raw
// segment, each checked against the CRC-32 that ends it. Made from the result's info, whose
// lengths and index it uses, and which must outlive it.
class DX7CmdResultData : public DX7CmdBase
{
    Q_DECLARE_TR_FUNCTIONS(DX7CmdResultData)

public:
    enum : quint16 { Code = 0x2822 };
    enum { ChunkSize = 4096, CrcSize = 4 };

    DX7CmdResultData(const DX7CmdResultInfo* resultInfo, const QString& testerSerial);
    // Rebuilds a stored result (no result info); throws "Failed to construct a result object
    // from the data stream." when the blob cannot be read whole.
    explicit DX7CmdResultData(const QByteArray& blob);
    ~DX7CmdResultData() override;
    bool accept(DX7CmdBaseVisitor& visitor) override;

    QString testerSerial() const { return m_testerSerial; }
    quint32 info() const { return m_info; }
    const QByteArray& criteria() const { return m_criteria; }
    quint32 criteriaCrc() const { return m_criteriaCrc; }
    const QByteArray& raw() const { return m_raw; }
    quint32 rawCrc() const { return m_rawCrc; }
    const DX7CmdResultInfo* resultInfo() const { return m_resultInfo; }

    // The stored form (a big-endian data stream of Qt 4.8): tester serial, info, criteria CRC,
    // criteria count and bytes, raw CRC, raw count and bytes.
    QByteArray toByteArray() const;
    // The same result: info, both CRCs and both segments equal; the tester serial does not count.
    bool operator==(const DX7CmdResultData& other) const;
    bool operator!=(const DX7CmdResultData& other) const { return !(*this == other); }

    // Both segments with their CRCs, in bytes; throws when there is no result info or a
    // segment is too short to hold its CRC.
    quint32 totalLength() const;
    // Index, offset and length of one chunk (32 bits each).
    QByteArray chunkRequest(quint32 offset, quint32 length) const;
    // Splits the assembled chunks into the two segments and checks their CRCs; throws
    // "Response from tester truncated" when they are short and "CRC check failed when loading
    // data" (reply emptied) on a mismatch. Bytes beyond the two segments are ignored.
    void readData(const QByteArray& assembled);

private:
    const DX7CmdResultInfo* m_resultInfo;
    QString m_testerSerial;
    quint32 m_info;
    QByteArray m_criteria;
    quint32 m_criteriaCrc;
    QByteArray m_raw;
    quint32 m_rawCrc;
};

} // namespace DX7
