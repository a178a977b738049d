// Global test sequences as the downloads of every tester file them, opened in the sequence editor:
// each shows its own steps and the type it is stored under, OK without a change writes nothing
// (the name fills the record's 26-byte field, one more than a user may type), and a new name
// changes the name alone.
#include "TestHarness.h"

#include "ModalAnswerer.h"
#include "assets/AssetsTestDatabase.h"
#include "transfer/RecordBytes.h"

#include "assets/InstrumentTypeComboBox.h"
#include "sequences/DialogTestSequence.h"
#include "sequences/TestSequence.h"
#include "shell/EsaStepEditorServices.h"
#include "shell/NibpStepEditorServices.h"
#include "shell/SimulatorStepEditorServices.h"
#include "support/Settings.h"
#include "testerdata/InstrumentTypeString.h"
#include "testerdata/PnqSequenceElements.h"
#include "testerdata/PnqTestSequenceElement.h"
#include "testerdata/PnqTestSequenceElementIrvenaVolume.h"
#include "transfer/ImportPnq.h"

#include <QApplication>
#include <QDataStream>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(QList<int>)

namespace {

// The record of the element, its length byte replaced by `lengthByte` when that is given.
QByteArray record(Zv::PnqTestSequenceElement& element, int lengthByte = -1)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::LittleEndian);
    element.write(stream, true);
    if (lengthByte >= 0)
        bytes[0] = char(lengthByte);
    return bytes;
}

// A step of each id as a new one of its kind is written, one after another; with `lengthByte`
// each record carries that length byte (the infusion analyser's data file stores 1).
QByteArray steps(const QList<int>& ids, int lengthByte = -1)
{
    QByteArray blob;
    for (int id : ids) {
        std::unique_ptr<Zv::PnqTestSequenceElement> element(Zv::createSequenceElement(quint8(id)));
        if (!element)
            continue;
        // A class that serves several kinds is made as its first.
        element->id = quint8(id);
        blob += record(*element, lengthByte);
    }
    return blob;
}

// The ids of the steps of a blob, in order.
QList<int> stepIds(const QByteArray& blob)
{
    QDataStream stream(blob);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::LittleEndian);
    Zv::PnqSequenceElementList elements;
    Zv::readSequenceElements(stream, elements);
    QList<int> ids;
    for (const Zv::PnqTestSequenceElement* element : elements)
        ids << element->id;
    qDeleteAll(elements);
    return ids;
}

} // namespace

class TestDownloadedSequences : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editorKeepsWhatCame_data();
    void editorKeepsWhatCame();
    void infusionStepEditChangesThatStepAlone();
    void fullLengthNameKeptThroughAnEdit_data();
    void fullLengthNameKeptThroughAnEdit();

private:
    // Downloads a TX8+ data file holding the one sequence, as the file download files it.
    void downloadSequence(const char* name, const QByteArray& data);

    // The row's name, type, class and data, as stored.
    QString storedRow(int id);
    int changes();

    AssetsTestDatabase* m_db = nullptr;
};

void TestDownloadedSequences::initTestCase()
{
    // The step editors of the simulators and electrosurgical analysers, as the program has them.
    registerEsaStepEditorServices();
    registerNibpStepEditorServices();
    registerSimulatorStepEditors();
}

void TestDownloadedSequences::init()
{
    m_db = new AssetsTestDatabase;
    static int files = 0;
    QVERIFY(m_db->open(QStringLiteral("downloaded%1.db").arg(++files)));
    Zv::Settings().remove(QStringLiteral("win/TestSequence"));
}

void TestDownloadedSequences::cleanup()
{
    delete m_db;
    m_db = nullptr;
}

QString TestDownloadedSequences::storedRow(int id)
{
    return m_db->column(QStringLiteral("SELECT Name || '|' || InstrumentType || '|' || EquipmentClass || '|' || "
                                       "hex(Data) FROM GlobalTestSequence WHERE Id=%1")
                            .arg(id));
}

// Rows the program's connection has written since it opened.
int TestDownloadedSequences::changes()
{
    return m_db->value(QStringLiteral("SELECT total_changes()")).toInt();
}

