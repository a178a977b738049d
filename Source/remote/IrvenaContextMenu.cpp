/*
 * Runs the one shared context menu of the infusion channels: copying and pasting a test's settings
 * between forms, and importing or exporting a channel's tests as a sequence in the database.
 * showMenu records the window, channel, kind and widget, and selectContextMenu then hands the
 * chosen command to the method that works on them. All four commands pass through
 * IrvenaSequenceTest, which readTest fills from a form and applyTest writes back. Their stored
 * flag separates the clipboard form, with values as displayed, from the database form, with
 * pressures in mmHg.
 */
#include "remote/IrvenaContextMenu.h"

#include "remote/IrvenaGTSSelector.h"
#include "remote/IrvenaManager.h"

#include "database/Database.h"
#include "database/DatabaseTransaction.h"
#include "database/GlobalSequenceRows.h"
#include "infusion/IrvenaFileFormat.h"
#include "infusion/IrvenaResultData.h"
#include "testerdata/Pressure.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDataStream>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Import lists, and export checks and creates, sequences under this one instrument type, so the
// three uses have to stay in step.
const int IrvenaContextMenuInstrumentType = 512;

// Returns a reference to the static pointer itself, so that instance() can fill it and
// discardInstance() can set it back to null.
IrvenaContextMenu*& irvenaContextMenuInstance()
{
    static IrvenaContextMenu* menu = nullptr;
    return menu;
}

// Runs the dialog modally. Events are handled meanwhile, so callers must check afterwards that
// their window still exists. The name is passed in as well as out: an export offers the channel's
// present name.
bool irvenaContextMenuPickStored(bool exportMode, QString& name, int& id)
{
    IrvenaGTSSelector picker(exportMode, name, id);
    return picker.exec() == QDialog::Accepted;
}

// Holds the picker used by import and export; handing out a reference lets setSequencePicker
// replace it.
IrvenaContextMenu::SequencePicker& irvenaContextMenuPicker()
{
    static IrvenaContextMenu::SequencePicker picker = &irvenaContextMenuPickStored;
    return picker;
}

// Finds a form's control by its object name, so renaming a control in a form breaks the link
// without a compile error. For an unknown name the result is null; the casts in the helpers below
// then fail too, the readers give 0 or an empty text, and the setters do nothing.
QWidget* irvenaMenuControl(IrvenaTestWidget* widget, const char* name)
{
    return widget->frame()->findChild<QWidget*>(QLatin1String(name));
}

// A spin box's value or a combo box's index.
double irvenaMenuNumber(IrvenaTestWidget* widget, const char* name)
{
    QWidget* control = irvenaMenuControl(widget, name);
    if (auto* decimal = qobject_cast<QDoubleSpinBox*>(control))
        return decimal->value();
    if (auto* integer = qobject_cast<QSpinBox*>(control))
        return integer->value();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentIndex();
    return 0;
}

// Cuts the fraction off instead of rounding; whole controls and combo indexes pass through the
// double unchanged.
int irvenaMenuWhole(IrvenaTestWidget* widget, const char* name)
{
    return IrvenaSequenceTest::truncated(irvenaMenuNumber(widget, name));
}

// A spin box limits the value to its own range, so what the form then shows can differ from what
// was passed in.
void irvenaMenuSetNumber(IrvenaTestWidget* widget, const char* name, double value)
{
    QWidget* control = irvenaMenuControl(widget, name);
    if (auto* decimal = qobject_cast<QDoubleSpinBox*>(control))
        decimal->setValue(value);
    else if (auto* integer = qobject_cast<QSpinBox*>(control))
        integer->setValue(IrvenaSequenceTest::truncated(value));
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setCurrentIndex(IrvenaSequenceTest::truncated(value));
}

// A line edit's text or a combo box's edit text.
QString irvenaMenuText(IrvenaTestWidget* widget, const char* name)
{
    QWidget* control = irvenaMenuControl(widget, name);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    return QString();
}

