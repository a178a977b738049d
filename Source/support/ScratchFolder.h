#pragma once

#include <QString>

namespace Zv {

// Files the program writes only to read them back (a certificate's pages before they are saved
// in their place) go into a folder of the running copy's own, below "scratch" in the user's
// cache folder, which a lock file beside it marks as held for as long as the copy runs. The
// copy removes its folder when it ends; one that was killed leaves it behind, and the next start
// clears every folder no running copy holds. The system's temporary folder would keep such a
// leftover until the system cleans it, one per kill.
class ScratchFolder
{
public:
    // The running copy's folder, made and locked on first use; empty when it cannot be made
    // (the caller then writes where the system keeps temporary files).
    static QString path();
    // Removes the folders of copies that no longer run (ended or killed midway); the folders of
    // copies running are kept. Called once at start-up.
    static void clearLeftovers();
    // The folder that holds every copy's folder.
    static QString root();
};

} // namespace Zv
