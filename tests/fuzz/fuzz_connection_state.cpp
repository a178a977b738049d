// The connection dialog's remembered state ("win/DialogConnection" in the settings), read when
// the dialog opens.

#include "FuzzSupport.h"

#include "database/DialogConnection.h"
#include "support/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::guiApplication();
    {
        Zv::Settings settings;
        settings.setValue(QStringLiteral("win/DialogConnection"), QByteArray(reinterpret_cast<const char*>(data), int(size)));
    }
    DialogConnection dialog;
    dialog.saveState();
    return 0;
}
