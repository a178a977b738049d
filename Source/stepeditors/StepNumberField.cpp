/*
 * Ties a line edit to one number in a step's element, which must outlive the field. Both public
 * constructors delegate to the private one with exactly one of the two pointers set, and m_byte
 * being null is what selects the 16-bit value.
 */
#include "stepeditors/StepNumberField.h"

#include "sequences/StrictIntValidator.h"

#include <QEvent>
#include <QLineEdit>

// Bounding the top keeps the cast in store() from losing bits: 300 becomes 255.
StepNumberField::StepNumberField(QLineEdit* field, quint8* value, int top)
    : StepNumberField(field, qBound(0, top, 255), value, nullptr)
{
}

StepNumberField::StepNumberField(QLineEdit* field, quint16* value, int top)
    : StepNumberField(field, qBound(0, top, 65535), nullptr, value)
{
}

StepNumberField::StepNumberField(QLineEdit* field, int top, quint8* byteValue, quint16* wordValue)
    : QObject(field)
    , m_field(field)
    , m_top(top)
    , m_byte(byteValue)
    , m_word(wordValue)
{
    field->setValidator(new StrictIntValidator(0, top, field));
    show();
    field->installEventFilter(this);
}

int StepNumberField::value() const
{
    return m_byte ? int(*m_byte) : int(*m_word);
}

void StepNumberField::store(const QString& text)
{
    bool ok = false;
    int number = text.toInt(&ok, 10);
    // The validator lets nothing else through; a text set from outside still never wraps.
    if (!ok || number < 0 || number > m_top)
        number = 0;
    if (m_byte)
        *m_byte = quint8(number);
    else
        *m_word = quint16(number);
}

void StepNumberField::show()
{
    // setText() does not emit textEdited, so slots on that signal do not run.
    m_field->setText(QStringLiteral("%1").arg(value()));
}

bool StepNumberField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::FocusOut && m_field->text().isEmpty())
        show();
    // The event is passed on, so the line edit still handles its loss of focus.
    return QObject::eventFilter(watched, event);
}
