#pragma once

#include <QSqlQueryModel>

class Database;

// The test instruments as the instruments dialog lists them: Id, InstrumentType and SerialNo
// of every instrument.
class InstrumentListModel : public QSqlQueryModel
{
    Q_OBJECT
public:
    explicit InstrumentListModel(QObject* parent = nullptr);

    // Reads the whole list again from the database and finishes the statement, so that no read
    // lock stays on a SQLite file while the list is shown. A window's read (WindowRead): false,
    // the list shown kept, when another program held the file past the wait (the user was told
    // once) or the read failed.
    bool refresh(Database& database);
    // Whether the last refresh was refused because another program held the file.
    bool readRefused() const;

private:
    bool m_refused = false;
};
