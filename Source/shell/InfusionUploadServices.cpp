#include "shell/InfusionUploadServices.h"

#include "infusion/IrvenaFileUpload.h"
#include "transfer/TransferCommands.h"

void registerInfusionUploadServices()
{
    TransferCommands::registerFileUpload(512, [](FileUploadInfo* info, QWidget* parent) -> Upload* {
        return new IrvenaFileUpload(info, parent);
    });
}
