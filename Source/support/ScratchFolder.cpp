#include "support/ScratchFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringList>
#include <QUuid>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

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

// The temporary folder is shared by every user: its folder of this user's is used only when it
// is a folder (not a link) this user owns, readable by no one else.
bool ownedByUser(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink())
        return false;
#ifdef Q_OS_UNIX
    if (info.ownerId() != ::getuid())
        return false;
#endif
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    return (info.permissions() & others) == 0
           || QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                                                | QFile::WriteUser | QFile::ExeUser);
}

bool madeTemporaryRoot(const QString& folder)
{
#ifdef Q_OS_UNIX
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
#else
    QDir().mkdir(folder);
#endif
    return ownedByUser(folder);
}

// Makes and locks a copy's folder below the root; empty when it cannot.
QString lockedFolderIn(const QString& root, OwnFolder& own)
{
    // The lock first, then the folder: a start that clears leftovers meanwhile finds the
    // folder held from the moment it exists.
    const QString folder = QDir(root).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    auto lock = std::make_unique<QLockFile>(lockOf(folder));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return QString();
    if (!QDir().mkpath(folder))
        return QString();
    own.lock = std::move(lock);
    own.path = folder;
    return folder;
}

void clearLeftoversIn(const QString& root)
{
    const QDir folders(root);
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
} // namespace

QString ScratchFolder::root()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/scratch");
}

QString ScratchFolder::temporaryRoot()
{
#ifdef Q_OS_UNIX
    const QString user = QString::number(::getuid());
#else
    const QString user = QDir::home().dirName();
#endif
    return QDir::tempPath() + QStringLiteral("/orvalis-scratch-") + user;
}

QString ScratchFolder::path()
{
    OwnFolder& own = ownFolder();
    if (own.tried)
        return own.path;
    own.tried = true;
    if (QDir().mkpath(root()) && !lockedFolderIn(root(), own).isEmpty())
        return own.path;
    const QString temporary = temporaryRoot();
    if (madeTemporaryRoot(temporary))
        lockedFolderIn(temporary, own);
    return own.path;
}

void ScratchFolder::clearLeftovers()
{
    clearLeftoversIn(root());
    const QString temporary = temporaryRoot();
    if (ownedByUser(temporary))
        clearLeftoversIn(temporary);
}

} // namespace Zv
