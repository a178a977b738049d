#include "support/ScratchFolder.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringList>
#include <QUuid>

#include <memory>

namespace Zv {

namespace {
QString lockOf(const QString& folder)
{
    return folder + QStringLiteral(".lock");
}

// The running copy's folder and its lock; the folder is removed when the program ends.
struct OwnFolder
{
    std::unique_ptr<QLockFile> lock;
    QString path;
    bool tried = false;

    ~OwnFolder()
    {
        if (path.isEmpty())
            return;
        QDir(path).removeRecursively();
        lock.reset();
    }
};

OwnFolder& ownFolder()
{
    static OwnFolder folder;
    return folder;
}
} // namespace

QString ScratchFolder::root()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/scratch");
}

QString ScratchFolder::path()
{
    OwnFolder& own = ownFolder();
    if (own.tried)
        return own.path;
    own.tried = true;
    // The lock first, then the folder: a start that clears leftovers meanwhile finds the
    // folder held from the moment it exists.
    const QString folder =
        QDir(root()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!QDir().mkpath(root()))
        return QString();
    auto lock = std::make_unique<QLockFile>(lockOf(folder));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0) || !QDir().mkpath(folder))
        return QString();
    own.lock = std::move(lock);
    own.path = folder;
    return own.path;
}

void ScratchFolder::clearLeftovers()
{
    const QDir folders(root());
    // Each copy's folder and its lock, or either alone (a copy killed between making the two).
    QStringList names = folders.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& lockName : folders.entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden))
        names << lockName.chopped(5);
    names.removeDuplicates();
    for (const QString& name : qAsConst(names)) {
        const QString folder = folders.filePath(name);
        // A lock left by a copy that no longer runs is taken over; a running copy's is not.
        QLockFile lock(lockOf(folder));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        QDir(folder).removeRecursively();
        lock.unlock();
    }
}

} // namespace Zv