// A combo box takes the text only if it is editable; Qt ignores setEditText on others.
void irvenaMenuSetText(IrvenaTestWidget* widget, const char* name, const QString& text)
{
    QWidget* control = irvenaMenuControl(widget, name);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setEditText(text);
}

// convertPressure changes its argument in place, hence the local float. Equal units are passed
// when a value is to stay as displayed.
float irvenaMenuPressure(double value, int fromUnit, int toUnit)
{
    float converted = float(value);
    convertPressure(converted, fromUnit, toUnit);
    return converted;
}

// How a flow or PCA test ends: type, volume and time, as the two forms name them.
template <class Settings>
void irvenaMenuReadDuration(IrvenaTestWidget* widget, Settings& settings)
{
    settings.durationType = irvenaMenuWhole(widget, "comboDurationType");
    settings.durationVolume = float(irvenaMenuNumber(widget, "spinnerDurationVolume"));
    settings.hours = irvenaMenuWhole(widget, "spinnerDurationHours");
    settings.minutes = irvenaMenuWhole(widget, "spinnerDurationMinutes");
    settings.seconds = irvenaMenuWhole(widget, "spinnerDurationSeconds");
}

// Counterpart of irvenaMenuReadDuration. Both are templates because the flow and PCA settings are
// separate types that share these field names; a field added to one function belongs in the other
// too.
template <class Settings>
void irvenaMenuApplyDuration(IrvenaTestWidget* widget, const Settings& settings)
{
    irvenaMenuSetNumber(widget, "comboDurationType", settings.durationType);
    irvenaMenuSetNumber(widget, "spinnerDurationVolume", settings.durationVolume);
    irvenaMenuSetNumber(widget, "spinnerDurationHours", settings.hours);
    irvenaMenuSetNumber(widget, "spinnerDurationMinutes", settings.minutes);
    irvenaMenuSetNumber(widget, "spinnerDurationSeconds", settings.seconds);
}

} // namespace

// An empty picker brings back the stored-sequence dialog, so the slot always holds something
// callable.
void IrvenaContextMenu::setSequencePicker(SequencePicker picker)
{
    irvenaContextMenuPicker() = picker ? std::move(picker) : SequencePicker(&irvenaContextMenuPickStored);
}

// Created on first use and kept until discardInstance, so the clipboard survives from one menu to
// the next and can carry a test between channels.
IrvenaContextMenu* IrvenaContextMenu::instance()
{
    IrvenaContextMenu*& menu = irvenaContextMenuInstance();
    if (!menu)
        menu = new IrvenaContextMenu;
    return menu;
}

// Drops the clipboard along with the menu; the next instance() starts anew. Pointers obtained
// earlier from instance() are invalid after this.
void IrvenaContextMenu::discardInstance()
{
    delete irvenaContextMenuInstance();
    irvenaContextMenuInstance() = nullptr;
}

// Each action carries its command number as data, which is how action() and selectContextMenu
// recognise it; the array position matters only in this constructor. Export and Paste start
// disabled, and showMenu decides on them each time. The QMenu has no parent, so the destructor
// deletes it.
IrvenaContextMenu::IrvenaContextMenu()
    : QObject(nullptr)
    , m_menu(new QMenu)
    , m_actions{}
    , m_channel(0)
    , m_kind(NoTest)
    , m_exportOffered(false)
{
    m_clipboard.kind = NoTest;
    const QString texts[] = {tr("Import"), tr("Export"), tr("Copy"), tr("Paste")};
    const int commands[] = {Import, Export, Copy, Paste};
    for (int i = 0; i < 4; ++i) {
        m_actions[i] = m_menu->addAction(texts[i]);
        m_actions[i]->setData(commands[i]);
    }
    m_actions[1]->setEnabled(false);
    m_actions[3]->setEnabled(false);
    connect(m_menu, &QMenu::triggered, this, &IrvenaContextMenu::selectContextMenu);
}

