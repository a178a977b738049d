/*
 * Builds the version text from three constants and keeps the build number out of it.
 */
#include "core/Version.h"

namespace {
constexpr int kMajor = 2;
constexpr int kMinor = 6;
constexpr int kPatch = 2;
constexpr int kBuildNumber = 0;
} // namespace

QString applicationVersion()
{
    // Each arg() fills the lowest-numbered marker left, so the order of the calls matters.
    return QStringLiteral("%1.%2.%3").arg(kMajor).arg(kMinor).arg(kPatch);
}

int applicationBuildNumber()
{
    return kBuildNumber;
}
