/*
 * Holds one writer for the whole process; setting replaces it, and readers receive a copy.
 */
#include "database/AppliedPartsBlob.h"

namespace {
AppliedPartsBlobWriter& writerInstance()
{
    // Built on first use, so a registration during static initialisation also finds it ready.
    static AppliedPartsBlobWriter writer;
    return writer;
}
} // namespace

void setAppliedPartsBlobWriter(AppliedPartsBlobWriter writer)
{
    writerInstance() = std::move(writer);
}

AppliedPartsBlobWriter appliedPartsBlobWriter()
{
    return writerInstance();
}
