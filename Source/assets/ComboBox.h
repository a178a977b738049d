#pragma once

#include <QComboBox>

class Database;
class QSqlQuery;
class SqlQuery;

// A combo box that can be made read-only while it stays enabled: in that mode every change of
// the current index, by the user or by code, is turned back to the last index it accepted.
// The first change is accepted even while read-only when no index was accepted yet, so callers
// set the value first and switch the mode on after it.
class ComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    explicit ComboBox(QWidget* parent = nullptr);

    bool isReadOnly() const;
    // Only stores the mode: the accepted index, the enabled state and the look stay as they are.
    void setReadOnly(bool readOnly);

protected:
    // A list operation of the database (Database::selectManufacturers and its like).
    using SelectList = bool (Database::*)(SqlQuery&);
    using SelectKeyedList = bool (Database::*)(const QString&, SqlQuery&);

    // The lookups of the derived boxes, on the current database. Texts and ids match exactly
    // and case-sensitively.

    // Selects the listed text; otherwise replaces the entries by the first column of the
    // list's rows and selects the text there, leaving no entry current without it.
    void showText(const QString& text, SelectList select);
    // A list that depends on a key (the models of a manufacturer): selects the text when the
    // key is the listed one and the text is listed; otherwise lists the rows of the key's list,
    // remembers the key, and selects the text, or the first entry without it.
    void showKeyedText(QString& listedKey, const QString& key, const QString& text, SelectKeyedList select);
    // Appends one entry per row of the executed query (text column 1, id column 0 as user-role
    // data), making the row of the given id current as it is added.
    void appendIdEntries(QSqlQuery& query, int selectId);

protected slots:
    // The read-only guard; runs before the slot of the same name of a derived box.
    void indexChanged(int index);

private:
    bool m_readOnly = false;
    int m_storedIndex = -1;
};
