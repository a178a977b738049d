/*
 * Registers the resource collection named "shell" explicitly, as Qt needs for resources in a
 * static library.
 */
#include "shell/ShellResources.h"

#include <QtGlobal>

void initShellResources()
{
    Q_INIT_RESOURCE(shell);
}
