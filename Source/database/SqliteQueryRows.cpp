#include "database/SqliteQueryRows.h"

#include "database/SqliteStatementRun.h"

#include <QSqlDriver>
#include <QSqlResult>
#include <QtEndian>

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {
// A head byte: the kind in the top three bits, the size in the low five, or this when the size
// follows in four bytes.
const int SqliteQueryRowsKindShift = 5;
const quint32 SqliteQueryRowsLongSize = 31;

// The fewest of a whole number's low bytes that hold it: 1, 2, 4 or 8.
quint32 sqliteQueryRowsIntegerSize(qint64 number)
{
    if (number >= INT8_MIN && number <= INT8_MAX)
        return 1;
    if (number >= INT16_MIN && number <= INT16_MAX)
        return 2;
    return number >= INT32_MIN && number <= INT32_MAX ? 4 : 8;
}

// Where an entry lies: the blocks double in size from the first up to the largest, and stay that
// large after. Block k below the largest holds firstCells << k entries and begins at entry
// firstCells * (2^k - 1), so that the largest size begins at entry largestCells - firstCells.
void sqliteQueryRowsEntryPlace(quint64 index, int firstShift, int largestShift, size_t* block, quint64* within)
{
    const quint64 firstCells = quint64(1) << firstShift;
    const quint64 growing = (quint64(1) << largestShift) - firstCells;
    if (index < growing) {
        // k is the position of the highest bit of index / firstCells + 1.
        const quint64 scaled = (index >> firstShift) + 1;
        const int k = 63 - __builtin_clzll(scaled);
        *block = size_t(k);
        *within = index + firstCells - (firstCells << k);
        return;
    }
    const quint64 past = index - growing;
    *block = size_t(largestShift - firstShift) + size_t(past >> largestShift);
    *within = past & ((quint64(1) << largestShift) - 1);
}
} // namespace

SqliteQueryRows::SqliteQueryRows()
    : m_attached(false)
    , m_atEnd(true)
    , m_inlineLimit(0)
    , m_byteCount(0)
    , m_rows(0)
    , m_nextStart(nullptr)
    , m_startBlockEnd(nullptr)
    , m_nextByte(nullptr)
    , m_byteRoom(0)
{
}

sqlite3_stmt* SqliteQueryRows::statementOf(const QSqlQuery& query)
{
    return SqliteStatementRun::statementOf(query);
}

bool SqliteQueryRows::canAttach(const QSqlQuery& query)
{
    return query.isActive() && query.isSelect() && statementOf(query);
}

bool SqliteQueryRows::attach(const QSqlQuery& query)
{
    clear();
    if (!canAttach(query))
        return false;
    sqlite3_stmt* stepped = statementOf(query);
    m_query = query;
    m_attached = true;
    m_atEnd = false;
    // The driver has stepped to the first row already; the rows are read again from the start,
    // with the values still bound.
    sqlite3_reset(stepped);
    const int columns = sqlite3_column_count(stepped);
    m_columnNames.reserve(columns);
    for (int i = 0; i < columns; ++i)
        m_columnNames.append(QString::fromUtf8(sqlite3_column_name(stepped, i)));
    // A row of values each as large as this, with their heads, fills no more than half a block.
    m_inlineLimit = quint32(BlockSize / (2 * quint64(columns) + 2));
    return true;
}

void SqliteQueryRows::clear()
{
    if (m_attached && !m_atEnd)
        finish();
    m_query = QSqlQuery();
    m_attached = false;
    m_atEnd = true;
    m_columnNames.clear();
    m_inlineLimit = 0;
    m_startBlocks.clear();
    m_byteBlocks.clear();
    m_large.clear();
    m_byteCount = 0;
    m_rows = 0;
    m_nextStart = m_startBlockEnd = nullptr;
    m_nextByte = nullptr;
    m_byteRoom = 0;
}

bool SqliteQueryRows::isAttached() const
{
    return m_attached;
}

QSqlQuery SqliteQueryRows::query() const
{
    return m_query;
}

int SqliteQueryRows::columnCount() const
{
    return m_columnNames.size();
}

QString SqliteQueryRows::columnName(int column) const
{
    return m_columnNames.value(column);
}

int SqliteQueryRows::rowCount() const
{
    return m_rows;
}

bool SqliteQueryRows::canFetch() const
{
    return m_attached && !m_atEnd;
}

void SqliteQueryRows::finish()
{
    m_atEnd = true;
    m_query.finish();
}

sqlite3_stmt* SqliteQueryRows::readableStatement()
{
    if (!canFetch())
        return nullptr;
    sqlite3_stmt* step = statementOf(m_query);
    if (!step)
        finish();
    return step;
}

