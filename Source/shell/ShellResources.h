#pragma once

// Registers the shell's compiled-in icons and pictures (":/icons/icons/...",
// ":/images/images/..."); safe to call more than once.
void initShellResources();
