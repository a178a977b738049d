/*
 * Limits a line edit to whole numbers of a range and writes accepted ones through a pointer to the
 * caller's byte, which must stay valid as long as the keeper. Callers pass texts to store(); the
 * event filter only corrects what is displayed.
 */
#include "sequences/ByteFieldKeeper.h"

#include <QEvent>
#include "sequences/StrictIntValidator.h"
#include <QLineEdit>

ByteFieldKeeper::ByteFieldKeeper(QLineEdit* field, int minimum, int maximum, quint8* value)
    : QObject(field)
    , m_field(field)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_value(value)
{
    field->setValidator(new StrictIntValidator(minimum, maximum, field));
    field->setText(QStringLiteral("%1").arg(*value));
    field->installEventFilter(this);
}

bool ByteFieldKeeper::store(const QString& text) const
{
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    if (!ok || number < m_minimum || number > m_maximum)
        return false;
    *m_value = quint8(number);
    return true;
}

bool ByteFieldKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::FocusOut) {
        bool ok = false;
        const int number = m_field->text().toInt(&ok, 10);
        // With 5 stored, "05" stays as typed because it parses to 5.
        if (!ok || number != *m_value)
            m_field->setText(QStringLiteral("%1").arg(*m_value));
    }
    return QObject::eventFilter(watched, event);
}
