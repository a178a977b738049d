#pragma once

#include <QByteArray>
#include <QString>

// Copies of the records exchanged with an instrument, one file per packet id in the data
// folder's "TempFiles": "import004.pnq" for the packet with id 4 received, "export004.pnq" for
// one sent. Nothing reads them back; a copy that cannot be written is left out.
namespace TransferCopies {

QString path(const QString& prefix, int packetId);
bool write(const QString& prefix, int packetId, const QByteArray& bytes);

} // namespace TransferCopies
