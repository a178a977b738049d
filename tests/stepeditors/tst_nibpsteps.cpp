/*
 * Drives step editors through their child widgets and judges them by the bytes of the step they
 * hold and by the CSV curve files found below the data folder. Child widgets are looked up by
 * object name, edited by key clicks or index changes, and a spy on modified() tells whether the
 * edit counted as a change. The curve library under OCurves is state shared by the tests on disk,
 * so it is wiped before a test or data row starts. Tests then place their files first and build
 * the editor second, because construction already reads and may write the library.
 */
#include "TestHarness.h"

#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "sequences/StepEditorTestSupport.h"

#include "assets/GraphWidget.h"
#include "core/Accessors.h"
#include "sequences/TestSequence.h"
#include "shell/NibpStepEditorServices.h"
#include "stepeditors/AdultInfantComboBox.h"
#include "stepeditors/OCurveLibrary.h"
#include "stepeditors/PulseVolumeComboBox.h"
#include "stepeditors/TestSequenceWidgetMerritSetPreskSettings.h"
#include "stepeditors/TestSequenceWidgetNIBPLeakage.h"
#include "stepeditors/TestSequenceWidgetNIBPSettingsOCurve.h"
#include "stepeditors/TestSequenceWidgetNIBPSimulation.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The seen message texts are filtered for this sentence, so it has to match the wording shown by
// the editors; a reworded message would make the counts of 1 fail and the counts of 0 pass without
// meaning.
const QString kNoFiles = QStringLiteral("No CSV files found in the directory. Reverting to previous selection.");

QString dataPath(const QString& relative)
{
    return dataFolderPath() + QLatin1Char('/') + relative;
}

