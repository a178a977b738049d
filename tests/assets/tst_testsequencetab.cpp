#include "AssetsTestDatabase.h"
#include "ReportCapture.h"
#include "TestHarness.h"

#include "transfer/RecordBytes.h"

#include "assets/InstrumentTypeComboBox.h"
#include "assets/SequenceBlobHolder.h"
#include "assets/TestSequenceTab.h"
#include "sequences/TestSequence.h"
#include "shell/AssetTabServices.h"
#include "shell/EsaStepEditorServices.h"
#include "shell/NibpStepEditorServices.h"
#include "shell/SimulatorStepEditorServices.h"
#include "support/Settings.h"
#include "testerdata/InstrumentTypeString.h"
#include "testerdata/PnqSequenceElements.h"
#include "transfer/ImportPnq.h"

#include <QDataStream>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(QList<int>)

// A sequence editor that records how it was initialised and hands back what the test gives it.
class RecordingEditor : public QWidget
{
    Q_OBJECT
public:
    explicit RecordingEditor(QWidget* parent = nullptr)
        : QWidget(parent)
    {
    }
    static QStringList& inits()
    {
        static QStringList calls;
        return calls;
    }
    QByteArray blob;

signals:
    void modified();

public slots:
    void init(QByteArray data, Zv::InstrumentType type, Zv::EquipmentClass equipmentClass)
    {
        blob = data;
        inits() << QString("%1 %2 %3").arg(QString::fromLatin1(data.toHex())).arg(type).arg(equipmentClass);
    }
    QByteArray data() { return blob; }
    void edit(const QByteArray& data)
    {
        blob = data;
        emit modified();
    }
};

namespace {

// Asset 1 (class II equipment) has sequences for types 1 and 4; asset 2 (no equipment) none.
const QStringList kRows = {
    "INSERT INTO Equipment (Id, Manufacturer, EquipmentClass) VALUES (1, 'Medico', 2)",
    "INSERT INTO Asset (Id, Name, EquipmentId) VALUES (1, 'a1', 1), (2, 'a2', NULL), (55, 'new', NULL)",
    "INSERT INTO TestSequence (Id, Name, AssetId, Data, InstrumentType) VALUES "
    "(1, 'Safety', 1, X'0311aa', 1), (2, 'Presk set', 1, X'04e80102', 4)",
};

// A step of each id as this program writes a new one of its kind, one after another; with
// `lengthByte` every record carries that length byte instead (the infusion analyser's 1).
QByteArray steps(const QList<int>& ids, int lengthByte = -1)
{
    QByteArray blob;
    for (int id : ids) {
        std::unique_ptr<Zv::PnqTestSequenceElement> element(Zv::createSequenceElement(quint8(id)));
        QByteArray record;
        QDataStream stream(&record, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_4_8);
        stream.setByteOrder(QDataStream::LittleEndian);
        element->id = quint8(id);
        element->write(stream, true);
        if (lengthByte >= 0)
            record[0] = char(lengthByte);
        blob += record;
    }
    return blob;
}

// An asset's test record as a tester sends it: the asset, no results, and its test sequence.
QByteArray assetRecord(const char* asset, const char* sequenceName, int equipmentClass, const QByteArray& elements)
{
    using namespace RecordBytes;
    QByteArray a;
    a.append(char(1));
    a += hex("09 1E 0F 0E 03 E9 07") + hex("0C 00 02") + text(asset) + text("North Campus") + text("") + text("")
        + text("") + text("Ward 3") + text("Acme Medical") + text("IP-200") + text("") + text(asset)
        + text("City Hospital") + text("") + QByteArray(10 * 3, '\0') + QByteArray(16, '\0');
    QByteArray b = padded(sequenceName, 26);
    b.append(char(equipmentClass));
    b += elements + hex("02 FE");
    return frame(0x02, testBody(a, b, QByteArray()));
}

// Files the asset and its sequence as the download of the tester named files them; without a
// tester, as the infusion analyser's data file files it. The asset's id.
int fileByDownload(const QByteArray& tester, const char* asset, const char* sequenceName, int type,
                   int equipmentClass, const QByteArray& elements)
{
    Database& db = *currentDatabase();
    if (tester.isEmpty()) {
        const int assetId = db.createNewAsset(QString::fromLatin1(asset), QString(), QString(),
                                              QString::fromLatin1(asset), 0, 0, 12);
        return db.saveTestSequenceForAsset(assetId, type, QString::fromLatin1(sequenceName), elements) > 0 ? assetId
                                                                                                           : 0;
    }
    ImportPnq::resetExpectedRecordCount();
    ImportPnq header(0, db);
    if (header.parse(RecordBytes::headerRecord(tester.constData())) != 0 || header.instrumentType() != type)
        return 0;
    ImportPnq record(header.instrumentType(), db);
    if (record.parse(assetRecord(asset, sequenceName, equipmentClass, elements)) != 0)
        return 0;
    return record.assetId();
}

} // namespace

