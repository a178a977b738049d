#pragma once

#include <QString>

// The information box that tells the user about an exception that ended an event handler:
// its text, or "Exception thrown" when it has none.
void showExceptionBox(const QString& text);