// Creates missing parent folders and replaces an existing file. A failing check returns from this
// helper alone: the test is marked as failed, but its caller goes on to the next statement.
void putFile(const QString& relative, const QByteArray& bytes)
{
    const QString path = dataPath(relative);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// An unreadable file yields "<missing>" rather than an empty array, so that a file that is absent
// can be told from one that is there with no content.
QByteArray fileBytes(const QString& relative)
{
    QFile file(dataPath(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every entry below the data folder, relative, sorted; the log the harness keeps is left out.
QStringList dataTree()
{
    QStringList entries;
    // Hidden and system entries are included so that a stray file written under such a name still
    // shows up when two trees are compared.
    QDirIterator it(dataFolderPath(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir(dataFolderPath()).relativeFilePath(it.next());
        // Goes by the ending at any depth, so a change to a .log or .html file anywhere below the
        // data folder goes unnoticed by the tree comparisons.
        if (!path.endsWith(QLatin1String(".log")) && !path.endsWith(QLatin1String(".html")))
            entries << path;
    }
    // QDirIterator promises no order; without the sort two equal trees could compare as different.
    entries.sort();
    return entries;
}

// Drops the OCurves entry and what lies below it. The slash in the prefix matters: a sibling such
// as "OCurves2" stays in the result.
QStringList outsideLibrary(const QStringList& tree)
{
    QStringList outside;
    for (const QString& entry : tree) {
        if (entry != QLatin1String("OCurves") && !entry.startsWith(QLatin1String("OCurves/")))
            outside << entry;
    }
    return outside;
}

// Keeps the order of the box, so comparing the result checks sorting as well as content.
QStringList items(QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The first points of a curve as "x,y" texts, up to the first (0, 0) after point 0.
QStringList pointsOf(const Zv::OCurvePoints& curve)
{
    QStringList points;
    // Point 0 does not end the curve even when it is (0, 0), so an all-zero curve gives the single
    // text "0,0" and not an empty list.
    const int count = OCurveLibrary::pointCountOf(curve);
    for (int i = 0; i < count; ++i)
        points << QStringLiteral("%1,%2").arg(curve[i][0]).arg(curve[i][1]);
    return points;
}

// Makes curve text whose values reveal their source: lines(2, 50) gives "50,150" and "51,151".
// Giving files different bases lets a test see which one was loaded.
QByteArray lines(int count, int base)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += QByteArray::number(base + i) + ',' + QByteArray::number(base + 100 + i) + '\n';
    return text;
}

// The text the library writes for a curve without data: the full 40 lines, since zero points are
// written out and not left off.
QByteArray zeroCurveFile()
{
    QByteArray text;
    for (int i = 0; i < 40; ++i)
        text += "0,0\n";
    return text;
}

} // namespace

// Qt Test runs the private slots in the order declared and feeds a slot the rows of the slot that
// has the same name plus "_data". No state is kept in the object; what could carry over lies on
// disk.
class TestNibpSteps : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void leakDefaultsAndFields_data();
    void leakDefaultsAndFields();
    void simulationPulseVolume_data();
    void simulationPulseVolume();
    void simulationNumberOfTestsKeepsLastValue();

    void newStepWritesDefaultCurve_data();
    void newStepWritesDefaultCurve();
    void libraryFiles_data();
    void libraryFiles();
    void curveFileParsing_data();
    void curveFileParsing();
    void monitorFoldersSortedAndOffered();
    void ageGroupChange_data();
    void ageGroupChange();
    void monitorChange();
    void storedNamesStayInsideTheLibrary_data();
    void storedNamesStayInsideTheLibrary();
    void folderThatCannotBeMade();
    void infantStepOpensInInfantFolder();
    void readOnlyBoxesChangeNothing();
    void sequencesWrittenBackByteForByte();
};

// Runs before each test function and again before each data row, so a row can't see curve files
// left by the one before.
void TestNibpSteps::init()
{
    QDir(dataPath("OCurves")).removeRecursively();
    // folderThatCannotBeMade() leaves a plain file called OCurves. removeRecursively() does
    // nothing for a path that is not a folder, so the file needs its own removal.
    QFile::remove(dataPath("OCurves"));
}

void TestNibpSteps::leakDefaultsAndFields_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("setPoint");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QByteArray>("bytes");
    // The expected bytes start with the step's size and its id, followed by little-endian 16-bit
    // values: 06 is six bytes, b0 is 176, c800 is 200 and 1e00 is 30. fromHex() skips the blanks.
    QTest::newRow("176 leak") << 176 << "200" << "30" << QByteArray::fromHex("06b0 c800 1e00");
    QTest::newRow("190 static pressure") << 190 << "200" << "20" << QByteArray::fromHex("06be c800 1400");
    QTest::newRow("192 IBP static") << 192 << "120" << "20" << QByteArray::fromHex("06c0 7800 1400");
}

// Checks an editor opened without a step, then typing at the limits, then loading a stored step.
// The id passed to the constructor selects the defaults, since one editor class serves the three
// ids.
void TestNibpSteps::leakDefaultsAndFields()
{
    QFETCH(int, id);
    QFETCH(QString, setPoint);
    QFETCH(QString, duration);
    QFETCH(QByteArray, bytes);
    TestSequenceWidgetNIBPLeakage editor(nullptr, quint8(id), nullptr);
    // The spy is attached after construction, so the later count of 0 covers what happens from
    // here on and not signals sent while the editor was being built.
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    auto* pressure = editor.findChild<QLineEdit*>("setPoint");
    auto* time = editor.findChild<QLineEdit*>("duration");
    QCOMPARE(pressure->text(), setPoint);
    QCOMPARE(time->text(), duration);
    QCOMPARE(elementBytes(editor.element()), bytes);
    QCOMPARE(modified.count(), 0);

    // Emptied stores 0; 351 and a minus sign are refused as typed.
    pressure->selectAll();
    QTest::keyClick(pressure, Qt::Key_Backspace);
    QCOMPARE(modified.count(), 1);
    // Typing goes key by key: 3 and 35 are accepted, the final 1 would make 351 and is dropped,
    // which leaves 35.
    typeInto(pressure, "351");
    QCOMPARE(pressure->text(), QStringLiteral("35"));
    typeInto(time, "-9");
    typeInto(time, "9001");
    QCOMPARE(time->text(), QStringLiteral("900"));
    QByteArray expected = bytes;
    // Leaves the size and id bytes alone and replaces both values: 2300 is 35 and 8403 is 900
    // (0x0384).
    expected.replace(2, 4, QByteArray::fromHex("2300 8403"));
    QCOMPARE(elementBytes(editor.element()), expected);

    // A copy keeps its values under the id asked for.
    Zv::PnqTestSequenceElementNIBPLeakTest stored{quint8(id)};
    stored.setPoint = 5;
    // Far above what the field lets a user type. Loading must not clamp it, so ffff is expected
    // back.
    stored.duration = 65535;
    TestSequenceWidgetNIBPLeakage loaded(&stored, quint8(id), nullptr);
    QCOMPARE(elementBytes(loaded.element()).mid(2), QByteArray::fromHex("0500 ffff"));
}

// Going by the rows, adult codes are 120, 180 and 255 for index 0 to 2, and infant codes 15, 30
// and 45. The same index therefore stores a different code depending on the age group.
void TestNibpSteps::simulationPulseVolume_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("adult");
    QTest::addColumn<int>("pick");
    QTest::addColumn<int>("picked");
    QTest::newRow("180 adult medium") << 180 << "Medium" << true << 2 << 255;
    QTest::newRow("120 adult low") << 120 << "Low" << true << 1 << 180;
    QTest::newRow("30 infant medium") << 30 << "Medium" << false << 2 << 45;
    QTest::newRow("15 infant low") << 15 << "Low" << false << 1 << 30;
    // 100 is no code of either group. The box falls back to adult Low for display, while the
    // stored byte must stay 100 until the user picks something.
    QTest::newRow("100 unknown kept") << 100 << "Low" << true << 1 << 180;
}

void TestNibpSteps::simulationPulseVolume()
{
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(bool, adult);
    QFETCH(int, pick);
    QFETCH(int, picked);
    Zv::PnqTestSequenceElementNIBPSimulation element;
    element.numberOfTests = 3;
    element.heartRate = 75;
    element.fixed1 = 7;
    element.fixed2 = 9;
    element.pulse = quint8(stored);
    // The step is a local of the test, so results are read through editor.element() and not from
    // this object.
    TestSequenceWidgetNIBPSimulation editor(&element, nullptr);
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    auto* box = editor.findChild<PulseVolumeComboBox*>("pulseVolume");
    QCOMPARE(box->currentText(), shown);
    QCOMPARE(box->isAdult(), adult);
    // The carried bytes and an unknown code come back as they were.
    QCOMPARE(elementBytes(editor.element()), QByteArray::fromHex("08b3 03 4b00 07 09") + char(stored));
    QCOMPARE(modified.count(), 0);
    box->setCurrentIndex(pick);
    QCOMPARE(modified.count(), 1);
    // at() returns char, which may be signed; without the quint8 cast a code such as 180 could
    // compare as -76.
    QCOMPARE(int(quint8(elementBytes(editor.element()).at(7))), picked);
}

void TestNibpSteps::simulationNumberOfTestsKeepsLastValue()
{
    TestSequenceWidgetNIBPSimulation editor(nullptr, nullptr);
    // A new step has 1 test, heart rate 60 (3c00), two zero carried bytes and pulse code 180 (b4).
    QCOMPARE(elementBytes(editor.element()), QByteArray::fromHex("08b3 01 3c00 00 00 b4"));
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    auto* tests = editor.findChild<QLineEdit*>("numberOfTests");
    QCOMPARE(tests->text(), QStringLiteral("1"));

    // 0 and an emptied field store nothing; the field left shows the last value again.
    typeInto(tests, "0");
    QCOMPARE(modified.count(), 0);
    leave(tests);
    QCOMPARE(tests->text(), QStringLiteral("1"));
    typeInto(tests, "25");
    // One signal per accepted digit: the field holds 2 and then 25, and both are valid values.
    // Clearing the old text first adds none, because an empty field stores nothing.
    QCOMPARE(modified.count(), 2);
    tests->selectAll();
    QTest::keyClick(tests, Qt::Key_Backspace);
    QCOMPARE(modified.count(), 2);
    leave(tests);
    QCOMPARE(tests->text(), QStringLiteral("25"));
    // 256 is refused as typed.
    typeInto(tests, "256");
    QCOMPARE(tests->text(), QStringLiteral("25"));
    QCOMPARE(int(elementBytes(editor.element()).at(2)), 25);

    auto* heartRate = editor.findChild<QLineEdit*>("heartRate");
    typeInto(heartRate, "301");
    QCOMPARE(heartRate->text(), QStringLiteral("30"));
    // Heart rate sits at bytes 3 and 4, low byte first: 1e00 is 30, the part of 301 that was
    // accepted.
    QCOMPARE(elementBytes(editor.element()).mid(3, 2), QByteArray::fromHex("1e00"));
}

void TestNibpSteps::newStepWritesDefaultCurve_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("monitor");
    QTest::newRow("178 O-curve settings") << 178 << "Default";
    QTest::newRow("186 vital-signs NIBP settings") << 186 << "Datex-Omeda S5";
}