IrvenaContextMenu::~IrvenaContextMenu()
{
    delete m_menu;
}

QAction* IrvenaContextMenu::action(Command command) const
{
    for (QAction* a : m_actions) {
        if (a->data().toInt() == command)
            return a;
    }
    return nullptr;
}

// Translates the widget's kind into the numbering used by the clipboard and the stored sequences.
// The two enumerations are separate, so values must not be passed from one to the other without
// this.
int IrvenaContextMenu::menuKindOf(IrvenaTestWidget::Kind kind)
{
    switch (kind) {
    case IrvenaTestWidget::FlowVolume:
        return IrvenaTestSettings::FlowVolume;
    case IrvenaTestWidget::Occlusion:
        return IrvenaTestSettings::Occlusion;
    case IrvenaTestWidget::Pca:
        return IrvenaTestSettings::Pca;
    case IrvenaTestWidget::User:
        return IrvenaTestSettings::UserTest;
    }
    return NoTest;
}

// Opens the menu at the cursor for the window's current channel. The members set here are the only
// context the commands get, so they have to be in place before exec. Export stays on offer once a
// menu has been opened with test actions, even if a later one comes without them.
void IrvenaContextMenu::showMenu(IrvenaManager* window, int kind, IrvenaTestWidget* widget, bool testActions)
{
    if (!window)
        return;
    if (testActions)
        m_exportOffered = true;
    m_window = window;
    m_channel = window->channelManager()->currentIndex();
    m_kind = kind;
    // Without a test kind the widget is dropped, which makes copyTest and pasteTest return at
    // once.
    m_widget = kind == NoTest ? nullptr : widget;

    // Sequences are chosen from the database; a channel whose tests run keeps them.
    const bool database = currentDatabase() != nullptr;
    const bool channelIdle = !window->isSequenceRunning(m_channel) && !window->activeTest(m_channel);
    action(Import)->setEnabled(database && channelIdle);
    action(Export)->setEnabled(database && m_exportOffered);
    if (testActions) {
        action(Copy)->setEnabled(true);
        // With an empty clipboard Paste is left alone: it is still disabled from the constructor,
        // since it is enabled only after a copy. Otherwise the kinds must match, so a copied PCA
        // test cannot be pasted into an occlusion form.
        if (m_clipboard.kind != NoTest)
            action(Paste)->setEnabled(m_clipboard.kind == m_kind);
    } else {
        action(Copy)->setEnabled(false);
        action(Paste)->setEnabled(false);
    }
    // Blocks until the menu closes; a chosen command is carried out through the triggered signal.
    m_menu->exec(QCursor::pos());
}

void IrvenaContextMenu::selectContextMenu(QAction* chosen)
{
    switch (chosen ? chosen->data().toInt() : 0) {
    case Import:
        importSequence();
        break;
    case Export:
        exportSequence();
        break;
    case Copy:
        copyTest();
        break;
    case Paste:
        pasteTest();
        break;
    default:
        break;
    }
    // The kind holds for one choice only. Copy and paste refuse to work with NoTest, so they
    // cannot act on the context of a menu that is already done.
    m_kind = NoTest;
}

// The widget is compared with the kind the menu was opened for, because readTest goes by the
// widget alone. Values are taken as displayed, so a paste gives back the same numbers without a
// round trip through mmHg.
void IrvenaContextMenu::copyTest()
{
    if (!m_widget || m_kind == NoTest || menuKindOf(m_widget->kind()) != m_kind)
        return;
    m_clipboard = readTest(m_widget, false);
}

// Clipboard, menu and widget must agree on the kind: applyTest picks the settings by the widget's
// kind and would otherwise write the unfilled part of the clipboard into the form.
void IrvenaContextMenu::pasteTest()
{
    if (!m_widget || m_kind == NoTest || m_clipboard.kind != m_kind || menuKindOf(m_widget->kind()) != m_kind)
        return;
    applyTest(m_widget, m_clipboard, false);
}

