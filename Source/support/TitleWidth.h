#pragma once

#include <QString>

class QDialog;
class QLineEdit;

namespace Zv {

// The width a window needs for its title bar to show the whole title: the title in the bold
// application font, as desktops draw titles, with room for the window's icon and buttons.
int titleBarWidth(const QString& title);

// Makes the dialog at least titleBarWidth() of its title wide. A message box sets its own size
// from its layout, so it is widened through its layout.
void fitWidthToTitle(QDialog* dialog);

// The width the line edit needs to show the text whole, with its frame and margins, in its font
// and style.
int textFieldWidth(const QLineEdit* edit, const QString& text);

// Makes the line edit at least as wide as the text it holds now needs, with its frame and
// margins: for fields that show a value, or a first text the user should see whole.
void fitWidthToText(QLineEdit* edit);

} // namespace Zv
