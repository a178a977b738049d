#pragma once

// Gives the result viewer what the libraries above it offer (the infusion result widgets and the
// certificate generator it prints with) and makes it the test results tab's viewer of result sets. Called by every main window before it
// builds its form; safe to call more than once.
void registerResultViewerServices();
