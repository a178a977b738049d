#include "HoldingProgram.h"
#include "RemoteWidgetTestCase.h"
#include "ReportCapture.h"
#include "TestHarness.h"

#include "database/DatabaseWaitWindow.h"
#include "database/SqliteBusyWait.h"

#include "infusion/IrvenaFileFormat.h"
#include "infusion/IrvenaSequence.h"
#include "remote/IrvenaContextMenu.h"
#include "remote/IrvenaTestWidgets.h"
#include "remote/Irvena_FlowVolume.h"
#include "remote/Irvena_Occlusion.h"
#include "remote/Irvena_PCA.h"
#include "remote/Irvena_User.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

using RemoteFixture::pickAssets;

namespace {

// One answer of the sequence picker: accepted with the name and id, or rejected.
struct IrvenaMenuPick
{
    bool accept;
    QString name;
    int id;
};

// The element list of a stored sequence, decoded as the window's import reads it.
IrvenaSequence irvenaMenuDecode(QByteArray data)
{
    IrvenaSequence sequence;
    QDataStream stream(&data, QIODevice::ReadOnly);
    IrvenaFileFormat::prepareStream(stream);
    readIrvenaSequenceElements(stream, sequence);
    return sequence;
}

// A user-test element: id 253, the name and the units each ended by a NUL.
const QByteArray IrvenaMenuLeakElement = QByteArray::fromHex("01fd" "4c65616b00" "b0432000");

} // namespace

// The remote-control window's context menu on a window with two channels, its commands run
// on real test widgets and a real database file; the sequence picker answers as each test says.
class TestIrvenaContextMenu : public RemoteWidgetTestCase
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void firstRightClickOnWindow();
    void entriesFollowWidgetAndClipboard();
    void copyPsiPasteOnMmHg();
    void clipboardOutlivesWindow();
    void occlusionLimitsCopiedWhole();
    void userTestCopied();
    void exportNewName();
    void exportOverwrite_data();
    void exportOverwrite();
    void exportLeavesOtherInstrumentsSequence();
    void exportUnderAHold_data();
    void exportUnderAHold();
    void exportOverwriteOfARemovedSequence();
    void exportedUserUnitsWithin25();
    void backPressureRoundTrip();
    void markerlessFlowGetsExpectedVolume();
    void importReplacesOldTests();
    void importWithoutTestsDisablesStart_data();
    void importWithoutTestsDisablesStart();
    void pickerRejectedChangesNothing();
    void importThroughStoredSequencePicker();

private:
    // Right-clicks the test's form (null: the window's channel tabs); chooses the entry when it
    // is enabled, or only closes the menu. The entries as shown, "(off)" after disabled ones.
    QStringList rightClick(IrvenaTestWidget* test, const QString& entry = QString());
    template <class Widget>
    Widget* add(IrvenaTestWidget::Kind kind, int channel = 0)
    {
        return addTest<Widget>(kind, channel);
    }
    template <class T>
    static T* control(IrvenaTestWidget* test, const char* name)
    {
        return test->frame()->findChild<T*>(QLatin1String(name));
    }
    static void set(IrvenaTestWidget* test, const char* name, double value);
    static double number(IrvenaTestWidget* test, const char* name);
    QLineEdit* sequenceName(int channel) const
    {
        return m_window->findChild<QLineEdit*>(QStringLiteral("ch%1SequenceName").arg(channel + 1));
    }
    QPushButton* startButton() const
    {
        return m_window->findChild<QPushButton*>(QStringLiteral("buttonStartChannelTestSequences"));
    }
    // Stores a sequence of the analyser (type 512) or another instrument.
    void storeSequence(int id, const QString& name, const QByteArray& data, int type = 512, int equipmentClass = 0);

    QList<IrvenaMenuPick> m_picks;
    QList<QPair<bool, QString>> m_pickerCalls;
};

void TestIrvenaContextMenu::initTestCase()
{
    startCase({IrvenaTestWidget::FlowVolume, IrvenaTestWidget::Occlusion, IrvenaTestWidget::Pca,
               IrvenaTestWidget::User});
}

void TestIrvenaContextMenu::init()
{
    IrvenaContextMenu::discardInstance();
    QVERIFY(openWindow(QStringLiteral("menu"), QStringLiteral("(1,'Pump 1','volumetric',12)"),
                       {QStringLiteral("Left"), QStringLiteral("Mid"), QString(), QString()}));
    m_window->channelManager()->setCurrentIndex(0);
    m_picks.clear();
    m_pickerCalls.clear();
    IrvenaContextMenu::setSequencePicker([this](bool exportMode, QString& name, int& id) {
        m_pickerCalls.append(qMakePair(exportMode, name));
        if (m_picks.isEmpty())
            return false;
        const IrvenaMenuPick pick = m_picks.takeFirst();
        if (pick.accept) {
            name = pick.name;
            if (pick.id)
                id = pick.id;
        }
        return pick.accept;
    });
}

