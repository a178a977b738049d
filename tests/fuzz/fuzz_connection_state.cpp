// The connection dialog's remembered state ("win/DialogConnection" in the settings), read when
// the dialog opens. Replayed inputs also open a dialog on them, as the settings give them; under
// libFuzzer that would hold the target to a few runs a second.

#include "FuzzSupport.h"

#include "database/DialogConnection.h"
#include "support/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::guiApplication();
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    DialogConnection::SavedState state;
    if (DialogConnection::readState(bytes, state)) {
        // Every name read came out of the bytes, each taking at least its 4-byte length.
        FUZZ_CHECK(state.hosts.size() + state.databases.size() + state.users.size() <= int(size) / 4);
    }
#ifndef ORVALIS_FUZZING
    Zv::Settings().setValue(QStringLiteral("win/DialogConnection"), bytes);
    DialogConnection dialog;
    dialog.saveState();
#endif
    return 0;
}
