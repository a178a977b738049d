/*
 * Puts a layer over SQLite's default VFS that hands calls on to the VFS beneath and notes the
 * outcome of those that may write. install() registers the layer as the default, so connections
 * opened afterwards without naming a VFS go through it. Each file opened gets a TracedFile, whose
 * flags tell noted() what kind of file met a full disk. The notes are kept per thread: a caller
 * runs clear(), does its SQLite work and asks for the outcome on that same thread.
 */
#include "database/SqliteWriteTrace.h"

#include <sqlite3.h>

#include <mutex>

namespace SqliteWriteTrace {
namespace {
thread_local Where t_lastFullWrite = Where::Nowhere;
thread_local bool t_refusedDatabaseFileWrite = false;

// A file of the layer: the file of the layer beneath lies in the same allocation, after it.
struct TracedFile
{
    // SQLite knows the file by this member alone; it must stay first, as the methods cast the
    // sqlite3_file they are given back to a TracedFile.
    sqlite3_file base;
    sqlite3_file* real;
    int openFlags;
};
// Rounded up to a multiple of 8, so that the file placed after it is aligned: a struct of 12 bytes
// gives 19 & ~7 = 16, one of 24 stays 24.
constexpr int tracedFileSize = int((sizeof(TracedFile) + 7) & ~size_t(7));

// Static because SQLite keeps the pointer it is registered with; the members install() does not
// set stay zero.
sqlite3_vfs g_traced;
sqlite3_vfs* g_beneath = nullptr;

sqlite3_file* beneath(sqlite3_file* file)
{
    return reinterpret_cast<TracedFile*>(file)->real;
}

// The outcome of a call that may write: a full disk is noted with the kind of file it met.
int noted(sqlite3_file* file, int rc)
{
    if (rc != SQLITE_OK && (reinterpret_cast<TracedFile*>(file)->openFlags & SQLITE_OPEN_MAIN_DB))
        t_refusedDatabaseFileWrite = true;
    // The low byte is the primary result code, so extended codes of a full disk count too, while
    // SQLITE_IOERR_WRITE (778) gives 10, SQLITE_IOERR, and is not taken for one.
    if ((rc & 0xff) == SQLITE_FULL) {
        const int temporary =
            SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TEMP_JOURNAL | SQLITE_OPEN_TRANSIENT_DB | SQLITE_OPEN_SUBJOURNAL;
        // Whatever is not one of the temporary kinds counts as the database's: its main file, but
        // also its rollback journal and its write-ahead log.
        t_lastFullWrite =
            reinterpret_cast<TracedFile*>(file)->openFlags & temporary ? Where::Temporary : Where::Database;
    }
    return rc;
}

int fileClose(sqlite3_file* file)
{
    sqlite3_file* real = beneath(file);
    // A file beneath without methods was never opened, so there is nothing to close.
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int fileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* real = beneath(file);
    return real->pMethods->xRead(real, buffer, amount, offset);
}
int fileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* real = beneath(file);
    return noted(file, real->pMethods->xWrite(real, buffer, amount, offset));
}
int fileTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    sqlite3_file* real = beneath(file);
    return noted(file, real->pMethods->xTruncate(real, size));
}
int fileSync(sqlite3_file* file, int flags)
{
    sqlite3_file* real = beneath(file);
    // A file system may put off writing, so that a failure shows only when the data is flushed.
    return noted(file, real->pMethods->xSync(real, flags));
}
int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    sqlite3_file* real = beneath(file);
    return real->pMethods->xFileSize(real, size);
}
int fileLock(sqlite3_file* file, int lock)
{
    sqlite3_file* real = beneath(file);
    return real->pMethods->xLock(real, lock);
}
int fileUnlock(sqlite3_file* file, int lock)
{
    sqlite3_file* real = beneath(file);
    return real->pMethods->xUnlock(real, lock);
}
int fileCheckReservedLock(sqlite3_file* file, int* result)
{
    sqlite3_file* real = beneath(file);
    return real->pMethods->xCheckReservedLock(real, result);
}
int fileControl(sqlite3_file* file, int op, void* argument)
{
    // A size hint grows the file: it may meet a full disk too.
    sqlite3_file* real = beneath(file);
    return noted(file, real->pMethods->xFileControl(real, op, argument));
}
int fileSectorSize(sqlite3_file* file)
{
    sqlite3_file* real = beneath(file);
    return real->pMethods->xSectorSize(real);
}
int fileDeviceCharacteristics(sqlite3_file* file)
{
    sqlite3_file* real = beneath(file);
    return real->pMethods->xDeviceCharacteristics(real);
}
int fileShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** mapped)
{
    sqlite3_file* real = beneath(file);
    // Mapping with `extend` set may grow the shared memory file. That file has no TracedFile of
    // its own, so its outcome is noted under the database file it belongs to.
    return noted(file, real->pMethods->xShmMap(real, page, pageSize, extend, mapped));
}
int fileShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    sqlite3_file* real = beneath(file);
    return real->pMethods->xShmLock(real, offset, n, flags);
}
void fileShmBarrier(sqlite3_file* file)
{
    sqlite3_file* real = beneath(file);
    real->pMethods->xShmBarrier(real);
}
int fileShmUnmap(sqlite3_file* file, int deleteFlag)
{
    sqlite3_file* real = beneath(file);
    return real->pMethods->xShmUnmap(real, deleteFlag);
}
int fileFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pages)
{
    sqlite3_file* real = beneath(file);
    return real->pMethods->xFetch(real, offset, amount, pages);
}
int fileUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* pages)
{
    sqlite3_file* real = beneath(file);
    return real->pMethods->xUnfetch(real, offset, pages);
}