void TestIrvenaContextMenu::cleanup()
{
    SqliteBusyWait::setTimeoutMs(0);
    SqliteBusyWait::setWaitHook(nullptr);
    SqliteBusyWait::setWindow(nullptr);
    IrvenaContextMenu::setSequencePicker(nullptr);
    closeWindow();
}

void TestIrvenaContextMenu::cleanupTestCase()
{
    IrvenaContextMenu::discardInstance();
    endCase();
}

QStringList TestIrvenaContextMenu::rightClick(IrvenaTestWidget* test, const QString& entry)
{
    QStringList shown;
    QPointer<QAction> chosen;
    m_answerer->answerMenusWith([&shown, &chosen, entry](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            shown << action->text() + (action->isEnabled() ? QString() : QStringLiteral("(off)"));
            if (action->text() == entry && action->isEnabled())
                chosen = action;
        }
        menu->close();
    });
    QWidget* target = test ? static_cast<QWidget*>(test->frame()->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly))
                           : static_cast<QWidget*>(m_window->channelManager());
    emit target->customContextMenuRequested(QPoint(4, 4));
    m_answerer->answerMenusWith(nullptr);
    // The entry chosen in the menu: its command runs through the menu's signal.
    if (chosen)
        chosen->trigger();
    return shown;
}

void TestIrvenaContextMenu::set(IrvenaTestWidget* test, const char* name, double value)
{
    QWidget* widget = control<QWidget>(test, name);
    if (auto* decimal = qobject_cast<QDoubleSpinBox*>(widget))
        decimal->setValue(value);
    else if (auto* integer = qobject_cast<QSpinBox*>(widget))
        integer->setValue(int(value));
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setCurrentIndex(int(value));
    else
        QFAIL(name);
}

double TestIrvenaContextMenu::number(IrvenaTestWidget* test, const char* name)
{
    QWidget* widget = control<QWidget>(test, name);
    if (auto* decimal = qobject_cast<QDoubleSpinBox*>(widget))
        return decimal->value();
    if (auto* integer = qobject_cast<QSpinBox*>(widget))
        return integer->value();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentIndex();
    return -1;
}

void TestIrvenaContextMenu::storeSequence(int id, const QString& name, const QByteArray& data, int type,
                                          int equipmentClass)
{
    QVERIFY(m_schema.execute(m_file, {QStringLiteral("INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, "
                                                     "InstrumentType) VALUES (%1, '%2', %3, X'%4', %5)")
                                          .arg(id)
                                          .arg(name)
                                          .arg(equipmentClass)
                                          .arg(QString::fromLatin1(data.toHex()))
                                          .arg(type)}));
}

// The first right-click, on the window before any test exists, offers Import only.
void TestIrvenaContextMenu::firstRightClickOnWindow()
{
    QCOMPARE(rightClick(nullptr), (QStringList{"Import", "Export(off)", "Copy(off)", "Paste(off)"}));
}

// A test widget's menu offers Copy and, from then on, Export, also on the window's own menu;
// Paste only for the clipboard's kind; the window's menu never offers Copy or Paste.
void TestIrvenaContextMenu::entriesFollowWidgetAndClipboard()
{
    auto* flow = add<Irvena_FlowVolume>(IrvenaTestWidget::FlowVolume);
    auto* pca = add<Irvena_PCA>(IrvenaTestWidget::Pca);
    auto* otherPca = add<Irvena_PCA>(IrvenaTestWidget::Pca);
    QCOMPARE(rightClick(flow), (QStringList{"Import", "Export", "Copy", "Paste(off)"}));
    QCOMPARE(rightClick(nullptr), (QStringList{"Import", "Export", "Copy(off)", "Paste(off)"}));

    QCOMPARE(rightClick(pca, QStringLiteral("Copy")), (QStringList{"Import", "Export", "Copy", "Paste(off)"}));
    QCOMPARE(IrvenaContextMenu::instance()->clipboard().kind, 2);
    QCOMPARE(rightClick(flow), (QStringList{"Import", "Export", "Copy", "Paste(off)"}));
    QCOMPARE(rightClick(otherPca), (QStringList{"Import", "Export", "Copy", "Paste"}));
    QCOMPARE(rightClick(nullptr), (QStringList{"Import", "Export", "Copy(off)", "Paste(off)"}));

    // While the channel's sequence runs, its tests are not replaced.
    set(flow, "comboDurationType", Irvena_FlowVolume::ManualStop);
    m_answerer->answerWith([](QWidget* picker) { pickAssets(picker, {1}); });
    QMetaObject::invokeMethod(m_window, "startTestSequences");
    QVERIFY(m_window->isSequenceRunning(0));
    QCOMPARE(rightClick(nullptr), (QStringList{"Import(off)", "Export", "Copy(off)", "Paste(off)"}));
}

