#include "defib/DX7CmdResultData.h"

#include "defib/DX7CmdBaseVisitor.h"
#include "defib/DX7CmdResultInfo.h"
#include "defib/DX7Crc32.h"
#include "defib/DX7Error.h"

namespace DX7 {

DX7CmdResultData::DX7CmdResultData(const DX7CmdResultInfo* resultInfo, const QString& testerSerial)
    : DX7CmdBase(Code)
    , m_resultInfo(resultInfo)
    , m_testerSerial(testerSerial)
    , m_info(resultInfo ? resultInfo->info() : 0)
    , m_criteriaCrc(0)
    , m_rawCrc(0)
{
}

DX7CmdResultData::~DX7CmdResultData() = default;

bool DX7CmdResultData::accept(DX7CmdBaseVisitor& visitor)
{
    return visitor.visit(*this);
}

quint32 DX7CmdResultData::totalLength() const
{
    if (!m_resultInfo)
        throwError(tr("No result info to fetch the result data with"));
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
    const quint32 total = totalLength();
    if (quint32(assembled.size()) < total) {
        replyBuffer().clear();
        throwError(tr("Response from tester truncated"));
    }
    const int criteriaLength = m_resultInfo->criteriaLength();
    const int rawLength = m_resultInfo->rawLength();
    m_criteria = assembled.left(criteriaLength - CrcSize);
    m_criteriaCrc = longWord(assembled, criteriaLength - CrcSize);
    m_raw = assembled.mid(criteriaLength, rawLength - CrcSize);
    m_rawCrc = longWord(assembled, criteriaLength + rawLength - CrcSize);
    const DX7Crc32& crc = DX7Crc32::instance();
    if (!crc.check(m_criteria, m_criteriaCrc) || !crc.check(m_raw, m_rawCrc)) {
        replyBuffer().clear();
        throwError(tr("CRC check failed when loading data"));
    }
}

} // namespace DX7
