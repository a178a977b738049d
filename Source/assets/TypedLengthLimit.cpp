#include "assets/TypedLengthLimit.h"

#include <QLineEdit>

TypedLengthLimit* TypedLengthLimit::install(QLineEdit* edit, int limit)
{
    return new TypedLengthLimit(edit, limit);
}

TypedLengthLimit::TypedLengthLimit(QLineEdit* edit, int limit)
    : QObject(edit)
    , m_edit(edit)
    , m_limit(limit)
    , m_kept(edit->text())
{
    // An edit is looked at before anyone else hears of it; every change that stands, typed or
    // set, is then the text kept. The line edit's own text is read, not the signal's: a change
    // cut back here is followed by the signal of the change as it was first made.
    connect(edit, &QLineEdit::textEdited, this, &TypedLengthLimit::edited);
    connect(edit, &QLineEdit::textChanged, this, [this]() { m_kept = m_edit->text(); });
}

void TypedLengthLimit::edited(const QString& text)
{
    const int allowed = qMax(m_limit, m_kept.size());
    const int excess = text.size() - allowed;
    if (excess <= 0)
        return;
    // What was inserted ends at the cursor, and is at least as long as the excess (the text
    // before the edit was within what is allowed): its last characters go, as the line edit's
    // own maximum length would drop them.
    const int cursor = m_edit->cursorPosition();
    const int cut = qMax(0, cursor - excess);
    m_edit->setText(text.left(cut) + text.mid(cut + excess));
    m_edit->setCursorPosition(cut);
}