// Copy on a flow test in PSI, Paste on one in mmHg: the target shows PSI and the copied back
// pressure unchanged, and every copied setting; its name stays its own.
void TestIrvenaContextMenu::copyPsiPasteOnMmHg()
{
    auto* source = add<Irvena_FlowVolume>(IrvenaTestWidget::FlowVolume);
    auto* target = add<Irvena_FlowVolume>(IrvenaTestWidget::FlowVolume);
    set(source, "comboPressureType", 1);
    set(source, "spinnerBackPressure", 1.5);
    set(source, "spinnerFlowRate", 250.5);
    set(source, "spinnerSamplingWindow", 45);
    set(source, "comboDurationType", 0);
    set(source, "spinnerDurationVolume", 12.5);
    set(source, "spinnerUpperLimit", 7);
    set(source, "spinnerLowerLimit", 3);
    set(source, "comboErrorType", 1);
    control<QLineEdit>(source, "editSequenceName")->setText(QStringLiteral("Source"));
    control<QLineEdit>(target, "editSequenceName")->setText(QStringLiteral("Target"));
    QCOMPARE(number(target, "comboPressureType"), 0.0);

    rightClick(source, QStringLiteral("Copy"));
    rightClick(target, QStringLiteral("Paste"));
    QCOMPARE(number(target, "comboPressureType"), 1.0);
    QCOMPARE(number(target, "spinnerBackPressure"), 1.5);
    QCOMPARE(number(target, "spinnerFlowRate"), 250.5);
    QCOMPARE(number(target, "spinnerSamplingWindow"), 45.0);
    QCOMPARE(number(target, "comboDurationType"), 0.0);
    QCOMPARE(number(target, "spinnerDurationVolume"), 12.5);
    QCOMPARE(number(target, "spinnerUpperLimit"), 7.0);
    QCOMPARE(number(target, "spinnerLowerLimit"), 3.0);
    QCOMPARE(number(target, "comboErrorType"), 1.0);
    QCOMPARE(control<QLineEdit>(target, "editSequenceName")->text(), QStringLiteral("Target"));
}

// The clipboard outlives the window: copied in one, pasted in the next.
void TestIrvenaContextMenu::clipboardOutlivesWindow()
{
    auto* source = add<Irvena_PCA>(IrvenaTestWidget::Pca);
    set(source, "spinnerBolusVolume", 2.5);
    set(source, "spinnerTotalVolume", 40);
    set(source, "spinnerUpperLimit", 12);
    rightClick(source, QStringLiteral("Copy"));
    closeWindow();

    QVERIFY(openWindow(QStringLiteral("menu2"), QStringLiteral("(1,'Pump 1','volumetric',12)"),
                       {QStringLiteral("Left"), QString(), QString(), QString()}));
    auto* target = add<Irvena_PCA>(IrvenaTestWidget::Pca);
    QCOMPARE(rightClick(target, QStringLiteral("Paste")), (QStringList{"Import", "Export", "Copy", "Paste"}));
    QCOMPARE(number(target, "spinnerBolusVolume"), 2.5);
    QCOMPARE(number(target, "spinnerTotalVolume"), 40.0);
    QCOMPARE(number(target, "spinnerUpperLimit"), 12.0);
}

// Occlusion limits are copied as whole numbers, cut toward zero in the unit shown; the pump
// pressure as shown.
void TestIrvenaContextMenu::occlusionLimitsCopiedWhole()
{
    auto* source = add<Irvena_Occlusion>(IrvenaTestWidget::Occlusion);
    auto* target = add<Irvena_Occlusion>(IrvenaTestWidget::Occlusion);
    set(source, "comboPressureType", 2);
    set(source, "comboInfusionPumpType", 1);
    set(source, "spinnerPumpPressure", 40.125);
    set(source, "spinnerUpperLimit", 1.45);
    set(source, "spinnerLowerLimit", 0.99);
    rightClick(source, QStringLiteral("Copy"));
    rightClick(target, QStringLiteral("Paste"));
    QCOMPARE(number(target, "comboPressureType"), 2.0);
    QCOMPARE(number(target, "comboInfusionPumpType"), 1.0);
    QCOMPARE(number(target, "spinnerPumpPressure"), 40.125);
    QCOMPARE(number(target, "spinnerUpperLimit"), 1.0);
    QCOMPARE(number(target, "spinnerLowerLimit"), 0.0);
}

