#pragma once

#include <QWidget>

class QByteArray;
class QSqlQuery;

// Base of every per-test detail widget of a result set. The result row that owns the widget
// hands it the query positioned on its Result row (selected with all columns).
class TestResultBase : public QWidget
{
public:
    explicit TestResultBase(QWidget* parent);

    // Reads the columns it needs by name through the query's record, without moving the query
    // (the caller goes on to the next row with it). True when the user cancelled the loading;
    // only widgets that build their graphs behind a cancellable progress can return true.
    virtual bool loadResult(QSqlQuery& query) = 0;

protected:
    // The bytes of the row's Data column; false, with nothing to show, when the value or its
    // bytes are null. An empty but not null value gives true and no bytes.
    static bool storedData(const QSqlQuery& query, QByteArray* bytes);
};