void TestDownloadedSequences::editorKeepsWhatCame_data()
{
    QTest::addColumn<QByteArray>("tester"); // the name in the header; empty: the infusion analyser's file
    QTest::addColumn<int>("type");          // the type the download files the sequence under
    QTest::addColumn<int>("equipmentClass");
    QTest::addColumn<QList<int>>("ids");    // the steps, each of a kind the tester offers

    // The electrical-safety testers, each model under its own value; the steps of the later
    // family include one only it offers (insulation at 50 V).
    QTest::newRow("TX6/TX8") << QByteArray("Halvern TX6/TX8") << 1 << 1 << QList<int>{17, 1};
    QTest::newRow("TX8") << QByteArray("Halvern TX8") << 2 << 2 << QList<int>{32, 1};
    QTest::newRow("TX6+/TX8+") << QByteArray("Halvern TX6+/TX8+") << 1024 << 1 << QList<int>{208, 17};
    QTest::newRow("TX8+") << QByteArray("Halvern TX8+") << 2048 << 2 << QList<int>{208, 145, 1};
    // The simulators.
    QTest::newRow("Presk") << QByteArray("Halvern Presk") << 4 << 0 << QList<int>{176, 179};
    QTest::newRow("Oxlet") << QByteArray("Halvern Oxlet") << 8 << 0 << QList<int>{181, 185};
    QTest::newRow("Merrit") << QByteArray("Halvern Merrit") << 16 << 0 << QList<int>{186, 192};
    // The electrosurgical analysers; the first is one whose sequences cannot be made here.
    QTest::newRow("ESA-EX9") << QByteArray("Halvern ESA-EX9") << 32 << 0 << QList<int>{224, 225};
    QTest::newRow("ESA-EX9+") << QByteArray("Halvern ESA-EX9+") << 64 << 0 << QList<int>{226, 253};
    QTest::newRow("Calvor") << QByteArray("Halvern Calvor") << 128 << 0 << QList<int>{238, 241};
    // The older defibrillator analyser's header names it among the testers too.
    QTest::newRow("Dextan") << QByteArray("Halvern Dextan") << 256 << 0 << QList<int>{229, 230};
    // The infusion analyser's data file files its sequences under its own type.
    QTest::newRow("Irvena") << QByteArray() << 512 << 0 << QList<int>{235, 236, 237};
}

void TestDownloadedSequences::editorKeepsWhatCame()
{
    QFETCH(QByteArray, tester);
    QFETCH(int, type);
    QFETCH(int, equipmentClass);
    QFETCH(QList<int>, ids);
    // The infusion analyser's data file stores its steps with the length byte 1.
    const QByteArray data = steps(ids, tester.isEmpty() ? 1 : -1);
    QCOMPARE(stepIds(data), ids);

    // Filed as the download files it.
    if (tester.isEmpty()) {
        QVERIFY(currentDatabase()->createGlobalTestSequence(QStringLiteral("Electrical Safety Class I2"), type, equipmentClass,
                                                            data) > 0);
    } else {
        ImportPnq::resetExpectedRecordCount();
        ImportPnq header(0, *currentDatabase());
        QCOMPARE(header.parse(RecordBytes::headerRecord(tester.constData())), 0);
        QCOMPARE(header.instrumentType(), type);
        ImportPnq sequence(header.instrumentType(), *currentDatabase());
        QCOMPARE(sequence.parse(RecordBytes::sequenceRecord("Electrical Safety Class I2", equipmentClass, data)), 0);
        QCOMPARE(sequence.sequenceFiling(), DownloadSummary::SequenceStored);
    }
    const int id = m_db->value(QStringLiteral("SELECT Id FROM GlobalTestSequence")).toInt();
    QVERIFY(id > 0);
    const QString filed = storedRow(id);
    QCOMPARE(filed, QStringLiteral("Electrical Safety Class I2|%1|%2|%3")
                        .arg(type)
                        .arg(equipmentClass)
                        .arg(QString::fromLatin1(data.toHex().toUpper())));

    ModalAnswerer answerer;
    {
        // Opened with its own steps and its stored type shown; OK writes nothing.
        DialogTestSequence dialog(DialogTestSequence::GlobalSequence, id, nullptr);
        auto* typeBox = dialog.findChild<InstrumentTypeComboBox*>(QStringLiteral("instrumentType"));
        QCOMPARE(typeBox->instrumentType(), type);
        QVERIFY2(typeBox->currentText().startsWith(Zv::InstrumentTypeString::distinctName(type)),
                 qPrintable(typeBox->currentText()));
        QCOMPARE(stepIds(dialog.findChild<TestSequence*>(QStringLiteral("testSequence"))->data()), ids);
        const int before = changes();
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(changes(), before);
    }
    QCOMPARE(storedRow(id), filed);
    {
        // A new name is all that changes.
        DialogTestSequence dialog(DialogTestSequence::GlobalSequence, id, nullptr);
        dialog.findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Quick II"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.sequenceId(), id);
    }
    QCOMPARE(answerer.seenTexts(), QStringList());
    QCOMPARE(m_db->value(QStringLiteral("SELECT count(*) FROM GlobalTestSequence")).toInt(), 1);
    QCOMPARE(storedRow(id), QString(filed).replace(QStringLiteral("Electrical Safety Class I2"), QStringLiteral("Quick II")));
}

void TestDownloadedSequences::downloadSequence(const char* name, const QByteArray& data)
{
    ImportPnq::resetExpectedRecordCount();
    ImportPnq header(0, *currentDatabase());
    QCOMPARE(header.parse(RecordBytes::headerRecord("Halvern TX8+")), 0);
    ImportPnq sequence(header.instrumentType(), *currentDatabase());
    QCOMPARE(sequence.parse(RecordBytes::sequenceRecord(name, 2, data)), 0);
}

