/*
 * Carries one result's two segments, which come either from the analyser or from a stored blob.
 * For a download, totalLength() gives the bytes to fetch, chunkRequest() builds the request for
 * each piece, and readData() splits and checks the assembled whole. toByteArray() writes the
 * fields in the order the blob constructor reads them, so the two must change together.
 */
#include "defib/DX7CmdResultData.h"

#include "defib/DX7CmdBaseVisitor.h"
#include "defib/DX7CmdResultInfo.h"
#include "defib/DX7Crc32.h"
#include "defib/DX7Error.h"
#include "support/BoundedStreamReads.h"

#include <QDataStream>

namespace DX7 {

// The info word is copied here, so the result info must have read its reply before this object is
// made; a null one leaves 0.
DX7CmdResultData::DX7CmdResultData(const DX7CmdResultInfo* resultInfo, const QString& testerSerial)
    : DX7CmdBase(Code)
    , m_resultInfo(resultInfo)
    , m_testerSerial(testerSerial)
    , m_info(resultInfo ? resultInfo->info() : 0)
    , m_criteriaCrc(0)
    , m_rawCrc(0)
{
}

DX7CmdResultData::DX7CmdResultData(const QByteArray& blob)
    : DX7CmdBase(Code)
    , m_resultInfo(nullptr)
    , m_info(0)
    , m_criteriaCrc(0)
    , m_rawCrc(0)
{
    QDataStream in(blob);
    in.setVersion(QDataStream::Qt_4_8);
    in.setByteOrder(QDataStream::BigEndian);
    // A count is bounded by the bytes left before anything is reserved for it.
    auto readSegment = [&in](QByteArray& segment) {
        quint32 count = 0;
        in >> count;
        if (in.status() != QDataStream::Ok || !Zv::countFits(in, count, 1)) {
            // A bad count is turned into a stream error, so the one status test at the end of the
            // constructor covers it like any short field.
            in.setStatus(QDataStream::ReadPastEnd);
            return;
        }
        segment.resize(int(count));
        if (in.readRawData(segment.data(), int(count)) != int(count))
            in.setStatus(QDataStream::ReadPastEnd);
    };
    Zv::readString(in, m_testerSerial);
    in >> m_info >> m_criteriaCrc;
    if (in.status() == QDataStream::Ok)
        readSegment(m_criteria);
    in >> m_rawCrc;
    if (in.status() == QDataStream::Ok)
        readSegment(m_raw);
    if (in.status() != QDataStream::Ok)
        throwError(tr("Failed to construct a result object from the data stream."));
}

DX7CmdResultData::~DX7CmdResultData() = default;

QByteArray DX7CmdResultData::toByteArray() const
{
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    out.setByteOrder(QDataStream::BigEndian);
    // writeRawData() stores no length of its own, so each count goes in ahead of its bytes.
    out << m_testerSerial << m_info << m_criteriaCrc << quint32(m_criteria.size());
    out.writeRawData(m_criteria.constData(), m_criteria.size());
    out << m_rawCrc << quint32(m_raw.size());
    out.writeRawData(m_raw.constData(), m_raw.size());
    return blob;
}

bool DX7CmdResultData::operator==(const DX7CmdResultData& other) const
{
    return m_info == other.m_info && m_criteriaCrc == other.m_criteriaCrc && m_rawCrc == other.m_rawCrc
        && m_criteria == other.m_criteria && m_raw == other.m_raw;
}

bool DX7CmdResultData::accept(DX7CmdBaseVisitor& visitor)
{
    return visitor.visit(*this);
}

quint32 DX7CmdResultData::totalLength() const
{
    if (!m_resultInfo)
        throwError(tr("No result info to fetch the result data with"));
    // A length of 3 would make readData() compute a segment size of 3 - 4 = -1.
    if (m_resultInfo->criteriaLength() < CrcSize || m_resultInfo->rawLength() < CrcSize)
        throwError(tr("Result info from tester gives a segment too short for its CRC"));
    return quint32(m_resultInfo->criteriaLength()) + m_resultInfo->rawLength();
}

QByteArray DX7CmdResultData::chunkRequest(quint32 offset, quint32 length) const
{
    QByteArray bytes;
    appendLongWord(bytes, m_resultInfo ? m_resultInfo->index() : 0);
    appendLongWord(bytes, offset);
    appendLongWord(bytes, length);
    return bytes;
}

void DX7CmdResultData::readData(const QByteArray& assembled)
{
    // Also guarantees that m_resultInfo is set, which the lines below dereference.
    const quint32 total = totalLength();
    if (quint32(assembled.size()) < total) {
        replyBuffer().clear();
        throwError(tr("Response from tester truncated"));
    }
    const int criteriaLength = m_resultInfo->criteriaLength();
    const int rawLength = m_resultInfo->rawLength();
    // With lengths 104 and 54, criteria is bytes 0 to 99 with its CRC at 100, and raw is bytes 104
    // to 153 with its CRC at 154.
    m_criteria = assembled.left(criteriaLength - CrcSize);
    m_criteriaCrc = longWord(assembled, criteriaLength - CrcSize);
    m_raw = assembled.mid(criteriaLength, rawLength - CrcSize);
    m_rawCrc = longWord(assembled, criteriaLength + rawLength - CrcSize);
    const DX7Crc32& crc = DX7Crc32::instance();
    // The members are filled before this check, so only a normal return means that their contents
    // matched the CRCs.
    if (!crc.check(m_criteria, m_criteriaCrc) || !crc.check(m_raw, m_rawCrc)) {
        replyBuffer().clear();
        throwError(tr("CRC check failed when loading data"));
    }
}

} // namespace DX7
