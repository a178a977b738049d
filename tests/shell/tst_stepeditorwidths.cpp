// Every number field of every step editor shows the largest value it accepts whole, in the global
// sequence editor on a 1024 by 768 screen under a window manager (openbox on an X server of the
// test's own, Xvfb), at 96, 120 and 144 dots per inch and under two desktop fonts (DejaVu Sans
// 9 pt and Liberation Serif 14 pt). The editors are those the sequence editor makes for every
// step of every instrument type and equipment class; a walk over the sources finds every step
// editor class, so that a new one is met here. The number fields are found in each editor: every
// spin box and every line edit with a validator. Screenshots of the largest setting go to the
// test's folder (and to ORVALIS_KEEP_IMAGES when it names a folder).
#include "ChildAtDpi.h"
#include "CutTexts.h"
#include "ScreenShot.h"
#include "SourceClasses.h"
#include "TestHarness.h"
#include "VirtualXServer.h"
#include "WindowFrame.h"
#include "assets/AssetsTestDatabase.h"

#include "sequences/DialogTestSequence.h"
#include "sequences/TestSequence.h"
#include "sequences/TestSequenceWidget.h"
#include "sequences/TestSequenceWidgetContainer.h"
#include "shell/EsaStepEditorServices.h"
#include "shell/NibpStepEditorServices.h"
#include "shell/SimulatorStepEditorServices.h"
#include "support/Settings.h"
#include "support/WindowGeometry.h"
#include "testerdata/PnqSequenceElements.h"
#include "testerdata/PnqTestSequenceElement.h"

#include <QApplication>
#include <QDataStream>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <memory>

