#pragma once

#include "remote/IrvenaManager.h"

// The test widgets of the remote-control window, by kind.
namespace IrvenaTestWidgets {

// Makes the widget of the kind for a channel's page.
IrvenaManager::TestWidgetCreator creator(IrvenaTestWidget::Kind kind);
// Registers the creators of every kind with the window, and the shared context menu with the
// widgets.
void registerAll();

} // namespace IrvenaTestWidgets
