#pragma once

#include "remote/IrvenaManager.h"

// The test widgets of the remote-control window, by kind.
namespace IrvenaTestWidgets {

// Makes the widget of the kind for a channel's page; the window's creator of each kind unless a
// test sets a stand-in.
IrvenaManager::TestWidgetCreator creator(IrvenaTestWidget::Kind kind);

} // namespace IrvenaTestWidgets
