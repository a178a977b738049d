#pragma once

#include <QtGlobal>

struct sqlite3_vfs;

// A file layer over SQLite's default one, made the default in its place, that counts the bytes
// SQLite writes to every file it opens (the database and its journal) and how long a database
// file is held for writing: from its RESERVED lock (or a higher one) until it is back to a
// shared lock or none (while several files are, the time counts once). Installed once per process, before the connections it is to see open.
class WriteCountingVfs
{
public:
    // The layer, installed on the first call; null when SQLite has no default file layer.
    static WriteCountingVfs* install();

    // Counts from zero again.
    void reset();
    qint64 bytesWritten() const;
    // The time write locks were held since the reset, all files together, and the longest one
    // hold; a lock still held is counted up to now.
    double lockHeldMs() const;
    double longestLockMs() const;

    // For the file layer's functions.
    void wrote(qint64 bytes);
    void locked();
    void unlocked();

private:
    WriteCountingVfs() = default;

    qint64 m_bytes = 0;
    qint64 m_heldNs = 0;
    qint64 m_longestNs = 0;
    qint64 m_since = -1;
    int m_lockedFiles = 0;
};
