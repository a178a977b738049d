/*
 * Records the SQLite statements a process runs, with their bound values, and replays them through
 * plain SQLite calls to time the same work. While a StatementTrace is started, the SQLite
 * functions defined here report to it, and it turns each run of a statement into one record. A
 * BoundPeer then reads the trace by reference: open() replays the records before the work mark,
 * run() those after it, and timedRun() puts a clock around them. The peer's own calls pass through
 * the same functions, so the trace must be stopped before a replay and must outlive the peer.
 */
#include "BoundPeer.h"

#include "ProgramRun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

// openFlags() falls back on this constant and the peer opens files with it, so it has to equal
// SQLite's own bits.
static_assert(qtDriverOpenFlags
                  == (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_PRIVATECACHE | SQLITE_OPEN_NOMUTEX),
              "the Qt driver's open flags");

// --- Seeing the calls on their way into SQLite ------------------------------------------------
//
// This program defines the SQLite functions that open, bind, step, reset and finalise; the linker
// exports them (see CMakeLists.txt), so that the program's calls and the Qt driver's resolve to
// them. Each passes the call on to the library's own function and, while a trace records, tells
// the trace first.

namespace {

// The trace that records now, or null. There is one slot, so one trace at most records in the
// process.
std::atomic<StatementTrace*> g_recording{nullptr};
// Guards the recording trace's containers, as the functions below may be called from several
// threads.
QMutex g_recordingMutex;

// The flags each open connection of this process was opened with, whether a trace records or not
// (a connection is often opened before the trace begins).
QMutex g_openFlagsMutex;
// A later connection given the same address overwrites the entry of the earlier one.
QHash<sqlite3*, int> g_openFlags;

// RTLD_NEXT looks past this program's own definition to the next one in the search order; a plain
// lookup could find the function below again and recurse without end. Without the library's
// function there is nothing to pass the call on to, hence the abort.
template <typename Function>
Function libraryFunction(const char* name)
{
    void* found = dlsym(RTLD_NEXT, name);
    if (!found) {
        std::fprintf(stderr, "SQLite's %s was not found\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

// The static makes the lookup happen once per function, at its first call, and decltype gives the
// pointer the exact signature of the function of that name.
#define BOUND_PEER_LIBRARY(name) \
    static const auto library = libraryFunction<decltype(&::name)>(#name)

// Relaxed is enough for this quick check, since the trace's data is reached under the mutex, which
// orders it.
StatementTrace* recording()
{
    return g_recording.load(std::memory_order_relaxed);
}

// The lock is taken only when a trace records, so an unrecorded bind costs little more than one
// load.
void recordBind(sqlite3_stmt* statement, int index, int type, int64_t integer, double real, const char* data,
                int size)
{
    if (StatementTrace* trace = recording()) {
        StatementTrace::Value value;
        value.type = type;
        value.integer = integer;
        value.real = real;
        QMutexLocker lock(&g_recordingMutex);
        trace->onBind(statement, index, value, data, size);
    }
}

// The statement this thread is stepping, while the library steps it.
thread_local sqlite3_stmt* t_stepping = nullptr;

// SQLite takes a negative size to mean text up to its terminating zero: "abc" with -1 gives 3.
int textSize(const char* text, int size)
{
    return size < 0 ? int(std::strlen(text)) : size;
}

} // namespace

extern "C" {

// The flags are noted after the call, because the handle they are filed under exists only then.
int sqlite3_open_v2(const char* file, sqlite3** db, int flags, const char* vfs)
{
    BOUND_PEER_LIBRARY(sqlite3_open_v2);
    const int outcome = library(file, db, flags, vfs);
    if (db && *db) {
        QMutexLocker lock(&g_openFlagsMutex);
        g_openFlags.insert(*db, flags);
    }
    return outcome;
}

// Kept as a 64-bit integer, the same as sqlite3_bind_int64, so the replay needs one integer case
// for both.
int sqlite3_bind_int(sqlite3_stmt* statement, int index, int value)
{
    BOUND_PEER_LIBRARY(sqlite3_bind_int);
    recordBind(statement, index, SQLITE_INTEGER, value, 0, nullptr, 0);
    return library(statement, index, value);
}

int sqlite3_bind_int64(sqlite3_stmt* statement, int index, sqlite3_int64 value)
{
    BOUND_PEER_LIBRARY(sqlite3_bind_int64);
    recordBind(statement, index, SQLITE_INTEGER, value, 0, nullptr, 0);
    return library(statement, index, value);
}

int sqlite3_bind_double(sqlite3_stmt* statement, int index, double value)
{
    BOUND_PEER_LIBRARY(sqlite3_bind_double);
    recordBind(statement, index, SQLITE_FLOAT, 0, value, nullptr, 0);
    return library(statement, index, value);
}

int sqlite3_bind_null(sqlite3_stmt* statement, int index)
{
    BOUND_PEER_LIBRARY(sqlite3_bind_null);
    recordBind(statement, index, SQLITE_NULL, 0, 0, nullptr, 0);
    return library(statement, index);
}

int sqlite3_bind_text(sqlite3_stmt* statement, int index, const char* text, int size, void (*destroy)(void*))
{
    BOUND_PEER_LIBRARY(sqlite3_bind_text);
    // The outer check spares the strlen when nothing records. A null pointer binds NULL in SQLite
    // and is recorded as that.
    if (recording())
        recordBind(statement, index, text ? SQLITE_TEXT : SQLITE_NULL, 0, 0, text, text ? textSize(text, size) : 0);
    return library(statement, index, text, size, destroy);
}

// The size counts bytes, so it is halved to get UTF-16 units, and a negative one means up to the
// zero unit. The trace holds text as UTF-8 only: "Öl" comes in as 4 bytes, is 2 units, and is kept
// as 3 bytes.
int sqlite3_bind_text16(sqlite3_stmt* statement, int index, const void* text, int size, void (*destroy)(void*))
{
    BOUND_PEER_LIBRARY(sqlite3_bind_text16);
    if (recording()) {
        if (!text) {
            recordBind(statement, index, SQLITE_NULL, 0, 0, nullptr, 0);
        } else {
            const auto* units = static_cast<const char16_t*>(text);
            int count = 0;
            if (size < 0)
                while (units[count])
                    ++count;
            else
                count = size / 2;
            const QByteArray utf8 = QString::fromUtf16(units, count).toUtf8();
            recordBind(statement, index, SQLITE_TEXT, 0, 0, utf8.constData(), utf8.size());
        }
    }
    return library(statement, index, text, size, destroy);
}

int sqlite3_bind_blob(sqlite3_stmt* statement, int index, const void* data, int size, void (*destroy)(void*))
{
    BOUND_PEER_LIBRARY(sqlite3_bind_blob);
    recordBind(statement, index, data ? SQLITE_BLOB : SQLITE_NULL, 0, 0, static_cast<const char*>(data),
               data ? size : 0);
    return library(statement, index, data, size, destroy);
}

// The real value 1 is the mark that tells this blob from one with bytes, whose real is 0; onStep()
// and the replay both test it.
int sqlite3_bind_zeroblob(sqlite3_stmt* statement, int index, int size)
{
    BOUND_PEER_LIBRARY(sqlite3_bind_zeroblob);
    // A zero-filled blob: its size kept as the integer.
    recordBind(statement, index, SQLITE_BLOB, size, 1, nullptr, 0);
    return library(statement, index, size);
}

int sqlite3_clear_bindings(sqlite3_stmt* statement)
{
    BOUND_PEER_LIBRARY(sqlite3_clear_bindings);
    if (StatementTrace* trace = recording()) {
        QMutexLocker lock(&g_recordingMutex);
        trace->onClearBindings(statement);
    }
    return library(statement);
}

int sqlite3_step(sqlite3_stmt* statement)
{
    BOUND_PEER_LIBRARY(sqlite3_step);
    // Read once, so that the start and the result of this step go to the same trace.
    StatementTrace* trace = recording();
    if (!trace)
        return library(statement);
    {
        QMutexLocker lock(&g_recordingMutex);
        trace->onStep(statement);
    }
    // The lock is not held during the library's step, so threads can step side by side, and a call
    // that SQLite makes back into these functions can take the non-recursive mutex.
    t_stepping = statement;
    const int result = library(statement);
    t_stepping = nullptr;
    QMutexLocker lock(&g_recordingMutex);
    trace->onStepped(statement, result);
    return result;
}

int sqlite3_reset(sqlite3_stmt* statement)
{
    BOUND_PEER_LIBRARY(sqlite3_reset);
    // A statement stepped again after its end without a reset is reset by SQLite itself, inside
    // the step, through this same function: that reset belongs to the step being recorded.
    if (statement == t_stepping)
        return library(statement);
    if (StatementTrace* trace = recording()) {
        QMutexLocker lock(&g_recordingMutex);
        trace->onReset(statement);
    }
    return library(statement);
}

// The trace forgets the statement before the library frees it; a new statement at the same address
// would otherwise inherit its bindings.
int sqlite3_finalize(sqlite3_stmt* statement)
{
    BOUND_PEER_LIBRARY(sqlite3_finalize);
    if (StatementTrace* trace = recording()) {
        QMutexLocker lock(&g_recordingMutex);
        trace->onFinalize(statement);
    }
    return library(statement);
}

} // extern "C"

// --- The trace --------------------------------------------------------------------------------

struct StatementTrace::Pending
{
    // SQLite keeps bindings across steps and resets, so these stay too, and a parameter bound once
    // counts for each later run until it is bound again or cleared.
    std::vector<Value> values; // by parameter index - 1
    QByteArray bytes; // of the text and blob values
    int running = -1; // the statement's record while it steps
};

// Stops first, so that the recording slot does not point to a destroyed trace.
StatementTrace::~StatementTrace()
{
    stop();
    qDeleteAll(m_pending);
}

// Returns false, leaving earlier records untouched, when a trace is already recording, this one
// included. Otherwise it begins empty. Values bound before the start were not seen, so those
// parameters count as never bound until they are bound again.
bool StatementTrace::start()
{
    StatementTrace* none = nullptr;
    QMutexLocker lock(&g_recordingMutex);
    if (!g_recording.compare_exchange_strong(none, this))
        return false;
    m_statements.clear();
    m_values.clear();
    m_bytes.clear();
    m_texts.clear();
    m_textIndex.clear();
    m_files.clear();
    m_openFlags.clear();
    m_connections.clear();
    qDeleteAll(m_pending);
    m_pending.clear();
    m_workStart = 0;
    m_recording = true;
    return true;
}

void StatementTrace::stop()
{
    QMutexLocker lock(&g_recordingMutex);
    // Without this check, stopping an idle trace would empty the slot while another trace records.
    if (!m_recording)
        return;
    m_recording = false;
    g_recording.store(nullptr);
}

// Splits the records into preparation and work. With 12 statements recorded so far, open() replays
// 0 to 11 and run() begins at 12; without a mark the split is at 0 and everything is work.
void StatementTrace::markWorkStart()
{
    QMutexLocker lock(&g_recordingMutex);
    m_workStart = int(m_statements.size());
}

// Counts the preparation's rows as well as the work's, which matches the peer's count, begun in
// open() and carried on in run().
int64_t StatementTrace::rowsStepped() const
{
    int64_t rows = 0;
    for (const Statement& s : m_statements)
        rows += s.rows;
    return rows;
}

void StatementTrace::print(const char* name) const
{
    std::printf("%s_statements: %d count\n", name, int(m_statements.size()));
    std::printf("%s_statement_texts: %d count\n", name, int(m_texts.size()));
    if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
        for (const QByteArray& text : m_texts)
            std::fprintf(stderr, "%s;\n", text.constData());
}

// Makes the entry on first use. The hash holds pointers, so the reference returned stays good when
// the hash grows.
StatementTrace::Pending& StatementTrace::pending(sqlite3_stmt* statement)
{
    Pending*& found = m_pending[statement];
    if (!found)
        found = new Pending;
    return *found;
}

// Parameters count from 1. Binding number 3 first makes room for three values, the first two left
// at their default. Bytes are appended rather than overwritten, so the offsets held by other
// parameters stay right, and they are copied because the caller may free its own after the call.
void StatementTrace::onBind(sqlite3_stmt* statement, int index, const Value& value, const char* data, int size)
{
    if (index < 1)
        return;
    Pending& p = pending(statement);
    if (int(p.values.size()) < index)
        p.values.resize(size_t(index));
    Value kept = value;
    if (data) {
        kept.offset = p.bytes.size();
        kept.size = size;
        p.bytes.append(data, size);
    }
    p.values[size_t(index - 1)] = kept;
}

void StatementTrace::onClearBindings(sqlite3_stmt* statement)
{
    Pending& p = pending(statement);
    p.values.clear();
    p.bytes.clear();
}

// Opens a record at the first step of a run; steps for further rows find it running and return.
// The bindings are copied into the trace here, since the caller may change them before the next
// run.
void StatementTrace::onStep(sqlite3_stmt* statement)
{
    Pending& p = pending(statement);
    if (p.running >= 0)
        return;
    // SQLite's own statements (the schema read while preparing) keep no text: not ours.
    const char* sql = sqlite3_sql(statement);
    if (!sql)
        return;
    const QByteArray text(sql);
    // Equal texts share one number, which lets the peer prepare each text once per connection.
    auto found = m_textIndex.constFind(text);
    if (found == m_textIndex.constEnd()) {
        found = m_textIndex.insert(text, m_texts.size());
        m_texts.append(text);
    }
    sqlite3* db = sqlite3_db_handle(statement);
    auto connection = m_connections.constFind(db);
    if (connection == m_connections.constEnd()) {
        // In-memory and temporary databases have no file name; their empty entry tells the peer to
        // open a database of its own.
        const char* file = sqlite3_db_filename(db, "main");
        connection = m_connections.insert(db, m_files.size());
        m_files.append(file ? QString::fromUtf8(file) : QString());
        // Taken while g_recordingMutex is held. sqlite3_open_v2 takes this one alone, so the two
        // are not locked in opposite orders.
        QMutexLocker flagsLock(&g_openFlagsMutex);
        m_openFlags.append(g_openFlags.value(db, 0));
    }
    Statement s;
    s.text = found.value();
    s.connection = connection.value();
    s.firstValue = int(m_values.size());
    // Every parameter, those never bound as NULL.
    const int parameters = sqlite3_bind_parameter_count(statement);
    s.valueCount = parameters;
    for (int i = 0; i < parameters; ++i) {
        Value v = i < int(p.values.size()) ? p.values[size_t(i)] : Value();
        if (v.type == SQLITE_TEXT || (v.type == SQLITE_BLOB && v.real == 0)) {
            const int from = v.offset;
            // The offset moves from the statement's own bytes to the trace's: with 100 bytes
            // already stored, a text at 0 is now found at 100.
            v.offset = m_bytes.size();
            m_bytes.append(p.bytes.constData() + from, v.size);
        }
        m_values.push_back(v);
    }
    p.running = int(m_statements.size());
    m_statements.push_back(s);
}

// A row leaves the record running. Any other result closes it, so a further step without a reset
// begins a new record, as SQLite begins a new run.
void StatementTrace::onStepped(sqlite3_stmt* statement, int result)
{
    Pending& p = pending(statement);
    if (p.running < 0)
        return;
    Statement& s = m_statements[size_t(p.running)];
    if (result == SQLITE_ROW) {
        ++s.rows;
        s.outcome = SQLITE_ROW;
        return;
    }
    // Keeps the primary code only, as extended codes depend on the connection's setting:
    // SQLITE_CONSTRAINT_UNIQUE, 2067 or 0x813, becomes 0x13, which is 19.
    s.outcome = result & 0xff;
    p.running = -1;
}

// A run left before its end keeps SQLITE_ROW as its outcome, which tells the replay to stop early
// too.
void StatementTrace::onReset(sqlite3_stmt* statement)
{
    pending(statement).running = -1;
}

// take() gives null for a statement the trace has not met, and deleting null does nothing.
void StatementTrace::onFinalize(sqlite3_stmt* statement)
{
    delete m_pending.take(statement);
}

namespace {
// The same file by one name, whichever link or folder its path went through.
QString canonical(const QString& file)
{
    // The canonical path is empty for a file that does not exist; the path is then used as given.
    const QString found = QFileInfo(file).canonicalFilePath();
    return found.isEmpty() ? file : found;
}
} // namespace

// --- The peer ---------------------------------------------------------------------------------

BoundPeer::BoundPeer(const StatementTrace& trace)
    : m_trace(trace)
{
}

BoundPeer::~BoundPeer()
{
    close();
}

// Call before open(), which looks the path up in the same canonical form. A file with no entry
// here is opened by the peer itself.
void BoundPeer::useFile(const QString& ours, const QString& peers)
{
    m_files.insert(canonical(ours), peers);
}

// Starts afresh on each call, then replays the preparation, so that run() finds the state the
// recorded work began from.
bool BoundPeer::open()
{
    close();
    m_error.clear();
    m_rows = 0;
    // One connection per file, as a program of its own would keep it.
    QHash<QString, int> opened;
    m_connectionOf.clear();
    for (int c = 0; c < m_trace.files().size(); ++c) {
        const QString& ours = m_trace.files().at(c);
        const QString file = m_files.value(canonical(ours), ours.isEmpty() ? QStringLiteral(":memory:") : ours);
        // Named files share a connection, unnamed databases do not, since each in-memory one is
        // separate. Recorded connections to files A, B and A map to 0, 1 and 0, and A opens with
        // the flags of its first.
        const auto found = ours.isEmpty() ? opened.constEnd() : opened.constFind(canonical(file));
        if (found != opened.constEnd()) {
            m_connectionOf.push_back(found.value());
            continue;
        }
        sqlite3* db = nullptr;
        const int outcome = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, m_trace.openFlags(c), nullptr);
        opened.insert(canonical(file), int(m_connections.size()));
        m_connectionOf.push_back(int(m_connections.size()));
        // Stored before the outcome is checked, because a failed open can still hand back a handle
        // that close() must release.
        m_connections.push_back(db);
        m_prepared.emplace_back(size_t(m_trace.texts().size()), nullptr);
        if (outcome != SQLITE_OK) {
            m_error = QStringLiteral("%1 did not open: %2").arg(file, QString::fromUtf8(sqlite3_errmsg(db)));
            return false;
        }
    }
    return runRange(0, m_trace.workStart());
}

bool BoundPeer::run()
{
    return runRange(m_trace.workStart(), int(m_trace.statements().size()));
}

// Statements go first: sqlite3_close refuses a connection that still has unfinalised ones. Slots
// never prepared are null, which sqlite3_finalize accepts.
void BoundPeer::close()
{
    for (size_t c = 0; c < m_connections.size(); ++c) {
        for (sqlite3_stmt* statement : m_prepared[c])
            sqlite3_finalize(statement);
        sqlite3_close(m_connections[c]);
    }
    m_connections.clear();
    m_prepared.clear();
}

// Cold puts opening, preparation, work and closing inside the clock; warm times the work alone.
// Returns milliseconds, or -1 with the reason printed when a statement failed or the row total
// differs from the recorded one.
double BoundPeer::timedRun(bool cold)
{
    QElapsedTimer timer;
    bool ok = true;
    double cpuFrom = 0;
    KernelUse kernelFrom;
    if (cold) {
        // The timer starts last and is read first, so that reading the other counters stays
        // outside the measured time.
        kernelFrom = processKernelUse();
        cpuFrom = processCpuMs();
        timer.start();
        ok = open() && run();
        close();
    } else {
        ok = open();
        kernelFrom = processKernelUse();
        cpuFrom = processCpuMs();
        timer.start();
        ok = ok && run();
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    m_cpuMs = processCpuMs() - cpuFrom;
    const KernelUse kernelTo = processKernelUse();
    m_systemMs = kernelTo.systemMs - kernelFrom.systemMs;
    m_minorFaults = kernelTo.minorFaults - kernelFrom.minorFaults;
    // The warm connection is closed only after the counters are read, so its cost is not counted.
    if (!cold)
        close();
    if (ok && m_rows != m_trace.rowsStepped()) {
        m_error = QStringLiteral("%1 rows read where ours read %2").arg(m_rows).arg(m_trace.rowsStepped());
        ok = false;
    }
    if (!ok) {
        std::fprintf(stderr, "the bound peer failed: %s\n", qPrintable(m_error));
        return -1;
    }
    return ms;
}

sqlite3_stmt* BoundPeer::prepared(int connection, int text)
{
    // A reference to the slot, so that the prepared statement is kept for the next use.
    sqlite3_stmt*& statement = m_prepared[size_t(connection)][size_t(text)];
    if (statement) {
        // SQLite refuses to bind to a statement that has been stepped and not reset. The old
        // bindings remain, but runRange() binds each parameter again.
        sqlite3_reset(statement);
        return statement;
    }
    const QByteArray& sql = m_trace.texts().at(text);
    // The size includes the terminating zero, which saves SQLite a copy of the text.
    if (sqlite3_prepare_v2(m_connections[size_t(connection)], sql.constData(), sql.size() + 1, &statement, nullptr)
        != SQLITE_OK) {
        m_error = QStringLiteral("%1: %2").arg(QString::fromUtf8(sql),
                                               QString::fromUtf8(sqlite3_errmsg(m_connections[size_t(connection)])));
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    return statement;
}

// Replays records from up to, but not including, to, in recorded order, and stops at the first
// failure with m_error set.
bool BoundPeer::runRange(int from, int to)
{
    const auto& statements = m_trace.statements();
    const auto& values = m_trace.values();
    for (int i = from; i < to; ++i) {
        const StatementTrace::Statement& s = statements[size_t(i)];
        const int connection = m_connectionOf[size_t(s.connection)];
        sqlite3_stmt* statement = prepared(connection, s.text);
        if (!statement) {
            // Preparing succeeds with a null statement when the text is empty or only a comment,
            // so no error has been noted yet.
            if (m_error.isEmpty())
                m_error = QStringLiteral("\"%1\" holds no statement").arg(QString::fromUtf8(m_trace.texts().at(s.text)));
            return false;
        }
        for (int k = 0; k < s.valueCount; ++k) {
            const StatementTrace::Value& v = values[size_t(s.firstValue + k)];
            switch (v.type) {
            case SQLITE_INTEGER:
                sqlite3_bind_int64(statement, k + 1, v.integer);
                break;
            case SQLITE_FLOAT:
                sqlite3_bind_double(statement, k + 1, v.real);
                break;
            case SQLITE_TEXT:
                // SQLITE_STATIC lets SQLite read the trace's bytes in place; they must not move
                // while the statement is bound to them.
                sqlite3_bind_text(statement, k + 1, m_trace.bytes(v), v.size, SQLITE_STATIC);
                break;
            case SQLITE_BLOB:
                if (v.real != 0)
                    sqlite3_bind_zeroblob(statement, k + 1, int(v.integer));
                else
                    sqlite3_bind_blob(statement, k + 1, m_trace.bytes(v), v.size, SQLITE_STATIC);
                break;
            default:
                sqlite3_bind_null(statement, k + 1);
                break;
            }
        }
        // Every row our side stepped, every column of it read into variables by its type, as a
        // careful program reads it; where ours stopped before the end, the peer stops there too.
        const bool toTheEnd = s.outcome != SQLITE_ROW;
        const int columns = sqlite3_column_count(statement);
        int stepped = SQLITE_DONE;
        // With 3 rows recorded, a run that reached its end takes a fourth step to get SQLITE_DONE,
        // while one left early takes three and no more.
        for (int64_t row = 0; toTheEnd || row < s.rows; ++row) {
            stepped = sqlite3_step(statement);
            if (stepped != SQLITE_ROW)
                break;
            ++m_rows;
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER:
                    m_sum += uint64_t(sqlite3_column_int64(statement, c));
                    break;
                case SQLITE_FLOAT:
                    m_sum += uint64_t(sqlite3_column_double(statement, c));
                    break;
                case SQLITE_TEXT: {
                    const unsigned char* text = sqlite3_column_text(statement, c);
                    // Asked after the text, so that it is the length in UTF-8 bytes.
                    const int size = sqlite3_column_bytes(statement, c);
                    // Length plus first byte: "abc" adds 3 + 97 = 100. An empty value has no first
                    // byte to read.
                    m_sum += uint64_t(size) + (size > 0 ? text[0] : 0);
                    break;
                }
                case SQLITE_BLOB: {
                    const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(statement, c));
                    const int size = sqlite3_column_bytes(statement, c);
                    m_sum += uint64_t(size) + (size > 0 ? blob[0] : 0);
                    break;
                }
                default:
                    break;
                }
            }
        }
        if (!toTheEnd && stepped == SQLITE_ROW) {
            // Stopped where ours stopped: reset at once, so that it holds no lock.
            sqlite3_reset(statement);
            continue;
        }
        // A recorded error must come back as the same error. Running out early is caught here as
        // well, as SQLITE_DONE (101) against SQLITE_ROW (100); surplus rows show up in
        // timedRun()'s total.
        if ((stepped & 0xff) != s.outcome) {
            m_error = QStringLiteral("%1 ended with %2 where ours ended with %3: %4")
                          .arg(QString::fromUtf8(m_trace.texts().at(s.text)))
                          .arg(stepped)
                          .arg(s.outcome)
                          .arg(QString::fromUtf8(sqlite3_errmsg(m_connections[size_t(connection)])));
            return false;
        }
    }
    return true;
}

// 0 stands for a connection whose opening was not seen by sqlite3_open_v2 above; it gets the Qt
// driver's flags.
int StatementTrace::openFlags(int connection) const
{
    const int flags = m_openFlags.value(connection, 0);
    return flags != 0 ? flags : qtDriverOpenFlags;
}

// Connections are printed from 1. The Qt driver's flags come out as 0x48006 (read-write, create,
// no mutex, private cache).
void StatementTrace::printOpenFlags(const char* name) const
{
    for (int c = 0; c < m_files.size(); ++c) {
        const int flags = openFlags(c);
        std::printf("%s_connection_%d_open_flags: 0x%x (%s%s%s%s%s)\n", name, c + 1, unsigned(flags),
                    flags & SQLITE_OPEN_READONLY ? "read-only" : "read-write",
                    flags & SQLITE_OPEN_CREATE ? ", create" : "", flags & SQLITE_OPEN_NOMUTEX ? ", no mutex" : "",
                    flags & SQLITE_OPEN_FULLMUTEX ? ", full mutex" : "",
                    flags & SQLITE_OPEN_PRIVATECACHE  ? ", private cache"
                    : flags & SQLITE_OPEN_SHAREDCACHE ? ", shared cache"
                                                      : "");
    }
}

// The two wordings match what timedRun() does for the same value of cold.
void printConnections(bool cold)
{
    std::printf(cold ? "connections: cold (a fresh connection opened and closed inside the clock on both sides)\n"
                     : "connections: warm (the connection opened before the clock on both sides)\n");
}