// Opens an editor on a library that does not exist yet and expects it to create the folders and
// one file for the step's default pair, and to list just that pair.
void TestNibpSteps::newStepWritesDefaultCurve()
{
    QFETCH(int, id);
    QFETCH(QString, monitor);
    // Guards the meaning of the test: with a library already in place, the file found below would
    // not prove that the editor wrote it.
    QVERIFY(!QFileInfo::exists(dataPath("OCurves")));
    std::unique_ptr<TestSequenceWidget> editor;
    if (id == 178)
        editor = std::make_unique<TestSequenceWidgetNIBPSettingsOCurve>(
            new Zv::PnqTestSequenceElementNIBPSettingsOCurve, nullptr);
    else
        editor = std::make_unique<TestSequenceWidgetMerritSetPreskSettings>(nullptr, nullptr);
    // File names pad both pressures to three digits, so 120/80 becomes 120_080.csv while the box
    // shows it without padding.
    const QString file = QStringLiteral("OCurves/%1/Adult/120_080.csv").arg(monitor);
    QCOMPARE(fileBytes(file), zeroCurveFile());
    QCOMPARE(items(editor->findChild<QComboBox*>("monitorName")), QStringList{monitor});
    QCOMPARE(items(editor->findChild<QComboBox*>("systolicDiastolic")), QStringList{"120/80"});
    QVERIFY(editor->findChild<AdultInfantComboBox*>("adultInfant")->isAdult());
    // Exactly four entries may appear: the library, the monitor, the age folder and the file.
    // mid(8) cuts "OCurves/" off the file path before it is put back in front.
    QCOMPARE(dataTree().filter("OCurves"),
             (QStringList{"OCurves", "OCurves/" + monitor, "OCurves/" + monitor + "/Adult", "OCurves/" + file.mid(8)}));
    if (id == 178) {
        // Length 177: the name "Default" and its zero, then 160 bytes of curve.
        QCOMPARE(elementBytes(editor->element()),
                 QByteArray::fromHex("b1b2 7800 5000 5a00 b4") + "Default" + QByteArray(161, '\0'));
    }
}

