/*
 * Translates the file's kind numbers into the element ids of stored sequences; an unknown kind
 * yields 0.
 */
#include "infusion/IrvenaFileResult.h"

int IrvenaFileResult::testIdOf(int kind)
{
    switch (kind) {
    case IrvenaTestSettings::UserTest:
        return 253;
    case IrvenaTestSettings::FlowVolume:
        return 235;
    case IrvenaTestSettings::Pca:
        return 237;
    case IrvenaTestSettings::Occlusion:
        return 236;
    default:
        return 0;
    }
}
