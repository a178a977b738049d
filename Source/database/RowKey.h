#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

class Database;
class SqlQuery;

// The one rule by which a download, a file import or a filing finds again a row it stored: an
// asset, an instrument, equipment, a place, a result set or a global test sequence. A text is
// stored and compared in its key form (keyText: the form the database keeps it in, without outer
// white space); an absent, empty or blank text matches a stored '' and a stored NULL alike; an
// invalid date-time matches a stored NULL; any other value matches by equality. The key builds
// the condition, binds the values and runs the find, so that no caller trims or normalises a text
// itself and the same data found again is never stored twice. The conditions are plain SQL that
// both back ends take alike.
class RowKey
{
public:
    // A text in its key form: trimmed, then in the form the database keeps it
    // (RowValues::stored), repeated until both hold. Trimmed first, so that a lone surrogate at
    // the end never pairs with a blank after it and the key is the same with blanks around the
    // text or none; storing may bring a blank or a U+FEFF to the front again. An absent text
    // stays absent (a row operation that stores none keeps storing NULL); an empty or blank one
    // gives ''.
    static QString keyText(const QString& text);

    // A column compared as a text, as a date-time, or by equality with the value.
    RowKey& text(const char* column, const QString& value);
    RowKey& dateTime(const char* column, const QDateTime& value);
    RowKey& value(const char* column, const QVariant& value);

    // The comparisons joined by AND: "<column>=:<column>", or without a placeholder
    // "(<column>='' OR <column> IS NULL)" for an empty text and "<column> IS NULL" for an
    // invalid date-time.
    QString condition() const;
    // Binds the placeholders of the condition: a text in its key form, a date-time as
    // SqlQuery::bindDateTime binds it.
    void bind(SqlQuery& query) const;

    // The statement "<select> WHERE <condition> <tail>", kept prepared by the database for each
    // form of the condition, with the values bound; the caller runs it.
    SqlQuery& prepared(Database& database, const QString& select, const QString& tail = QString()) const;
    // The first column of its first row as an id, -1 when there is none; the outcome is left in
    // the SQL status (RowStatements::firstId).
    int firstId(Database& database, const QString& select, const QString& tail = QString()) const;

private:
    struct Column
    {
        QString name;
        QVariant value;   // the text in key form, the date-time as text, or the value
        bool matchesNull; // compared without a placeholder
        bool emptyText;   // an empty text: matches '' and NULL
    };
    QVector<Column> m_columns;
};
