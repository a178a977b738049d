#pragma once

#include <QString>

class QLocale;
class QTranslator;

// Process-wide accessors of the shell. They live below every subsystem so that the lower
// layers find the data folder, the translator and the number locale without depending on the
// application itself. The main window is reached through mainWindow() in core/MainWindowBase.h.

// "<application-data folder>/Halvern/Orvalis V2"; built on the first call. Creates nothing.
QString dataFolderPath();

// The one translator of the process, created empty on the first call; the application
// installs it once and every main window loads the chosen translation file into it.
QTranslator* applicationTranslator();

// The locale numbers are shown in. It is the "C" locale until a main window has chosen a
// translation; each main window replaces it by the locale its translation file names. The
// pointer stays the same for the whole process.
QLocale* applicationLocale();
void setApplicationLocale(const QLocale& locale);
