/*
 * Builds a modal-style list of the test steps that suit one tester and class, and hands back the
 * ids of the picked rows. The constructor does the filtering once, through offered(), so the list
 * is fixed for the dialog's life. Each row carries its step's id, and the list's own selection is
 * the only record of the choice: it drives the OK button and is what selectedTestIds() reads.
 */
#include "sequences/DialogChooseTestSequenceElements.h"

#include "testerdata/Enumerations.h"
#include "testerdata/EquipmentClassString.h"
#include "testerdata/InstrumentTypeString.h"
#include "testerdata/PnqTestElementDetails.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
bool offered(const Zv::PnqTestElementInfo& info, int instrumentType, int equipmentClass)
{
    // A model stored under its family's second value (2, 2048) is offered the family's steps.
    if (!info.selectable || info.hidden || (info.instrumentMask & Zv::sequenceSharingTypes(instrumentType)) == 0)
        return false;
    // This type skips the class test below, so a class outside 0..2 does not empty its list.
    if (instrumentType == Zv::InstrumentEsaEx9)
        return true;
    // The class is a bit position: class 1 tests 1 << 1 = 2, so a step with mask 5 (classes 0 and
    // 2) is left out and one with mask 6 is kept. The range is checked first because shifting by a
    // negative number is undefined.
    return equipmentClass >= 0 && equipmentClass <= 2 && (info.equipmentClasses & (1 << equipmentClass)) != 0;
}
} // namespace

DialogChooseTestSequenceElements::DialogChooseTestSequenceElements(Zv::InstrumentType instrumentType,
                                                                   Zv::EquipmentClass equipmentClass,
                                                                   QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogChooseTestSequenceElements"));
    resize(393, 317);
    //: Title of the dialog that adds steps to a test sequence
    setWindowTitle(tr("Choose Test Sequence Elements"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    verticalLayout->addWidget(label);
    testSequenceElements = new QListWidget(this);
    testSequenceElements->setObjectName(QStringLiteral("testSequenceElements"));
    testSequenceElements->setSelectionMode(QAbstractItemView::ExtendedSelection);
    verticalLayout->addWidget(testSequenceElements);
    buttonBox = new QDialogButtonBox(Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    verticalLayout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    if (instrumentType >= 1 && instrumentType <= 2) {
        //: Heading of the step chooser for the first tester family; %1 is the equipment class
        label->setText(tr("Listing all test sequence elements for Halvern TX6/TX8 (%1)")
                           .arg(Zv::EquipmentClassString::toString(equipmentClass)));
    } else {
        //: Heading of the step chooser; %1 is the instrument type
        label->setText(tr("Listing all test sequence elements for %1")
                           .arg(Zv::InstrumentTypeString::toString(instrumentType)));
    }

    const auto& entries = Zv::PnqTestElementDetails::instance()->entries();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const Zv::PnqTestElementInfo* info = it.value();
        if (!info || !offered(*info, instrumentType, equipmentClass))
            continue;
        auto* item = new QListWidgetItem(info->name, testSequenceElements);
        // The id travels with the row, so the choice does not depend on the displayed name.
        item->setData(Qt::UserRole, int(info->id));
    }

    connect(testSequenceElements, &QListWidget::itemDoubleClicked, this,
            &DialogChooseTestSequenceElements::itemDoubleClicked);
    connect(testSequenceElements, &QListWidget::itemSelectionChanged, this,
            &DialogChooseTestSequenceElements::itemSelectionChanged);
    // No selection signal has arrived yet, so the button starts disabled here;
    // itemSelectionChanged() keeps it in step afterwards.
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
}

// Cancel does not clear the selection, so a caller must check the dialog's result before using
// these ids.
QList<int> DialogChooseTestSequenceElements::selectedTestIds() const
{
    QList<int> ids;
    const QList<QListWidgetItem*> items = testSequenceElements->selectedItems();
    for (const QListWidgetItem* item : items)
        ids.append(item->data(Qt::UserRole).toInt());
    return ids;
}

void DialogChooseTestSequenceElements::itemDoubleClicked(QListWidgetItem*)
{
    // Accepts the whole current selection, not just the row clicked, since the ids are read from
    // the list.
    accept();
}

void DialogChooseTestSequenceElements::itemSelectionChanged()
{
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!testSequenceElements->selectedItems().isEmpty());
}
