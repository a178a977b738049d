#pragma once

// Registers the icons of the sequence editor with the resource system; the library is static,
// so its resources need this once before first use.
void initSequenceResources();
