#include "shell/RemoteControlServices.h"

#include "remote/IrvenaManager.h"
#include "remote/IrvenaTestWidgets.h"
#include "transfer/DialogTransfer.h"

void registerRemoteControlServices()
{
    DialogTransfer::setRemoteWindowCreator(&IrvenaManager::create);
    IrvenaTestWidgets::registerAll();
}