void TestNibpSteps::libraryFiles_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<QByteArray>>("contents");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("points"); // of the step once built
    QTest::addColumn<int>("pick");           // -1 for none
    QTest::addColumn<QString>("pair");       // the step's pair after the pick
    QTest::addColumn<QStringList>("pickedPoints");

    // The files are named in reverse order to show that the list is sorted. The step's own pair
    // 120/80 is selected although it comes second; picking index 0 then loads 50,150 and 51,151.
    QTest::newRow("090_060 before 120_080, loaded as 90/60")
        << QStringList{"120_080.csv", "090_060.csv"} << QList<QByteArray>{lines(3, 1), lines(2, 50)}
        << QStringList{"90/60", "120/80"} << "120/80" << QStringList{"1,101", "2,102", "3,103"} << 0 << "90/60"
        << QStringList{"50,150", "51,151"};
    QTest::newRow("10 lines") << QStringList{"120_080.csv"} << QList<QByteArray>{lines(10, 1)} << QStringList{"120/80"}
                              << "120/80" << QString::fromLatin1(lines(10, 1)).trimmed().split('\n') << -1 << "120/80"
                              << QStringList();
    QTest::newRow("50 lines") << QStringList{"120_080.csv"} << QList<QByteArray>{lines(50, 1)} << QStringList{"120/80"}
                              << "120/80" << QString::fromLatin1(lines(40, 1)).trimmed().split('\n') << -1 << "120/80"
                              << QStringList();
    // A pair with a zero pressure is listed, but picking it is refused: the step stays at 120/80
    // with its curve.
    QTest::newRow("000_060 listed as 0/60, changing nothing")
        << QStringList{"000_060.csv", "120_080.csv"} << QList<QByteArray>{lines(2, 7), lines(1, 1)}
        << QStringList{"0/60", "120/80"} << "120/80" << QStringList{"1,101"} << 0 << "120/80" << QStringList{"1,101"};
    QTest::newRow("a pair without a file shows the first")
        << QStringList{"100_070.csv"} << QList<QByteArray>{lines(1, 4)} << QStringList{"100/70"} << "100/70"
        << QStringList{"0,0"} << -1 << "120/80" << QStringList();
}

// Fills the adult folder, builds the editor and compares list, curve and files, then picks a pair
// if the row asks for one. Files put there by the row must survive unchanged in each case.
void TestNibpSteps::libraryFiles()
{
    QFETCH(QStringList, names);
    QFETCH(QList<QByteArray>, contents);
    QFETCH(QStringList, listed);
    QFETCH(QString, current);
    QFETCH(QStringList, points);
    QFETCH(int, pick);
    QFETCH(QString, pair);
    QFETCH(QStringList, pickedPoints);
    for (int i = 0; i < names.size(); ++i)
        putFile("OCurves/Default/Adult/" + names.at(i), contents.at(i));
    const QStringList before = dataTree();
    // The editor works on this very object, which is why the checks below read the curve and the
    // pressures straight from the pointer. The test itself does not delete it.
    auto* element = new Zv::PnqTestSequenceElementNIBPSettingsOCurve;
    // A pair without a file has its (empty) curve added to the library.
    const bool ownFileMissing = !names.contains("120_080.csv");
    TestSequenceWidgetNIBPSettingsOCurve editor(element, nullptr);
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    auto* pressures = editor.findChild<QComboBox*>("systolicDiastolic");
    if (ownFileMissing) {
        QCOMPARE(fileBytes("OCurves/Default/Adult/120_080.csv"), zeroCurveFile());
        // Index 1 fits the one row without its own file, where 120/80 sorts behind 100/70. A new
        // row with other pairs may need another position.
        listed.insert(1, "120/80");
        current = "120/80";
    } else {
        // Existing files are left byte for byte.
        QCOMPARE(dataTree(), before);
    }
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(fileBytes("OCurves/Default/Adult/" + names.at(i)), contents.at(i));
    QCOMPARE(items(pressures), listed);
    QCOMPARE(pressures->currentText(), current);
    QCOMPARE(pointsOf(element->curve), points);
    QCOMPARE(modified.count(), 0);
    if (pick < 0)
        return;
    const QByteArray bytes = elementBytes(element);
    pressures->setCurrentIndex(pick);
    QCOMPARE(QStringLiteral("%1/%2").arg(element->systolic).arg(element->diastolic), pair);
    QCOMPARE(pointsOf(element->curve), pickedPoints);
    // An expected pair equal to the current one marks a refused pick, which must send no signal
    // and change no byte.
    if (pair == current) {
        QCOMPARE(modified.count(), 0);
        QCOMPARE(elementBytes(element), bytes);
    } else {
        QCOMPARE(modified.count(), 1);
    }
}

