#pragma once

// Registers the pictures of the transfer windows with the resource system; the library is static,
// so its resources need this once before first use.
void initTransferResources();