// Reads a form into the settings part that belongs to its kind; the other parts keep their initial
// values. With stored set, names, the flow test's expected volume and its format marker are added,
// and pressures are converted to mmHg while pressureUnit keeps the displayed unit. Example: an
// upper occlusion limit of 10 PSI is about 517.15 mmHg and is stored as 517. User tests are read
// the same way in both cases.
IrvenaSequenceTest IrvenaContextMenu::readTest(IrvenaTestWidget* widget, bool stored)
{
    IrvenaSequenceTest test;
    test.kind = menuKindOf(widget->kind());
    switch (widget->kind()) {
    case IrvenaTestWidget::FlowVolume: {
        IrvenaSequenceTest::FlowVolume& f = test.flow;
        f.flowRate = float(irvenaMenuNumber(widget, "spinnerFlowRate"));
        f.pressureUnit = irvenaMenuWhole(widget, "comboPressureType");
        f.backPressure = float(irvenaMenuNumber(widget, "spinnerBackPressure"));
        f.samplingWindow = irvenaMenuWhole(widget, "spinnerSamplingWindow");
        irvenaMenuReadDuration(widget, f);
        f.upperLimit = irvenaMenuWhole(widget, "spinnerUpperLimit");
        f.lowerLimit = irvenaMenuWhole(widget, "spinnerLowerLimit");
        f.errorType = irvenaMenuWhole(widget, "comboErrorType");
        if (stored) {
            f.name = irvenaMenuText(widget, "editSequenceName");
            // Marks the record as one that carries an expected volume; loadSequences replaces the
            // volume of a record without the marker.
            f.formatMarker = IrvenaSequenceTest::FormatMarker;
            // Must follow the reading of pressureUnit, which says what unit the displayed value is
            // in.
            f.backPressure = irvenaMenuPressure(f.backPressure, f.pressureUnit, PressureMmHg);
            f.expectedVolume = float(irvenaMenuNumber(widget, "spinnerExpectedVolume"));
        }
        break;
    }
    case IrvenaTestWidget::Pca: {
        IrvenaSequenceTest::Pca& p = test.pca;
        if (stored)
            p.name = irvenaMenuText(widget, "editSequenceName");
        p.basalFlowRate = float(irvenaMenuNumber(widget, "spinnerBasalFlowRate"));
        p.bolusVolume = float(irvenaMenuNumber(widget, "spinnerBolusVolume"));
        p.totalVolume = irvenaMenuWhole(widget, "spinnerTotalVolume");
        irvenaMenuReadDuration(widget, p);
        p.upperLimit = irvenaMenuWhole(widget, "spinnerUpperLimit");
        p.lowerLimit = irvenaMenuWhole(widget, "spinnerLowerLimit");
        break;
    }
    case IrvenaTestWidget::Occlusion: {
        IrvenaSequenceTest::Occlusion& o = test.occlusion;
        o.pumpType = irvenaMenuWhole(widget, "comboInfusionPumpType");
        // Read before the pressures, since all three conversions below start from this unit.
        o.pressureUnit = irvenaMenuWhole(widget, "comboPressureType");
        // As shown, or in mmHg; the limits as whole numbers, cut toward zero in that unit.
        const int unit = stored ? int(PressureMmHg) : o.pressureUnit;
        o.pumpPressure = irvenaMenuPressure(irvenaMenuNumber(widget, "spinnerPumpPressure"), o.pressureUnit, unit);
        o.upperLimit = IrvenaSequenceTest::truncated(
            irvenaMenuPressure(irvenaMenuNumber(widget, "spinnerUpperLimit"), o.pressureUnit, unit));
        o.lowerLimit = IrvenaSequenceTest::truncated(
            irvenaMenuPressure(irvenaMenuNumber(widget, "spinnerLowerLimit"), o.pressureUnit, unit));
        if (stored)
            o.name = irvenaMenuText(widget, "editSequenceName");
        break;
    }
    case IrvenaTestWidget::User:
        test.user.testName = irvenaMenuText(widget, "testName");
        test.user.testUnits = irvenaMenuText(widget, "testUnits");
        test.user.title = test.user.testName;
        break;
    }
    return test;
}