// Rows fix how faulty lines are read: a value that is no number or does not fit 16 bits becomes 0
// instead of wrapping, so 65536 and -1 both give 0. A blank line still counts as a point, but the
// newline at the end of the file starts no further one.
void TestNibpSteps::curveFileParsing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("points");
    QTest::newRow("blanks around values") << QByteArray("12, 34\n 5 ,6 \r\n") << 2 << QStringList{"12,34", "5,6"};
    QTest::newRow("letters") << QByteArray("a,b\n1,2\n") << 2 << QStringList{"0,0", "1,2"};
    QTest::newRow("no second value") << QByteArray("7\n8,9") << 2 << QStringList{"7,0", "8,9"};
    QTest::newRow("16 bits") << QByteArray("65535,65535\n65536,-1\n") << 2 << QStringList{"65535,65535", "0,0"};
    QTest::newRow("blank line") << QByteArray("1,1\n\n2,2\n") << 3 << QStringList{"1,1", "0,0", "2,2"};
    QTest::newRow("empty") << QByteArray() << 0 << QStringList();
    QTest::newRow("50 lines") << lines(50, 1) << 40 << QString::fromLatin1(lines(40, 1)).trimmed().split('\n');
}

void TestNibpSteps::curveFileParsing()
{
    QFETCH(QByteArray, file);
    QFETCH(int, count);
    QFETCH(QStringList, points);
    Zv::OCurvePoints curve;
    // Starts from nonzero values so that the check behind the count proves the parser clears the
    // points it did not read.
    for (auto& point : curve)
        point[0] = point[1] = 9;
    QCOMPARE(OCurveLibrary::parseCurve(file, curve), count);
    QStringList read;
    for (int i = 0; i < count; ++i)
        read << QStringLiteral("%1,%2").arg(curve[i][0]).arg(curve[i][1]);
    QCOMPARE(read, points);
    for (int i = count; i < 40; ++i)
        QVERIFY(curve[i][0] == 0 && curve[i][1] == 0);
    // Written files hold 40 lines of the 16-bit values.
    const QByteArray written = OCurveLibrary::curveText(curve);
    QCOMPARE(written.count('\n'), 40);
    Zv::OCurvePoints again;
    // The count is 40 however few points were read before, because the unused ones were written as
    // "0,0" lines. The count from a file is thus not the length of the curve.
    QCOMPARE(OCurveLibrary::parseCurve(written, again), 40);
    // 40 points of two values lie in a row in memory, hence 80 values to compare.
    QVERIFY(std::equal(&curve[0][0], &curve[0][0] + 80, &again[0][0]));
}

// Folders are offered in an order that ignores case, which puts beta before Default. The name of
// 40 letters, the one in Cyrillic letters and the plain file must not appear.
void TestNibpSteps::monitorFoldersSortedAndOffered()
{
    const QString longName(40, QLatin1Char('m'));
    for (const QString& monitor : {QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral("Default"),
                                   longName, QString::fromUtf8("\u0420\u041c")})
        putFile(QStringLiteral("OCurves/%1/Adult/120_080.csv").arg(monitor), lines(2, 1));
    putFile("OCurves/gamma.csv", "1,1\n"); // a file, no monitor
    TestSequenceWidgetNIBPSettingsOCurve editor(new Zv::PnqTestSequenceElementNIBPSettingsOCurve, nullptr);
    QCOMPARE(items(editor.findChild<QComboBox*>("monitorName")), (QStringList{"Alpha", "beta", "Default"}));
    QCOMPARE(editor.findChild<QComboBox*>("monitorName")->currentText(), QStringLiteral("Default"));
}

void TestNibpSteps::ageGroupChange_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("infantCurves");
    QTest::newRow("178 with infant curves") << 178 << true;
    QTest::newRow("178 without") << 178 << false;
    QTest::newRow("186 with infant curves") << 186 << true;
    QTest::newRow("186 without") << 186 << false;
}

