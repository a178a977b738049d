/*
 * Turns an element-list blob into a column of step editors and back. init() and imports feed
 * appendElements(), which has createElementWidget() and makeEditor() build the editors, drops
 * steps the instrument type or class rules out, and remembers the bytes each kept step came from.
 * data() walks the layout and joins the records, reusing the stored bytes of unedited steps. The
 * layout itself is the list of steps, and m_selected points to a container in it, so it must be
 * cleared when that container goes.
 */
#include "sequences/TestSequence.h"

#include "database/Database.h"
#include "sequences/DialogChooseTestSequenceElements.h"
#include "sequences/DialogGlobalTestSequences.h"
#include "sequences/TestSequenceWidget.h"
#include "sequences/TestSequenceWidgetAPLeakage.h"
#include "sequences/TestSequenceWidgetContainer.h"
#include "sequences/TestSequenceWidgetDamaged.h"
#include "sequences/TestSequenceWidgetDxEnergy.h"
#include "sequences/TestSequenceWidgetEmpty.h"
#include "sequences/TestSequenceWidgetIECWiring.h"
#include "sequences/TestSequenceWidgetInsulation.h"
#include "sequences/TestSequenceWidgetIrvOcclusion.h"
#include "sequences/TestSequenceWidgetIrvPCA.h"
#include "sequences/TestSequenceWidgetIrvVolume.h"
#include "sequences/TestSequenceWidgetLeakage.h"
#include "sequences/TestSequenceWidgetPatientLeakage.h"
#include "sequences/TestSequenceWidgetPatientLeakageF.h"
#include "sequences/TestSequenceWidgetResistance.h"
#include "support/OrvalisMsg.h"
#include "testerdata/Enumerations.h"
#include "testerdata/PnqSequenceElements.h"
#include "testerdata/PnqTestElementDetails.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <memory>

namespace {

struct RegisteredEditor
{
    TestSequence::EditorMaker maker;
    bool takesElement = false;
};

QHash<int, RegisteredEditor>& registeredEditors()
{
    // Built on the first call, so an editor may be registered from another file's static
    // initialiser without depending on initialisation order.
    static QHash<int, RegisteredEditor> editors;
    return editors;
}

// The element of the step as the editor's class, or null for a new step (or one of another
// class, which the element-list reader never makes for an id).
template <typename T>
const T* as(Zv::PnqTestSequenceElement* element)
{
    return dynamic_cast<const T*>(element);
}

bool inList(int id, std::initializer_list<int> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

QDataStream& prepared(QDataStream& stream)
{
    // Both settings shape the written bytes: a 16-bit 500 goes out as F4 01. Loading and saving
    // must share them, or savedRecord() would take an unedited step for an edited one.
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::LittleEndian);
    return stream;
}

// The record the step's editor writes for its element now.
QByteArray writtenRecord(TestSequenceWidget* editor)
{
    QByteArray record;
    QDataStream stream(&record, QIODevice::WriteOnly);
    editor->element()->write(prepared(stream), true);
    return record;
}

// The record a step is saved as. A step left as it was loaded keeps the bytes it was stored with,
// whatever its editor would write for them; an edited one is written anew, and keeps the length
// byte it came with where the writer of its record marked it otherwise than this program does
// (the infusion analyser's steps carry 1 where the editor writes the record's length: the readers
// look only at whether a body follows), so that an edit changes nothing but what was edited.
QByteArray savedRecord(TestSequenceWidgetContainer* container, TestSequenceWidget* editor)
{
    // stored is what the blob held, loaded is what the editor wrote right after loading, and
    // written is what it writes now. An edit shows only between the last two.
    QByteArray written = writtenRecord(editor);
    const QByteArray stored = container->storedRecord();
    const QByteArray loaded = container->loadedRecord();
    // addElement() sets no stored record, so a new step is saved as its editor writes it. The
    // check also keeps stored.at(0) below within the array.
    if (stored.isEmpty())
        return written;
    // Undoing an edit by hand counts as no edit: once the editor writes the loaded bytes again,
    // the stored ones are returned.
    if (written == loaded)
        return stored;
    const auto bodyFollows = [](const QByteArray& record) { return !record.isEmpty() && quint8(record.at(0)) != 2; };
    // With first bytes 1 in stored, 12 in loaded and 14 in written, the result starts with 1 and
    // keeps the rest of the edited bytes. With 12 in both stored and loaded, the 14 stays.
    if (!loaded.isEmpty() && stored.at(0) != loaded.at(0) && bodyFollows(stored) && bodyFollows(written))
        written[0] = stored.at(0);
    return written;
}

} // namespace

