// A stored infusion result (the Data column of a Result row) shown by its view: read, put into the
// graphs and tables, and drawn. The first byte chooses the view (flow and volume, occlusion or
// PCA, by its value modulo 3); the rest is the record.

#include "FuzzSupport.h"

#include "SchemaFixture.h"

#include "database/ResultRow.h"
#include "infusion/TestResultIrvenaOcclusion.h"
#include "infusion/TestResultIrvenaPCA.h"
#include "infusion/TestResultIrvenaVolume.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

namespace {

struct InfusionViewSetup
{
    SchemaFixture* fixture = nullptr;
    QSqlDatabase db;
};

// One database for the whole process, never closed: Qt's SQL drivers go before the process ends.
InfusionViewSetup& infusionViewSetup()
{
    static InfusionViewSetup made;
    if (!made.fixture) {
        Fuzz::guiApplication();
        made.fixture = new SchemaFixture;
        const QString file = made.fixture->createCurrent();
        FUZZ_CHECK(!file.isEmpty());
        made.db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("infusionview"));
        made.db.setDatabaseName(file);
        FUZZ_CHECK(made.db.open());
    }
    return made;
}

template <class View>
void showInfusionResult(const ResultRow& row)
{
    View view(nullptr);
    view.loadResult(row);
#ifndef ORVALIS_FUZZING
    view.resize(900, 600);
    FUZZ_CHECK(!view.grab().isNull());
#endif
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InfusionViewSetup& s = infusionViewSetup();
    Fuzz::quietMessages();
    if (size < 1)
        return 0;
    const int testId = 235 + data[0] % 3;
    QSqlQuery query(s.db);
    FUZZ_CHECK(query.exec(QStringLiteral("DELETE FROM Result")));
    FUZZ_CHECK(query.prepare(QStringLiteral("INSERT INTO Result (TestId, Status, Data) VALUES (:TestId, 1, :Data)")));
    query.bindValue(QStringLiteral(":TestId"), testId);
    query.bindValue(QStringLiteral(":Data"), QByteArray(reinterpret_cast<const char*>(data + 1), int(size - 1)));
    FUZZ_CHECK(query.exec());
    FUZZ_CHECK(query.exec(QStringLiteral("SELECT * FROM Result ORDER BY Id")));
    FUZZ_CHECK(query.next());
    const ResultRow row = ResultRow::fromQuery(query);
    if (testId == 235)
        showInfusionResult<TestResultIrvenaVolume>(row);
    else if (testId == 236)
        showInfusionResult<TestResultIrvenaOcclusion>(row);
    else
        showInfusionResult<TestResultIrvenaPCA>(row);
    return 0;
}
