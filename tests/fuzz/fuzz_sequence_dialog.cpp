// A global test sequence as a data file's download stores it, opened in the sequence dialog. The
// first byte is the stored equipment class (any byte, as a file gives it), the
// second chooses the instrument type; the rest is the sequence blob.

#include "FuzzSupport.h"

#include "SchemaFixture.h"
#include "database/SqliteTestDatabase.h"

#include "assets/EquipmentClassComboBox.h"
#include "sequences/DialogTestSequence.h"
#include "support/MessageHandler.h"

#include <QSqlQuery>

namespace {

// One database for the whole process, never destroyed: its connection must not be closed after
// Qt's SQL drivers are gone at the process's end.
void sequenceDialogSetup()
{
    static SchemaFixture* fixture = nullptr;
    if (fixture)
        return;
    Fuzz::guiApplication();
    fixture = new SchemaFixture;
    const QString file = fixture->createCurrent();
    FUZZ_CHECK(!file.isEmpty());
    setCurrentDatabase(new SqliteTestDatabase(file));
    Zv::setReportPresenter([](int, int, const QString&, const char*, int) {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    sequenceDialogSetup();
    Fuzz::quietMessages();
    if (size < 2)
        return 0;
    static const int types[] = {1, 4, 16, 32, 64, 256, 512, 1024};
    const int storedClass = data[0];
    const int type = types[data[1] & 7];
    QSqlQuery query(currentDatabase()->connection());
    FUZZ_CHECK(query.exec(QStringLiteral("DELETE FROM GlobalTestSequence")));
    FUZZ_CHECK(query.prepare(QStringLiteral("INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, InstrumentType) "
                                            "VALUES (1, 'Downloaded', :Class, :Data, :Type)")));
    query.bindValue(QStringLiteral(":Class"), storedClass);
    query.bindValue(QStringLiteral(":Data"), QByteArray(reinterpret_cast<const char*>(data + 2), int(size - 2)));
    query.bindValue(QStringLiteral(":Type"), type);
    FUZZ_CHECK(query.exec());
    {
        DialogTestSequence dialog(DialogTestSequence::GlobalSequence, 1, nullptr);
        auto* classes = dialog.findChild<EquipmentClassComboBox*>();
        FUZZ_CHECK(classes);
        // A class the enumeration does not hold shows as none and is kept as stored.
        FUZZ_CHECK(classes->currentIndex() == int(EquipmentClassComboBox::classOf(storedClass)));
        FUZZ_CHECK(classes->storedEquipmentClass() == storedClass);
    }
    return 0;
}
