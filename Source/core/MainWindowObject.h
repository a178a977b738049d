#pragma once

class QObject;

// The main window as an object: what the libraries without widgets parent their jobs and
// questions on (a progress dialog, a message box) without knowing its class. Null before the
// first main window exists and after it was destroyed; set with the main window itself
// (setMainWindow in core/MainWindowBase.h).
QObject* mainWindowObject();
void setMainWindowObject(QObject* window);
