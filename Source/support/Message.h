/*
 * Holds the settings and stream lists of a logger and splits the text of a report into virtual
 * pieces, so that a subclass can replace one piece alone, as OrvalisMsg does with codeText. Levels
 * and stream kinds are passed as plain int. The report handler reads flags(), may change them, and
 * then calls post() while it holds its own lock. Streams are registered by bare pointer, so
 * whoever deletes a stream takes it out with removeStream first.
 */
#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

class QTextStream;

namespace Zv {

// Logging facility. A report (level, code, text, source file, line) is turned into one plain
// text line and one HTML table row and written to every registered stream of that kind.
class Message : public QObject
{
    Q_OBJECT
public:
    enum Level { Trace = 0, Debug = 1, Info = 2, Warning = 3, Critical = 4, Fatal = 5 };
    // Single bits, joined with "or": all seven together are 0x7F, the 127 that OrvalisMsg sets.
    enum Flag {
        TimeStamp = 0x01,
        ThreadId = 0x02,
        LevelTag = 0x04,
        CodeText = 0x08,
        ReportText = 0x10,
        SourceLocation = 0x20,
        // Read by showMessage when a Fatal report arrives; it then clears the bit, so 127 becomes
        // 63.
        ExitAfterFatal = 0x40
    };
    enum StreamKind { PlainStream = 0, HtmlStream = 1 };

    explicit Message(QObject* parent = nullptr);
    ~Message() override;

    int flags() const;
    void setFlags(int flags);

    void addStream(QTextStream* stream, int kind);
    void removeStream(QTextStream* stream, int kind);

    void post(int level, int code, const QString& text, const char* file, int line);

    void trace(int code, const QString& text, const char* file, int line);
    void debug(int code, const QString& text, const char* file, int line);
    void info(int code, const QString& text, const char* file, int line);
    void warning(int code, const QString& text, const char* file, int line);
    void critical(int code, const QString& text, const char* file, int line);

    bool traceMessagesEnabled() const { return m_traceOn; }
    bool debugMessagesEnabled() const { return m_debugOn; }

public slots:
    void enableTraceMessages(bool on);
    void enableDebugMessages(bool on);

public:
    virtual QString timeText() const;
    virtual QString threadText() const;
    virtual QString levelText(int level) const;
    virtual QString levelClass(int level) const;
    // An override may return an empty string for a code that has no text of its own, so users of
    // the result must accept one.
    virtual QString codeText(int code) const;
    virtual QString messageText(const QString& text) const;
    virtual QString locationText(const char* file, int line) const;
    virtual QString htmlHeader() const;
    virtual QString htmlRowStart(int level) const;
    virtual QString htmlTimeCell() const;
    virtual QString htmlThreadCell() const;
    virtual QString htmlLevelCell(int level) const;
    virtual QString htmlCodeCell(int code) const;
    virtual QString htmlTextCell(const QString& text) const;
    virtual QString htmlLocationCell(const char* file, int line) const;
    virtual QString htmlRowEnd() const;
    virtual QString htmlFooter() const;

    QString plainLine(int level, int code, const QString& text, const char* file, int line) const;
    QString htmlRow(int level, int code, const QString& text, const char* file, int line) const;

private:
    int m_flags;
    QList<QTextStream*> m_plainStreams;
    QList<QTextStream*> m_htmlStreams;
    QMutex m_lock;
    // The inline getter reads this without taking m_lock, so asking whether traces are on costs no
    // lock.
    volatile bool m_traceOn;
    volatile bool m_debugOn;
};

} // namespace Zv