// Writes settings into a form, the reverse of readTest, and has to be called with the same stored
// flag the test was read with. It goes by the widget's kind and does not look at test.kind, so the
// caller makes sure that they match. A paste leaves the target's sequence name and expected volume
// as they are, because the clipboard does not hold them.
void IrvenaContextMenu::applyTest(IrvenaTestWidget* widget, const IrvenaSequenceTest& test, bool stored)
{
    switch (widget->kind()) {
    case IrvenaTestWidget::FlowVolume: {
        const IrvenaSequenceTest::FlowVolume& f = test.flow;
        if (stored)
            irvenaMenuSetText(widget, "editSequenceName", f.name);
        irvenaMenuSetNumber(widget, "spinnerFlowRate", f.flowRate);
        irvenaMenuSetNumber(widget, "comboPressureType", f.pressureUnit);
        irvenaMenuSetNumber(widget, "spinnerBackPressure",
                            stored ? irvenaMenuPressure(f.backPressure, PressureMmHg, f.pressureUnit) : f.backPressure);
        irvenaMenuSetNumber(widget, "spinnerSamplingWindow", f.samplingWindow);
        irvenaMenuApplyDuration(widget, f);
        irvenaMenuSetNumber(widget, "spinnerUpperLimit", f.upperLimit);
        irvenaMenuSetNumber(widget, "spinnerLowerLimit", f.lowerLimit);
        irvenaMenuSetNumber(widget, "comboErrorType", f.errorType);
        if (stored)
            irvenaMenuSetNumber(widget, "spinnerExpectedVolume", f.expectedVolume);
        break;
    }
    case IrvenaTestWidget::Pca: {
        const IrvenaSequenceTest::Pca& p = test.pca;
        if (stored)
            irvenaMenuSetText(widget, "editSequenceName", p.name);
        irvenaMenuSetNumber(widget, "spinnerBasalFlowRate", p.basalFlowRate);
        irvenaMenuSetNumber(widget, "spinnerBolusVolume", p.bolusVolume);
        irvenaMenuSetNumber(widget, "spinnerTotalVolume", p.totalVolume);
        irvenaMenuApplyDuration(widget, p);
        irvenaMenuSetNumber(widget, "spinnerUpperLimit", p.upperLimit);
        irvenaMenuSetNumber(widget, "spinnerLowerLimit", p.lowerLimit);
        break;
    }
    case IrvenaTestWidget::Occlusion: {
        const IrvenaSequenceTest::Occlusion& o = test.occlusion;
        if (stored)
            irvenaMenuSetText(widget, "editSequenceName", o.name);
        irvenaMenuSetNumber(widget, "comboInfusionPumpType", o.pumpType);
        irvenaMenuSetNumber(widget, "comboPressureType", o.pressureUnit);
        // Stored pressures come back from mmHg to the unit the test was saved with; for a paste
        // both units are the same.
        const int from = stored ? int(PressureMmHg) : o.pressureUnit;
        irvenaMenuSetNumber(widget, "spinnerPumpPressure", irvenaMenuPressure(o.pumpPressure, from, o.pressureUnit));
        irvenaMenuSetNumber(widget, "spinnerUpperLimit", irvenaMenuPressure(o.upperLimit, from, o.pressureUnit));
        irvenaMenuSetNumber(widget, "spinnerLowerLimit", irvenaMenuPressure(o.lowerLimit, from, o.pressureUnit));
        break;
    }
    case IrvenaTestWidget::User:
        irvenaMenuSetText(widget, "testName", test.user.testName);
        irvenaMenuSetText(widget, "testUnits", test.user.testUnits);
        break;
    }
}

