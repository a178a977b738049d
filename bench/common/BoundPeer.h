#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

#include <cstdint>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The flags Qt 5.15's SQLite driver opens a connection with when no connection option says
// otherwise: read-write, created when missing, a private cache and no mutex
// (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_PRIVATECACHE | SQLITE_OPEN_NOMUTEX).
constexpr int qtDriverOpenFlags = 0x00000002 | 0x00000004 | 0x00040000 | 0x00008000;

// The statements our side ran, as SQLite ran them: each statement's text, the connection it ran
// on, the values bound to it when it began to step, and how it ended. While a trace records, the
// SQLite calls of every connection in this process (the program's through the Qt driver, and its
// own) are seen on their way into the library: bindings are kept per statement, and a statement
// is written down at its first step after a reset or preparation. Statements SQLite runs for
// itself (triggers, schema reads) are left out, as the peer's SQLite runs them again.
//
// One trace records at a time; record an untimed run of our side, then let a BoundPeer run the
// same statements.
class StatementTrace
{
public:
    struct Value
    {
        int type = 5; // SQLITE_NULL
        int64_t integer = 0; // the integer, or the size of a zero-filled blob
        double real = 0;
        int offset = 0, size = 0; // text (UTF-8) or blob bytes in the trace's byte store
    };
    struct Statement
    {
        int text = 0; // index into texts()
        int connection = 0; // index into files()
        int firstValue = 0, valueCount = 0; // in values()
        int outcome = 0; // SQLITE_DONE, SQLITE_ROW when our side stopped early, or the error
        int64_t rows = 0; // the rows our side stepped
    };

    StatementTrace() = default;
    ~StatementTrace();
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    // Begins to record (forgetting an earlier recording); false when another trace records.
    bool start();
    void stop();

    // Marks the statements recorded so far as the opening of the connections: a peer runs them
    // when it opens, and the rest as the timed work.
    void markWorkStart();
    int workStart() const { return m_workStart; }

    const std::vector<Statement>& statements() const { return m_statements; }
    const std::vector<Value>& values() const { return m_values; }
    const QVector<QByteArray>& texts() const { return m_texts; }
    // The main file of each connection, in the order the connections were first seen.
    const QStringList& files() const { return m_files; }
    // The flags the connection was opened with (sqlite3_open_v2's), as our side's driver opened
    // it; those the Qt driver opens with when the opening was not seen.
    int openFlags(int connection) const;
    // "<name>_connection_N_open_flags: 0x.. (read-write, create, no mutex, private cache)" per
    // connection.
    void printOpenFlags(const char* name = "traced") const;
    const char* bytes(const Value& value) const { return m_bytes.constData() + value.offset; }

    // The rows our side stepped in all the statements.
    int64_t rowsStepped() const;

    // "<name>_statements: N count" and the number of distinct texts; the texts themselves on
    // standard error when BENCH_VERBOSE is set.
    void print(const char* name = "traced") const;

    // Called on the way into SQLite while recording; not for other use.
    struct Pending;
    void onBind(sqlite3_stmt* statement, int index, const Value& value, const char* data, int size);
    void onClearBindings(sqlite3_stmt* statement);
    void onStep(sqlite3_stmt* statement);
    void onStepped(sqlite3_stmt* statement, int result);
    void onReset(sqlite3_stmt* statement);
    void onFinalize(sqlite3_stmt* statement);

private:
    Pending& pending(sqlite3_stmt* statement);

    std::vector<Statement> m_statements;
    std::vector<Value> m_values;
    QByteArray m_bytes;
    QVector<QByteArray> m_texts;
    QHash<QByteArray, int> m_textIndex;
    QStringList m_files;
    QVector<int> m_openFlags;
    QHash<sqlite3*, int> m_connections;
    QHash<sqlite3_stmt*, Pending*> m_pending;
    int m_workStart = 0;
    bool m_recording = false;
};

// The strongest fair peer of a database benchmark: a careful C program that runs the statements
// of a trace in this process through the SQLite C API, with one prepared statement per statement
// text and connection (one connection per file, opened with the flags our side's connection was
// opened with, as the Qt driver opens it: no mutex and a private cache; a statement prepared at its
// first use, reset and bound again after), the recorded values bound, every row our side stepped stepped again and every column of it read into
// variables by its type. The transactions are the trace's own statements. Each of our side's
// outcomes must come out alike: an error where ours failed, the end of the rows where ours read to
// the end, as many rows where ours stopped before it.
class BoundPeer
{
public:
    explicit BoundPeer(const StatementTrace& trace);
    ~BoundPeer();
    BoundPeer(const BoundPeer&) = delete;
    BoundPeer& operator=(const BoundPeer&) = delete;

    // The peer's connection that our side had on the file ours opens on the file given instead
    // (the peer's own copy); files not named are opened as ours were.
    void useFile(const QString& ours, const QString& peers);

    // Opens a connection for each file of the trace's and runs the statements recorded before the
    // work began; false with error() on failure.
    bool open();
    // Runs the statements of the work; false with error() on failure.
    bool run();
    // Finalises the statements and closes the connections.
    void close();

    // The time in milliseconds of one run: with cold connections, the opening and closing are
    // inside the clock; otherwise only the work. -1 on failure (the error printed), also when the
    // rows read were not the rows ours read.
    double timedRun(bool cold);

    // The CPU time of the last timed run, in milliseconds; of it, the time in the kernel, and the
    // page faults the kernel served the run without a disk (as processKernelUse() tells them).
    double cpuMs() const { return m_cpuMs; }
    double systemMs() const { return m_systemMs; }
    long minorFaults() const { return m_minorFaults; }

    QString error() const { return m_error; }
    // The rows read by the last run, and a sum of what was read in them.
    int64_t rowsRead() const { return m_rows; }

private:
    bool runRange(int from, int to);
    sqlite3_stmt* prepared(int connection, int text);

    const StatementTrace& m_trace;
    QHash<QString, QString> m_files;
    std::vector<sqlite3*> m_connections;
    std::vector<int> m_connectionOf; // the peer's connection for each of the trace's
    std::vector<std::vector<sqlite3_stmt*>> m_prepared; // per connection, per text
    QString m_error;
    int64_t m_rows = 0;
    uint64_t m_sum = 0;
    double m_cpuMs = 0;
    double m_systemMs = 0;
    long m_minorFaults = 0;
};

// "connections: cold ..." or "connections: warm ...": how both sides met their database.
void printConnections(bool cold);
