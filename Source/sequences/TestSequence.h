#pragma once

#include "testerdata/Enumerations.h"

#include <QByteArray>
#include <QWidget>

#include <functional>

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TestSequenceWidget;
class TestSequenceWidgetContainer;

namespace Zv {
struct PnqTestSequenceElement;
}

// Edits one whole test sequence: one step container per element of an element-list blob, in
// sequence order, with buttons to add, delete, move and import steps. Only steps that the
// test-details table allows for the stored instrument type and equipment class are kept.
class TestSequence : public QWidget
{
    Q_OBJECT
public:
    explicit TestSequence(QWidget* parent = nullptr);

    // Makes the step editor of a test element id that this library does not know itself (the
    // simulator and electrosurgical editors register theirs). `element` is the step's element
    // or null for a new step; `loaded` tells a step read from a blob from one the user adds.
    using EditorMaker = std::function<TestSequenceWidget*(int id, Zv::PnqTestSequenceElement* element, bool loaded,
                                                          Zv::EquipmentClass equipmentClass, QWidget* parent)>;
    // Registers the maker for the ids. With takesElement the editor owns the element it is
    // handed and a new step is handed a default element of the id's class.
    static void registerEditor(const QList<int>& ids, EditorMaker maker, bool takesElement = false);
    static void unregisterEditor(const QList<int>& ids);

    Zv::InstrumentType instrumentType() const;
    Zv::EquipmentClass equipmentClass() const;
    bool isReadOnly() const;
    bool isImportEnabled() const;

signals:
    // The sequence changed in the editor.
    void modified();

public slots:
    // Replaces the whole content by the steps of the blob that fit the type (0 counts as 1) and
    // class. Emits nothing.
    void init(QByteArray data, Zv::InstrumentType type, Zv::EquipmentClass equipmentClass);
    // The steps as an element-list blob, in display order.
    QByteArray data();
    // Hides the controls and switches every present step's editor to read-only, or back.
    void setReadOnly(bool readOnly);
    void setImportEnabled(bool enabled);

protected slots:
    void testSequenceClicked(TestSequenceWidgetContainer* container);
    void importSequence();
    void addElement();
    void deleteElement();
    void moveUp();
    void moveDown();
    void moveSelectedElement(int delta);

protected:
    // The element-editor factory: the step for the id in a new container, not yet placed, or
    // null (logged) when the id has no test-details entry or no editor. Sets *tookElement when
    // the editor took ownership of the element.
    TestSequenceWidgetContainer* createElementWidget(int id, Zv::PnqTestSequenceElement* element, bool loaded,
                                                     bool* tookElement = nullptr);
    // Appends the allowed steps of the blob after the present ones. Emits nothing.
    void appendElements(const QByteArray& data);
    void clearSelection();
    // Appends the allowed steps of the global sequence and reports the change.
    void importGlobalSequence(int sequenceId);

private:
    TestSequenceWidget* makeEditor(int id, Zv::PnqTestSequenceElement* element, bool loaded, QWidget* parent,
                                   bool* tookElement);
    bool allowed(int id) const;
    int stepCount() const;
    void updateMoveButtons(int index);

    QHBoxLayout* horizontalLayout = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* sequenceElementsList = nullptr;
    QVBoxLayout* sequenceElementsListLayout = nullptr;
    QWidget* controlsWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QPushButton* addElementBtn = nullptr;
    QPushButton* deleteElementBtn = nullptr;
    QPushButton* moveElementDownBtn = nullptr;
    QPushButton* moveElementUpBtn = nullptr;
    QPushButton* importBtn = nullptr;

    Zv::InstrumentType m_instrumentType = Zv::InstrumentTX6TX8;
    Zv::EquipmentClass m_equipmentClass = Zv::EquipmentClassNone;
    TestSequenceWidgetContainer* m_selected = nullptr;
    bool m_readOnly = false;
};
