/*
 * Formats log messages and writes them to registered text streams, as plain lines or as rows of an
 * HTML table. The level shorthands lead to post, which drops switched-off trace and debug
 * messages, builds the text once per format and writes it to each stream of that format. The flags
 * decide which parts a message shows. One mutex guards both stream lists and is held while
 * writing, so messages from several threads do not mix. An HTML stream gets its page opening in
 * addStream and its closing in removeStream.
 */
#include "support/Message.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QTextStream>
#include <QThread>

namespace Zv {

Message::Message(QObject* parent)
    : QObject(parent)
    , m_flags(0x7D)
    , m_traceOn(true)
    , m_debugOn(true)
{
}

Message::~Message() = default;

int Message::flags() const
{
    return m_flags;
}

// Replaces the whole set; to switch on one part, combine it with flags() first.
void Message::setFlags(int flags)
{
    m_flags = flags;
}

// The lists hold plain pointers that post writes through, so a stream must be removed before it is
// destroyed. There is no check for duplicates: a stream added twice gets each message twice. An
// unknown kind is ignored.
void Message::addStream(QTextStream* stream, int kind)
{
    QMutexLocker locker(&m_lock);
    if (kind == PlainStream) {
        m_plainStreams.append(stream);
    } else if (kind == HtmlStream) {
        m_htmlStreams.append(stream);
        if (stream)
            *stream << htmlHeader();
    }
}

// Must run while the stream still exists, since the HTML footer is written to it here. removeAll
// also takes out repeated entries.
void Message::removeStream(QTextStream* stream, int kind)
{
    QMutexLocker locker(&m_lock);
    if (kind == PlainStream) {
        m_plainStreams.removeAll(stream);
    } else if (kind == HtmlStream) {
        m_htmlStreams.removeAll(stream);
        if (stream)
            *stream << htmlFooter();
    }
}

// Appends the parts in a fixed order and skips those whose flag is off. With only LevelTag and
// ReportText set, an Info message "Saved" becomes "[Info] Saved" and a line end.
QString Message::plainLine(int level, int code, const QString& text, const char* file, int line) const
{
    QString out;
    if (m_flags & TimeStamp)
        out += timeText();
    if (m_flags & ThreadId)
        out += threadText();
    if (m_flags & LevelTag)
        out += levelText(level);
    if (m_flags & CodeText)
        out += codeText(code);
    if (m_flags & ReportText)
        out += messageText(text);
    if (m_flags & SourceLocation)
        out += locationText(file, line);
    out += QLatin1String("\r\n");
    return out;
}

// Keeps the order of plainLine, one cell for each flag set. The cell is written even when its text
// is empty, so the columns of the rows line up as long as the flags stay the same.
QString Message::htmlRow(int level, int code, const QString& text, const char* file, int line) const
{
    QString out = htmlRowStart(level);
    if (m_flags & TimeStamp)
        out += htmlTimeCell();
    if (m_flags & ThreadId)
        out += htmlThreadCell();
    if (m_flags & LevelTag)
        out += htmlLevelCell(level);
    if (m_flags & CodeText)
        out += htmlCodeCell(code);
    if (m_flags & ReportText)
        out += htmlTextCell(text);
    if (m_flags & SourceLocation)
        out += htmlLocationCell(file, line);
    out += htmlRowEnd();
    return out;
}

void Message::post(int level, int code, const QString& text, const char* file, int line)
{
    // Only these two levels can be switched off; a dropped message costs neither the lock nor the
    // formatting.
    if ((level == Trace && !m_traceOn) || (level == Debug && !m_debugOn))
        return;
    QMutexLocker locker(&m_lock);
    if (!m_plainStreams.isEmpty()) {
        // Built once before the loop, so the plain streams all show the same time. The HTML row is
        // formatted separately and may fall into the next second.
        const QString out = plainLine(level, code, text, file, line);
        for (QTextStream* s : qAsConst(m_plainStreams)) {
            *s << out;
            // Flushed after each message so that it does not wait in the stream's buffer, for
            // instance when the program ends abruptly.
            s->flush();
        }
    }
    if (!m_htmlStreams.isEmpty()) {
        const QString out = htmlRow(level, code, text, file, line);
        for (QTextStream* s : qAsConst(m_htmlStreams)) {
            *s << out;
            s->flush();
        }
    }
}

void Message::trace(int code, const QString& text, const char* file, int line) { post(Trace, code, text, file, line); }
void Message::debug(int code, const QString& text, const char* file, int line) { post(Debug, code, text, file, line); }
void Message::info(int code, const QString& text, const char* file, int line) { post(Info, code, text, file, line); }
void Message::warning(int code, const QString& text, const char* file, int line) { post(Warning, code, text, file, line); }
void Message::critical(int code, const QString& text, const char* file, int line) { post(Critical, code, text, file, line); }

void Message::enableTraceMessages(bool on)
{
    m_traceOn = on;
}

void Message::enableDebugMessages(bool on)
{
    m_debugOn = on;
}

// Local time in whole seconds, so messages within the same second carry the same stamp. The
// trailing space separates it from the next part.
QString Message::timeText() const
{
    return QStringLiteral("[%1] ").arg(QDateTime::currentDateTime().toString(Qt::ISODate));
}

// The id is that of the thread that called post, because the text is built in that call. The
// handle goes through quintptr so that it can be printed as a decimal number.
QString Message::threadText() const
{
    return QStringLiteral("[TID: %1] ").arg(quint64(quintptr(QThread::currentThreadId())));
}

// These tags are translated for the reader, unlike the names from levelClass, which have to stay
// fixed.
QString Message::levelText(int level) const
{
    switch (level) {
    case Trace: return tr("[Trace] ", "Log level tag");
    case Debug: return tr("[Debug] ", "Log level tag");
    case Info: return tr("[Info] ", "Log level tag");
    case Warning: return tr("[Warning] ", "Log level tag");
    case Critical: return tr("[Critical] ", "Log level tag");
    case Fatal: return tr("[Fatal] ", "Log level tag");
    default: return tr("[Unknown msg type]", "Log level tag");
    }
}

// The names must match the class selectors in htmlHeader, or the rows lose their colours. An
// unknown level gives an empty name, on which htmlRowStart and htmlLevelCell leave out the class
// attribute.
QString Message::levelClass(int level) const
{
    switch (level) {
    case Trace: return QStringLiteral("trace");
    case Debug: return QStringLiteral("debug");
    case Info: return QStringLiteral("info");
    case Warning: return QStringLiteral("warning");
    case Critical: return QStringLiteral("critical");
    case Fatal: return QStringLiteral("fatal");
    default: return QString();
    }
}

// The codes come in blocks whose first entry is the unspecific case: 512 is an unknown file
// message, 513 a file not found. A code not listed gives an empty text, which adds nothing to a
// plain line and leaves an empty cell in a row.
QString Message::codeText(int code) const
{
    switch (code) {
    case 0:
    case 1: return tr("ZvCore Message", "Log code text");
    case 2: return tr("ZvGui Message", "Log code text");
    case 256: return tr("Unknown memory msg", "Log code text");
    case 257: return tr("Out of memory", "Log code text");
    case 512: return tr("Unknown file msg", "Log code text");
    case 513: return tr("File not found", "Log code text");
    case 514: return tr("Invalid file", "Log code text");
    case 515: return tr("Invalid file format", "Log code text");
    case 516: return tr("Message opening file for reading", "Log code text");
    case 517: return tr("Message opening file for writing", "Log code text");
    case 518: return tr("Message saving file", "Log code text");
    case 519: return tr("Message deleting file", "Log code text");
    case 768: return tr("Unknown database msg", "Log code text");
    case 769: return tr("Message connecting to database", "Log code text");
    case 770: return tr("Message opening database", "Log code text");
    case 771: return tr("Lost database connection", "Log code text");
    case 772: return tr("SQL msg", "Log code text");
    case 0x10000000: return tr("Unknown application msg", "Log code text");
    default: return QString();
    }
}

QString Message::messageText(const QString& text) const
{
    return text;
}

// Starts with a line break so that the location stands below the message in plain output; in a
// table cell the break counts as white space. The file name is filled in last, so a percent sign
// in it is not taken for a placeholder.
QString Message::locationText(const char* file, int line) const
{
    if (!file)
        return QString();
    return QStringLiteral("\nOn line %1 of %2").arg(line).arg(QString::fromLocal8Bit(file));
}

// Leaves the table, body and html elements open: the rows from post follow directly, and
// htmlFooter closes them in reverse order.
QString Message::htmlHeader() const
{
    return QStringLiteral(
        "<html><head><style>body { font-family: Courier; font-size: 0.8em; } table { font-size: 1.0em; } "
        "td { vertical-align: top; } .trace { color: gray; } .debug { color: blue; }\t.info { color: black; }\t"
        ".warning { color: orange; }\t.critical { color: red; } .fatal { color: red; font-weight: bold; } "
        "pre { font-size: 1.25em; white-space: pre-wrap; white-space: -moz-pre-wrap !important; "
        "white-space: -pre-wrap; white-space: -o-pre-wrap; word-wrap: break-word; }\t</style></head><body>"
        "<table width=\"100%\" cellpadding=\"0px\" cellspacing=\"3px\">");
}

QString Message::htmlRowStart(int level) const
{
    const QString cls = levelClass(level);
    if (cls.isEmpty())
        return QStringLiteral("<tr>");
    return QStringLiteral("<tr class=\"%1\">").arg(cls);
}

QString Message::htmlTimeCell() const
{
    return QStringLiteral("<td>%1</td>").arg(timeText());
}

QString Message::htmlThreadCell() const
{
    return QStringLiteral("<td>%1</td>").arg(threadText());
}

QString Message::htmlLevelCell(int level) const
{
    const QString cls = levelClass(level);
    if (cls.isEmpty())
        return QStringLiteral("<td>%1</td>").arg(levelText(level));
    // Both values go into one arg call, which replaces them in a single pass, so text from the
    // first is not searched for placeholders.
    return QStringLiteral("<td class=\"%1\">%2</td>").arg(cls, levelText(level));
}

QString Message::htmlCodeCell(int code) const
{
    return QStringLiteral("<td>%1</td>").arg(codeText(code));
}

// The pre element keeps the line breaks of the message, while its style in htmlHeader still lets
// long lines wrap.
QString Message::htmlTextCell(const QString& text) const
{
    return QStringLiteral("<td><pre>%1</pre></td>").arg(text);
}

QString Message::htmlLocationCell(const char* file, int line) const
{
    return QStringLiteral("<td>%1</td>").arg(locationText(file, line));
}

QString Message::htmlRowEnd() const
{
    return QStringLiteral("</tr>\n");
}

QString Message::htmlFooter() const
{
    return QStringLiteral("</table></body></html>\n");
}

} // namespace Zv