class TestTestSequenceTab : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadShowsFirstSequence_data();
    void loadShowsFirstSequence();
    void typeChosenShowsItsSequence();
    void applyStoresShownTypeOnce();
    void equipmentClassChangeReloads();
    void nameTypedIsAChange();
    void newAssetStoredUnderCreatedId();
    void holderKeepsBlobUnchanged();
    void sequenceLibraryEditor();
    void downloadedTypeAndStepsKept_data();
    void downloadedTypeAndStepsKept();
    void applyKeepsWhatAnotherCopyStored_data();
    void applyKeepsWhatAnotherCopyStored();
    void fullLengthNameKeptThroughAnEdit();

private:
    InstrumentTypeComboBox* typeBox() const { return m_tab->findChild<InstrumentTypeComboBox*>("instrumentType"); }
    QLineEdit* nameEdit() const { return m_tab->findChild<QLineEdit*>("name"); }
    RecordingEditor* editor() const { return qobject_cast<RecordingEditor*>(m_tab->sequenceEditor()); }
    // Chooses a type in the box as the user does.
    void chooseType(int type);
    // Replaces the field's text by typing, as the user does.
    static void typeInto(QLineEdit* field, const QString& text);
    QString storedRows();

    AssetsTestDatabase m_db;
    std::unique_ptr<TestSequenceTab> m_tab;
};

void TestTestSequenceTab::initTestCase()
{
    Zv::Settings settings;
    settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
    settings.sync();
}

void TestTestSequenceTab::init()
{
    QVERIFY(m_db.open());
    QVERIFY(m_db.run(kRows));
    TestSequenceTab::setEditorFactory([](QWidget* parent) { return new RecordingEditor(parent); });
    RecordingEditor::inits().clear();
    m_tab.reset(new TestSequenceTab);
    QVERIFY(editor());
    QCOMPARE(editor()->objectName(), QStringLiteral("testSequence"));
}

void TestTestSequenceTab::cleanup()
{
    m_tab.reset();
    TestSequenceTab::setEditorFactory(nullptr);
    m_db.close();
}

void TestTestSequenceTab::typeInto(QLineEdit* field, const QString& text)
{
    field->selectAll();
    QTest::keyClicks(field, text);
}

void TestTestSequenceTab::chooseType(int type)
{
    InstrumentTypeComboBox* box = typeBox();
    const int index = box->findData(type);
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
}

QString TestTestSequenceTab::storedRows()
{
    QSqlQuery query(currentDatabase()->connection());
    QStringList rows;
    query.exec("SELECT AssetId, InstrumentType, Name, hex(Data) FROM TestSequence ORDER BY AssetId, InstrumentType");
    while (query.next())
        rows << QString("%1/%2/%3/%4")
                    .arg(query.value(0).toInt())
                    .arg(query.value(1).toInt())
                    .arg(query.value(2).toString(), query.value(3).toString().toLower());
    return rows.join(' ');
}

void TestTestSequenceTab::loadShowsFirstSequence_data()
{
    QTest::addColumn<int>("assetId");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("init");
    QTest::newRow("asset_with_sequences") << 1 << 1 << "Safety" << "0311aa 1 2";
    QTest::newRow("asset_without_sequence") << 2 << 1 << "" << " 1 0";
}

