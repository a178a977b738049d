/*
 * Drives the widgets that frame and hold a step's editor, without a sequence around them. A small
 * editor built here shows how far the read-only switch of TestSequenceWidget reaches, and is then
 * placed in a TestSequenceWidgetContainer to check folding, click signals and frame styles. The
 * last case sets the application locale and Qt's default locale apart and checks which of them the
 * spin box obeys. Since both locales are process-wide, a guard object puts them back when a row
 * ends.
 */
#include "TestHarness.h"

#include "assets/ComboBox.h"
#include "sequences/TestSequenceWidget.h"
#include "sequences/TestSequenceWidgetContainer.h"
#include "core/Accessors.h"
#include "core/CW_QDoubleSpinBox.h"
#include "testerdata/PnqTestSequenceElementEmptyTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An editor with a ComboBox three group boxes deep, a spin box, a check box and a plain combo box.
class NestedEditor : public TestSequenceWidget
{
public:
    explicit NestedEditor(QWidget* parent = nullptr)
        : TestSequenceWidget(parent)
        , m_element(1)
    {
        // The combo box is a great-grandchild of the first group box's parent, so a read-only
        // switch that looked at direct children alone would miss it.
        auto* outer = new QGroupBox(this);
        auto* middle = new QGroupBox(outer);
        auto* inner = new QGroupBox(middle);
        combo = new ComboBox(inner);
        combo->addItems({"a", "b", "c"});
        combo->setCurrentIndex(0);
        spin = new QDoubleSpinBox(this);
        check = new QCheckBox(this);
        plain = new QComboBox(this);
        plain->addItems({"x", "y"});
    }

    Zv::PnqTestSequenceElement* element() override { return &m_element; }

    ComboBox* combo;
    QDoubleSpinBox* spin;
    QCheckBox* check;
    QComboBox* plain;

private:
    Zv::PnqTestSequenceElementEmptyTest m_element;
};

// Restores both locales after each case.
struct LocaleGuard
{
    // A default-constructed QLocale is a copy of the current default, so the guard has to be
    // created before either locale is changed. Its destructor also runs when a failing QCOMPARE
    // returns early.
    QLocale savedDefault;
    QLocale savedApplication = *applicationLocale();
    ~LocaleGuard()
    {
        QLocale::setDefault(savedDefault);
        setApplicationLocale(savedApplication);
    }
};

} // namespace

class TestStepEditorBase : public QObject
{
    Q_OBJECT
private slots:
    void readOnlyReachesComboBoxesAndTextFields();
    void containerToggleAndLabel();
    void containerFrameAndEmptyWidget();
    void spinBoxFollowsApplicationLocale_data();
    void spinBoxFollowsApplicationLocale();
};

void TestStepEditorBase::readOnlyReachesComboBoxesAndTextFields()
{
    NestedEditor editor;
    // QDoubleSpinBox keeps its text in a child QLineEdit, and the read-only state is checked there
    // rather than on the spin box.
    QLineEdit* spinText = editor.spin->findChild<QLineEdit*>();
    QVERIFY(spinText);

    editor.setReadOnly(true);
    QVERIFY(editor.combo->isReadOnly());
    QVERIFY(spinText->isReadOnly());
    // A read-only ComboBox refuses even a change made from code, so the index stays at 0.
    editor.combo->setCurrentIndex(2);
    QCOMPARE(editor.combo->currentIndex(), 0);
    // The spin box still takes a value from code; what is blocked is typing. Were the key
    // accepted, it would replace the selected text and the value would read 5.
    editor.spin->setValue(1.0);
    spinText->selectAll();
    QTest::keyClicks(spinText, "5");
    QCOMPARE(editor.spin->value(), 1.0);
    // Check boxes and plain combo boxes are left as they are.
    QTest::mouseClick(editor.check, Qt::LeftButton, {}, QPoint(2, editor.check->height() / 2));
    QVERIFY(editor.check->isChecked());
    editor.plain->setCurrentIndex(1);
    QCOMPARE(editor.plain->currentIndex(), 1);

    editor.setReadOnly(true); // twice changes nothing
    QVERIFY(editor.combo->isReadOnly());

    editor.setReadOnly(false);
    QVERIFY(!editor.combo->isReadOnly());
    QVERIFY(!spinText->isReadOnly());
    editor.combo->setCurrentIndex(2);
    QCOMPARE(editor.combo->currentIndex(), 2);
}

