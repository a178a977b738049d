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

    // Reads the list again from the database (a failing statement is the model's report).
    void refresh(Database& database);
};