void TestTestSequenceTab::loadShowsFirstSequence()
{
    QFETCH(int, assetId);
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, init);
    // Another type shown before: the load picks the asset's first sequence whatever it was.
    chooseType(8);
    RecordingEditor::inits().clear();
    QSignalSpy modified(m_tab.get(), &AssetTabBase::notifyModified);
    m_tab->setAsset(assetId, true);
    QCOMPARE(typeBox()->instrumentType(), type);
    QCOMPARE(nameEdit()->text(), name);
    QCOMPARE(RecordingEditor::inits(), QStringList{init});
    QCOMPARE(modified.count(), 0);
    QVERIFY(!m_tab->isModified());
}

void TestTestSequenceTab::typeChosenShowsItsSequence()
{
    m_tab->setAsset(1, true);
    RecordingEditor::inits().clear();
    QSignalSpy modified(m_tab.get(), &AssetTabBase::notifyModified);
    editor()->edit(QByteArray::fromHex("0311bb"));
    QCOMPARE(modified.count(), 1);

    chooseType(4);
    QCOMPARE(nameEdit()->text(), QStringLiteral("Presk set"));
    chooseType(8);
    QCOMPARE(nameEdit()->text(), QString());
    chooseType(1);
    // The edit made before is not shown again: the stored sequence is.
    QCOMPARE(RecordingEditor::inits(), QStringList({"04e80102 4 2", " 8 2", "0311aa 1 2"}));
    // Switching types is no change of its own; the earlier edit still counts.
    QCOMPARE(modified.count(), 1);
    QVERIFY(m_tab->isModified());
}

void TestTestSequenceTab::applyStoresShownTypeOnce()
{
    m_tab->setAsset(1, true);
    editor()->edit(QByteArray::fromHex("0311bb"));
    // Type 8 chosen after editing type 1: what is shown for type 8 is stored.
    chooseType(8);
    editor()->edit(QByteArray::fromHex("0598"));
    QTest::keyClicks(nameEdit(), "Oxlet");
    QVERIFY(m_tab->apply());
    QCOMPARE(storedRows(), QStringLiteral("1/1/Safety/0311aa 1/4/Presk set/04e80102 1/8/Oxlet/0598"));

    // A second apply for the same asset and type updates that row.
    editor()->edit(QByteArray::fromHex("0599"));
    QVERIFY(m_tab->apply());
    QCOMPARE(storedRows(), QStringLiteral("1/1/Safety/0311aa 1/4/Presk set/04e80102 1/8/Oxlet/0599"));
    QCOMPARE(m_db.value("SELECT COUNT(*) FROM TestSequence WHERE AssetId=1 AND InstrumentType=8").toInt(), 1);
}

void TestTestSequenceTab::equipmentClassChangeReloads()
{
    m_tab->setAsset(1, true);
    chooseType(4);
    editor()->edit(QByteArray::fromHex("0000"));
    RecordingEditor::inits().clear();
    // The class given is not used: the editor gets the class stored for the asset.
    QMetaObject::invokeMethod(m_tab.get(), "equipmentClassChanged", Q_ARG(int, 1));
    QCOMPARE(RecordingEditor::inits(), QStringList{"04e80102 4 2"});
    QCOMPARE(typeBox()->instrumentType(), 4);
}

void TestTestSequenceTab::nameTypedIsAChange()
{
    m_tab->setAsset(2, true);
    QSignalSpy modified(m_tab.get(), &AssetTabBase::notifyModified);
    nameEdit()->setText(QStringLiteral("set by the program"));
    QCOMPARE(modified.count(), 0);
    QTest::keyClicks(nameEdit(), "x");
    QCOMPARE(modified.count(), 1);
    QCOMPARE(modified.at(0).at(0).value<ModifiedFlags>(), ModifiedFlags(TestSequenceTabFlag));
    // At most 25 characters.
    nameEdit()->clear();
    QTest::keyClicks(nameEdit(), QString(30, QLatin1Char('n')));
    QCOMPARE(nameEdit()->text().size(), 25);
}

