#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVarLengthArray>
#include <QVector>

#include <initializer_list>
#include <vector>

class Database;
class KeptStatement;
class SqlQuery;

// The one rule by which a download, a file import or a filing finds again a row it stored: an asset,
// an instrument, equipment, a place, a result set or a global test sequence. A text is stored and
// compared in its key form (keyText: the form the database keeps it in, without outer white space),
// and what a user cannot tell apart on the screen is one key: an absent, empty or blank text is the
// one empty text and matches a stored NULL and '' alike; any other text an equal one, an invalid
// date-time a stored NULL, any other value an equal one. A RowKey is the find over its key columns,
// made once as a static of the code that runs it: it picks the condition for the values, binds them
// in their key form and runs the find, so that no caller trims or normalises a text itself and the
// same data found again is never stored twice. The conditions are plain SQL that both back ends take
// alike: "<column>=:<column>", or without a placeholder "<column> IS NULL" for an invalid date-time,
// joined by AND. An empty text matches '' and NULL: the find then has one branch for each way its
// empty texts may be stored ("<column>=''" or "<column> IS NULL"), joined by OR, each a plain
// conjunction that an index on the key columns serves whole (an OR inside one column's term would
// leave the columns after it to be read row by row). A Mask column matches a stored value that has a
// bit of the one given ("(<column> & :<column>)<>0"): a global test sequence is found among the
// instrument types that share their sequences.
class RowKey
{
public:
    enum Kind { Text, DateTime, Value, Mask };
    struct Column
    {
        const char* name;
        Kind kind;
    };

    // The find "<select> WHERE <condition> <tail>" over the columns; one statement is kept for
    // each combination of the columns that match without a placeholder.
    RowKey(const QString& select, const QVector<Column>& columns, const QString& tail = QString());
    ~RowKey();
    RowKey(const RowKey&) = delete;
    RowKey& operator=(const RowKey&) = delete;

    // A text in its key form: trimmed, then in the form the database keeps it
    // (RowValues::stored), repeated until both hold. Trimmed first, so that a lone surrogate at
    // the end never pairs with a blank after it and the key is the same with blanks around the
    // text or none; storing may bring a blank or a U+FEFF to the front again. An absent text
    // stays absent (a row operation that stores none keeps storing NULL); an empty or blank one
    // gives '' (both are the one empty key a find matches NULL and '' with).
    static QString keyText(const QString& text);
    // Whether the two texts are one key: their key forms are equal, or both are empty (an absent,
    // empty or blank text alike).
    static bool sameKey(const QString& one, const QString& other);

    // The statement for the values (one a column, in their order: a QString for a text, a
    // QDateTime for a date-time), kept prepared by the database, with its placeholders bound;
    // the caller runs it.
    SqlQuery& prepared(Database& database, std::initializer_list<QVariant> values) const;
    // The first column of its first row as an id, -1 when there is none; the outcome is left in
    // the SQL status (RowStatements::firstId).
    int firstId(Database& database, std::initializer_list<QVariant> values) const;
    // The check that refuses a duplicate: the oldest row the find finds other than the row
    // exceptId (whose id the select's first column gives), 0 when there is none, -1 when the
    // statement failed (reported; the SQL status is left as it was).
    int otherId(Database& database, int exceptId, std::initializer_list<QVariant> values) const;

private:
    // The values of the placeholders of a whole statement, every branch's in turn.
    using Bound = QVarLengthArray<QVariant, 16>;
    // The statement for the values, kept prepared by the database, and the values of its
    // placeholders in their order, bound to nothing yet.
    SqlQuery& select(Database& database, std::initializer_list<QVariant> values, Bound& bound) const;

    QVector<Column> m_columns;
    // By the mask of the text and date-time columns (in their order, the first the lowest bit)
    // that match without a placeholder: the statement, and its number of branches.
    std::vector<KeptStatement> m_statements;
    std::vector<int> m_branches;
};