TestSequence::TestSequence(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TestSequence"));
    resize(528, 123);
    //: Window title of the test sequence editor
    setWindowTitle(tr("Test Sequence"));

    horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollArea->setAutoFillBackground(false);
    sequenceElementsList = new QWidget;
    sequenceElementsList->setObjectName(QStringLiteral("sequenceElementsList"));
    sequenceElementsListLayout = new QVBoxLayout(sequenceElementsList);
    sequenceElementsListLayout->setObjectName(QStringLiteral("sequenceElementsListLayout"));
    scrollArea->setWidget(sequenceElementsList);
    horizontalLayout->addWidget(scrollArea);

    controlsWidget = new QWidget(this);
    controlsWidget->setObjectName(QStringLiteral("controlsWidget"));
    gridLayout = new QGridLayout(controlsWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    auto button = [this](const char* name, const QString& text, const QString& tip, int row, int column) {
        auto* b = new QPushButton(text, controlsWidget);
        b->setObjectName(QString::fromLatin1(name));
        if (!tip.isEmpty())
            b->setToolTip(tip);
        gridLayout->addWidget(b, row, column);
        return b;
    };
    //: Button of the test sequence editor that adds steps
    addElementBtn = button("addElementBtn", tr("Add..."), tr("Add test sequence item"), 0, 0);
    //: Button of the test sequence editor that deletes the selected step
    deleteElementBtn = button("deleteElementBtn", tr("Delete"), tr("Delete test sequence item"), 0, 1);
    //: Button of the test sequence editor that moves the selected step down
    moveElementDownBtn = button("moveElementDownBtn", tr("Move Down"), QString(), 4, 0);
    //: Button of the test sequence editor that moves the selected step up
    moveElementUpBtn = button("moveElementUpBtn", tr("Move Up"), QString(), 4, 1);
    //: Button of the test sequence editor that appends a global test sequence
    importBtn = button("importBtn", tr("Import..."), tr("Import test sequences"), 5, 0);
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0);
    horizontalLayout->addWidget(controlsWidget);
    deleteElementBtn->setEnabled(false);
    moveElementUpBtn->setEnabled(false);
    moveElementDownBtn->setEnabled(false);

    // This stretch item must stay last in the layout, because init(), stepCount() and the insert
    // positions count on it: three steps give a count() of 4 and an append position of 3.
    sequenceElementsListLayout->addItem(new QSpacerItem(10, 1000, QSizePolicy::Minimum, QSizePolicy::Expanding));

    connect(importBtn, &QPushButton::pressed, this, &TestSequence::importSequence);
    connect(addElementBtn, &QPushButton::pressed, this, &TestSequence::addElement);
    connect(deleteElementBtn, &QPushButton::pressed, this, &TestSequence::deleteElement);
    connect(moveElementUpBtn, &QPushButton::pressed, this, &TestSequence::moveUp);
    connect(moveElementDownBtn, &QPushButton::pressed, this, &TestSequence::moveDown);
}

void TestSequence::registerEditor(const QList<int>& ids, EditorMaker maker, bool takesElement)
{
    // Inserting replaces an earlier entry for the same id. makeEditor() looks here only after its
    // own lists, so a maker registered for an id listed there is not called.
    for (int id : ids)
        registeredEditors().insert(id, RegisteredEditor { maker, takesElement });
}

void TestSequence::unregisterEditor(const QList<int>& ids)
{
    for (int id : ids)
        registeredEditors().remove(id);
}

Zv::InstrumentType TestSequence::instrumentType() const
{
    return m_instrumentType;
}

Zv::EquipmentClass TestSequence::equipmentClass() const
{
    return m_equipmentClass;
}

bool TestSequence::isReadOnly() const
{
    return m_readOnly;
}

bool TestSequence::isImportEnabled() const
{
    return importBtn->isEnabled();
}

void TestSequence::setImportEnabled(bool enabled)
{
    importBtn->setEnabled(enabled);
}

void TestSequence::init(QByteArray data, Zv::InstrumentType type, Zv::EquipmentClass equipmentClass)
{
    m_instrumentType = type == Zv::InstrumentNone ? Zv::InstrumentTX6TX8 : type;
    m_equipmentClass = equipmentClass;
    // The selection goes first, because the loop below deletes the container m_selected may point
    // to.
    clearSelection();
    // Stops at one item, the stretch at the end, so index 0 is a step in each round.
    while (sequenceElementsListLayout->count() > 1) {
        QLayoutItem* item = sequenceElementsListLayout->itemAt(0);
        QWidget* step = item->widget();
        // removeItem() leaves the item to the caller, and deleting a layout item does not delete
        // its widget, so each needs its own delete.
        sequenceElementsListLayout->removeItem(item);
        delete item;
        delete step;
    }
    appendElements(data);
}