void TestTestSequenceTab::newAssetStoredUnderCreatedId()
{
    // A new asset: nothing stored yet.
    m_tab->setAsset(-1, true);
    QCOMPARE(typeBox()->instrumentType(), 1);
    QCOMPARE(nameEdit()->text(), QString());
    editor()->edit(QByteArray::fromHex("0311cc"));
    QTest::keyClicks(nameEdit(), "First");
    // The details tab stored the asset as 55.
    QMetaObject::invokeMethod(m_tab.get(), "newAssetCreated", Q_ARG(int, 55));
    QCOMPARE(m_tab->currentAssetId(), 55);
    QVERIFY(m_tab->apply());
    QCOMPARE(m_db.column("SELECT AssetId || '/' || InstrumentType || '/' || Name || '/' || lower(hex(Data)) FROM "
                         "TestSequence WHERE AssetId=55"),
             QStringLiteral("55/1/First/0311cc"));
    // A type chosen afterwards reads the new asset's sequences.
    chooseType(1);
    QCOMPARE(nameEdit()->text(), QStringLiteral("First"));
}

void TestTestSequenceTab::holderKeepsBlobUnchanged()
{
    m_tab.reset();
    TestSequenceTab::setEditorFactory(nullptr);
    m_tab.reset(new TestSequenceTab);
    QVERIFY(qobject_cast<SequenceBlobHolder*>(m_tab->sequenceEditor()));
    m_tab->setAsset(1, true);
    chooseType(4);
    QTest::keyClicks(nameEdit(), " 2");
    QVERIFY(m_tab->apply());
    QCOMPARE(storedRows(), QStringLiteral("1/1/Safety/0311aa 1/4/Presk set 2/04e80102"));
}

void TestTestSequenceTab::sequenceLibraryEditor()
{
    m_tab.reset();
    registerAssetTabServices();
    m_tab.reset(new TestSequenceTab);
    auto* editor = qobject_cast<TestSequence*>(m_tab->sequenceEditor());
    QVERIFY(editor);
    QCOMPARE(editor->objectName(), QStringLiteral("testSequence"));
    // Filled through its slots by name: the type and class arrive.
    m_tab->setAsset(1, true);
    chooseType(4);
    QCOMPARE(int(editor->instrumentType()), 4);
    QCOMPARE(int(editor->equipmentClass()), 2);
    chooseType(8);
    QCOMPARE(int(editor->instrumentType()), 8);
    QTest::keyClicks(nameEdit(), "Empty");
    QVERIFY(m_tab->apply());
    QCOMPARE(m_db.value("SELECT length(Data) FROM TestSequence WHERE AssetId=1 AND InstrumentType=8").toInt(), 0);
    QCOMPARE(m_db.value("SELECT Name FROM TestSequence WHERE AssetId=1 AND InstrumentType=8").toString(),
             QStringLiteral("Empty"));
}

void TestTestSequenceTab::applyKeepsWhatAnotherCopyStored_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("otherCopy");
    QTest::addColumn<QString>("stored");
    // The user's edit of asset 1's type-1 sequence (a name typed, steps edited; empty: left as
    // shown), another copy's statement between the load and the Apply, and the row afterwards.
    QTest::newRow("rename_keeps_other_steps")
        << "Safety 2" << QString() << "UPDATE TestSequence SET Data=X'0311dd' WHERE Id=1" << "1/1/Safety 2/0311dd";
    QTest::newRow("steps_keep_other_name")
        << QString() << "0311bb" << "UPDATE TestSequence SET Name='Other name' WHERE Id=1" << "1/1/Other name/0311bb";
    // Typed and typed back: nothing is written.
    QTest::newRow("name_typed_back_writes_nothing")
        << "Safety" << QString() << "UPDATE TestSequence SET Name='Other name', Data=X'0311dd' WHERE Id=1"
        << "1/1/Other name/0311dd";
}