// Reads the sequences anew for each import, so that the list reflects the database at that moment.
// Without a database the list is left empty. Rows from which no test could be read are left out.
void IrvenaContextMenu::loadSequences()
{
    m_sequences.clear();
    Database* db = currentDatabase();
    if (!db)
        return;
    const QVector<GlobalSequenceRows::Row> rows =
        GlobalSequenceRows::ofInstrumentType(*db, IrvenaContextMenuInstrumentType);
    for (const GlobalSequenceRows::Row& row : rows) {
        IrvenaSequence sequence;
        sequence.name = row.name;
        // The stream works on this local copy through a pointer, so the copy must live as long as
        // the stream.
        QByteArray data = row.data;
        QDataStream stream(&data, QIODevice::ReadOnly);
        // The same preparation as in exportSequence; both sides need it for the bytes to be read
        // as they were written.
        IrvenaFileFormat::prepareStream(stream);
        // An element of an unknown kind ends the list: nothing tells how long it is.
        readIrvenaSequenceElements(stream, sequence);
        for (IrvenaSequenceTest& test : sequence.tests) {
            // A flow test without the marker has no usable expected volume: it gets 1.0, and the
            // marker is set so that the record counts as complete from here on.
            if (test.kind == IrvenaTestSettings::FlowVolume && !IrvenaResultData::isMarker(test.flow.formatMarker)) {
                test.flow.formatMarker = IrvenaSequenceTest::FormatMarker;
                test.flow.expectedVolume = 1.0f;
            }
        }
        if (!sequence.tests.isEmpty())
            m_sequences.append(qMakePair(row.id, sequence));
    }
}

// Replaces the channel's tests with those of a chosen sequence. Window and channel are copied
// first because the picker lets events through: the guarded pointer turns null if the window goes
// away, and the channel stays the one the menu was opened for. Cancelling leaves the tabs
// untouched.
void IrvenaContextMenu::importSequence()
{
    QPointer<IrvenaManager> window = m_window;
    const int channel = m_channel;
    const SequencePicker& pick = irvenaContextMenuPicker();
    if (!window)
        return;
    loadSequences();
    QString name;
    int id = 0;
    if (!pick(false, name, id) || !window)
        return;
    // Channels count from 0 while the object names count from 1: channel 0 uses "ch1SequenceName".
    if (auto* edit = window->findChild<QLineEdit*>(QStringLiteral("ch%1SequenceName").arg(channel + 1)))
        edit->setText(name);

    QTabWidget* tabs = window->testTabs(channel);
    if (!tabs)
        return;
    // The old tests go as a closed tab goes, taking no further part in the channel.
    while (tabs->count() > 0) {
        // The first tab is closed again and again until none is left. If the count does not fall,
        // the window has kept the tab, and the import ends instead of looping forever.
        const int before = tabs->count();
        window->closeTestTab(channel, 0);
        if (tabs->count() == before)
            return;
    }
    for (const QPair<int, IrvenaSequence>& loaded : qAsConst(m_sequences)) {
        if (loaded.first != id)
            continue;
        for (const IrvenaSequenceTest& test : loaded.second.tests) {
            // Indexed by the stored kind number, so the order here must follow the numbering of
            // IrvenaTestSettings. The number comes from the database, which is why isKnownKind has
            // to pass before it is used as an index.
            static const IrvenaTestWidget::Kind kinds[] = {IrvenaTestWidget::User, IrvenaTestWidget::FlowVolume,
                                                           IrvenaTestWidget::Pca, IrvenaTestWidget::Occlusion};
            if (!IrvenaTestSettings::isKnownKind(test.kind))
                continue;
            // The widget is created from the test's own kind, which gives applyTest the match it
            // relies on. A test for which no widget comes back is skipped and the rest still
            // follow.
            if (IrvenaTestWidget* widget = window->appendTest(channel, kinds[test.kind], false))
                applyTest(widget, test, true);
        }
        break;
    }
    tabs->setCurrentIndex(0);
    if (auto* start = window->findChild<QPushButton*>(QStringLiteral("buttonStartChannelTestSequences")))
        start->setEnabled(tabs->count() > 0);
}

