#pragma once

#include <QSqlTableModel>

// A table model whose select() (which submitAll() and sort() run too) reads every row at once:
// the statement is finished after the last, so that no read lock stays on a SQLite file while
// the table is shown, where QSqlTableModel reads a first block and keeps its statement open for
// the rest.
class WholeTableModel : public QSqlTableModel
{
    Q_OBJECT
public:
    using QSqlTableModel::QSqlTableModel;

    bool select() override;
};