// Switches a step from adult to infant. With infant curves the switch takes effect and selects the
// first infant pair; without them the message appears and editor and step must look as if nothing
// had happened.
void TestNibpSteps::ageGroupChange()
{
    QFETCH(int, id);
    QFETCH(bool, infantCurves);
    const QString monitor = id == 178 ? QStringLiteral("Default") : QStringLiteral("Datex-Omeda S5");
    putFile("OCurves/" + monitor + "/Adult/090_060.csv", lines(2, 1));
    putFile("OCurves/" + monitor + "/Adult/120_080.csv", lines(3, 10));
    if (infantCurves) {
        putFile("OCurves/" + monitor + "/Infant/070_040.csv", lines(4, 20));
        putFile("OCurves/" + monitor + "/Infant/120_080.csv", lines(5, 30));
    } else {
        // The folder exists but is empty, so the refusal is caused by the lack of CSV files and
        // not by a missing folder.
        QVERIFY(QDir().mkpath(dataPath("OCurves/" + monitor + "/Infant")));
    }
    std::unique_ptr<TestSequenceWidget> editor;
    if (id == 178) {
        editor = std::make_unique<TestSequenceWidgetNIBPSettingsOCurve>(
            new Zv::PnqTestSequenceElementNIBPSettingsOCurve, nullptr);
    } else {
        Zv::PnqTestSequenceElementMerritSetPreskSettings stored;
        stored.pulseVolume = 180; // adult, Medium
        // The stored step goes out of scope right after this, so the test relies on the editor
        // keeping its own copy.
        editor = std::make_unique<TestSequenceWidgetMerritSetPreskSettings>(&stored, nullptr);
    }
    // The age-group code of the O-curve step, the pulse-volume code of the vital-signs step.
    const int codeOffset = id == 178 ? 8 : 14;
    QCOMPARE(int(quint8(elementBytes(editor->element()).at(codeOffset))), 180);
    const QByteArray before = elementBytes(editor->element());
    auto* age = editor->findChild<AdultInfantComboBox*>("adultInfant");
    auto* pressures = editor->findChild<QComboBox*>("systolicDiastolic");
    QCOMPARE(items(pressures), (QStringList{"90/60", "120/80"}));
    QSignalSpy modified(editor.get(), &TestSequenceWidget::modified);
    ModalAnswerer answerer;
    if (!infantCurves)
        answerer.answer(QMessageBox::Ok);
    age->setAdult(false);
    QCOMPARE(answerer.queueEmpty(), true);
    if (infantCurves) {
        QCOMPARE(answerer.seenTexts().filter(kNoFiles).size(), 0);
        QCOMPARE(modified.count(), 1);
        QCOMPARE(items(pressures), (QStringList{"70/40", "120/80"}));
        // The first infant pair wins even though the old pair 120/80 has an infant file as well.
        QCOMPARE(pressures->currentText(), QStringLiteral("70/40"));
        const QByteArray bytes = elementBytes(editor->element());
        QCOMPARE(int(quint8(bytes.at(codeOffset))), 30);
        // Bytes 2 to 5 hold the pressures: 4600 is 70 and 2800 is 40.
        QCOMPARE(bytes.mid(2, 4), QByteArray::fromHex("4600 2800"));
    } else {
        QCOMPARE(answerer.seenTexts().filter(kNoFiles).size(), 1);
        QCOMPARE(modified.count(), 0);
        QVERIFY(age->isAdult());
        QCOMPARE(items(pressures), (QStringList{"90/60", "120/80"}));
        // After a refusal the former pair is selected again and not the first in the list, which
        // would be 90/60.
        QCOMPARE(pressures->currentText(), QStringLiteral("120/80"));
        QCOMPARE(elementBytes(editor->element()), before);
        // Step 186 has a second box that depends on the age group, so it has to return to the
        // adult codes too; a code of 30 left behind would make the step an infant one.
        if (id == 186) {
            auto* pulse = editor->findChild<PulseVolumeComboBox*>("pulseVolume");
            QVERIFY(pulse->isAdult());
            QCOMPARE(pulse->value(), 180);
        }
    }
}

void TestNibpSteps::monitorChange()
{
    putFile("OCurves/Default/Adult/120_080.csv", lines(3, 10));
    putFile("OCurves/Other/Adult/100_070.csv", lines(2, 40));
    putFile("OCurves/Other/Adult/110_070.csv", lines(2, 60));
    // A monitor with an age folder but no curves is still offered in the list; choosing it is what
    // gets refused.
    QVERIFY(QDir().mkpath(dataPath("OCurves/Empty/Adult")));
    auto* element = new Zv::PnqTestSequenceElementNIBPSettingsOCurve;
    TestSequenceWidgetNIBPSettingsOCurve editor(element, nullptr);
    auto* monitors = editor.findChild<QComboBox*>("monitorName");
    // The indexes picked below, 1 for Empty and 2 for Other, depend on this order.
    QCOMPARE(items(monitors), (QStringList{"Default", "Empty", "Other"}));
    const QByteArray before = elementBytes(element);
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);

    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    monitors->setCurrentIndex(1);
    QCOMPARE(answerer.seenTexts().filter(kNoFiles).size(), 1);
    QCOMPARE(monitors->currentText(), QStringLiteral("Default"));
    QCOMPARE(modified.count(), 0);
    QCOMPARE(elementBytes(element), before);
    QCOMPARE(items(editor.findChild<QComboBox*>("systolicDiastolic")), QStringList{"120/80"});

    // A monitor with curves takes its first pair and curve.
    monitors->setCurrentIndex(2);
    QCOMPARE(modified.count(), 1);
    QCOMPARE(element->monitorName, QStringLiteral("Other"));
    QCOMPARE(QStringLiteral("%1/%2").arg(element->systolic).arg(element->diastolic), QStringLiteral("100/70"));
    QCOMPARE(pointsOf(element->curve), (QStringList{"40,140", "41,141"}));
    // Still the one message from the refused pick: changing to a monitor that has curves shows
    // none.
    QCOMPARE(answerer.seenTexts().filter(kNoFiles).size(), 1);
}

