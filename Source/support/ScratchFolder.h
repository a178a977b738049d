#pragma once

#include <QString>
#include <QStringList>

namespace Zv {

// Files the program writes only to read them back (a certificate's pages before they are saved
// in their place) go into a folder of the running copy's own, below "scratch" in the user's
// cache folder, which a lock file beside it marks as held for as long as the copy runs. Where the
// cache folder cannot be written, the folder is made below a folder of the user's own in the
// system's temporary folder instead, held the same way. The copy removes its folder when it
// ends; one that was killed leaves it behind, and the next start clears every folder no running
// copy holds, in both places.
class ScratchFolder
{
public:
    // The running copy's folder, made and locked on first use; empty when it can be made in
    // neither place.
    static QString path();
    // Removes the folders of copies that no longer run (ended or killed midway); the folders of
    // copies running are kept. Called once at start-up.
    static void clearLeftovers();
    // The folder that holds every copy's folder in the user's cache folder.
    static QString root();
    // The one in the system's temporary folder, used where the cache folder cannot be written:
    // a folder of this user's own, which no other user may enter.
    static QString temporaryRoot();
};

} // namespace Zv