// The layer's methods of each version: a file offers those of the file beneath it, no more.
const sqlite3_io_methods* methodsOfVersion(int version)
{
    // Static, as each open file keeps a pointer to its table. SQLite looks at iVersion before it
    // uses the later methods, so the null ones in the first two tables are not called.
    static const sqlite3_io_methods methods[3] = {
        {1, fileClose, fileRead, fileWrite, fileTruncate, fileSync, fileSize, fileLock, fileUnlock,
         fileCheckReservedLock, fileControl, fileSectorSize, fileDeviceCharacteristics, nullptr, nullptr, nullptr,
         nullptr, nullptr, nullptr},
        {2, fileClose, fileRead, fileWrite, fileTruncate, fileSync, fileSize, fileLock, fileUnlock,
         fileCheckReservedLock, fileControl, fileSectorSize, fileDeviceCharacteristics, fileShmMap, fileShmLock,
         fileShmBarrier, fileShmUnmap, nullptr, nullptr},
        {3, fileClose, fileRead, fileWrite, fileTruncate, fileSync, fileSize, fileLock, fileUnlock,
         fileCheckReservedLock, fileControl, fileSectorSize, fileDeviceCharacteristics, fileShmMap, fileShmLock,
         fileShmBarrier, fileShmUnmap, fileFetch, fileUnfetch}};
    // The version picks the entry one below it, held within the table: 0 or less gives the first,
    // 2 the second, and 4 the third, since the layer knows no methods beyond version 3.
    return &methods[version < 1 ? 0 : version > 3 ? 2 : version - 1];
}

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* traced = reinterpret_cast<TracedFile*>(file);
    // SQLite allocates szOsFile bytes for a file, which install() made large enough for both
    // structs; the file beneath starts right after the layer's.
    traced->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + tracedFileSize);
    // Cleared first, so that methods found after the call are known to have been set by the VFS
    // beneath.
    traced->real->pMethods = nullptr;
    traced->openFlags = flags;
    // The name is handed on as the same pointer, not as a copy: SQLite keeps a database's URI
    // parameters behind it, where the VFS beneath may look for them. The VFS is given itself as
    // first argument, here and in the calls below, since it may read its own data from it.
    const int rc = g_beneath->xOpen(g_beneath, name, traced->real, flags, outFlags);
    // A file the layer beneath left without methods is not closed; one with them is, as SQLite
    // closes a file whose opening failed once it has methods.
    file->pMethods = traced->real->pMethods ? methodsOfVersion(traced->real->pMethods->iVersion) : nullptr;
    return rc;
}
int vfsDelete(sqlite3_vfs*, const char* name, int syncFolder)
{
    return g_beneath->xDelete(g_beneath, name, syncFolder);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* result)
{
    return g_beneath->xAccess(g_beneath, name, flags, result);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return g_beneath->xFullPathname(g_beneath, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name)
{
    return g_beneath->xDlOpen(g_beneath, name);
}
void vfsDlError(sqlite3_vfs*, int size, char* message)
{
    g_beneath->xDlError(g_beneath, size, message);
}
void (*vfsDlSym(sqlite3_vfs*, void* library, const char* symbol))(void)
{
    return g_beneath->xDlSym(g_beneath, library, symbol);
}
void vfsDlClose(sqlite3_vfs*, void* library)
{
    g_beneath->xDlClose(g_beneath, library);
}
int vfsRandomness(sqlite3_vfs*, int size, char* out)
{
    return g_beneath->xRandomness(g_beneath, size, out);
}
int vfsSleep(sqlite3_vfs*, int microseconds)
{
    return g_beneath->xSleep(g_beneath, microseconds);
}
int vfsCurrentTime(sqlite3_vfs*, double* now)
{
    return g_beneath->xCurrentTime(g_beneath, now);
}
int vfsGetLastError(sqlite3_vfs*, int size, char* out)
{
    // Unlike the optional calls that install() leaves null when they are missing beneath, this one
    // is always set, so it checks for itself; 0 stands for no error code.
    return g_beneath->xGetLastError ? g_beneath->xGetLastError(g_beneath, size, out) : 0;
}
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now)
{
    return g_beneath->xCurrentTimeInt64(g_beneath, now);
}
int vfsSetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call)
{
    return g_beneath->xSetSystemCall(g_beneath, name, call);
}
sqlite3_syscall_ptr vfsGetSystemCall(sqlite3_vfs*, const char* name)
{
    return g_beneath->xGetSystemCall(g_beneath, name);
}
const char* vfsNextSystemCall(sqlite3_vfs*, const char* name)
{
    return g_beneath->xNextSystemCall(g_beneath, name);
}
} // namespace

