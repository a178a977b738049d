#pragma once

#include <QSqlTableModel>
#include <QString>

#include <functional>

// A table model whose select() (which submitAll() and sort() run too) reads every row at once:
// the statement is finished after the last, so that no read lock stays on a SQLite file while
// the table is shown, where QSqlTableModel reads a first block and keeps its statement open for
// the rest. Every read of it is a window's read (WindowRead): it waits for another program
// outside SQLite, and one refused leaves the rows shown as they were and is told once, by the
// name the model is given (readName).
class WholeTableModel : public QSqlTableModel
{
    Q_OBJECT
public:
    using QSqlTableModel::QSqlTableModel;

    // Reads every row again; false, with the rows shown kept, when they could not be read.
    bool select() override;
    // Whether the last read was refused (another program held the file; the user was told).
    bool readRefused() const;

    // What the user is told could not be read ("the reference graphs").
    QString readName() const;
    void setReadName(const QString& name);

protected:
    // Runs the model's read (its table taken with setTable, its rows selected) as one read of the
    // file; false when it could not be done (told once), the rows shown kept.
    bool readTable(const std::function<bool()>& read);
    // QSqlTableModel's select with every row fetched.
    bool selectWhole();

private:
    QString m_readName;
    bool m_refused = false;
};
