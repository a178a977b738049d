/*
 * Passes a function that creates the window; no window is made here.
 */
#include "shell/RemoteControlServices.h"

#include "remote/IrvenaManager.h"
#include "transfer/DialogTransfer.h"

void registerRemoteControlServices()
{
    DialogTransfer::setRemoteWindowCreator(&IrvenaManager::create);
}