// Another copy of the program (a connection of its own on the file) changes the sequence the tab
// shows: the Apply writes only what this user changed, and the rest keeps the other's change.
void TestTestSequenceTab::applyKeepsWhatAnotherCopyStored()
{
    QFETCH(QString, name);
    QFETCH(QString, steps);
    QFETCH(QString, otherCopy);
    QFETCH(QString, stored);
    m_tab->setAsset(1, true);
    QCOMPARE(typeBox()->instrumentType(), 1);
    if (!name.isEmpty())
        typeInto(nameEdit(), name);
    if (!steps.isEmpty())
        editor()->edit(QByteArray::fromHex(steps.toLatin1()));
    {
        SqliteTestDatabase other(m_db.file());
        QSqlQuery query(other.connection());
        QVERIFY2(query.exec(otherCopy), qPrintable(query.lastError().text()));
    }

    QVERIFY(m_tab->apply());
    QCOMPARE(m_db.column("SELECT AssetId || '/' || InstrumentType || '/' || Name || '/' || lower(hex(Data)) FROM "
                         "TestSequence WHERE Id=1"),
             stored);
    QCOMPARE(m_db.value("SELECT COUNT(*) FROM TestSequence").toInt(), 2);
}

void TestTestSequenceTab::downloadedTypeAndStepsKept_data()
{
    QTest::addColumn<QByteArray>("tester"); // the name in the header; empty: the infusion analyser's file
    QTest::addColumn<int>("type");          // the type the download files the sequence under
    QTest::addColumn<int>("equipmentClass");
    QTest::addColumn<QByteArray>("elements");
    QTest::addColumn<int>("otherType"); // the type of the sequence of the asset shown before

    // Each model of the electrical-safety families under its own value; the later family's steps
    // include one only it offers (insulation at 50 V).
    QTest::newRow("TX6/TX8") << QByteArray("Halvern TX6/TX8") << 1 << 1 << steps({17, 1}) << 4;
    QTest::newRow("TX8") << QByteArray("Halvern TX8") << 2 << 2 << steps({32, 1}) << 4;
    QTest::newRow("TX6+/TX8+") << QByteArray("Halvern TX6+/TX8+") << 1024 << 1 << steps({208, 17}) << 4;
    QTest::newRow("TX8+") << QByteArray("Halvern TX8+") << 2048 << 2 << steps({208, 145, 1}) << 4;
    // The simulators, the electrosurgical analysers and the older defibrillator analyser.
    QTest::newRow("Presk") << QByteArray("Halvern Presk") << 4 << 0 << steps({176, 179}) << 2048;
    QTest::newRow("Oxlet") << QByteArray("Halvern Oxlet") << 8 << 0 << steps({181, 185}) << 2;
    QTest::newRow("Merrit") << QByteArray("Halvern Merrit") << 16 << 0 << steps({186, 192}) << 1024;
    QTest::newRow("ESA-EX9") << QByteArray("Halvern ESA-EX9") << 32 << 0 << steps({224, 225}) << 2;
    QTest::newRow("ESA-EX9+") << QByteArray("Halvern ESA-EX9+") << 64 << 0 << steps({226, 253}) << 2048;
    QTest::newRow("Calvor") << QByteArray("Halvern Calvor") << 128 << 0 << steps({238, 241}) << 1;
    QTest::newRow("Dextan") << QByteArray("Halvern Dextan") << 256 << 0 << steps({229, 230}) << 2048;
    // The infusion analyser's data file stores its steps with the length byte 1.
    QTest::newRow("Irvena") << QByteArray() << 512 << 0 << steps({235, 236, 237}, 1) << 2;
}

