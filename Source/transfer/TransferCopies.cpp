#include "transfer/TransferCopies.h"

#include "core/Accessors.h"

#include "support/SaveFile.h"

#include <QDir>
#include <QFileInfo>

namespace TransferCopies {

QString path(const QString& prefix, int packetId)
{
    return QStringLiteral("%1/TempFiles/%2%3.pnq")
        .arg(dataFolderPath(), prefix)
        .arg(packetId, 3, 10, QLatin1Char('0'));
}

bool write(const QString& prefix, int packetId, const QByteArray& bytes)
{
    const QString file = path(prefix, packetId);
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The copies are kept on a best-effort basis: a failure is the caller's to weigh, not the user's.
    Zv::SaveFile copy(file);
    copy.setReportsFailures(false);
    if (!copy.open())
        return false;
    return copy.commit(copy.device()->write(bytes) == bytes.size());
}

} // namespace TransferCopies
