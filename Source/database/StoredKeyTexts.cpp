#include "database/StoredKeyTexts.h"

#include "database/Database.h"
#include "database/RowKey.h"
#include "database/SqlQuery.h"

#include "testerdata/Enumerations.h"
#include "testerdata/InstrumentTypeString.h"

#include <QCoreApplication>
#include <QMap>
#include <QPair>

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

// How many rows the work has read of how many, told on as a fraction every ReportEvery rows.
struct ReadRows
{
    const Progress& progress;
    qint64 total;
    qint64 read = 0;

    static const int ReportEvery = 4096;

    void oneMore()
    {
        if (++read % ReportEvery == 0)
            tell();
    }
    void tell() const
    {
        if (progress && total > 0)
            progress(float(qMin(read, total)) / float(total));
    }
};

bool bringTableToKeyForm(Database& database, const KeyColumns& key, ReadRows& rows)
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
            rows.oneMore();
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

QString text(const char* source, const char* comment = nullptr, int n = -1)
{
    return QCoreApplication::translate("StoredKeyTexts", source, comment, n);
}

// The text as the report quotes it; an empty one as no name.
QString quoted(const QString& stored)
{
    //: Shown in the list of rows sharing a key for a text stored empty
    return stored.isEmpty() ? text("no name") : QStringLiteral("\"%1\"").arg(stored);
}

// The lines of the groups one statement gives (its last column the count of rows), made by line
// from the row.
template <typename Line>
bool groupLines(Database& database, const QString& statement, QStringList& lines, Line line)
{
    SqlQuery query(database.connection());
    query.setForwardOnly(true);
    if (!query.execOrReport(statement))
        return false;
    while (query.next())
        lines << line(query);
    return true;
}

// The global test sequences that share a name within a family of instrument types.
QStringList sequenceGroups(Database& database, bool& ran)
{
    SqlQuery query(database.connection());
    query.setForwardOnly(true);
    ran = query.execOrReport(QStringLiteral("SELECT Name, InstrumentType FROM GlobalTestSequence ORDER BY Id"));
    // By family and name: the oldest's type and the count.
    QMap<QPair<int, QString>, QPair<int, int>> groups;
    while (ran && query.next()) {
        const int type = query.value(1).toInt();
        const QString name = RowKey::keyText(query.value(0).toString());
        QPair<int, int>& group = groups[qMakePair(Zv::sequenceSharingTypes(type), name.isNull() ? QStringLiteral("") : name)];
        group.first = group.second == 0 ? type : group.first;
        ++group.second;
    }
    QStringList lines;
    for (auto group = groups.constBegin(); group != groups.constEnd(); ++group) {
        if (group.value().second > 1)
            //: A line of the rows sharing a key: a global test sequence's name, its instrument and how many
            lines << text("Global test sequence %1 of the %2: %3 rows")
                         .arg(quoted(group.key().second), Zv::InstrumentTypeString::toString(group.value().first))
                         .arg(group.value().second);
    }
    return lines;
}

} // namespace

QString stepLabel()
{
    //: Progress dialog line while the update brings the stored names and serial numbers to the form a download finds them in
    return text("Bringing stored names and serial numbers to the form a download finds them in");
}

