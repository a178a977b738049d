#pragma once

// Makes the newer defibrillator analyser's results dialog the test results tab's viewer of its
// result sets. Called by every main window before it builds its form; safe to call more than
// once.
void registerDx7ResultViewServices();
