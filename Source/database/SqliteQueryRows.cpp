#include "database/SqliteQueryRows.h"

#include "database/SqliteStatementRun.h"

#include <QSqlDriver>
#include <QSqlResult>

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {
const quint32 SqliteQueryRowsKindShift = 29;
const quint32 SqliteQueryRowsSizeMask = (1u << SqliteQueryRowsKindShift) - 1;

// Where a cell lies: the cell blocks double in size from the first up to the largest, and stay
// that large after. Block k below the largest holds firstCells << k cells and begins at cell
// firstCells * (2^k - 1), so that the largest size begins at cell largestCells - firstCells.
void sqliteQueryRowsCellPlace(quint64 index, int firstShift, int largestShift, size_t* block, quint64* within)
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
    , m_cellCount(0)
    , m_byteCount(0)
    , m_rows(0)
    , m_nextCell(nullptr)
    , m_cellBlockEnd(nullptr)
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
    m_cellBlocks.clear();
    m_byteBlocks.clear();
    m_large.clear();
    m_cellCount = 0;
    m_byteCount = 0;
    m_rows = 0;
    m_nextCell = m_cellBlockEnd = nullptr;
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

inline bool SqliteQueryRows::store(const char* bytes, quint32 size, Kind kind, Cell* cell)
{
    if (size == 0 || size > m_byteRoom)
        return storeInNewBlock(bytes, size, kind, cell);
    cell->offset = quint32(m_byteCount);
    cell->word = (quint32(kind) << SqliteQueryRowsKindShift) | size;
    std::memcpy(m_nextByte, bytes, size);
    m_nextByte += size;
    m_byteRoom -= size;
    m_byteCount += size;
    return true;
}

bool SqliteQueryRows::storeInNewBlock(const char* bytes, quint32 size, Kind kind, Cell* cell)
{
    if (size > SqliteQueryRowsSizeMask)
        return false;
    cell->word = (quint32(kind) << SqliteQueryRowsKindShift) | size;
    if (size == 0)
        return true;
    if (size > BlockSize) {
        if (m_large.size() >= SqliteQueryRowsSizeMask)
            return false;
        cell->offset = quint32(m_large.size());
        m_large.emplace_back(bytes, int(size));
        return true;
    }
    // A new block, twice the last one's size up to the largest and at least the value's; the
    // tail of the last one stays unused.
    const quint64 start = quint64(m_byteBlocks.size()) << BlockShift;
    if (start + BlockSize > quint64(UINT32_MAX) + 1)
        return false;
    quint32 blockSize = m_byteBlocks.empty() ? FirstBlockSize
                                             : quint32(std::min<size_t>(BlockSize, 2 * m_byteBlocks.back().size()));
    while (blockSize < size)
        blockSize *= 2;
    Zv::MemoryBlock block(blockSize);
    if (!block.data())
        return false;
    m_nextByte = block.data();
    m_byteRoom = blockSize;
    m_byteBlocks.push_back(std::move(block));
    m_byteCount = start;
    return store(bytes, size, kind, cell);
}

inline bool SqliteQueryRows::appendCell(const Cell& cell)
{
    if (m_nextCell == m_cellBlockEnd)
        return appendCellInNewBlock(cell);
    *m_nextCell++ = cell;
    ++m_cellCount;
    return true;
}

bool SqliteQueryRows::appendCellInNewBlock(const Cell& cell)
{
    size_t block = 0;
    quint64 within = 0;
    sqliteQueryRowsCellPlace(m_cellCount, FirstCellBlockShift, CellBlockShift, &block, &within);
    if (block >= m_cellBlocks.size()) {
        const quint64 cells = block < size_t(CellBlockShift - FirstCellBlockShift) ? FirstCellBlockCells << block
                                                                                : CellBlockCells;
        Zv::MemoryBlock kept(sizeof(Cell) * size_t(cells));
        if (!kept.data())
            return false;
        m_cellBlocks.push_back(std::move(kept));
    }
    // The cursor runs to the end of the block the cell falls in (one already there when cells
    // were given back after a failed row).
    auto* cells = reinterpret_cast<Cell*>(m_cellBlocks[block].data());
    m_nextCell = cells + within;
    m_cellBlockEnd = cells + m_cellBlocks[block].size() / sizeof(Cell);
    return appendCell(cell);
}

int SqliteQueryRows::fetch(int rows)
{
    sqlite3_stmt* step = readableStatement();
    if (!step)
        return 0;
    const int columns = m_columnNames.size();
    int read = 0;
    while (rows < 0 || read < rows) {
        if (sqlite3_step(step) != SQLITE_ROW) {
            // The end, or a failure of the statement: what was read stays.
            finish();
            break;
        }
        bool stored = true;
        for (int i = 0; i < columns && stored; ++i) {
            Cell cell{0, Null << SqliteQueryRowsKindShift};
            switch (sqlite3_column_type(step, i)) {
            case SQLITE_INTEGER: {
                const qint64 number = sqlite3_column_int64(step, i);
                if (number >= INT32_MIN && number <= INT32_MAX) {
                    cell.offset = quint32(qint32(number));
                    cell.word = quint32(SmallInteger) << SqliteQueryRowsKindShift;
                } else {
                    stored = store(reinterpret_cast<const char*>(&number), sizeof number, Integer, &cell);
                }
                break;
            }
            case SQLITE_FLOAT: {
                const double real = sqlite3_column_double(step, i);
                stored = store(reinterpret_cast<const char*>(&real), sizeof real, Real, &cell);
                break;
            }
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(step, i));
                stored = store(text, quint32(sqlite3_column_bytes(step, i)), Text, &cell);
                break;
            }
            case SQLITE_BLOB: {
                const auto* blob = static_cast<const char*>(sqlite3_column_blob(step, i));
                stored = store(blob, quint32(sqlite3_column_bytes(step, i)), Blob, &cell);
                break;
            }
            default:
                break;
            }
            stored = appendCell(cell) && stored;
        }
        if (!stored) {
            // More than the blocks can address: the rows read so far stay, the rest is not read.
            m_cellCount = quint64(m_rows) * quint64(columns);
            m_nextCell = m_cellBlockEnd = nullptr;
            finish();
            break;
        }
        ++m_rows;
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

const char* SqliteQueryRows::bytesOf(const Cell& cell) const
{
    const quint32 size = cell.word & SqliteQueryRowsSizeMask;
    if (size > BlockSize)
        return m_large[cell.offset].constData();
    return size > 0 ? bytesAt(cell.offset) : nullptr;
}

const SqliteQueryRows::Cell* SqliteQueryRows::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columnNames.size())
        return nullptr;
    const quint64 index = quint64(row) * quint64(m_columnNames.size()) + quint64(column);
    size_t block = 0;
    quint64 within = 0;
    sqliteQueryRowsCellPlace(index, FirstCellBlockShift, CellBlockShift, &block, &within);
    return reinterpret_cast<const Cell*>(m_cellBlocks[block].data()) + within;
}