void install()
{
    static std::once_flag once;
    // Run once only: a second run would find the layer itself as the default VFS and set it
    // beneath itself, and each call would then recurse without end. An early return below counts
    // as the run too, leaving SQLite's own default in place.
    std::call_once(once, []() {
        if (sqlite3_initialize() != SQLITE_OK)
            return;
        g_beneath = sqlite3_vfs_find(nullptr);
        if (!g_beneath)
            return;
        sqlite3_vfs& vfs = g_traced;
        // SQLite reads the members added by versions 2 and 3 only when iVersion reaches them, so
        // the layer claims no more than the VFS beneath has, and at most the 3 it fills in.
        vfs.iVersion = g_beneath->iVersion < 3 ? g_beneath->iVersion : 3;
        // Room for both structs in one allocation: with 24 bytes for the layer's and 120 for the
        // one beneath, SQLite allocates 144.
        vfs.szOsFile = tracedFileSize + g_beneath->szOsFile;
        vfs.mxPathname = g_beneath->mxPathname;
        vfs.zName = "orvalis-write-trace";
        vfs.xOpen = vfsOpen;
        vfs.xDelete = vfsDelete;
        vfs.xAccess = vfsAccess;
        vfs.xFullPathname = vfsFullPathname;
        // An optional call missing beneath is missing here too, so that SQLite sees the same
        // abilities and the forwarding functions need no check.
        vfs.xDlOpen = g_beneath->xDlOpen ? vfsDlOpen : nullptr;
        vfs.xDlError = g_beneath->xDlError ? vfsDlError : nullptr;
        vfs.xDlSym = g_beneath->xDlSym ? vfsDlSym : nullptr;
        vfs.xDlClose = g_beneath->xDlClose ? vfsDlClose : nullptr;
        vfs.xRandomness = vfsRandomness;
        vfs.xSleep = vfsSleep;
        vfs.xCurrentTime = vfsCurrentTime;
        vfs.xGetLastError = vfsGetLastError;
        if (vfs.iVersion >= 2)
            vfs.xCurrentTimeInt64 = g_beneath->xCurrentTimeInt64 ? vfsCurrentTimeInt64 : nullptr;
        if (vfs.iVersion >= 3) {
            vfs.xSetSystemCall = g_beneath->xSetSystemCall ? vfsSetSystemCall : nullptr;
            vfs.xGetSystemCall = g_beneath->xGetSystemCall ? vfsGetSystemCall : nullptr;
            vfs.xNextSystemCall = g_beneath->xNextSystemCall ? vfsNextSystemCall : nullptr;
        }
        // Registered last, when g_beneath and the members are set, because another thread may open
        // a file through the layer from here on. The 1 makes it the default.
        sqlite3_vfs_register(&vfs, 1);
    });
}

bool traces(sqlite3* connection)
{
    sqlite3_vfs* vfs = nullptr;
    // SQLite answers with the VFS that the main database was opened with, so a connection opened
    // before install(), or with another VFS named, gives false, as does a null one.
    return connection && sqlite3_file_control(connection, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) == SQLITE_OK
        && vfs == &g_traced;
}

Where lastFullWrite()
{
    // Reading does not clear the note: it stays until clear() or the next full disk met on this
    // thread.
    return t_lastFullWrite;
}

void clear()
{
    t_lastFullWrite = Where::Nowhere;
    t_refusedDatabaseFileWrite = false;
}

bool takeRefusedDatabaseFileWrite()
{
    // Reading lowers the flag, so that a later call tells only of what was noted since this one.
    const bool refused = t_refusedDatabaseFileWrite;
    t_refusedDatabaseFileWrite = false;
    return refused;
}

} // namespace SqliteWriteTrace