void TestIrvenaContextMenu::userTestCopied()
{
    auto* source = add<Irvena_User>(IrvenaTestWidget::User);
    auto* target = add<Irvena_User>(IrvenaTestWidget::User);
    control<QLineEdit>(source, "testName")->setText(QStringLiteral("Occlusion alarm"));
    control<QComboBox>(source, "testUnits")->setEditText(QStringLiteral("dB(A) at 1 m"));
    rightClick(source, QStringLiteral("Copy"));
    rightClick(target, QStringLiteral("Paste"));
    QCOMPARE(control<QLineEdit>(target, "testName")->text(), QStringLiteral("Occlusion alarm"));
    QCOMPARE(control<QComboBox>(target, "testUnits")->currentText(), QStringLiteral("dB(A) at 1 m"));
}

// Export under a new name from the second channel: the picker gets the channel's name, the
// chosen name is written back, and a sequence of class 0 and type 512 holds the tests in tab
// order, pressures in mmHg with the limits cut toward zero.
void TestIrvenaContextMenu::exportNewName()
{
    auto* user = add<Irvena_User>(IrvenaTestWidget::User, 1);
    auto* occlusion = add<Irvena_Occlusion>(IrvenaTestWidget::Occlusion, 1);
    control<QLineEdit>(user, "testName")->setText(QStringLiteral("Leak"));
    control<QComboBox>(user, "testUnits")->setCurrentIndex(1);
    control<QLineEdit>(occlusion, "editSequenceName")->setText(QStringLiteral("Occ"));
    set(occlusion, "comboPressureType", 0);
    set(occlusion, "comboInfusionPumpType", 1);
    set(occlusion, "spinnerPumpPressure", 300);
    set(occlusion, "spinnerUpperLimit", 400.7);
    set(occlusion, "spinnerLowerLimit", 100.2);
    sequenceName(1)->setText(QStringLiteral("Channel two"));

    m_picks << IrvenaMenuPick{true, QStringLiteral("Ward check"), 0};
    rightClick(user, QStringLiteral("Export"));
    QCOMPARE(m_pickerCalls, (QList<QPair<bool, QString>>{{true, QStringLiteral("Channel two")}}));
    QCOMPARE(sequenceName(1)->text(), QStringLiteral("Ward check"));
    QVERIFY(m_answerer->boxesShown().isEmpty());
    const QList<QVariantList> stored =
        rows(QStringLiteral("SELECT Name, EquipmentClass, InstrumentType, Data FROM GlobalTestSequence"));
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0][0].toString(), QStringLiteral("Ward check"));
    QCOMPARE(stored[0][1].toInt(), 0);
    QCOMPARE(stored[0][2].toInt(), 512);
    // The occlusion element: id 236, the name as a stream text, pump type 1, 300 mmHg as a
    // double, unit 0, limits 400 and 100.
    QCOMPARE(stored[0][3].toByteArray().toHex(),
             (IrvenaMenuLeakElement + QByteArray::fromHex("01ec" "06000000" "4f0063006300" "01000000"
                                                          "0000000000c07240" "00000000" "90010000" "64000000"))
                 .toHex());
}

void TestIrvenaContextMenu::exportOverwrite_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("No keeps it") << int(QMessageBox::No) << QByteArray::fromHex("01fd" "4f6c6400" "00");
    QTest::newRow("Yes replaces its data") << int(QMessageBox::Yes) << IrvenaMenuLeakElement;
}

// Export under the name of a stored sequence of the analyser asks first, in exactly these words.
void TestIrvenaContextMenu::exportOverwrite()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, data);

    storeSequence(7, QStringLiteral("Ward"), QByteArray::fromHex("01fd" "4f6c6400" "00"), 512, 3);
    auto* user = add<Irvena_User>(IrvenaTestWidget::User);
    control<QLineEdit>(user, "testName")->setText(QStringLiteral("Leak"));
    control<QComboBox>(user, "testUnits")->setCurrentIndex(1);
    m_picks << IrvenaMenuPick{true, QStringLiteral("Ward"), 7};
    m_answerer->answer(QMessageBox::StandardButton(answer));
    rightClick(user, QStringLiteral("Export"));
    QCOMPARE(m_answerer->boxesShown(),
             QStringList{QStringLiteral("A gobal test sequence already exists with tis name, overwrite? | ")});
    QVERIFY(m_answerer->seenTitles().contains(QStringLiteral("Overwrite Global Test Sequence")));
    const QList<QVariantList> stored =
        rows(QStringLiteral("SELECT Id, Name, EquipmentClass, InstrumentType, Data FROM GlobalTestSequence"));
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0][0].toInt(), 7);
    QCOMPARE(stored[0][2].toInt(), 3);
    QCOMPARE(stored[0][4].toByteArray().toHex(), data.toHex());
}

