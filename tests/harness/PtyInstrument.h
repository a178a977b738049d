#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <termios.h>

// A simulated instrument at the far end of a serial line: a pseudo-terminal pair whose slave
// path the program opens as its port, while the test works the master side, sending bytes in
// chosen pieces and reading back, byte for byte, what the program sends.
//
// From the test's own thread: send, then drive the program's port until it has read them.
// With a script: startScript() runs a function on a thread of its own that uses the same calls
// (read, expect, send) against a program that runs its event loop or polls meanwhile.
// The instrument never uses the program's code: frames come from hex literals or from an
// encoder of the test's own (TesterFrames).
class PtyInstrument
{
public:
    PtyInstrument();
    ~PtyInstrument();
    PtyInstrument(const PtyInstrument&) = delete;
    PtyInstrument& operator=(const PtyInstrument&) = delete;

    bool isValid() const;
    QString errorString() const;

    // The path the program opens (/dev/pts/N).
    QString portName() const;

    // Line settings of the port side, as the program left them.
    bool portSettings(termios* settings) const;
    bool setPortSettings(const termios& settings);

    // Bytes sent that wait at the port side for the program to read them.
    int pendingAtPort() const;
    // Waits until at least `bytes` bytes wait at the port side.
    bool waitUntilPortHolds(int bytes, int timeoutMs = 2000) const;

    // Sends the bytes. A chunk size above 0 writes them in pieces of that size, with delayMs
    // between pieces; each piece is handed over whole before the next is written.
    bool send(const QByteArray& bytes, int chunkSize = 0, int delayMs = 0);

    // Up to maxBytes of what the program sent, waiting up to timeoutMs for the first byte.
    QByteArray read(int maxBytes, int timeoutMs);
    // Exactly n bytes, unless timeoutMs passes first (then what came).
    QByteArray readExactly(int n, int timeoutMs);
    // Everything the program sends until the line has been quiet for quietMs.
    QByteArray readUntilQuiet(int quietMs = 50, int timeoutMs = 5000);
    // Reads as many bytes as expected and compares; a difference is recorded as a failure.
    bool expect(const QByteArray& bytes, int timeoutMs = 2000);
    // True when the program sends nothing for ms milliseconds; otherwise records a failure.
    bool expectSilence(int ms);

    // Runs the script on a thread of its own. waitScript() joins it; after timeoutMs the
    // script is asked to stop (its reads and sends then return at once) and a failure is
    // recorded. Returns whether the script finished in time.
    void startScript(std::function<void(PtyInstrument&)> script);
    bool waitScript(int timeoutMs = 10000);
    bool stopRequested() const;

    // Failures seen by expect(), expectSilence(), waitScript() or a script's fail().
    void fail(const QString& what);
    QStringList failures() const;
    void clearFailures();

    // Everything read from the program so far, in order.
    QByteArray received() const;

    // Closes the instrument's side of the line, as a cable pulled or an instrument switched off:
    // the port side hangs up. Later sends and reads return at once. From the thread that works
    // the instrument (the script's, while one runs).
    void hangUp();

private:
    static qint64 nowMs();
    bool waitWritable(int timeoutMs);

    // The instrument's own pace: waits the time unless a stop is requested first.
    void pace(int microseconds) const;
    void requestStop();
    void markScriptDone();

    int m_master;
    int m_slave;
    QString m_portName;
    QString m_error;

    mutable QMutex m_lock;
    QStringList m_failures;
    QByteArray m_received;

    std::thread m_script;
    std::atomic<bool> m_scriptDone;
    std::atomic<bool> m_stop;
    // Wakes a pause of the script and a wait for its end: on a stop request or the script's end.
    mutable std::mutex m_wakeLock;
    mutable std::condition_variable m_wake;
};