QByteArray TestSequence::data()
{
    QByteArray blob;
    for (int i = 0; i < sequenceElementsListLayout->count(); ++i) {
        auto* container = qobject_cast<TestSequenceWidgetContainer*>(sequenceElementsListLayout->itemAt(i)->widget());
        if (!container)
            continue;
        if (auto* editor = qobject_cast<TestSequenceWidget*>(container->widget()))
            blob += savedRecord(container, editor);
    }
    return blob;
}

void TestSequence::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    controlsWidget->setVisible(!readOnly);
    for (int i = 0; i < sequenceElementsListLayout->count(); ++i) {
        auto* container = qobject_cast<TestSequenceWidgetContainer*>(sequenceElementsListLayout->itemAt(i)->widget());
        if (!container)
            continue;
        if (auto* editor = qobject_cast<TestSequenceWidget*>(container->widget()))
            editor->setReadOnly(readOnly);
    }
}

bool TestSequence::allowed(int id) const
{
    // An id without a table entry passes here, because createElementWidget() has already turned it
    // down by the time appendElements() asks.
    const Zv::PnqTestElementInfo* info = Zv::PnqTestElementDetails::instance()->details(quint8(id));
    if (!info)
        return true;
    // A sequence stored under a family's second value (2, 2048, as downloads of those models
    // store them) keeps the family's steps.
    if ((info->instrumentMask & Zv::sequenceSharingTypes(int(m_instrumentType))) == 0)
        return false;
    // The table has one bit for each class: class 1 is tested against mask value 2. A class
    // outside 0 to 2 rules out every id that has an entry.
    const int cls = int(m_equipmentClass);
    return cls >= 0 && cls <= 2 && (info->equipmentClasses & (1 << cls)) != 0;
}

void TestSequence::appendElements(const QByteArray& data)
{
    // The elements read here are freed by this method unless an editor takes them. unread is the
    // offset at which reading stopped.
    QList<Zv::PnqElementRecord> records;
    const int unread = Zv::readElementRecords(data, records);
    QSet<Zv::PnqTestSequenceElement*> taken;
    for (const Zv::PnqElementRecord& record : qAsConst(records)) {
        Zv::PnqTestSequenceElement* element = record.element;
        if (!element)
            continue;
        bool tookElement = false;
        TestSequenceWidgetContainer* container = createElementWidget(element->id, element, true, &tookElement);
        // Noted before the exits below: a taken element belongs to its editor even if the
        // container is deleted a few lines on, so freeing it again in the last loop would be a
        // double delete.
        if (tookElement)
            taken.insert(element);
        if (!container)
            continue;
        if (!allowed(element->id)) {
            delete container;
            continue;
        }
        // What the editor writes before any edit is the baseline savedRecord() compares with
        // later, so it has to be taken now.
        if (auto* editor = qobject_cast<TestSequenceWidget*>(container->widget()))
            container->setStoredRecord(record.bytes, writtenRecord(editor));
        sequenceElementsListLayout->insertWidget(sequenceElementsListLayout->count() - 1, container);
    }
    // Editors that did not take their element must have copied what they need by now, since it is
    // freed here. Deleting a null element does nothing.
    for (const Zv::PnqElementRecord& record : qAsConst(records)) {
        if (!taken.contains(record.element))
            delete record.element;
    }
    // With 50 bytes of data and reading stopped at 30, the last 20 form one block. After three
    // records it is step 4, counted in this blob and not in the whole list.
    if (unread < data.size()) {
        // What cannot be read is said where it begins, and kept.
        const int step = records.size() + 1;
        const QByteArray rest = data.mid(unread);
        auto* container = new TestSequenceWidgetContainer(TestSequenceWidgetDamaged::title(step));
        auto* editor = new TestSequenceWidgetDamaged(rest, step, container);
        container->setWidget(editor);
        // Stored and loaded are the same bytes, so data() returns them unchanged as long as the
        // editor writes them back.
        container->setStoredRecord(rest, rest);
        connect(container, &TestSequenceWidgetContainer::clicked, this, &TestSequence::testSequenceClicked);
        sequenceElementsListLayout->insertWidget(sequenceElementsListLayout->count() - 1, container);
    }
}

