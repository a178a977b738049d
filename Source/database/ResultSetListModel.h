#pragma once

#include <QSqlQueryModel>

class Database;

// The result sets of one asset as the test results list shows them: Id, Date, TesterType and
// OverallResult of each entry, oldest first (the older defibrillator analyser's sets of one day
// are one entry). Every row is read at once.
class ResultSetListModel : public QSqlQueryModel
{
    Q_OBJECT
public:
    explicit ResultSetListModel(QObject* parent = nullptr);

    // Lists the result sets of the asset.
    void load(Database& database, int assetId);
    // Lists nothing, keeping columns for the view.
    void showNone(Database& database);
};