// Saves the channel's tests under a name the user picks, offering the channel's present one. The
// id from the picker is not used: saveSequence finds an existing sequence by its name. The line
// edit is touched again only after the check that the window survived the picker.
void IrvenaContextMenu::exportSequence()
{
    QPointer<IrvenaManager> window = m_window;
    const int channel = m_channel;
    const SequencePicker& pick = irvenaContextMenuPicker();
    if (!window)
        return;
    auto* edit = window->findChild<QLineEdit*>(QStringLiteral("ch%1SequenceName").arg(channel + 1));
    QString name = edit ? edit->text() : QString();
    int id = 0;
    if (!pick(true, name, id) || !window)
        return;
    if (edit)
        edit->setText(name);

    IrvenaSequence sequence;
    sequence.name = name;
    if (QTabWidget* tabs = window->testTabs(channel)) {
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            // Only direct children of the page are searched, so a test widget nested deeper is not
            // found; pages without one are passed over. Tab order becomes the order of the tests
            // in the sequence.
            auto* widget = page ? page->findChild<IrvenaTestWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
            if (widget)
                sequence.tests.append(readTest(widget, true));
        }
    }
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    IrvenaFileFormat::prepareStream(stream);
    writeIrvenaSequenceElements(stream, sequence);
    saveSequence(name, data);
}

// Stores the bytes as a new sequence or, once the user agrees, over the one with the same name.
// The lookup result decides: negative ends the export, 0 creates, and a positive value is the id
// of the sequence to replace.
void IrvenaContextMenu::saveSequence(const QString& name, const QByteArray& data)
{
    Database* db = currentDatabase();
    if (!db)
        return;
    // Only a sequence of this analyser is replaced: one of another instrument by the same name
    // stays as it is, and the export becomes a sequence of its own. A find that could not read
    // has told the user that nothing was changed, and nothing is: the export ends there.
    const int id = db->globalTestSequenceNameClash(0, name, IrvenaContextMenuInstrumentType);
    if (id < 0)
        return;
    if (id == 0) {
        DatabaseTransaction::runAndEnd(
            db, [&]() { return db->createGlobalTestSequence(name, IrvenaContextMenuInstrumentType, 0, data) > 0; });
        return;
    }
    // Asked before the transaction call below, so that no time spent waiting for an answer falls
    // inside it.
    const int answer = QMessageBox::question(nullptr, tr("Overwrite Global Test Sequence"),
                                             tr("A gobal test sequence already exists with tis name, overwrite?"),
                                             QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // Another copy of the program may have deleted it while the question was open: what another
    // copy removed is not written again, and the user is told (a refusal reports itself).
    int replaced = -1;
    // The outcome is carried out of the lambda in replaced. Its start value of -1 keeps a
    // replacement that was never attempted apart from a result of 0, which alone means that the
    // sequence is gone and brings up the warning.
    DatabaseTransaction::runAndEnd(db, [&]() {
        replaced = db->replaceGlobalTestSequence(id, name, data);
        return replaced > 0;
    });
    if (replaced == 0)
        QMessageBox::warning(nullptr, tr("Overwrite Global Test Sequence"),
                             //: Told when the global test sequence an export was to overwrite was deleted by another
                             //: copy of the program while the question was open; %1 is its name
                             tr("The test sequence \"%1\" is no longer in the database: another copy of the program "
                                "has deleted it. The export was not stored.")
                                 .arg(name));
}
