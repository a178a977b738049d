/*
 * Puts a SQLite file layer over the default one and measures what passes through it. install()
 * looks up the real layer, fills in the function table and registers it as the default; from then
 * on layerOpen() sets up a CountingFile for each file, with the real file's memory right behind
 * it. The file functions forward to that real file, and write, lock, unlock and close also report
 * to the one shared counter. The counter adds up bytes and turns the lock reports into hold times,
 * which needs locked() and unlocked() to come in pairs; each file's writeLocked flag sees to that.
 */
#include "WriteCountingVfs.h"

#include <QElapsedTimer>

#include <sqlite3.h>

#include <cstring>

namespace {

// Set before the layer is registered and then kept until the process ends, so the file functions
// use it without a null check.
WriteCountingVfs* counter = nullptr;
sqlite3_vfs* real = nullptr;
// SQLite keeps the pointer it gets at registration, so this object has to outlive every
// connection.
sqlite3_vfs layer;

// One file of the layer: SQLite's own file lies right after it.
struct CountingFile
{
    // Has to stay the first member: SQLite holds a sqlite3_file pointer, which the functions below
    // cast to CountingFile.
    sqlite3_file base;
    bool writeLocked;
};

// Adding 1 steps over a whole CountingFile, padding included: 16 bytes where pointers take 8. This
// relies on install() asking for room for both parts in szOsFile.
sqlite3_file* realFile(sqlite3_file* file)
{
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<CountingFile*>(file) + 1);
}

// The clock starts at the first call, so values mean something only as differences. They are not
// negative, which leaves -1 free in m_since for "no hold running".
qint64 nowNs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.nsecsElapsed();
}

int fileClose(sqlite3_file* file)
{
    CountingFile* own = reinterpret_cast<CountingFile*>(file);
    // A file closed while still locked ends its hold here; otherwise m_lockedFiles would not get
    // back to zero and the hold would run on.
    if (own->writeLocked) {
        own->writeLocked = false;
        counter->unlocked();
    }
    sqlite3_file* inner = realFile(file);
    return inner->pMethods ? inner->pMethods->xClose(inner) : SQLITE_OK;
}

int fileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* inner = realFile(file);
    return inner->pMethods->xRead(inner, buffer, amount, offset);
}

int fileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* inner = realFile(file);
    const int code = inner->pMethods->xWrite(inner, buffer, amount, offset);
    // A write that fails adds nothing, even if part of it was stored.
    if (code == SQLITE_OK)
        counter->wrote(amount);
    return code;
}

int fileTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    sqlite3_file* inner = realFile(file);
    return inner->pMethods->xTruncate(inner, size);
}

int fileSync(sqlite3_file* file, int flags)
{
    sqlite3_file* inner = realFile(file);
    return inner->pMethods->xSync(inner, flags);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    sqlite3_file* inner = realFile(file);
    return inner->pMethods->xFileSize(inner, size);
}

int fileLock(sqlite3_file* file, int level)
{
    sqlite3_file* inner = realFile(file);
    const int code = inner->pMethods->xLock(inner, level);
    CountingFile* own = reinterpret_cast<CountingFile*>(file);
    // A file going from SHARED (1) to RESERVED (2) to EXCLUSIVE (4) reports once, at RESERVED; the
    // flag stops the second report. A refused lock, such as SQLITE_BUSY, leaves the flag alone.
    if (code == SQLITE_OK && level >= SQLITE_LOCK_RESERVED && !own->writeLocked) {
        own->writeLocked = true;
        counter->locked();
    }
    return code;
}

int fileUnlock(sqlite3_file* file, int level)
{
    sqlite3_file* inner = realFile(file);
    const int code = inner->pMethods->xUnlock(inner, level);
    CountingFile* own = reinterpret_cast<CountingFile*>(file);
    // The hold ends whatever code the real unlock returned, and after that call, so the time the
    // unlock takes belongs to the hold.
    if (level < SQLITE_LOCK_RESERVED && own->writeLocked) {
        own->writeLocked = false;
        counter->unlocked();
    }
    return code;
}