QString rowsSharingAKey(Database& database)
{
    const auto count = [](SqlQuery& query, int column) { return query.value(column).toInt(); };
    const auto name = [](SqlQuery& query, int column) { return quoted(query.value(column).toString()); };
    QStringList lines;
    bool ran = groupLines(database,
                          QStringLiteral("SELECT COALESCE(Name,''), COUNT(*) FROM Client GROUP BY COALESCE(Name,'') "
                                         "HAVING COUNT(*)>1 ORDER BY 1"),
                          lines, [&](SqlQuery& q) {
                              //: A line of the rows sharing a key: a client's name and how many
                              return text("Client %1: %2 rows").arg(name(q, 0)).arg(count(q, 1));
                          })
        && groupLines(database,
                      QStringLiteral("SELECT COALESCE(c.Name,''), COALESCE(p.Name,''), COUNT(*) FROM Site p "
                                     "LEFT JOIN Client c ON c.Id=p.ClientId GROUP BY p.ClientId, COALESCE(c.Name,''), "
                                     "COALESCE(p.Name,'') HAVING COUNT(*)>1 ORDER BY 1, 2"),
                      lines, [&](SqlQuery& q) {
                          //: A line of the rows sharing a key: a site's name, its client's and how many
                          return text("Site %1 of client %2: %3 rows").arg(name(q, 1), name(q, 0)).arg(count(q, 2));
                      })
        && groupLines(database,
                      QStringLiteral("SELECT COALESCE(s.Name,''), COALESCE(p.Name,''), COUNT(*) FROM Location p "
                                     "LEFT JOIN Site s ON s.Id=p.SiteId GROUP BY p.SiteId, COALESCE(s.Name,''), "
                                     "COALESCE(p.Name,'') HAVING COUNT(*)>1 ORDER BY 1, 2"),
                      lines, [&](SqlQuery& q) {
                          //: A line of the rows sharing a key: a location's name, its site's and how many
                          return text("Location %1 of site %2: %3 rows").arg(name(q, 1), name(q, 0)).arg(count(q, 2));
                      })
        && groupLines(database,
                      QStringLiteral("SELECT COALESCE(Name,''), COALESCE(SerialNo,''), COUNT(*) FROM Asset "
                                     "GROUP BY COALESCE(Name,''), COALESCE(SerialNo,'') HAVING COUNT(*)>1 ORDER BY 1, 2"),
                      lines, [&](SqlQuery& q) {
                          //: A line of the rows sharing a key: an asset's name, serial number and how many
                          return text("Asset %1, serial number %2: %3 rows").arg(name(q, 0), name(q, 1)).arg(count(q, 2));
                      })
        && groupLines(database,
                      // No serial number is nobody's: instruments without one are told apart by the user.
                      QStringLiteral("SELECT InstrumentType, SerialNo, COUNT(*) FROM Instrument WHERE SerialNo<>'' "
                                     "GROUP BY InstrumentType, SerialNo HAVING COUNT(*)>1 ORDER BY 2, 1"),
                      lines, [&](SqlQuery& q) {
                          //: A line of the rows sharing a key: an instrument's type, serial number and how many
                          return text("Instrument %1, serial number %2: %3 rows")
                              .arg(Zv::InstrumentTypeString::distinctName(count(q, 0)), name(q, 1))
                              .arg(count(q, 2));
                      });
    if (ran)
        lines << sequenceGroups(database, ran);
    if (!ran || lines.isEmpty())
        return QString();
    const int more = lines.size() - ListedGroups;
    if (more > 0) {
        lines = lines.mid(0, ListedGroups);
        //: The last line of the rows sharing a key when not every group is listed
        lines << text("and %n more", nullptr, more);
    }
    //: Told at the end of the database update when rows can no longer be told apart; %1 the lines, one a group
    return text("After the update these rows have the same name and serial number, as a download finds them, and "
                "a download adds to the oldest of each:\n\n%1\n\nEach can still be edited and removed. Places are "
                "joined by renaming one in the asset tree to the other's name and answering Yes to move what it "
                "holds. Assets, instruments and global test sequences are told apart by changing a name or serial "
                "number, or joined by removing the one not needed.")
        .arg(lines.join(QLatin1Char('\n')));
}

bool bringToKeyForm(Database& database, const Progress& progress)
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
    ReadRows rows{progress, 0};
    for (const KeyColumns& key : keys) {
        SqlQuery count(database.connection());
        count.setForwardOnly(true);
        if (!count.execOrReport(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(key.table))))
            return false;
        rows.total += count.next() ? count.value(0).toLongLong() : 0;
    }
    for (const KeyColumns& key : keys) {
        if (!bringTableToKeyForm(database, key, rows))
            return false;
    }
    rows.read = rows.total;
    rows.tell();
    return true;
}

} // namespace StoredKeyTexts
