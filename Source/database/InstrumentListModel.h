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
    // lock stays on a SQLite file while the list is shown (a failing statement is the model's
    // report).
    void refresh(Database& database);
};