// A sequence every download files, shown in the asset's tab after another asset's sequence of
// another type: its own type and steps are shown, and Apply, unchanged and after a rename, keeps
// its type and its bytes in its one row. The sequence's name fills the record's 26-byte field.
void TestTestSequenceTab::downloadedTypeAndStepsKept()
{
    QFETCH(QByteArray, tester);
    QFETCH(int, type);
    QFETCH(int, equipmentClass);
    QFETCH(QByteArray, elements);
    QFETCH(int, otherType);
    registerAssetTabServices();
    registerEsaStepEditorServices();
    registerNibpStepEditorServices();
    registerSimulatorStepEditors();
    m_tab.reset(new TestSequenceTab);
    auto* sequence = qobject_cast<TestSequence*>(m_tab->sequenceEditor());
    QVERIFY(sequence);

    const QString name = QStringLiteral("Electrical Safety Class I2");
    QCOMPARE(name.size(), 26);
    const int assetId = fileByDownload(tester, "Pump 26", "Electrical Safety Class I2", type, equipmentClass, elements);
    QVERIFY(assetId > 0);
    const QString filed = QStringLiteral("%1/%2/%3").arg(type).arg(name, QString::fromLatin1(elements.toHex()));
    const auto stored = [&] {
        return m_db.column(QStringLiteral("SELECT InstrumentType || '/' || Name || '/' || lower(hex(Data)) FROM "
                                          "TestSequence WHERE AssetId=%1")
                               .arg(assetId));
    };
    QCOMPARE(stored(), filed);
    QVERIFY(m_db.run(QStringLiteral("INSERT INTO TestSequence (Name, AssetId, Data, InstrumentType) VALUES "
                                    "('Other', 2, X'0201', %1)")
                         .arg(otherType)));

    m_tab->setAsset(2, true);
    QCOMPARE(typeBox()->instrumentType(), otherType);
    m_tab->setAsset(assetId, true);
    QCOMPARE(typeBox()->instrumentType(), type);
    QVERIFY2(typeBox()->currentText().startsWith(Zv::InstrumentTypeString::distinctName(type)),
             qPrintable(typeBox()->currentText()));
    QCOMPARE(nameEdit()->text(), name);
    // Every step is shown, none cut as another type's.
    QCOMPARE(sequence->data().toHex(), elements.toHex());

    QVERIFY(m_tab->apply());
    QCOMPARE(stored(), filed);
    typeInto(nameEdit(), QStringLiteral("Renamed"));
    QVERIFY(m_tab->isModified());
    QVERIFY(m_tab->apply());
    QCOMPARE(stored(), QString(filed).replace(name, QStringLiteral("Renamed")));
}

// A sequence name that fills the record's 26-byte field, filed with the asset by a download and
// edited in the tab within its length (End, Backspace, then a letter): the name stays whole on the
// screen and in the row Apply writes, and the same file downloaded again keeps the asset's one
// sequence under it. Lengthening it past the record's field is refused.
void TestTestSequenceTab::fullLengthNameKeptThroughAnEdit()
{
    registerAssetTabServices();
    registerEsaStepEditorServices();
    m_tab.reset(new TestSequenceTab);
    const char name[] = "Seq TX8P XXXXXXXXXXXXXXXXX";
    QCOMPARE(int(qstrlen(name)), 26);
    const QByteArray elements = steps({208, 145, 1});
    const int assetId = fileByDownload("Halvern TX8+", "Pump 26", name, 2048, 2, elements);
    QVERIFY(assetId > 0);
    m_tab->setAsset(assetId, true);
    QCOMPARE(nameEdit()->text(), QString::fromLatin1(name));

    QTest::keyClick(nameEdit(), Qt::Key_End);
    QTest::keyClick(nameEdit(), Qt::Key_Backspace);
    QTest::keyClicks(nameEdit(), QStringLiteral("Y"));
    const QString changed = QString::fromLatin1(name).left(25) + QLatin1Char('Y');
    QCOMPARE(nameEdit()->text(), changed);
    QTest::keyClicks(nameEdit(), QStringLiteral("Z"));
    QCOMPARE(nameEdit()->text(), changed);
    QTest::keyClick(nameEdit(), Qt::Key_Backspace);
    QTest::keyClicks(nameEdit(), QStringLiteral("X"));
    QCOMPARE(nameEdit()->text(), QString::fromLatin1(name));
    QVERIFY(m_tab->apply());
    const auto stored = [&] {
        return m_db.column(QStringLiteral("SELECT InstrumentType || '/' || Name || '/' || lower(hex(Data)) FROM "
                                          "TestSequence WHERE AssetId=%1")
                               .arg(assetId));
    };
    const QString filed = QStringLiteral("2048/%1/%2").arg(QString::fromLatin1(name), QString::fromLatin1(elements.toHex()));
    QCOMPARE(stored(), filed);

    QCOMPARE(fileByDownload("Halvern TX8+", "Pump 26", name, 2048, 2, elements), assetId);
    QCOMPARE(stored(), filed);
}

ORVALIS_TEST_MAIN(TestTestSequenceTab)
#include "tst_testsequencetab.moc"