// A sequence of another instrument by the chosen name is neither asked about nor changed: the
// export becomes a sequence of the analyser of its own.
void TestIrvenaContextMenu::exportLeavesOtherInstrumentsSequence()
{
    const QByteArray safety = QByteArray::fromHex("0a01020304");
    storeSequence(3, QStringLiteral("Shared"), safety, 1, 2);
    auto* user = add<Irvena_User>(IrvenaTestWidget::User);
    control<QLineEdit>(user, "testName")->setText(QStringLiteral("Leak"));
    control<QComboBox>(user, "testUnits")->setCurrentIndex(1);
    m_picks << IrvenaMenuPick{true, QStringLiteral("Shared"), 0};
    rightClick(user, QStringLiteral("Export"));
    QVERIFY(m_answerer->boxesShown().isEmpty());
    const QList<QVariantList> stored = rows(
        QStringLiteral("SELECT Id, EquipmentClass, InstrumentType, Data FROM GlobalTestSequence ORDER BY Id"));
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored[0], (QVariantList{3, 2, 1, safety}));
    QCOMPARE(stored[1][2].toInt(), 512);
    QCOMPARE(stored[1][3].toByteArray().toHex(), IrvenaMenuLeakElement.toHex());
}

void TestIrvenaContextMenu::exportUnderAHold_data()
{
    QTest::addColumn<QString>("letGo");
    QTest::newRow("let_go_in_the_wait") << "in_the_wait";
    QTest::newRow("let_go_while_the_refusal_is_told") << "while_told";
    QTest::newRow("held_throughout") << "never";
}

// Another program holds the whole file (readers kept out too) while a test is exported under
// the name of a stored sequence of the analyser. A hold let go in the wait is waited out: the
// question comes and Yes replaces the sequence. A hold past the wait refuses the name's look-up,
// which is told once ("nothing was changed"), and the export ends there: no question, no second
// sequence of that name, even where the other program lets go while the user reads the report.
void TestIrvenaContextMenu::exportUnderAHold()
{
    QFETCH(QString, letGo);
    if (!SqliteShell::available())
        QSKIP("no sqlite3 shell to hold the file with");
    const QByteArray old = QByteArray::fromHex("01fd" "4f6c6400" "00");
    storeSequence(7, QStringLiteral("Ward"), old, 512, 3);
    auto* user = add<Irvena_User>(IrvenaTestWidget::User);
    control<QLineEdit>(user, "testName")->setText(QStringLiteral("Leak"));
    control<QComboBox>(user, "testUnits")->setCurrentIndex(1);
    m_picks << IrvenaMenuPick{true, QStringLiteral("Ward"), 7};
    m_answerer->answer(QMessageBox::Yes);

    SqliteBusyWait::install(currentDatabase()->connection());
    DatabaseWaitWindow::useForWaits();
    // Past the wait: a short wait, spent while the other program still holds the file.
    SqliteBusyWait::setTimeoutMs(letGo == QLatin1String("in_the_wait") ? 60000 : 200);
    HoldingProgram other(m_file, QStringLiteral("BEGIN EXCLUSIVE"));
    QCOMPARE(other.error(), QString());
    int waits = 0;
    SqliteBusyWait::setWaitHook([&]() {
        if (++waits == 1 && letGo == QLatin1String("in_the_wait"))
            other.letGo();
    });
    ReportCapture reports;
    reports.onReport([&](const CapturedReport&) {
        if (letGo == QLatin1String("while_told"))
            other.letGo();
    });
    rightClick(user, QStringLiteral("Export"));
    SqliteBusyWait::setWaitHook(nullptr);
    QVERIFY(waits >= 1);
    other.letGo();

    const QList<QVariantList> stored = rows(QStringLiteral("SELECT Id, Name, InstrumentType, Data FROM GlobalTestSequence"));
    if (letGo == QLatin1String("in_the_wait")) {
        QCOMPARE(reports.count(), 0);
        QCOMPARE(m_answerer->boxesShown(),
                 QStringList{QStringLiteral("A gobal test sequence already exists with tis name, overwrite? | ")});
        QCOMPARE(stored, (QList<QVariantList>{{7, "Ward", 512, IrvenaMenuLeakElement}}));
    } else {
        QCOMPARE(reports.count(), 1);
        QVERIFY2(reports.reports().first().text.startsWith(QStringLiteral(
                     "Another program holds the database, so it could not be read and nothing was changed.")),
                 qPrintable(reports.reports().first().text));
        QCOMPARE(m_answerer->boxesShown(), QStringList());
        QCOMPARE(stored, (QList<QVariantList>{{7, "Ward", 512, old}}));
    }
}

