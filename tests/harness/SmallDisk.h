#pragma once

// A small file system of a test's own (tmpfs), mounted on a folder in a mount namespace of the
// process alone: nothing else on the machine sees it, and it goes with the process. For the
// writers of files on a full or read-only disk, run in a child case (ORVALIS_CHILD_CASE), whose
// programs started meanwhile see it too.

#include <QString>

namespace SmallDisk {

// Mounts a file system of the size (as tmpfs takes it: "256k", "2m") on the folder; false, with
// the reason in `reason`, when none can be mounted here (the test is then skipped).
bool mount(const QString& folder, const char* size, QString* reason);
// Fills the file system that holds the file with it until `room` bytes are left there (written,
// not only sized: tmpfs counts the pages written); a filler written before is replaced.
bool fillLeaving(const QString& filler, qint64 room);
// Makes the file system mounted on the folder read-only, or writable again.
bool setReadOnly(const QString& folder, bool readOnly);
void unmount(const QString& folder);

} // namespace SmallDisk