void TestStepEditorBase::containerToggleAndLabel()
{
    TestSequenceWidgetContainer container("Earth Bond");
    auto* label = container.findChild<QLabel*>("sequenceElementLabel");
    auto* toggle = container.findChild<QToolButton*>("detailsBtn");
    auto* details = container.findChild<QWidget*>("variablesContainer");
    QVERIFY(label && toggle && details);
    QCOMPARE(label->text(), QString("Earth Bond"));
    QVERIFY(!toggle->isChecked());
    QVERIFY(details->isHidden());

    // The editor starts without a parent; setWidget() puts it under the details pane, which then
    // deletes it through Qt's parent ownership.
    auto* editor = new NestedEditor;
    container.setWidget(editor);
    QCOMPARE(container.widget(), editor);
    QCOMPARE(editor->parentWidget(), details);

    QSignalSpy spy(&container, &TestSequenceWidgetContainer::clicked);
    QTest::mouseClick(toggle, Qt::LeftButton);
    // isHidden() reads the widget's own hidden state. The container is not shown here, so
    // isVisible() would be false in both positions of the toggle.
    QVERIFY(!details->isHidden());
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(details->isHidden());
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).value<TestSequenceWidgetContainer*>(), &container);

    // A click on the label emits the same signal as the toggle but leaves the details folded.
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(spy.count(), 3);
    QVERIFY(details->isHidden());

    // The braces matter: with QString() this line would declare a function instead of an object.
    TestSequenceWidgetContainer unnamed(QString{});
    QVERIFY(unnamed.findChild<QLabel*>("sequenceElementLabel")->text().isEmpty());
}

void TestStepEditorBase::containerFrameAndEmptyWidget()
{
    TestSequenceWidgetContainer container("Visual Test");
    QCOMPARE(container.widget(), nullptr);
    // 49 is QFrame::Box (1) plus QFrame::Sunken (48); the selected style, 17, is Box plus
    // QFrame::Plain (16).
    QCOMPARE(container.frameStyle(), 49);
    container.setSelected(true);
    QCOMPARE(container.frameStyle(), 17);
    container.setSelected(false);
    QCOMPARE(container.frameStyle(), 49);
}

void TestStepEditorBase::spinBoxFollowsApplicationLocale_data()
{
    QTest::addColumn<QLocale>("application");
    QTest::addColumn<QLocale>("defaultLocale");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    // The two mixed rows decide the case: the expected separator is that of the application
    // locale, while matching locales could not tell the two apart.
    QTest::newRow("comma application, point default") << german << english << "2,50" << "2,5";
    QTest::newRow("point application, comma default") << english << german << "2.50" << "2.5";
    QTest::newRow("both point") << english << english << "2.50" << "2.5";
    QTest::newRow("both comma") << german << german << "2,50" << "2,5";
}

void TestStepEditorBase::spinBoxFollowsApplicationLocale()
{
    QFETCH(QLocale, application);
    QFETCH(QLocale, defaultLocale);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    LocaleGuard guard;
    setApplicationLocale(application);
    QLocale::setDefault(defaultLocale);

    CW_QDoubleSpinBox box;
    box.setRange(0, 2000);
    box.setDecimals(2);
    box.setValue(2.5);
    QCOMPARE(box.text(), shown);
    QCOMPARE(box.valueFromText(shown), 2.5);

    // Going back to 0 first means that the 2.5 read below can come from the typed text alone.
    box.setValue(0);
    QLineEdit* text = box.findChild<QLineEdit*>();
    text->selectAll();
    QTest::keyClicks(text, typed);
    box.interpretText();
    QCOMPARE(box.value(), 2.5);

    // From 1000 on a group separator may appear, and the German one is the English decimal point,
    // so the box must be able to read back its own text.
    box.setValue(1234.5);
    QCOMPARE(box.valueFromText(box.text()), 1234.5);
}

ORVALIS_TEST_MAIN(TestStepEditorBase)
#include "tst_stepeditorbase.moc"