TestSequenceWidget* TestSequence::makeEditor(int id, Zv::PnqTestSequenceElement* element, bool loaded,
                                             QWidget* parent, bool* tookElement)
{
    using namespace Zv;
    const quint8 id8 = quint8(id);
    const int cls = int(m_equipmentClass);
    if (inList(id, {1, 177, 185, 191}))
        return new TestSequenceWidgetEmpty(id8, parent);
    if (inList(id, {17, 18, 21}))
        return new TestSequenceWidgetResistance(as<PnqTestSequenceElementResistanceTest>(element), id8, parent);
    if (inList(id, {32, 33, 34, 35, 46, 47, 114, 208, 209, 210, 211, 212, 213}))
        return new TestSequenceWidgetInsulation(as<PnqTestSequenceElementInsulationTest>(element), id8, cls, parent);
    if (id == 145)
        return new TestSequenceWidgetIECWiring(as<PnqTestSequenceElementIECWiringTest>(element), parent);
    if (inList(id, {48, 49, 50, 51, 64, 66, 67, 69, 70, 83}))
        return new TestSequenceWidgetLeakage(as<PnqTestSequenceElementLeakageTest>(element), id8, cls, parent);
    if (inList(id, {71, 72}))
        return new TestSequenceWidgetAPLeakage(as<PnqTestSequenceElementAppliedPartLeakageTest>(element), id8, parent);
    if (inList(id, {80, 81, 84, 85, 112, 113, 115}))
        return new TestSequenceWidgetPatientLeakage(as<PnqTestSequenceElementPatientLeakageTest>(element), id8, cls,
                                                    parent);
    if (inList(id, {96, 98, 99, 100}))
        return new TestSequenceWidgetPatientLeakageF(as<PnqTestSequenceElementPatientLeakageFTest>(element), id8,
                                                     parent);
    if (inList(id, {229, 230, 233, 234})) {
        const auto* step = as<PnqTestSequenceElementDextanEnergy>(element);
        if (step)
            return new TestSequenceWidgetDxEnergy(step, parent);
        // A new step: the chosen id in an element of the class's defaults (empty name, no flags).
        PnqTestSequenceElementDextanEnergy fresh;
        fresh.id = id8;
        // fresh lives only until this method returns, so the editor must copy it in its
        // constructor.
        return new TestSequenceWidgetDxEnergy(&fresh, parent);
    }
    if (id == 235)
        return new TestSequenceWidgetIrvVolume(as<PnqTestSequenceElementIrvenaVolume>(element), parent);
    if (id == 236)
        return new TestSequenceWidgetIrvOcclusion(as<PnqTestSequenceElementIrvenaOcclusion>(element), parent);
    if (id == 237)
        return new TestSequenceWidgetIrvPCA(as<PnqTestSequenceElementIrvenaPCA>(element), parent);
    const auto registered = registeredEditors().constFind(id);
    if (registered == registeredEditors().constEnd())
        return nullptr;
    if (!registered->takesElement)
        return registered->maker(id, element, loaded, m_equipmentClass, parent);
    // The editor owns what it is handed; a new step is handed a default element of the id.
    std::unique_ptr<PnqTestSequenceElement> own(element ? nullptr : createSequenceElement(id8));
    PnqTestSequenceElement* handed = element ? element : own.get();
    TestSequenceWidget* editor = registered->maker(id, handed, loaded, m_equipmentClass, parent);
    // If the maker returns null, own frees the default element made for a new step, and a loaded
    // element stays with the caller. On success own lets go, because the editor is now the owner.
    if (editor) {
        own.release();
        if (tookElement && element)
            *tookElement = true;
    }
    return editor;
}

TestSequenceWidgetContainer* TestSequence::createElementWidget(int id, Zv::PnqTestSequenceElement* element,
                                                               bool loaded, bool* tookElement)
{
    const Zv::PnqTestElementInfo* info = Zv::PnqTestElementDetails::instance()->details(quint8(id));
    if (!info) {
        OrvalisMsg::instance()->warning(1, QStringLiteral("Unrecognised test id: %1").arg(id), __FILE__, __LINE__);
        return nullptr;
    }
    auto* container = new TestSequenceWidgetContainer(info->name);
    TestSequenceWidget* editor = makeEditor(id, element, loaded, container, tookElement);
    if (!editor) {
        OrvalisMsg::instance()->critical(
            1, QStringLiteral("Could not create test sequence widget for test with id=%1").arg(id), __FILE__, __LINE__);
        delete container;
        return nullptr;
    }
    container->setWidget(editor);
    // Connected after construction, so anything the editor emits while it is being built does not
    // reach modified(). That lets init() load steps without reporting a change.
    connect(editor, &TestSequenceWidget::modified, this, &TestSequence::modified);
    connect(container, &TestSequenceWidgetContainer::clicked, this, &TestSequence::testSequenceClicked);
    return container;
}

