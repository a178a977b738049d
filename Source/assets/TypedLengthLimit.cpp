#include "assets/TypedLengthLimit.h"

#include <QLineEdit>

TypedLengthLimit* TypedLengthLimit::install(QLineEdit* edit, int limit, int carried)
{
    return new TypedLengthLimit(edit, limit, carried);
}

TypedLengthLimit::TypedLengthLimit(QLineEdit* edit, int limit, int carried)
    : QObject(edit)
    , m_edit(edit)
    , m_limit(limit)
    , m_carried(carried)
    , m_kept(edit->text())
    , m_setLength(edit->text().size())
{
    // An edit is looked at before anyone else hears of it: the line edit tells of a user's change
    // (textEdited) before it tells of every change (textChanged), so a change told without an
    // edit before it is one the program made. The line edit's own text is read, not the
    // signal's: a change cut back here is followed by the signal of the change as it was made.
    connect(edit, &QLineEdit::textEdited, this, &TypedLengthLimit::edited);
    connect(edit, &QLineEdit::textChanged, this, [this]() {
        m_kept = m_edit->text();
        if (!m_typing)
            m_setLength = m_edit->text().size();
        m_typing = false;
    });
}

void TypedLengthLimit::edited(const QString& text)
{
    m_typing = true;
    const int allowed = qMax(qMax(m_limit, m_kept.size()), qMin(m_setLength, m_carried));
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
    // The cut text's change came while the edit was under way; the edit's own follows.
    m_typing = true;
}