bool SqliteQueryRows::keepRow(sqlite3_stmt* statement)
{
    // Each value is written as it is read, at the byte cursor; a value that does not fit in
    // the block takes the row begun so far to a new one.
    const int columns = m_columnNames.size();
    const quint32 inlineLimit = m_inlineLimit;
    char* row = m_nextByte;
    quint32 room = m_byteRoom;
    quint32 used = 0;
    for (int i = 0; i < columns; ++i) {
        Kind kind = Null;
        quint32 size = 0;
        const char* bytes = nullptr;
        uchar own[sizeof(qint64)];
        switch (sqlite3_column_type(statement, i)) {
        case SQLITE_INTEGER: {
            const qint64 number = sqlite3_column_int64(statement, i);
            kind = Integer;
            size = sqliteQueryRowsIntegerSize(number);
            // The low bytes, least significant first.
            qToLittleEndian(quint64(number), own);
            bytes = reinterpret_cast<const char*>(own);
            break;
        }
        case SQLITE_FLOAT: {
            const double real = sqlite3_column_double(statement, i);
            kind = Real;
            size = sizeof real;
            std::memcpy(own, &real, sizeof real);
            bytes = reinterpret_cast<const char*>(own);
            break;
        }
        case SQLITE_TEXT:
            kind = Text;
            bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            size = quint32(sqlite3_column_bytes(statement, i));
            break;
        case SQLITE_BLOB:
            kind = Blob;
            bytes = static_cast<const char*>(sqlite3_column_blob(statement, i));
            size = quint32(sqlite3_column_bytes(statement, i));
            break;
        default:
            break;
        }
        if (size > inlineLimit) {
            if (m_large.size() >= UINT32_MAX)
                return false;
            const auto index = quint32(m_large.size());
            m_large.emplace_back(bytes, int(size));
            kind = kind == Text ? LargeText : LargeBlob;
            size = sizeof index;
            std::memcpy(own, &index, sizeof index);
            bytes = reinterpret_cast<const char*>(own);
        }
        const quint32 head = size < SqliteQueryRowsLongSize ? 1 : 1 + sizeof(quint32);
        if (head + size > room - used) {
            if (!moveRow(&row, used, head + size))
                return false;
            room = m_byteRoom;
        }
        char* out = row + used;
        if (head == 1) {
            *out = char((quint32(kind) << SqliteQueryRowsKindShift) | size);
        } else {
            *out = char((quint32(kind) << SqliteQueryRowsKindShift) | SqliteQueryRowsLongSize);
            std::memcpy(out + 1, &size, sizeof size);
        }
        if (size > 0)
            std::memcpy(out + head, bytes, size);
        used += head + size;
    }
    if (!row && !moveRow(&row, 0, 0))
        return false;
    const auto start = quint32(m_byteCount);
    m_nextByte = row + used;
    m_byteRoom = room - used;
    m_byteCount += used;
    return appendRowStart(start);
}

bool SqliteQueryRows::moveRow(char** row, quint32 used, quint32 more)
{
    // A new block, twice the last one's size up to the largest and at least what the row needs
    // so far; the tail of the last one stays unused.
    const quint64 start = quint64(m_byteBlocks.size()) << BlockShift;
    const quint64 needed = quint64(used) + more;
    if (needed > BlockSize || start + BlockSize > quint64(UINT32_MAX) + 1)
        return false;
    quint32 blockSize = m_byteBlocks.empty() ? FirstBlockSize
                                             : quint32(std::min<size_t>(BlockSize, 2 * m_byteBlocks.back().size()));
    while (blockSize < needed)
        blockSize *= 2;
    Zv::MemoryBlock block(blockSize);
    if (!block.data())
        return false;
    if (used > 0)
        std::memcpy(block.data(), *row, used);
    *row = block.data();
    m_nextByte = block.data();
    m_byteRoom = blockSize;
    m_byteBlocks.push_back(std::move(block));
    m_byteCount = start;
    return true;
}

inline bool SqliteQueryRows::appendRowStart(quint32 start)
{
    if (m_nextStart == m_startBlockEnd)
        return appendRowStartInNewBlock(start);
    *m_nextStart++ = start;
    ++m_rows;
    return true;
}

bool SqliteQueryRows::appendRowStartInNewBlock(quint32 start)
{
    size_t block = 0;
    quint64 within = 0;
    sqliteQueryRowsEntryPlace(quint64(m_rows), FirstStartBlockShift, StartBlockShift, &block, &within);
    if (block >= m_startBlocks.size()) {
        const quint64 starts = block < size_t(StartBlockShift - FirstStartBlockShift) ? FirstStartBlockStarts << block
                                                                                     : StartBlockStarts;
        Zv::MemoryBlock kept(sizeof(quint32) * size_t(starts));
        if (!kept.data())
            return false;
        m_startBlocks.push_back(std::move(kept));
    }
    auto* starts = reinterpret_cast<quint32*>(m_startBlocks[block].data());
    m_nextStart = starts + within;
    m_startBlockEnd = starts + m_startBlocks[block].size() / sizeof(quint32);
    return appendRowStart(start);
}

int SqliteQueryRows::fetch(int rows)
{
    sqlite3_stmt* step = readableStatement();
    if (!step)
        return 0;
    int read = 0;
    while (rows < 0 || read < rows) {
        if (sqlite3_step(step) != SQLITE_ROW) {
            // The end, or a failure of the statement: what was read stays.
            finish();
            break;
        }
        if (!keepRow(step)) {
            // More than the blocks can address: the rows read so far stay, the rest is not read.
            finish();
            break;
        }
        ++read;
    }
    return read;
}

