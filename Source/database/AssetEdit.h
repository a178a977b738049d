#pragma once

#include <QString>

#include <optional>

// The columns of a stored asset an edit of the asset page changes: only those set are written,
// so that what the page left as it was keeps whatever another writer (a download, another copy
// of the program) stored meanwhile. The name and serial number are stored in their key form
// (AssetKey); the re-test date is always set anew from the re-test period and the asset's latest
// result.
struct AssetEdit
{
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<QString> serviceCode;
    std::optional<QString> serialNo;
    std::optional<int> locationId;
    std::optional<int> equipmentId;
    std::optional<int> retestPeriod;
    // Stored only while the asset is outside the recycle bin, as it was when the user was shown
    // it; otherwise wherever it is.
    bool onlyOutsideRecycleBin = false;
};
