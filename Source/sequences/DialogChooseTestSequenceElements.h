#pragma once

#include "testerdata/Enumerations.h"

#include <QDialog>
#include <QList>

class QDialogButtonBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

// Lists the kinds of step that may be added to a sequence for an instrument type and equipment
// class, in test element id order, and returns the ids the user picked.
class DialogChooseTestSequenceElements : public QDialog
{
    Q_OBJECT
public:
    DialogChooseTestSequenceElements(Zv::InstrumentType instrumentType, Zv::EquipmentClass equipmentClass,
                                     QWidget* parent);

    // The ids of the selected items, in the order the list reports its selection.
    QList<int> selectedTestIds() const;

protected slots:
    void itemDoubleClicked(QListWidgetItem* item);
    void itemSelectionChanged();

private:
    QLabel* label = nullptr;
    QListWidget* testSequenceElements = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