int SqliteQueryRows::visitRemaining(const std::function<void(const CurrentRow&)>& visit)
{
    sqlite3_stmt* step = readableStatement();
    if (!step)
        return 0;
    const CurrentRow row(step, m_columnNames.size());
    int visited = 0;
    while (sqlite3_step(step) == SQLITE_ROW) {
        visit(row);
        ++visited;
    }
    // The end, or a failure of the statement: what was visited stays visited.
    finish();
    return visited;
}

bool SqliteQueryRows::CurrentRow::isNull(int column) const
{
    return column < 0 || column >= m_columns || sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 SqliteQueryRows::CurrentRow::integer(int column) const
{
    if (column < 0 || column >= m_columns || sqlite3_column_type(m_statement, column) != SQLITE_INTEGER)
        return 0;
    return sqlite3_column_int64(m_statement, column);
}

bool SqliteQueryRows::CurrentRow::nonNullInteger(int column, qint64* value) const
{
    *value = 0;
    if (column < 0 || column >= m_columns)
        return false;
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        *value = sqlite3_column_int64(m_statement, column);
        return true;
    default:
        return true;
    }
}

QString SqliteQueryRows::CurrentRow::text(int column) const
{
    if (column < 0 || column >= m_columns)
        return QString();
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_TEXT: {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        const int size = sqlite3_column_bytes(m_statement, column);
        if (size > 0)
            return QString::fromUtf8(bytes, size);
        break;
    }
    default:
        break;
    }
    return QString(QLatin1String(""));
}

const char* SqliteQueryRows::CurrentRow::utf8(int column, int* size) const
{
    *size = 0;
    if (column < 0 || column >= m_columns || sqlite3_column_type(m_statement, column) != SQLITE_TEXT)
        return nullptr;
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    *size = sqlite3_column_bytes(m_statement, column);
    return bytes;
}

const char* SqliteQueryRows::bytesAt(quint32 offset) const
{
    return m_byteBlocks[offset >> BlockShift].data() + (offset & (BlockSize - 1));
}

SqliteQueryRows::Kept SqliteQueryRows::kept(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columnNames.size())
        return Kept{Null, 0, nullptr};
    size_t block = 0;
    quint64 within = 0;
    sqliteQueryRowsEntryPlace(quint64(row), FirstStartBlockShift, StartBlockShift, &block, &within);
    const char* at = bytesAt(reinterpret_cast<const quint32*>(m_startBlocks[block].data())[within]);
    for (int i = 0;; ++i) {
        const auto head = quint32(uchar(*at++));
        quint32 size = head & SqliteQueryRowsLongSize;
        if (size == SqliteQueryRowsLongSize) {
            std::memcpy(&size, at, sizeof size);
            at += sizeof size;
        }
        if (i < column) {
            at += size;
            continue;
        }
        const auto kind = Kind(head >> SqliteQueryRowsKindShift);
        if (kind == LargeText || kind == LargeBlob) {
            quint32 index;
            std::memcpy(&index, at, sizeof index);
            const QByteArray& large = m_large[index];
            return Kept{kind == LargeText ? Text : Blob, quint32(large.size()), large.constData()};
        }
        return Kept{kind, size, size > 0 ? at : nullptr};
    }
}

qint64 SqliteQueryRows::integerOf(const Kept& value)
{
    // The low bytes kept, the number's sign carried into the rest.
    uchar bytes[sizeof(qint64)] = {};
    std::memcpy(bytes, value.bytes, value.size);
    const quint64 low = qFromLittleEndian<quint64>(bytes);
    const int unused = int(8 * (sizeof(qint64) - value.size));
    return unused > 0 ? qint64(low << unused) >> unused : qint64(low);
}

bool SqliteQueryRows::isNull(int row, int column) const
{
    return kept(row, column).kind == Null;
}

qint64 SqliteQueryRows::integer(int row, int column) const
{
    const Kept value = kept(row, column);
    return value.kind == Integer ? integerOf(value) : 0;
}

QString SqliteQueryRows::text(int row, int column) const
{
    const Kept value = kept(row, column);
    if (value.kind == Null)
        return QString();
    if (value.kind != Text || value.size == 0)
        return QString(QLatin1String(""));
    return QString::fromUtf8(value.bytes, int(value.size));
}

QVariant SqliteQueryRows::value(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columnNames.size())
        return QVariant();
    const Kept value = kept(row, column);
    switch (value.kind) {
    case Integer:
        return QVariant(qlonglong(integerOf(value)));
    case Real: {
        double real;
        std::memcpy(&real, value.bytes, sizeof real);
        return QVariant(real);
    }
    case Text:
        // An empty text is an empty string, not a null one.
        return value.size == 0 ? QString(QLatin1String("")) : QString::fromUtf8(value.bytes, int(value.size));
    case Blob:
        // An empty blob has no bytes at all: a null byte array.
        return value.size == 0 ? QByteArray() : QByteArray(value.bytes, int(value.size));
    default:
        // The driver gives a NULL as a null text.
        return QVariant(QVariant::String);
    }
}
