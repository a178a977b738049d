#pragma once

#include "TestHarness.h"

namespace TestHarness {

// A QApplication, and the report handler with the report dialog as its presenter: the lower
// libraries' questions are asked in message boxes and a DialogProgress shows its dialog, as in
// the program (a test answers them with ModalAnswerer). The main of a test program that links
// widgets.
Application widgetsApplication();

} // namespace TestHarness