void TestDownloadedSequences::fullLengthNameKeptThroughAnEdit_data()
{
    QTest::addColumn<QString>("keys"); // keys pressed in the name field: E End, B Backspace, H Home, D Delete
    QTest::addColumn<QString>("shown");
    const QString name = QStringLiteral("Seq TX8P XXXXXXXXXXXXXXXXX");
    QTest::newRow("last_letter_typed_again") << QStringLiteral("EBX") << name;
    QTest::newRow("last_letter_changed") << QStringLiteral("EBY") << name.left(25) + QLatin1Char('Y');
    QTest::newRow("first_letter_typed_again") << QStringLiteral("HDS") << name;
    // A user may not lengthen it past what the record can carry.
    QTest::newRow("letter_added") << QStringLiteral("EZ") << name;
}

// A sequence name that fills the record's 26-byte field, downloaded, then edited in the global
// editor within its length: the name is kept whole through the edit and OK stores it whole, so
// that the same file downloaded again finds the sequence rather than filing a second one.
void TestDownloadedSequences::fullLengthNameKeptThroughAnEdit()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    const char name[] = "Seq TX8P XXXXXXXXXXXXXXXXX";
    QCOMPARE(int(qstrlen(name)), 26);
    const QByteArray data = steps({48, 17});
    downloadSequence(name, data);
    const int id = m_db->value(QStringLiteral("SELECT Id FROM GlobalTestSequence")).toInt();
    QVERIFY(id > 0);
    {
        DialogTestSequence dialog(DialogTestSequence::GlobalSequence, id, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("name"));
        QCOMPARE(field->text(), QString::fromLatin1(name));
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        for (const QChar key : keys) {
            switch (key.unicode()) {
            case 'E': QTest::keyClick(field, Qt::Key_End); break;
            case 'H': QTest::keyClick(field, Qt::Key_Home); break;
            case 'B': QTest::keyClick(field, Qt::Key_Backspace); break;
            case 'D': QTest::keyClick(field, Qt::Key_Delete); break;
            default: QTest::keyClicks(field, QString(key)); break;
            }
        }
        QCOMPARE(field->text(), shown);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(m_db->column(QStringLiteral("SELECT Name FROM GlobalTestSequence WHERE Id=%1").arg(id)), shown);
    // The same file again: the sequence is found, unless the user gave it another name (then the
    // download's is another sequence).
    downloadSequence(name, data);
    QCOMPARE(m_db->value(QStringLiteral("SELECT count(*) FROM GlobalTestSequence")).toInt(),
             shown == QLatin1String(name) ? 1 : 2);
}

// A flow step of a sequence the infusion analyser's data file filed (every record with the length
// byte 1), its flow rate edited from 25.0 to 25.1 ml/h: that step is written with its new flow rate
// and the expected volume the editor derives from it (25.1 ml/h for 30 minutes, 12.55 ml), and
// with the length byte it came with; the steps after it keep their bytes.
void TestDownloadedSequences::infusionStepEditChangesThatStepAlone()
{
    Zv::PnqTestSequenceElementIrvenaVolume flow(0);
    flow.id = 235;
    flow.name = QStringLiteral("Test 1");
    flow.flowRate = 25.0f;
    flow.minutes = 30;
    flow.errorType = 2;
    flow.expectedVolume = 25.0f;
    Zv::PnqTestSequenceElementIrvenaVolume second(&flow);
    second.name = QStringLiteral("Test 2");
    std::unique_ptr<Zv::PnqTestSequenceElement> occlusion(Zv::createSequenceElement(236));
    const QByteArray rest = record(second, 1) + record(*occlusion, 1);
    const int id = currentDatabase()->createGlobalTestSequence(QStringLiteral("Flow 25 ml/h"), 512, 0,
                                                               record(flow, 1) + rest);
    QVERIFY(id > 0);

    {
        DialogTestSequence dialog(DialogTestSequence::GlobalSequence, id, nullptr);
        auto* box = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("spinFlowRate"));
        QVERIFY(box);
        QCOMPARE(box->value(), 25.0);
        box->setValue(25.1);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    Zv::PnqTestSequenceElementIrvenaVolume edited(&flow);
    edited.flowRate = float(25.1);
    edited.expectedVolume = float(12.55);
    const QByteArray data = QByteArray::fromHex(m_db->column(QStringLiteral("SELECT hex(Data) FROM GlobalTestSequence "
                                                                             "WHERE Id=%1")
                                                                  .arg(id))
                                                    .toLatin1());
    QCOMPARE(data.toHex(), (record(edited, 1) + rest).toHex());
}

ORVALIS_TEST_MAIN(TestDownloadedSequences)

#include "tst_downloadedsequences.moc"
