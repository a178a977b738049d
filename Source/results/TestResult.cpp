/*
 * Shows one test's outcome as a row that opens into a detail widget. The constructor picks that
 * widget by test element id, first from the makers registered at run time and then from the
 * built-in table, and sets the caption. loadResult then passes each Result row to the status icon
 * first and to the detail widget second. The shown status is shared state: the stored status and
 * the detail widget can both change it through setStatusIcon, which decides what may replace what.
 */
#include "results/TestResult.h"
#include "database/ResultRow.h"
#include "results/ResultResources.h"
#include "results/TestResultBase.h"
#include "results/TestResultCurrentContP2P.h"
#include "results/TestResultCurrentExtP2P.h"
#include "results/TestResultCurrentGraphP2P.h"
#include "results/TestResultDxEnergy.h"
#include "results/TestResultHF.h"
#include "results/TestResultIECWiring.h"
#include "results/TestResultInsulation.h"
#include "results/TestResultLeakage.h"
#include "results/TestResultPowerCont.h"
#include "results/TestResultPowerContP2P.h"
#include "results/TestResultPowerExt.h"
#include "results/TestResultPowerExtP2P.h"
#include "results/TestResultPowerGraph.h"
#include "results/TestResultPowerGraphP2P.h"
#include "results/TestResultREM.h"
#include "results/TestResultResistance.h"
#include "results/TestResultSingleResultAmps.h"
#include "results/TestResultSingleResultVolts.h"
#include "results/TestResultSingleResultkVA.h"
#include "results/TestResultUserResult.h"
#include "results/TestResultVisual.h"
#include "testerdata/PnqTestElementDetails.h"

#include "ui_TestResult.h"

#include <QMap>
#include <QScreen>
#include <QScrollArea>
#include <QVariant>

namespace {

// Gives each widget class a maker of the same signature, so the built-in table can hand out plain
// function pointers.
template<class Widget>
TestResultBase* testResultMake(QWidget* parent)
{
    return new Widget(parent);
}

using TestResultMaker = TestResultBase* (*)(QWidget*);

// The detail widgets of this library by test element id.
TestResultMaker testResultBuiltIn(int testId)
{
    switch (testId) {
    case 1:
        return &testResultMake<TestResultVisual>;
    case 17: case 18: case 21:
        return &testResultMake<TestResultResistance>;
    case 32: case 33: case 34: case 35: case 46: case 47:
    case 208: case 209: case 210: case 211: case 212: case 213:
        return &testResultMake<TestResultInsulation>;
    case 48: case 49: case 50: case 51: case 64: case 66: case 67: case 69: case 70: case 71: case 72:
    case 80: case 81: case 82: case 83: case 84: case 85: case 96: case 98: case 99:
    case 112: case 113: case 114: case 115:
        return &testResultMake<TestResultLeakage>;
    case 144:
        return &testResultMake<TestResultSingleResultkVA>;
    case 145:
        return &testResultMake<TestResultIECWiring>;
    case 146: case 148: case 149:
        return &testResultMake<TestResultSingleResultVolts>;
    case 147:
        return &testResultMake<TestResultSingleResultAmps>;
    case 224:
        return &testResultMake<TestResultREM>;
    case 225:
        return &testResultMake<TestResultHF>;
    case 226:
        return &testResultMake<TestResultPowerCont>;
    case 227:
        return &testResultMake<TestResultPowerGraph>;
    case 228:
        return &testResultMake<TestResultPowerExt>;
    case 229: case 230: case 233: case 234:
        return &testResultMake<TestResultDxEnergy>;
    case 238:
        return &testResultMake<TestResultPowerContP2P>;
    case 239:
        return &testResultMake<TestResultPowerGraphP2P>;
    case 240:
        return &testResultMake<TestResultPowerExtP2P>;
    case 241:
        return &testResultMake<TestResultCurrentContP2P>;
    case 242:
        return &testResultMake<TestResultCurrentGraphP2P>;
    case 243:
        return &testResultMake<TestResultCurrentExtP2P>;
    case 253:
        return &testResultMake<TestResultUserResult>;
    // A row without a detail widget still shows its icon and caption, but the constructor hides
    // its details button.
    default:
        return nullptr;
    }
}

// A static inside the function is built on first use, so a registration made while other globals
// are still being constructed finds the map ready.
QMap<int, TestResult::DetailsMaker>& testResultRegistered()
{
    static QMap<int, TestResult::DetailsMaker> makers;
    return makers;
}

} // namespace

// A second maker for the same id replaces the first, and an empty one removes the entry, which
// brings back the built-in widget if there is one. Rows that already exist keep the widget they
// were built with.
void TestResult::setDetailsMaker(int testId, DetailsMaker maker)
{
    if (maker)
        testResultRegistered().insert(testId, std::move(maker));
    else
        testResultRegistered().remove(testId);
}

TestResultBase* TestResult::createDetails(int testId, QWidget* parent)
{
    // Looked up before the built-in table, so a registered maker overrides the built-in widget of
    // the same id.
    const auto registered = testResultRegistered().constFind(testId);
    if (registered != testResultRegistered().constEnd())
        return (*registered)(parent);
    if (TestResultMaker make = testResultBuiltIn(testId))
        return make(parent);
    return nullptr;
}

QString TestResult::statusStyleSheet(int status, bool large)
{
    const char* icon = nullptr;
    switch (status) {
    case 1:
        icon = "flag_green";
        break;
    case 2:
        icon = "cross";
        break;
    case 3:
    case 4:
        icon = "information";
        break;
    case 5:
        icon = "error";
        break;
    default:
        return QString();
    }
    // Status 2 gives cross.png for the small icon and cross_large.png for the large one.
    return QStringLiteral("image: url(:/icons/icons/%1%2.png)")
        .arg(QLatin1String(icon), large ? QStringLiteral("_large") : QString());
}

