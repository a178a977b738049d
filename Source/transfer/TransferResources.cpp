/*
 * Registers the transfer resources on the first call; later calls do nothing.
 */
#include "transfer/TransferResources.h"

#include <QtGlobal>

void initTransferResources()
{
    static const bool registered = []() {
        Q_INIT_RESOURCE(transfer);
        return true;
    }();
    Q_UNUSED(registered)
}
