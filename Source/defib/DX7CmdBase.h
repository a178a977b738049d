#pragma once

#include <QByteArray>
#include <QCoreApplication>

namespace DX7 {

class DX7CmdBaseVisitor;

// One of the analyser's commands: its code, the last reply (header included) and the values
// parsed from it. Requests and replies are little-endian; a reply starts with the header
// command code, sequence number, status, reply word (16 bits each).
class DX7CmdBase
{
    Q_DECLARE_TR_FUNCTIONS(DX7CmdBase)

public:
    enum { HeaderSize = 8, Tries = 3 };

    virtual ~DX7CmdBase();
    virtual bool accept(DX7CmdBaseVisitor& visitor) = 0;

    quint16 code() const { return m_code; }
    quint16 sequenceNumber() const { return m_sequenceNumber; }
    quint16 status() const { return m_status; }
    quint16 replyWord() const { return m_replyWord; }
    const QByteArray& reply() const { return m_reply; }
    quint8 tries() const { return m_tries; }

    // For the performer: the try's sequence number, the reply received, and its header once
    // it has been accepted.
    void setSequenceNumber(quint16 number) { m_sequenceNumber = number; }
    void setReply(const QByteArray& reply) { m_reply = reply; }
    QByteArray& replyBuffer() { return m_reply; }
    void acceptHeader(quint16 status, quint16 replyWord);

    // Little-endian reads of a reply; the caller has checked the size.
    static quint16 word(const QByteArray& bytes, int offset);
    static quint32 longWord(const QByteArray& bytes, int offset);
    static void appendWord(QByteArray& bytes, quint16 value);
    static void appendLongWord(QByteArray& bytes, quint32 value);

protected:
    explicit DX7CmdBase(quint16 code);
    DX7CmdBase(const DX7CmdBase&) = default;
    DX7CmdBase& operator=(const DX7CmdBase&) = default;

    // Throws "Response from tester is too short" (or the text given) when the reply holds
    // fewer than `size` bytes.
    void requireReply(int size, const QString& text = QString()) const;

private:
    quint16 m_code;
    quint16 m_sequenceNumber;
    quint16 m_status;
    quint16 m_replyWord;
    QByteArray m_reply;
    quint8 m_tries;
};

} // namespace DX7
