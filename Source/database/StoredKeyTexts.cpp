#include "database/StoredKeyTexts.h"

#include "database/Database.h"
#include "database/RowKey.h"
#include "database/SqlQuery.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

namespace StoredKeyTexts {

namespace {

struct KeyColumns
{
    const char* table;
    QStringList columns;
};

// A row whose key texts change: its id and every key text in its key form.
struct ChangedRow
{
    int id;
    QStringList texts;
};

bool bringTableToKeyForm(Database& database, const KeyColumns& key)
{
    const QString table = QLatin1String(key.table);
    // Read whole before anything is written; only the rows that change are kept.
    QVector<ChangedRow> changed;
    {
        SqlQuery read(database.connection());
        read.setForwardOnly(true);
        if (!read.execOrReport(QStringLiteral("SELECT Id, %1 FROM %2 ORDER BY Id").arg(key.columns.join(QStringLiteral(", ")), table)))
            return false;
        while (read.next()) {
            ChangedRow row{read.value(0).toInt(), {}};
            bool changes = false;
            for (int column = 0; column < key.columns.size(); ++column) {
                const QString stored = read.value(column + 1).toString();
                row.texts << RowKey::keyText(stored);
                changes = changes || row.texts.last() != stored;
            }
            if (changes)
                changed << row;
        }
    }
    if (changed.isEmpty())
        return true;
    QStringList assignments;
    for (const QString& column : key.columns)
        assignments << QStringLiteral("%1=:%1").arg(column);
    SqlQuery write(database.connection());
    write.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE Id=:Id").arg(table, assignments.join(QStringLiteral(", "))));
    for (const ChangedRow& row : qAsConst(changed)) {
        for (int column = 0; column < key.columns.size(); ++column)
            write.bindValue(QLatin1Char(':') + key.columns.at(column), row.texts.at(column));
        write.bindValue(QStringLiteral(":Id"), row.id);
        if (!write.execOrReport())
            return false;
    }
    return true;
}

} // namespace

bool bringToKeyForm(Database& database)
{
    static const KeyColumns keys[] = {
        {"Client", {QStringLiteral("Name")}},
        {"Site", {QStringLiteral("Name")}},
        {"Location", {QStringLiteral("Name")}},
        {"Equipment", {QStringLiteral("Manufacturer"), QStringLiteral("Model"), QStringLiteral("SerialNo")}},
        {"Asset", {QStringLiteral("Name"), QStringLiteral("SerialNo")}},
        {"Instrument", {QStringLiteral("SerialNo")}},
        {"ResultSet", {QStringLiteral("AssetSerialNo"), QStringLiteral("TesterSerialNo")}},
        {"GlobalTestSequence", {QStringLiteral("Name")}},
    };
    for (const KeyColumns& key : keys) {
        if (!bringTableToKeyForm(database, key))
            return false;
    }
    return true;
}

} // namespace StoredKeyTexts
