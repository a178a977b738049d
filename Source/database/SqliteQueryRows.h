#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>

#include "support/MemoryBlock.h"

#include <functional>
#include <vector>

struct sqlite3_stmt;

// The rows of an executed query on a SQLite connection, stepped straight through the driver's
// own statement handle and kept compactly (each row as one run of its values' bytes), without a
// QVariant per value until one is asked for. Rows are read on demand, a number at a time or all;
// once the last row is read the statement is finished, so that no read lock outlives the
// reading. A value is given as the SQLite driver's records give it.
class SqliteQueryRows
{
public:
    SqliteQueryRows();

    // Takes the executed query's statement when the query is an active one of the SQLite
    // driver: its rows are read from the first on, with the values bound to it. False, with
    // nothing taken, for any other query (another driver's, or one that failed).
    bool attach(const QSqlQuery& query);
    // True when attach() would take the query.
    static bool canAttach(const QSqlQuery& query);
    // Forgets the rows and lets the statement go.
    void clear();

    bool isAttached() const;
    // The query as attached (its statement text and bound values).
    QSqlQuery query() const;

    int columnCount() const;
    QString columnName(int column) const;
    int rowCount() const;

    // Reads up to `rows` more rows (every remaining row when negative); how many were read.
    int fetch(int rows);
    // True while rows remain to be read.
    bool canFetch() const;

    // The row the statement stands on while visitRemaining() passes it, read straight from the
    // statement, with the same values as the kept rows' readers give.
    class CurrentRow
    {
    public:
        bool isNull(int column) const;
        qint64 integer(int column) const;
        // False for a NULL (or a column out of range); otherwise true, with the value as
        // integer() gives it in *value: one look at the value's kind for both.
        bool nonNullInteger(int column, qint64* value) const;
        QString text(int column) const;
        // The bytes of a text value as SQLite keeps them (UTF-8, valid until the next step),
        // their size in `size`; null for any other value, with size 0.
        const char* utf8(int column, int* size) const;

    private:
        friend class SqliteQueryRows;
        explicit CurrentRow(sqlite3_stmt* statement, int columns)
            : m_statement(statement)
            , m_columns(columns)
        {
        }
        sqlite3_stmt* m_statement;
        int m_columns;
    };
    // Steps through every remaining row once without keeping it, handing each to `visit` (for a
    // caller that builds its own structures from the rows in one pass); how many were visited.
    int visitRemaining(const std::function<void(const CurrentRow&)>& visit);

    QVariant value(int row, int column) const;
    // The value without a QVariant: whether it is NULL, as a whole number (0 unless it is
    // one), and as text (a null string for a NULL, empty unless it is a text).
    bool isNull(int row, int column) const;
    qint64 integer(int row, int column) const;
    QString text(int row, int column) const;

private:
    // Each row is kept as one run of bytes: for each column a head byte, the value's kind in its
    // top three bits and its size in the low five (31: the size follows in four bytes), then the
    // value's bytes (a whole number's low bytes, as few as hold it; a real's 8; a text's UTF-8
    // bytes; a blob's bytes). A text or blob larger than a row may hold in its block is kept on
    // its own (m_large), the row holding its index in four bytes. The rows' starts are kept
    // apart, 4 bytes a row, so that a value is found by stepping over the ones before it in its
    // row.
    enum Kind : quint8 { Null, Integer, Real, Text, Blob, LargeText, LargeBlob };
    // A kept value as a reader sees it (a large one as a text or blob).
    struct Kept
    {
        Kind kind;
        quint32 size;
        const char* bytes;
    };
    // Blocks are never moved, so that reading many rows neither copies what was read nor
    // touches more memory than it keeps. Each kind of block starts small, for the many short
    // results, and each new block is twice as large as the one before up to a huge page
    // (Zv::MemoryBlock), so that a result of many megabytes is not filled page fault by page
    // fault while one of a few hundred kilobytes does not fault in (and have the kernel clear,
    // or compact memory for) huge pages it does not fill. Byte offsets address the blocks as if
    // each were as large as the largest; a row lies in one block.
    static const int BlockShift = 21;
    static const quint32 BlockSize = 1u << BlockShift;
    static const quint32 FirstBlockSize = 1u << 16;
    static const int StartBlockShift = 18;
    static const quint64 StartBlockStarts = quint64(1) << StartBlockShift;
    static const int FirstStartBlockShift = 12;
    static const quint64 FirstStartBlockStarts = quint64(1) << FirstStartBlockShift;

    // Keeps the row the statement stands on; false (with no row kept) when the blocks cannot.
    bool keepRow(sqlite3_stmt* statement);
    // Takes the row begun (`used` bytes at *row) to a new block with room for `more` bytes
    // after it, and points *row there.
    bool moveRow(char** row, quint32 used, quint32 more);
    // The row's start, written at its cursor while the block has room.
    bool appendRowStart(quint32 start);
    bool appendRowStartInNewBlock(quint32 start);
    const char* bytesAt(quint32 offset) const;
    // The value; a NULL one for a row or column out of range.
    Kept kept(int row, int column) const;
    static qint64 integerOf(const Kept& value);
    static sqlite3_stmt* statementOf(const QSqlQuery& query);
    // The statement to step on, while rows remain; null (and the reading ended) otherwise.
    sqlite3_stmt* readableStatement();
    void finish();

    QSqlQuery m_query;
    bool m_attached;
    bool m_atEnd;
    QVector<QString> m_columnNames;
    quint32 m_inlineLimit; // the largest text or blob a row keeps among its own bytes
    std::vector<Zv::MemoryBlock> m_startBlocks;
    std::vector<Zv::MemoryBlock> m_byteBlocks;
    std::vector<QByteArray> m_large;
    quint64 m_byteCount; // bytes used in the blocks, counting the unused tail of each full one
    int m_rows;
    // Where the next row's start and the next row's bytes go, and how far the blocks they are
    // in reach (null while no block has room).
    quint32* m_nextStart;
    quint32* m_startBlockEnd;
    char* m_nextByte;
    quint32 m_byteRoom;
};