// The sequence asked about is removed by another copy of the program while the question is open:
// Yes stores nothing (what another copy removed is not written again) and says so, once.
void TestIrvenaContextMenu::exportOverwriteOfARemovedSequence()
{
    const QByteArray other = QByteArray::fromHex("01fd" "4f6c6400" "00");
    storeSequence(7, QStringLiteral("Ward"), other, 512, 3);
    storeSequence(8, QStringLiteral("Other"), other, 512, 3);
    auto* user = add<Irvena_User>(IrvenaTestWidget::User);
    control<QLineEdit>(user, "testName")->setText(QStringLiteral("Leak"));
    control<QComboBox>(user, "testUnits")->setCurrentIndex(1);
    m_picks << IrvenaMenuPick{true, QStringLiteral("Ward"), 7};
    bool removed = false;
    m_answerer->answerWith([&](QWidget* widget) {
        removed = m_schema.execute(m_file, {QStringLiteral("DELETE FROM GlobalTestSequence WHERE Id = 7")});
        auto* box = qobject_cast<QMessageBox*>(widget);
        QMetaObject::invokeMethod(box->button(QMessageBox::Yes), "click", Qt::QueuedConnection);
    });
    m_answerer->answer(QMessageBox::Ok);
    ReportCapture reports;
    rightClick(user, QStringLiteral("Export"));
    QVERIFY(removed);
    QCOMPARE(reports.count(), 0);
    QCOMPARE(m_answerer->boxesShown(),
             (QStringList{QStringLiteral("A gobal test sequence already exists with tis name, overwrite? | "),
                          QStringLiteral("The test sequence \"Ward\" is no longer in the database: another copy of the "
                                         "program has deleted it. The export was not stored. | ")}));
    QCOMPARE(rows(QStringLiteral("SELECT Id, Name, Data FROM GlobalTestSequence")),
             (QList<QVariantList>{{8, "Other", other}}));
}