int fileCheckReserved(sqlite3_file* file, int* out)
{
    sqlite3_file* inner = realFile(file);
    return inner->pMethods->xCheckReservedLock(inner, out);
}

int fileControl(sqlite3_file* file, int op, void* arg)
{
    sqlite3_file* inner = realFile(file);
    return inner->pMethods->xFileControl(inner, op, arg);
}

int fileSectorSize(sqlite3_file* file)
{
    sqlite3_file* inner = realFile(file);
    return inner->pMethods->xSectorSize(inner);
}

int fileDeviceCharacteristics(sqlite3_file* file)
{
    sqlite3_file* inner = realFile(file);
    return inner->pMethods->xDeviceCharacteristics(inner);
}

int fileShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** map)
{
    sqlite3_file* inner = realFile(file);
    return inner->pMethods->xShmMap(inner, region, size, extend, map);
}

// WAL mode takes its writer lock through this call, which is passed on without a report, so such
// locks add nothing to the hold times.
int fileShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    sqlite3_file* inner = realFile(file);
    return inner->pMethods->xShmLock(inner, offset, n, flags);
}

void fileShmBarrier(sqlite3_file* file)
{
    sqlite3_file* inner = realFile(file);
    inner->pMethods->xShmBarrier(inner);
}

int fileShmUnmap(sqlite3_file* file, int deleteFlag)
{
    sqlite3_file* inner = realFile(file);
    return inner->pMethods->xShmUnmap(inner, deleteFlag);
}

int fileFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** page)
{
    sqlite3_file* inner = realFile(file);
    return inner->pMethods->xFetch(inner, offset, amount, page);
}

int fileUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    sqlite3_file* inner = realFile(file);
    return inner->pMethods->xUnfetch(inner, offset, page);
}

// The methods of a file of the layer, of the version of the real file's own (one set per version).
const sqlite3_io_methods* methodsFor(int version)
{
    // Static because open files keep pointing at their set. Zeroed at start, so iVersion 0 marks a
    // set not yet filled; element 0 stays unused, as the version is clamped to 1 to 3.
    static sqlite3_io_methods byVersion[4];
    sqlite3_io_methods& methods = byVersion[qBound(1, version, 3)];
    if (methods.iVersion == 0) {
        methods.iVersion = qBound(1, version, 3);
        methods.xClose = fileClose;
        methods.xRead = fileRead;
        methods.xWrite = fileWrite;
        methods.xTruncate = fileTruncate;
        methods.xSync = fileSync;
        methods.xFileSize = fileSize;
        methods.xLock = fileLock;
        methods.xUnlock = fileUnlock;
        methods.xCheckReservedLock = fileCheckReserved;
        methods.xFileControl = fileControl;
        methods.xSectorSize = fileSectorSize;
        methods.xDeviceCharacteristics = fileDeviceCharacteristics;
        if (methods.iVersion >= 2) {
            methods.xShmMap = fileShmMap;
            methods.xShmLock = fileShmLock;
            methods.xShmBarrier = fileShmBarrier;
            methods.xShmUnmap = fileShmUnmap;
        }
        if (methods.iVersion >= 3) {
            methods.xFetch = fileFetch;
            methods.xUnfetch = fileUnfetch;
        }
    }
    return &methods;
}

int layerOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    CountingFile* own = reinterpret_cast<CountingFile*>(file);
    own->writeLocked = false;
    own->base.pMethods = nullptr;
    sqlite3_file* inner = realFile(file);
    const int code = real->xOpen(real, name, inner, flags, outFlags);
    // Tests the methods and not the code: SQLite calls xClose even after a failed open if pMethods
    // is set, and that close must then reach the real file.
    if (inner->pMethods)
        own->base.pMethods = methodsFor(inner->pMethods->iVersion);
    return code;
}

int layerDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    return real->xDelete(real, name, syncDir);
}

int layerAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return real->xAccess(real, name, flags, out);
}

int layerFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return real->xFullPathname(real, name, size, out);
}

