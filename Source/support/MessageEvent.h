#pragma once

#include <QEvent>
#include <QString>

namespace Zv {

// Carries a user report from a worker thread to the GUI thread.
class MessageEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::User; // 1000

    MessageEvent(int level, int code, const QString& text, const char* file, int line)
        : QEvent(EventType), m_level(level), m_code(code), m_text(text), m_file(file), m_line(line)
    {
    }

    int m_level;
    int m_code;
    QString m_text;
    const char* m_file;
    int m_line;
};

} // namespace Zv