namespace {

// One step of every id that has an element, each as a new step of its kind is written, and a
// record cut short (the editor of a step that cannot be read).
QList<QByteArray> everyStep()
{
    QList<QByteArray> records;
    for (int id = 0; id < 256; ++id) {
        std::unique_ptr<Zv::PnqTestSequenceElement> element(Zv::createSequenceElement(quint8(id)));
        if (!element)
            continue;
        element->id = quint8(id);
        QByteArray record;
        QDataStream stream(&record, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_4_8);
        stream.setByteOrder(QDataStream::LittleEndian);
        element->write(stream, true);
        records << record;
    }
    return records << QByteArray::fromHex("4011");
}

// The widest value a validator accepts as the field shows it; empty for a validator of another
// kind, whose largest value this test does not know.
QString widestAccepted(const QValidator* validator, const QFontMetrics& metrics)
{
    QStringList bounds;
    if (const auto* whole = qobject_cast<const QIntValidator*>(validator)) {
        bounds << QString::number(whole->top()) << QString::number(whole->bottom());
    } else if (const auto* decimal = qobject_cast<const QDoubleValidator*>(validator)) {
        const int decimals = qMin(decimal->decimals(), 6);
        bounds << decimal->locale().toString(decimal->top(), 'f', decimals)
               << decimal->locale().toString(decimal->bottom(), 'f', decimals);
    }
    QString widest;
    for (const QString& bound : bounds)
        if (widest.isEmpty() || metrics.horizontalAdvance(bound) > metrics.horizontalAdvance(widest))
            widest = bound;
    return widest;
}

// Sets every number field of the editor to its largest value; the fields set, each as
// "<editor>/<field>", and the fields whose validator is of a kind not known here.
QStringList setLargest(TestSequenceWidget* editor, QStringList* unknown)
{
    QStringList set;
    const QString name = QString::fromLatin1(editor->metaObject()->className());
    for (QAbstractSpinBox* box : editor->findChildren<QAbstractSpinBox*>()) {
        if (auto* spin = qobject_cast<QSpinBox*>(box))
            spin->setValue(spin->maximum());
        else if (auto* decimal = qobject_cast<QDoubleSpinBox*>(box))
            decimal->setValue(decimal->maximum());
        else
            continue;
        set << name + QLatin1Char('/') + box->objectName();
    }
    for (QLineEdit* field : editor->findChildren<QLineEdit*>()) {
        if (!field->validator() || qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
            continue;
        const QString widest = widestAccepted(field->validator(), field->fontMetrics());
        if (widest.isEmpty()) {
            *unknown << name + QLatin1Char('/') + field->objectName() + QLatin1Char(' ')
                            + QString::fromLatin1(field->validator()->metaObject()->className());
            continue;
        }
        field->setText(widest);
        set << name + QLatin1Char('/') + field->objectName();
    }
    return set;
}

// The number fields of the editor that cut the value they show, each as "<editor>/<field>: text".
QStringList cutFields(TestSequenceWidget* editor)
{
    QStringList cut;
    const QString name = QString::fromLatin1(editor->metaObject()->className());
    for (QLineEdit* field : editor->findChildren<QLineEdit*>()) {
        auto* box = qobject_cast<QAbstractSpinBox*>(field->parentWidget());
        if ((!field->validator() && !box) || !field->isVisibleTo(editor->window()))
            continue;
        if (lineEditCut(field))
            cut << QStringLiteral("%1/%2: %3 in %4 px")
                       .arg(name, box ? box->objectName() : field->objectName(), field->text())
                       .arg(field->width());
    }
    return cut;
}

} // namespace

// Opens the global sequence editor on this screen (QT_FONT_DPI as the parent set it) with the
// desktop font the arguments give (family, points), shows every step of each instrument type and
// equipment class in turn, each alone, sets every number field to its largest value and prints
// one line of JSON per editor met: its class, its fields and the fields that cut their value; and
// one line naming the validators of unknown kind. With a third argument, a screenshot of the
// editor with each type's first step with number fields is saved in that folder.
ORVALIS_CHILD_CASE(numberFieldsOnThisScreen)
{
    const QStringList args = TestHarness::childArguments();
    QApplication::setFont(QFont(args.value(0), args.value(1).toInt()));
    // As the program's start does.
    Zv::fitWindowsWhenFirstShown();
    registerEsaStepEditorServices();
    registerNibpStepEditorServices();
    registerSimulatorStepEditors();
    const QString pictures = args.value(2);
    Zv::Settings().setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
    AssetsTestDatabase db;
    if (!db.open(QStringLiteral("steps.db")))
        return 4;
    DialogTestSequence dialog(DialogTestSequence::GlobalSequence, 0, nullptr);
    dialog.show();
    QTest::qWaitForWindowExposed(&dialog);
    QTest::qWaitFor([&dialog] { return isFramed(&dialog); }, 5000);
    auto* sequence = dialog.findChild<TestSequence*>(QStringLiteral("testSequence"));
    if (!sequence)
        return 5;
    QStringList unknown;
    for (int type : {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096}) {
        const bool safety = type == 1 || type == 2 || type == 1024 || type == 2048;
        for (int equipmentClass : safety ? QList<int>{0, 1, 2} : QList<int>{0}) {
            bool pictured = pictures.isEmpty() || equipmentClass != (safety ? 1 : 0);
            // Each step alone, as a short sequence shows it: the editor as wide as the window.
            for (const QByteArray& step : everyStep()) {
                sequence->init(step, Zv::InstrumentType(type), Zv::EquipmentClass(equipmentClass));
                auto* editor = sequence->findChild<TestSequenceWidget*>();
                auto* container = sequence->findChild<TestSequenceWidgetContainer*>();
                if (!editor || !container)
                    continue;
                const QStringList fields = setLargest(editor, &unknown);
                // Opened as the user opens a step: with the toggle on its header.
                if (auto* toggle = container->findChild<QToolButton*>())
                    toggle->click();
                // A step put into the sequence's layout is shown once the events that put it
                // there have run.
                if (!fields.isEmpty())
                    QTest::qWaitFor([editor] { return editor->isVisible(); }, 5000);
                if (!editor->isVisible() && !fields.isEmpty())
                    std::printf("%s\n", QJsonDocument(QJsonObject{{QStringLiteral("closed"), QString::fromLatin1(editor->metaObject()->className())}})
                                            .toJson(QJsonDocument::Compact)
                                            .constData());
                // Laid out once the events the new step posted have run: a value still cut after
                // a while is cut.
                QTest::qWaitFor([editor] { return cutFields(editor).isEmpty(); }, 2000);
                const QJsonObject line{
                    {QStringLiteral("editor"), QString::fromLatin1(editor->metaObject()->className())},
                    {QStringLiteral("setting"), QStringLiteral("type %1 class %2").arg(type).arg(equipmentClass)},
                    {QStringLiteral("fields"), QJsonArray::fromStringList(fields)},
                    {QStringLiteral("cut"), QJsonArray::fromStringList(cutFields(editor))}};
                std::printf("%s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());
                if (!pictured && !fields.isEmpty()) {
                    pictured = true;
                    saveScreenshot(&dialog, pictures, QStringLiteral("global-editor-type-%1-%2").arg(type).arg(editor->metaObject()->className()));
                }
            }
        }
    }
    unknown.removeDuplicates();
    std::printf("%s\n", QJsonDocument(QJsonObject{{QStringLiteral("unknown"), QJsonArray::fromStringList(unknown)}})
                            .toJson(QJsonDocument::Compact)
                            .constData());
    std::fflush(stdout);
    return 0;
}

class TestStepEditorWidths : public QObject
{
    Q_OBJECT
private slots:
    void numberFieldsShowTheirLargestValue_data();
    void numberFieldsShowTheirLargestValue();

private:
    QTemporaryDir m_out;
};

void TestStepEditorWidths::numberFieldsShowTheirLargestValue_data()
{
    TestHarness::addDpiAndFontRows();
}

// Every step editor class is met, every number field is of a kind whose largest value is known,
// and none cuts its largest value.
void TestStepEditorWidths::numberFieldsShowTheirLargestValue()
{
    QFETCH(int, dpi);
    QFETCH(QString, family);
    QFETCH(int, points);
    const bool largest = dpi == 144 && points == 14;
    const TestHarness::ChildResult r = TestHarness::runChildAtDpi(
        dpi, QStringLiteral("numberFieldsOnThisScreen"),
        {family, QString::number(points), largest ? m_out.path() : QString()}, 600000);
    QVERIFY(r.finished);
    QVERIFY2(r.exitStatus == QProcess::NormalExit && r.exitCode == 0, (r.out.right(3000) + r.err.right(3000)).constData());
    QSet<QString> met;
    QSet<QString> fields;
    QStringList cut;
    QStringList unknown;
    QStringList closed;
    for (const QByteArray& text : r.out.split('\n')) {
        const QJsonObject line = QJsonDocument::fromJson(text).object();
        if (line.contains(QStringLiteral("closed"))) {
            closed << line.value(QStringLiteral("closed")).toString();
            continue;
        }
        if (line.contains(QStringLiteral("unknown"))) {
            for (const QJsonValue& value : line.value(QStringLiteral("unknown")).toArray())
                unknown << value.toString();
            continue;
        }
        if (line.isEmpty())
            continue;
        met.insert(line.value(QStringLiteral("editor")).toString());
        for (const QJsonValue& value : line.value(QStringLiteral("fields")).toArray())
            fields.insert(value.toString());
        for (const QJsonValue& value : line.value(QStringLiteral("cut")).toArray()) {
            const QString fault = QStringLiteral("%1 (%2)").arg(value.toString(), line.value(QStringLiteral("setting")).toString());
            if (!cut.contains(value.toString().section(QLatin1Char(':'), 0, 0)))
                cut << fault;
        }
    }
    // Every step editor class of the sources, but the bases that only others derive from.
    const QHash<QString, QString> found =
        SourceClasses::derivedFromClass(QStringLiteral(ORVALIS_SOURCE_DIR "/Source"), QStringLiteral("TestSequenceWidget"));
    static const QSet<QString> bases{QStringLiteral("TestSequenceWidgetEsaPower"), QStringLiteral("TestSequenceWidgetEsaGraph")};
    QStringList missing;
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        if (!met.contains(it.key()) && !bases.contains(it.key()))
            missing << QStringLiteral("%1 (%2)").arg(it.key(), it.value());
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("step editors not met: ") + missing.join(QStringLiteral(", "))));
    QVERIFY2(fields.size() > 50, qPrintable(QStringLiteral("%1 number fields").arg(fields.size())));
    for (const QString& fault : qAsConst(cut))
        std::printf("%s\n", qPrintable(fault));
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 number fields cut their largest value").arg(cut.size())));
    closed.removeDuplicates();
    QVERIFY2(closed.isEmpty(), qPrintable(QStringLiteral("step editors not opened: ") + closed.join(QStringLiteral(", "))));
    QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("validators of unknown kind: ") + unknown.join(QStringLiteral(", "))));
}

ORVALIS_TEST_MAIN_PREPARED(TestStepEditorWidths, startVirtualXServerWithWindowManager)

#include "tst_stepeditorwidths.moc"