// Free-text units longer than the element's reader takes are exported cut to 25 characters.
void TestIrvenaContextMenu::exportedUserUnitsWithin25()
{
    auto* user = add<Irvena_User>(IrvenaTestWidget::User);
    control<QLineEdit>(user, "testName")->setText(QStringLiteral("Leak"));
    control<QComboBox>(user, "testUnits")->setEditText(QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"));
    m_picks << IrvenaMenuPick{true, QStringLiteral("Long units"), 0};
    rightClick(user, QStringLiteral("Export"));
    QCOMPARE(value(QStringLiteral("SELECT hex(Data) FROM GlobalTestSequence")).toString().toLower(),
             QStringLiteral("01fd4c65616b00" "6162636465666768696a6b6c6d6e6f70717273747576777879" "00"));
}

// A back pressure of 1.5 PSI is exported as about 77.57 mmHg and imported as 1.5 PSI again.
void TestIrvenaContextMenu::backPressureRoundTrip()
{
    auto* flow = add<Irvena_FlowVolume>(IrvenaTestWidget::FlowVolume);
    set(flow, "comboPressureType", 1);
    set(flow, "spinnerBackPressure", 1.5);
    set(flow, "spinnerExpectedVolume", 33);
    control<QLineEdit>(flow, "editSequenceName")->setText(QStringLiteral("Back"));
    m_picks << IrvenaMenuPick{true, QStringLiteral("PSI"), 0};
    rightClick(flow, QStringLiteral("Export"));
    const int id = value(QStringLiteral("SELECT Id FROM GlobalTestSequence WHERE Name = 'PSI'")).toInt();
    const IrvenaSequence stored =
        irvenaMenuDecode(value(QStringLiteral("SELECT Data FROM GlobalTestSequence")).toByteArray());
    QCOMPARE(stored.tests.size(), 1);
    QVERIFY2(qAbs(stored.tests[0].flow.backPressure - 77.57) < 0.01,
             qPrintable(QString::number(stored.tests[0].flow.backPressure)));
    QCOMPARE(stored.tests[0].flow.pressureUnit, 1);

    // The exported test is retired at once by the import; its memory may then hold the new one,
    // so it is told apart by a guarded pointer, not by its address.
    const QPointer<Irvena_FlowVolume> exported(flow);
    m_picks << IrvenaMenuPick{true, QStringLiteral("PSI"), id};
    rightClick(nullptr, QStringLiteral("Import"));
    QVERIFY(exported.isNull());
    QCOMPARE(m_window->testTabs(0)->count(), 1);
    auto* imported = m_window->testTabs(0)->widget(0)->findChild<Irvena_FlowVolume*>();
    QVERIFY(imported);
    QCOMPARE(number(imported, "comboPressureType"), 1.0);
    QVERIFY(qAbs(number(imported, "spinnerBackPressure") - 1.5) < 1e-4);
    QCOMPARE(number(imported, "spinnerExpectedVolume"), 33.0);
    QCOMPARE(control<QLineEdit>(imported, "editSequenceName")->text(), QStringLiteral("Back"));
}

// A stored flow element without a version marker carries no expected volume: it is imported as
// 1.0 beside the element's own settings.
void TestIrvenaContextMenu::markerlessFlowGetsExpectedVolume()
{
    // Id 235, name "F", 100 ml/h, 0 mmHg, unit 0, 30 s window, limits 5 and 4, error type 0,
    // time based, 60 ml, 0 h 20 min 10 s; no expected volume.
    storeSequence(4, QStringLiteral("Old"),
                  QByteArray::fromHex("01eb" "02000000" "4600" "0000000000005940" "0000000000000000" "00000000"
                                      "1e000000" "05000000" "04000000" "00000000" "01000000" "0000000000004e40"
                                      "00000000" "14000000" "0a000000"));
    m_picks << IrvenaMenuPick{true, QStringLiteral("Old"), 4};
    rightClick(nullptr, QStringLiteral("Import"));
    QCOMPARE(sequenceName(0)->text(), QStringLiteral("Old"));
    QCOMPARE(m_window->testTabs(0)->count(), 1);
    QCOMPARE(m_window->testTabs(0)->tabText(0), QStringLiteral("Flow Test"));
    QVERIFY(m_window->testTabs(0)->tabIcon(0).isNull());
    auto* flow = m_window->testTabs(0)->widget(0)->findChild<Irvena_FlowVolume*>();
    QVERIFY(flow);
    QCOMPARE(number(flow, "spinnerExpectedVolume"), 1.0);
    QCOMPARE(number(flow, "spinnerFlowRate"), 100.0);
    QCOMPARE(number(flow, "spinnerSamplingWindow"), 30.0);
    QCOMPARE(number(flow, "spinnerUpperLimit"), 5.0);
    QCOMPARE(number(flow, "spinnerLowerLimit"), 4.0);
    QCOMPARE(number(flow, "spinnerDurationMinutes"), 20.0);
    QCOMPARE(number(flow, "spinnerDurationSeconds"), 10.0);
    QCOMPARE(control<QLineEdit>(flow, "editSequenceName")->text(), QStringLiteral("F"));
    QVERIFY(startButton()->isEnabled());
}

// Import into a channel that held tests: they go as closed tabs go, and running the channel's
// sequence starts only the imported tests, in order.
void TestIrvenaContextMenu::importReplacesOldTests()
{
    QPointer<Irvena_User> old = add<Irvena_User>(IrvenaTestWidget::User);
    QPointer<Irvena_PCA> oldPca = add<Irvena_PCA>(IrvenaTestWidget::Pca);
    storeSequence(5, QStringLiteral("Two checks"),
                  IrvenaMenuLeakElement + QByteArray::fromHex("01fd" "446f6f7200" "00"));
    m_picks << IrvenaMenuPick{true, QStringLiteral("Two checks"), 5};
    rightClick(nullptr, QStringLiteral("Import"));
    QVERIFY(!old);
    QVERIFY(!oldPca);
    QTabWidget* tabs = m_window->testTabs(0);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->currentIndex(), 0);
    auto* first = tabs->widget(0)->findChild<Irvena_User*>();
    auto* second = tabs->widget(1)->findChild<Irvena_User*>();
    QCOMPARE(control<QLineEdit>(first, "testName")->text(), QStringLiteral("Leak"));
    QCOMPARE(control<QComboBox>(first, "testUnits")->currentText(), QString::fromUtf8("\xc2\xb0" "C "));
    QCOMPARE(control<QLineEdit>(second, "testName")->text(), QStringLiteral("Door"));

    m_answerer->answerWith([](QWidget* picker) { pickAssets(picker, {1}); });
    QMetaObject::invokeMethod(m_window, "startTestSequences");
    QCOMPARE(m_window->activeTest(0), static_cast<IrvenaTestWidget*>(first));
    emit control<QPushButton>(first, "buttonNextSequence")->pressed();
    QCOMPARE(m_window->activeTest(0), static_cast<IrvenaTestWidget*>(second));
    emit control<QPushButton>(second, "buttonNextSequence")->pressed();
    QVERIFY(!m_window->isSequenceRunning(0));
    QCOMPARE(rows(QStringLiteral("SELECT CustomName FROM Result ORDER BY Id")),
             (QList<QVariantList>{{QStringLiteral("Leak")}, {QStringLiteral("Door")}}));
}

