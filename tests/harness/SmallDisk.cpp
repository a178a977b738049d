/*
 * Sets up a tmpfs in a private mount namespace with mount(), then lets a test fill it, switch it
 * between read-only and writable, and unmount it.
 */
#include "SmallDisk.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace SmallDisk {

bool mount(const QString& folder, const char* size, QString* reason)
{
    const QByteArray path = QFile::encodeName(folder);
    const QByteArray options = QByteArray("size=") + size;
    // The order matters: the new namespace comes first, and its mounts are made private before the
    // tmpfs is added, or a shared root would pass the new mount on to the rest of the machine.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("tmpfs", path.constData(), "tmpfs", 0, options.constData()) != 0) {
        if (reason)
            *reason = QStringLiteral("no file system can be mounted here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

bool fillLeaving(const QString& filler, qint64 room)
{
    QFile::remove(filler);
    QFile fill(filler);
    if (!fill.open(QIODevice::WriteOnly))
        return false;
    // Measured after the old filler is gone. With 262144 bytes free and room 10000, size is
    // 252144: three blocks of 65536 and a last one of 55536.
    const qint64 size = QStorageInfo(QFileInfo(filler).absolutePath()).bytesAvailable() - room;
    const QByteArray block(64 * 1024, 'x');
    for (qint64 at = 0; at < size; at += block.size())
        if (fill.write(block.constData(), qMin<qint64>(block.size(), size - at)) <= 0)
            return false;
    return fill.flush();
}

bool setReadOnly(const QString& folder, bool readOnly)
{
    const unsigned long flags = MS_REMOUNT | MS_BIND | (readOnly ? MS_RDONLY : 0);
    return ::mount(nullptr, QFile::encodeName(folder).constData(), nullptr, flags, nullptr) == 0;
}

void unmount(const QString& folder)
{
    ::umount(QFile::encodeName(folder).constData());
}

} // namespace SmallDisk