void TestSequence::addElement()
{
    DialogChooseTestSequenceElements chooser(m_instrumentType, m_equipmentClass, this);
    if (chooser.exec() != QDialog::Accepted)
        return;
    for (int id : chooser.selectedTestIds()) {
        TestSequenceWidgetContainer* container = createElementWidget(id, nullptr, false);
        if (!container)
            continue;
        // The position is looked up anew for each id, because each insertion pushes the selected
        // step down. With the selection at 2 and ids A and B, A goes to 2, the selection moves to
        // 3 and B goes to 3, so both end up above it in the chosen order.
        const int index = m_selected ? sequenceElementsListLayout->indexOf(m_selected)
                                     : sequenceElementsListLayout->count() - 1;
        sequenceElementsListLayout->insertWidget(index, container);
        emit modified();
    }
    if (m_selected)
        updateMoveButtons(sequenceElementsListLayout->indexOf(m_selected));
}

void TestSequence::deleteElement()
{
    if (!m_selected)
        return;
    // Taken before the removal, because the following step slides into this position and is
    // selected next. With steps 0 to 2, deleting 1 selects the old step 2; deleting 2 finds the
    // stretch item, which has no widget, so nothing is selected.
    const int index = sequenceElementsListLayout->indexOf(m_selected);
    TestSequenceWidgetContainer* gone = m_selected;
    sequenceElementsListLayout->removeWidget(gone);
    delete gone;
    // m_selected now points to a deleted container. It has to be nulled before
    // testSequenceClicked(), which calls setSelected(false) on it when it is set.
    clearSelection();
    if (auto* next = qobject_cast<TestSequenceWidgetContainer*>(
            index < sequenceElementsListLayout->count() ? sequenceElementsListLayout->itemAt(index)->widget() : nullptr))
        testSequenceClicked(next);
    emit modified();
}

void TestSequence::moveUp()
{
    moveSelectedElement(-1);
}

void TestSequence::moveDown()
{
    moveSelectedElement(1);
}

void TestSequence::moveSelectedElement(int delta)
{
    if (!m_selected)
        return;
    const int index = sequenceElementsListLayout->indexOf(m_selected) + delta;
    // The highest position for a step is count() - 2, since the stretch item holds the last one.
    // Three steps allow 0 to 2, and a move past either end does nothing.
    if (index < 0 || index >= sequenceElementsListLayout->count() - 1)
        return;
    // The target is counted in the list after the removal. Moving step 0 down removes it, the old
    // step 1 becomes 0, and inserting at 1 puts the moved step behind it.
    sequenceElementsListLayout->removeWidget(m_selected);
    sequenceElementsListLayout->insertWidget(index, m_selected);
    updateMoveButtons(index);
    emit modified();
}

int TestSequence::stepCount() const
{
    return sequenceElementsListLayout->count() - 1;
}

void TestSequence::updateMoveButtons(int index)
{
    moveElementUpBtn->setEnabled(index > 0);
    moveElementDownBtn->setEnabled(index < stepCount() - 1);
}

void TestSequence::testSequenceClicked(TestSequenceWidgetContainer* container)
{
    if (m_selected)
        m_selected->setSelected(false);
    container->setSelected(true);
    m_selected = container;
    deleteElementBtn->setEnabled(true);
    updateMoveButtons(sequenceElementsListLayout->indexOf(container));
}

void TestSequence::clearSelection()
{
    // The container itself is not told, as it is already deleted when deleteElement() calls this.
    m_selected = nullptr;
    deleteElementBtn->setEnabled(false);
    moveElementUpBtn->setEnabled(false);
    moveElementDownBtn->setEnabled(false);
}

void TestSequence::importSequence()
{
    DialogGlobalTestSequences chooser(true, this);
    if (chooser.exec() != QDialog::Accepted)
        return;
    importGlobalSequence(chooser.selectedSequenceId());
}

void TestSequence::importGlobalSequence(int sequenceId)
{
    Database* db = currentDatabase();
    if (!db)
        return;
    // Needed as arguments only: the imported steps are filtered by this editor's own type and
    // class, not by those of the global sequence.
    QString name;
    int type = 0;
    int equipmentClass = 0;
    appendElements(db->globalTestSequence(sequenceId, name, type, equipmentClass));
    emit modified();
}