bool SqliteQueryRows::isNull(int row, int column) const
{
    const Cell* found = cell(row, column);
    return !found || (found->word >> SqliteQueryRowsKindShift) == Null;
}

qint64 SqliteQueryRows::integer(int row, int column) const
{
    const Cell* found = cell(row, column);
    if (!found)
        return 0;
    const quint32 kind = found->word >> SqliteQueryRowsKindShift;
    if (kind == SmallInteger)
        return qint32(found->offset);
    if (kind == Integer) {
        qint64 number;
        std::memcpy(&number, bytesAt(found->offset), sizeof number);
        return number;
    }
    return 0;
}

QString SqliteQueryRows::text(int row, int column) const
{
    const Cell* found = cell(row, column);
    if (!found || (found->word >> SqliteQueryRowsKindShift) == Null)
        return QString();
    const quint32 size = found->word & SqliteQueryRowsSizeMask;
    if ((found->word >> SqliteQueryRowsKindShift) != Text || size == 0)
        return QString(QLatin1String(""));
    return QString::fromUtf8(bytesOf(*found), int(size));
}

QVariant SqliteQueryRows::value(int row, int column) const
{
    const Cell* found = cell(row, column);
    return found ? decode(*found) : QVariant();
}

QVariant SqliteQueryRows::decode(const Cell& cell) const
{
    const quint32 kind = cell.word >> SqliteQueryRowsKindShift;
    const quint32 size = cell.word & SqliteQueryRowsSizeMask;
    const char* bytes = bytesOf(cell);
    switch (kind) {
    case SmallInteger:
        return QVariant(qlonglong(qint32(cell.offset)));
    case Integer: {
        qint64 number;
        std::memcpy(&number, bytes, sizeof number);
        return QVariant(qlonglong(number));
    }
    case Real: {
        double real;
        std::memcpy(&real, bytes, sizeof real);
        return QVariant(real);
    }
    case Text:
        // An empty text is an empty string, not a null one.
        return size == 0 ? QString(QLatin1String("")) : QString::fromUtf8(bytes, int(size));
    case Blob:
        // An empty blob has no bytes at all: a null byte array.
        return size == 0 ? QByteArray() : QByteArray(bytes, int(size));
    default:
        // The driver gives a NULL as a null text.
        return QVariant(QVariant::String);
    }
}