void TestNibpSteps::storedNamesStayInsideTheLibrary_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    // Six names for both ids give twelve rows. Joined to the library path, "../x" would lead to a
    // folder beside OCurves, and "a/b" to one nested a level too deep.
    for (int id : {178, 186}) {
        for (const char* name : {"../x", "a/b", "..", "", "a\\b", "."})
            QTest::newRow(qPrintable(QStringLiteral("%1 \"%2\"").arg(id).arg(name))) << id << QString::fromLatin1(name);
    }
}

void TestNibpSteps::storedNamesStayInsideTheLibrary()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    // init() has removed the library, so equality with this list later means that no OCurves
    // folder was created either.
    const QStringList before = dataTree();
    ReportCapture reports;
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok); // no monitor folder: the no-files message
    std::unique_ptr<TestSequenceWidget> editor;
    if (id == 178) {
        auto* element = new Zv::PnqTestSequenceElementNIBPSettingsOCurve;
        element->monitorName = name;
        editor = std::make_unique<TestSequenceWidgetNIBPSettingsOCurve>(element, nullptr);
    } else {
        Zv::PnqTestSequenceElementMerritSetPreskSettings stored;
        stored.monitorName = name;
        editor = std::make_unique<TestSequenceWidgetMerritSetPreskSettings>(&stored, nullptr);
    }
    QCOMPARE(answerer.seenTexts().filter(kNoFiles).size(), 1);
    QCOMPARE(dataTree(), before);
    QCOMPARE(outsideLibrary(dataTree()), outsideLibrary(before));
    // The step keeps its name.
    auto* step = editor->element();
    // element() gives the base type, and the cast is not checked at run time, so the type has to
    // be chosen by the same id that chose the editor.
    const QString kept = id == 178 ? static_cast<Zv::PnqTestSequenceElementNIBPSettingsOCurve*>(step)->monitorName
                                   : static_cast<Zv::PnqTestSequenceElementMerritSetPreskSettings*>(step)->monitorName;
    QCOMPARE(kept, name);
}

void TestNibpSteps::folderThatCannotBeMade()
{
    // A plain file takes the place of the library folder, so creating a path below it has to fail.
    putFile("OCurves", "not a folder");
    ReportCapture reports;
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    TestSequenceWidgetMerritSetPreskSettings editor(nullptr, nullptr);
    // The failure has to be reported in a file with the full path, including the slash at its end.
    QVERIFY(!TestHarness::filesContaining(
                 QStringLiteral("Error creating path: %1").arg(dataPath("OCurves/Datex-Omeda S5/Adult/")))
                 .isEmpty());
    QCOMPARE(fileBytes("OCurves"), QByteArray("not a folder"));
    QCOMPARE(answerer.seenTexts().filter(kNoFiles).size(), 1);
    // The failed write must leave the step equal to a fresh default one. The temporary step lives
    // until its bytes have been read.
    QCOMPARE(elementBytes(editor.element()), elementBytes(std::make_unique<Zv::PnqTestSequenceElementMerritSetPreskSettings>().get()));
}

void TestNibpSteps::infantStepOpensInInfantFolder()
{
    putFile("OCurves/Datex-Omeda S5/Adult/120_080.csv", lines(3, 1));
    putFile("OCurves/Datex-Omeda S5/Infant/060_030.csv", lines(6, 5));
    Zv::PnqTestSequenceElementMerritSetPreskSettings stored;
    // The infant code alone decides the folder: nothing else in the stored step is set to infant,
    // yet the Infant file is the one expected to load.
    stored.pulseVolume = 30;
    stored.systolic = 60;
    stored.diastolic = 30;
    TestSequenceWidgetMerritSetPreskSettings editor(&stored, nullptr);
    QVERIFY(!editor.findChild<AdultInfantComboBox*>("adultInfant")->isAdult());
    QCOMPARE(editor.findChild<PulseVolumeComboBox*>("pulseVolume")->currentText(), QStringLiteral("Medium"));
    QCOMPARE(editor.findChild<QComboBox*>("systolicDiastolic")->currentText(), QStringLiteral("60/30"));
    auto* step = static_cast<Zv::PnqTestSequenceElementMerritSetPreskSettings*>(editor.element());
    // Six points can only come from the infant file, as the adult file has three.
    QCOMPARE(pointsOf(step->curve).size(), 6);
    // Picking High stores the infant code.
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    editor.findChild<PulseVolumeComboBox*>("pulseVolume")->setCurrentIndex(2);
    QCOMPARE(int(step->pulseVolume), 45);
    QCOMPARE(modified.count(), 1);
    // The heart rate takes only numbers.
    auto* heartRate = editor.findChild<QLineEdit*>("heartRate");
    // Refused keys leave the old text in place, so the field still shows 90 and is not emptied.
    typeInto(heartRate, "abc");
    QCOMPARE(heartRate->text(), QStringLiteral("90"));
    typeInto(heartRate, "72");
    QCOMPARE(int(step->heartRate), 72);
}

