// A stored result's Data column shown in the result viewer: the first byte chooses the row's
// test element id among those whose detail widgets read the column's records; the rest is the
// column's bytes. The row is built as the viewer builds it and loads a Result row holding them.

#include "FuzzSupport.h"

#include "database/ResultRow.h"
#include "results/TestResult.h"
#include "results/TestResultBase.h"

#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QWidget>

namespace {

const int kResultDetailIds[] = {224, 225, 226, 228, 238, 239, 240, 241, 242, 243, 227};

QSqlDatabase& resultDetailsDatabase()
{
    static QSqlDatabase db = [] {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz_result_details"));
        d.setDatabaseName(QStringLiteral(":memory:"));
        d.open();
        QSqlQuery(d).exec(QStringLiteral(
            "CREATE TABLE Result (Id INTEGER PRIMARY KEY, ResultSetId INTEGER, TestId INTEGER, Status INTEGER, "
            "ResultLimit REAL, Result REAL, ResultACDC INTEGER, ResultGreaterThan INTEGER, SingleFaultCondition "
            "INTEGER, MainsPolarity INTEGER, PatientConnection INTEGER, PatientAuxConnection INTEGER, CustomName "
            "TEXT, CustomUnits TEXT, Data BLOB)"));
        return d;
    }();
    return db;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::guiApplication();
    Fuzz::quietMessages();
    if (size < 1)
        return 0;
    const int testId = kResultDetailIds[data[0] % (sizeof(kResultDetailIds) / sizeof(kResultDetailIds[0]))];
    QSqlDatabase& db = resultDetailsDatabase();
    QSqlQuery(db).exec(QStringLiteral("DELETE FROM Result"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO Result (Id, TestId, Status, Result, Data) VALUES (1, :TestId, 1, 2.5, :Data)"));
    insert.bindValue(QStringLiteral(":TestId"), testId);
    insert.bindValue(QStringLiteral(":Data"), QByteArray(reinterpret_cast<const char*>(data) + 1, int(size - 1)));
    FUZZ_CHECK(insert.exec());

    QSqlQuery query(db);
    FUZZ_CHECK(query.exec(QStringLiteral("SELECT * FROM Result")) && query.next());
    QWidget list;
    auto* row = new TestResult(testId, -1, -1, &list);
    FUZZ_CHECK(row->resultWidget());
    // Loading never cancels, and the query still stands on its row.
    FUZZ_CHECK(!row->loadResult(ResultRow::fromQuery(query)));
    FUZZ_CHECK(query.at() == 0);
    // A stored status the widgets learn nothing about stays a pass or becomes information.
    FUZZ_CHECK(row->shownStatus() == 1 || row->shownStatus() == 4);
    for (QLineEdit* box : row->findChildren<QLineEdit*>())
        FUZZ_CHECK(box->text().size() <= 16);
    return 0;
}
