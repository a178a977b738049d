#pragma once

#include <QScrollArea>

namespace Zv {

// The scroll area of the report dialog's text (the text widget resized with it, no frame). It
// asks for the room to show its text whole, wrapped at the width the text asks for, at most half
// its screen's free width and half its free height: a longer text scrolls in it, as does a word
// wider than that. A report of any length so leaves its dialog and the dialog's buttons on the
// screen.
class MessageTextArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit MessageTextArea(QWidget* parent = nullptr);

    QSize sizeHint() const override;
};

} // namespace Zv