void* layerDlOpen(sqlite3_vfs*, const char* name)
{
    return real->xDlOpen(real, name);
}

void layerDlError(sqlite3_vfs*, int size, char* out)
{
    real->xDlError(real, size, out);
}

void (*layerDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    return real->xDlSym(real, handle, symbol);
}

void layerDlClose(sqlite3_vfs*, void* handle)
{
    real->xDlClose(real, handle);
}

int layerRandomness(sqlite3_vfs*, int size, char* out)
{
    return real->xRandomness(real, size, out);
}

int layerSleep(sqlite3_vfs*, int microseconds)
{
    return real->xSleep(real, microseconds);
}

int layerCurrentTime(sqlite3_vfs*, double* out)
{
    return real->xCurrentTime(real, out);
}

int layerGetLastError(sqlite3_vfs*, int size, char* out)
{
    return real->xGetLastError ? real->xGetLastError(real, size, out) : 0;
}

int layerCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    return real->xCurrentTimeInt64(real, out);
}

} // namespace

WriteCountingVfs* WriteCountingVfs::install()
{
    if (counter)
        return counter;
    real = sqlite3_vfs_find(nullptr);
    if (!real)
        return nullptr;
    std::memset(&layer, 0, sizeof layer);
    // Version 3 adds system call functions that this layer does not forward, so a real layer of
    // version 3 is offered as 2.
    layer.iVersion = qMin(real->iVersion, 2);
    layer.szOsFile = int(sizeof(CountingFile)) + real->szOsFile;
    layer.mxPathname = real->mxPathname;
    layer.zName = "write-counting";
    layer.xOpen = layerOpen;
    layer.xDelete = layerDelete;
    layer.xAccess = layerAccess;
    layer.xFullPathname = layerFullPathname;
    layer.xDlOpen = layerDlOpen;
    layer.xDlError = layerDlError;
    layer.xDlSym = layerDlSym;
    layer.xDlClose = layerDlClose;
    layer.xRandomness = layerRandomness;
    layer.xSleep = layerSleep;
    layer.xCurrentTime = layerCurrentTime;
    layer.xGetLastError = layerGetLastError;
    if (layer.iVersion >= 2)
        layer.xCurrentTimeInt64 = layerCurrentTimeInt64;
    counter = new WriteCountingVfs;
    // The 1 makes this the default, so connections opened later without naming a layer go through
    // it. If registration fails, the counter is dropped and a later call tries again.
    if (sqlite3_vfs_register(&layer, 1) != SQLITE_OK) {
        delete counter;
        counter = nullptr;
    }
    return counter;
}

void WriteCountingVfs::reset()
{
    m_bytes = 0;
    m_heldNs = 0;
    m_longestNs = 0;
    // A hold still running is counted from now on; m_lockedFiles stays, since those files are
    // still locked and will report their unlock.
    if (m_since >= 0)
        m_since = nowNs();
}

qint64 WriteCountingVfs::bytesWritten() const
{
    return m_bytes;
}

double WriteCountingVfs::lockHeldMs() const
{
    return (m_heldNs + (m_since >= 0 ? nowNs() - m_since : 0)) / 1e6;
}

double WriteCountingVfs::longestLockMs() const
{
    return qMax(m_longestNs, m_since >= 0 ? nowNs() - m_since : 0) / 1e6;
}

void WriteCountingVfs::wrote(qint64 bytes)
{
    m_bytes += bytes;
}

void WriteCountingVfs::locked()
{
    // Only the first locked file starts the clock. With A locked from 0 to 5 ms and B from 3 to 8
    // ms, one hold of 8 ms is counted, not two of 5.
    if (m_lockedFiles++ == 0)
        m_since = nowNs();
}

void WriteCountingVfs::unlocked()
{
    // Returns while another file is still locked; the zero test keeps the count from going
    // negative when no lock was reported.
    if (m_lockedFiles == 0 || --m_lockedFiles > 0)
        return;
    const qint64 held = nowNs() - m_since;
    m_heldNs += held;
    m_longestNs = qMax(m_longestNs, held);
    m_since = -1;
}
