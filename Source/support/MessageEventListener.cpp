/*
 * Receives the reports queued by showMessage and passes them to presentMessage on the thread the
 * listener belongs to; the base class still sees each event afterwards.
 */
#include "support/MessageEventListener.h"

#include "support/MessageEvent.h"
#include "support/MessageHandler.h"

namespace Zv {

MessageEventListener::MessageEventListener(QObject* parent)
    : QObject(parent)
{
}

bool MessageEventListener::event(QEvent* e)
{
    if (e->type() == MessageEvent::EventType) {
        auto* m = static_cast<MessageEvent*>(e);
        // Already logged when it was posted.
        presentMessage(m->m_level, m->m_code, m->m_text, m->m_file, m->m_line);
    }
    return QObject::event(e);
}

} // namespace Zv
