#include "transfer/TransferCopies.h"

#include "shell/Accessors.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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
    QSaveFile copy(file);
    if (!copy.open(QIODevice::WriteOnly))
        return false;
    if (copy.write(bytes) != bytes.size()) {
        copy.cancelWriting();
        return false;
    }
    return copy.commit();
}

} // namespace TransferCopies
