// The asset table's saved column widths (the main window's settings), restored onto a table
// whose columns come from the current database.

#include "FuzzSupport.h"

#include "SchemaFixture.h"
#include "database/SqliteTestDatabase.h"

#include "assets/AssetQueryModel.h"
#include "assets/AssetTableView.h"


namespace {

struct AssetTableStateSetup
{
    SchemaFixture* fixture = nullptr;
    AssetQueryModel* model = nullptr;
    AssetTableView* view = nullptr;
};

// One database and one table for the whole process, never destroyed: the connection must not be
// closed after Qt's SQL drivers are gone at the process's end.
AssetTableStateSetup& assetTableStateSetup()
{
    static AssetTableStateSetup made;
    if (!made.fixture) {
        Fuzz::guiApplication();
        made.fixture = new SchemaFixture;
        const QString file = made.fixture->createCurrent();
        FUZZ_CHECK(!file.isEmpty());
        setCurrentDatabase(new SqliteTestDatabase(file));
        made.model = new AssetQueryModel;
        made.view = new AssetTableView;
        made.view->setAssetModel(made.model);
    }
    return made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AssetTableStateSetup& s = assetTableStateSetup();
    Fuzz::quietMessages();
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    s.view->restoreState(bytes);
    // Whatever was stored, every column has a usable width, and the state saves whole again.
    for (int column = 0; column < AssetQueryModel::ColumnCount; ++column) {
        const bool hidden = s.view->isColumnHidden(column);
        s.view->setColumnHidden(column, false);
        const int width = s.view->columnWidth(column);
        FUZZ_CHECK(width >= 0 && width <= 1000);
        s.view->setColumnHidden(column, hidden);
    }
    FUZZ_CHECK(s.view->saveState().size() == AssetQueryModel::ColumnCount * 4);
    return 0;
}