void TestIrvenaContextMenu::importWithoutTestsDisablesStart_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("tests");

    QTest::newRow("no element") << QByteArray() << 0;
    QTest::newRow("unknown element first") << QByteArray::fromHex("01630102") + IrvenaMenuLeakElement << 0;
    // An element of an unknown kind ends the sequence there.
    QTest::newRow("unknown element after one") << IrvenaMenuLeakElement + QByteArray::fromHex("01630102")
                                                          + IrvenaMenuLeakElement
                                               << 1;
}

// A sequence with no test that can be read empties the channel and leaves its start button
// disabled.
void TestIrvenaContextMenu::importWithoutTestsDisablesStart()
{
    QFETCH(QByteArray, data);
    QFETCH(int, tests);

    add<Irvena_User>(IrvenaTestWidget::User);
    add<Irvena_FlowVolume>(IrvenaTestWidget::FlowVolume);
    QVERIFY(startButton()->isEnabled());
    storeSequence(6, QStringLiteral("Odd"), data);
    m_picks << IrvenaMenuPick{true, QStringLiteral("Odd"), 6};
    rightClick(nullptr, QStringLiteral("Import"));
    QCOMPARE(m_window->testTabs(0)->count(), tests);
    QCOMPARE(startButton()->isEnabled(), tests > 0);
    QCOMPARE(sequenceName(0)->text(), QStringLiteral("Odd"));
}

// A rejected picker ends Import and Export with nothing changed.
void TestIrvenaContextMenu::pickerRejectedChangesNothing()
{
    auto* user = add<Irvena_User>(IrvenaTestWidget::User);
    sequenceName(0)->setText(QStringLiteral("Mine"));
    m_picks << IrvenaMenuPick{false, QString(), 0} << IrvenaMenuPick{false, QString(), 0};
    rightClick(user, QStringLiteral("Export"));
    rightClick(nullptr, QStringLiteral("Import"));
    QCOMPARE(m_pickerCalls.size(), 2);
    QCOMPARE(m_pickerCalls[1].first, false);
    QCOMPARE(sequenceName(0)->text(), QStringLiteral("Mine"));
    QCOMPARE(m_window->testTabs(0)->count(), 1);
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM GlobalTestSequence")).toInt(), 0);
}

// Without a picker of the test's own, Import opens the picker of the stored infusion sequences:
// the row chosen there is imported into the shown channel.
void TestIrvenaContextMenu::importThroughStoredSequencePicker()
{
    IrvenaContextMenu::setSequencePicker(nullptr);
    storeSequence(8, QStringLiteral("Night"), IrvenaMenuLeakElement);
    storeSequence(9, QStringLiteral("Electrical"), QByteArray::fromHex("0a01"), 1);
    m_window->channelManager()->setCurrentIndex(1);
    QStringList listed;
    m_answerer->answerWith([&listed](QWidget* picker) {
        auto* table = picker->findChild<QAbstractItemView*>(QStringLiteral("gtsIrvTableView"));
        QAbstractItemModel* model = table->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            listed << model->index(row, 1).data().toString();
            if (model->index(row, 0).data().toInt() == 8)
                table->selectionModel()->select(model->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        emit picker->findChild<QPushButton*>(QStringLiteral("buttonSelect"))->pressed();
    });
    rightClick(nullptr, QStringLiteral("Import"));
    QCOMPARE(listed, QStringList{QStringLiteral("Night")});
    QCOMPARE(sequenceName(1)->text(), QStringLiteral("Night"));
    QCOMPARE(m_window->testTabs(0)->count(), 0);
    QCOMPARE(m_window->testTabs(1)->count(), 1);
    auto* user = m_window->testTabs(1)->widget(0)->findChild<Irvena_User*>();
    QVERIFY(user);
    QCOMPARE(control<QLineEdit>(user, "testName")->text(), QStringLiteral("Leak"));
}

ORVALIS_TEST_MAIN(TestIrvenaContextMenu)
#include "tst_irvenacontextmenu.moc"
