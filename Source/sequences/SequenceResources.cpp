/*
 * Later calls do nothing, because a static local's initialiser performs the registration.
 */
#include "sequences/SequenceResources.h"

#include <QtGlobal>

void initSequenceResources()
{
    static const bool registered = []() {
        Q_INIT_RESOURCE(sequences);
        return true;
    }();
    Q_UNUSED(registered)
}
