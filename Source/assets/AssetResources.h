#pragma once

// Registers the icons of the asset views (tree items and result status) with the resource
// system; the library is static, so its resources need this once before first use.
void initAssetResources();
