#pragma once

class QString;
class QWidget;

// Answers a file or folder chooser drawn with Qt's widgets (the program's own dialog) as a user
// who types a name does: the name, absolute or relative to the folder shown, goes into the name
// box, and the chooser's accept step (Open, Save, Choose) runs from its own event loop, so that
// a box that step opens can be answered too. Unlike QFileDialog::selectFile, which leaves a name
// box that has the keyboard focus as it is, this fills the box whether it has the focus or not.
// A widget that is not such a chooser fails the test.
void typeFileName(QWidget* chooser, const QString& name);