TestResult::TestResult(int testId, int esuMode, int esuPolarity, QWidget* parent)
    : QFrame(parent)
    , m_ui(new Ui::TestResult)
    , m_testId(testId)
{
    initResultResources();
    m_ui->setupUi(this);
    // No icon until a status is known.
    m_ui->status->setStyleSheet(QString());

    // The row passes itself as parent because ResultRowStatus::of finds the row through the
    // widget's parent. The widget stays hidden until the button opens it.
    m_resultWidget = createDetails(testId, this);
    if (m_resultWidget) {
        m_resultWidget->hide();
        m_ui->resultDetails->addWidget(m_resultWidget);
    }

    // The range is tested before the cast to quint8, which would otherwise wrap: 257 would become
    // 1 and take another test's name. An id outside the range or without details is captioned by
    // its number.
    QString text = testId >= 0 && testId <= 255 && Zv::PnqTestElementDetails::instance()->details(quint8(testId))
                       ? Zv::testName(testId)
                       //: Caption of a result whose test the program does not know; %1 the test element id
                       : tr("Test %1").arg(testId);
    // The two halves are joined here: mode 1 with polarity 0 adds " - [ Coag, Monopolar ]".
    if (esuMode != -1 && esuPolarity != -1) {
        if (esuMode == 0)
            //: Follows a test's name: the electrosurgical unit's mode, continued by its polarity
            text += tr(" - [ Cut,");
        else if (esuMode == 1)
            //: Follows a test's name: the electrosurgical unit's mode, continued by its polarity
            text += tr(" - [ Coag,");
        if (esuPolarity == 0)
            //: Follows the electrosurgical unit's mode in a test's caption
            text += tr(" Monopolar ]");
        else if (esuPolarity == 1)
            //: Follows the electrosurgical unit's mode in a test's caption
            text += tr(" Bipolar ]");
    }
    m_ui->testLabel->setText(text);

    connect(m_ui->detailsBtn, &QToolButton::clicked, this, &TestResult::showResultFields);
    // A click on the caption goes through the button, so the button's checked state stays the one
    // record of whether the details are open.
    connect(m_ui->testLabel, &ClickableLabel::clicked, m_ui->detailsBtn, &QToolButton::click);
    if (!m_resultWidget)
        m_ui->detailsBtn->hide();
}

TestResult::~TestResult()
{
    // Frees only the struct of pointers; the widgets it points to are children of this frame and
    // go with it.
    delete m_ui;
}

QString TestResult::caption() const
{
    return m_ui->testLabel->text();
}

void TestResult::setStatusIcon(int status)
{
    if (status < 1 || status > 5)
        return;
    // Information about missing limits never hides a verdict worse than a pass.
    if (status == 4 && m_status != 0 && m_status != 1 && m_status != 4)
        return;
    // Apart from the rule for 4, the newest status wins: 4 after 1 replaces the pass, while 4
    // after 2 has already returned above.
    m_status = status;
    m_ui->status->setStyleSheet(statusStyleSheet(status, false));
    if (status == 3) {
        m_ui->testLabel->setEnabled(false);
        m_ui->detailsBtn->hide();
    }
}

bool TestResult::loadResult(const ResultRow& row)
{
    // The stored status is applied before the detail widget loads, so that the widget can still
    // change it from what it reads. Stored statuses 1, 2, 1 loaded in turn leave the row at 2.
    const int status = row.status.toInt();
    // A fail, once shown, stays for the later results of the row.
    if (m_status != 2)
        setStatusIcon(status);
    const bool cancelled = m_resultWidget && m_resultWidget->loadResult(row);
    // Id 253 takes its caption from the row's own name, replacing the one set by the constructor;
    // after a cancelled loading the caption stays as it was.
    if (m_testId == 253 && !cancelled) {
        const QString name = row.customName.toString();
        m_ui->testLabel->setText(name.isEmpty()
                                     //: Caption of a user test's result without a name
                                     ? tr("Custom Result")
                                     //: Caption of a user test's result; %1 the test's name
                                     : tr("%1 (Custom Result)").arg(name));
    }
    return cancelled;
}

void TestResult::showResultFields()
{
    // The caption stays connected even when the row has no details, so a click can arrive here
    // with nothing to show.
    if (!m_resultWidget)
        return;
    m_resultWidget->setVisible(m_ui->detailsBtn->isChecked());
    // Also false while a parent of the row is hidden, so the window is resized only when the
    // details really appear.
    if (!m_resultWidget->isVisible())
        return;
    // A window too narrow for the details grows to show them whole, as far as the screen allows.
    QScrollArea* area = nullptr;
    // Climbs to the nearest scroll area around the row; without one, or when the row is itself the
    // window, the size is left alone.
    for (QWidget* p = parentWidget(); p && !area; p = p->parentWidget())
        area = qobject_cast<QScrollArea*>(p);
    QWidget* top = window();
    if (!area || !area->widget() || top == this)
        return;
    // With content that needs 900 and a viewport of 700, 200 are missing: a window 800 wide grows
    // to 1000, or to 960 if the screen offers no more. The height is kept.
    const int missing = area->widget()->minimumSizeHint().width() - area->viewport()->width();
    if (missing > 0) {
        const QScreen* screen = top->screen();
        const int most = screen ? screen->availableGeometry().width() : top->width() + missing;
        top->resize(qMin(top->width() + missing, most), top->height());
    }
}