// The boxes are changed from code, which works even where the user could not operate them, so the
// test shows that the editor itself ignores the changes once it is read-only.
void TestNibpSteps::readOnlyBoxesChangeNothing()
{
    putFile("OCurves/Default/Adult/090_060.csv", lines(2, 1));
    putFile("OCurves/Default/Adult/120_080.csv", lines(3, 1));
    putFile("OCurves/Other/Adult/100_070.csv", lines(2, 40));
    auto* element = new Zv::PnqTestSequenceElementNIBPSettingsOCurve;
    TestSequenceWidgetNIBPSettingsOCurve editor(element, nullptr);
    const QByteArray before = elementBytes(element);
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    editor.setReadOnly(true);
    editor.findChild<QComboBox*>("monitorName")->setCurrentIndex(1);
    editor.findChild<QComboBox*>("systolicDiastolic")->setCurrentIndex(0);
    // There is no infant folder here and no answer is queued, so a read-only editor must not get
    // as far as the no-files message.
    editor.findChild<AdultInfantComboBox*>("adultInfant")->setAdult(false);
    QCOMPARE(modified.count(), 0);
    QCOMPARE(elementBytes(element), before);
}

void TestNibpSteps::sequencesWrittenBackByteForByte()
{
    // Has to come before the sequences are loaded, since the steps get their editors by registered
    // id.
    registerNibpStepEditorServices();
    // The points (1,2) and (3,4) followed by 38 zero points: 8 + 152 = 160 bytes, which is 40
    // points of two 16-bit values.
    const QByteArray curve = QByteArray::fromHex("0100 0200 0300 0400") + QByteArray(152, '\0');
    const QByteArray leak = QByteArray::fromHex("06b0 0a00 0b00");
    const QByteArray staticPressure = QByteArray::fromHex("06be 0100 0200");
    // Infant, "Default", two curve points.
    const QByteArray oCurve = QByteArray::fromHex("b1b2 7800 5000 5a00 1e") + "Default" + '\0' + curve;
    // Two carried bytes and an unknown pulse-volume code.
    const QByteArray simulation = QByteArray::fromHex("08b3 02 4b00 07 09 64");
    // Infant Medium, heart rate 90; the step's length byte counts one less than its 191 bytes.
    const QByteArray vitalSigns =
        QByteArray::fromHex("beba 7800 5000 5a00 b4 01 5a00 00 00 1e") + "Datex-Omeda S5" + '\0' + curve;
    const QByteArray ibpStatic = QByteArray::fromHex("06c0 0300 0400");

    const QList<QPair<Zv::InstrumentType, QByteArray>> sequences{
        {Zv::InstrumentPresk, leak + oCurve + simulation + staticPressure},
        {Zv::InstrumentMerrit, leak + vitalSigns + staticPressure + ibpStatic}};
    for (const auto& [type, blob] : sequences) {
        TestSequence sequence;
        QSignalSpy modified(&sequence, &TestSequence::modified);
        sequence.init(blob, type, Zv::EquipmentClassNone);
        // One editor for each of the four steps in the blob.
        QCOMPARE(sequence.findChildren<TestSequenceWidget*>().size(), 4);
        QCOMPARE(sequence.data(), blob);
        QCOMPARE(modified.count(), 0);
    }
    // The missing curves went into the library, each of 40 lines.
    const QByteArray written = "1,2\n3,4\n" + QByteArray("0,0\n").repeated(38);
    QCOMPARE(fileBytes("OCurves/Default/Infant/120_080.csv"), written);
    QCOMPARE(fileBytes("OCurves/Datex-Omeda S5/Infant/120_080.csv"), written);
    // The registration is held by the class and not by a sequence object, so the ids are taken out
    // again at the end.
    TestSequence::unregisterEditor({176, 178, 179, 186, 190, 192});
}

// The moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file,
// and it has to come after that class.
ORVALIS_TEST_MAIN(TestNibpSteps)
#include "tst_nibpsteps.moc"
