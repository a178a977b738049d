/*
 * Dresses a picker's dialog, its table and its buttons, keeping no state between calls.
 * setUpWindow goes first, then the layout, then keepLayoutMinimum, which only raises the minimum
 * already set and does nothing without a layout.
 */
#include "remote/IrvenaPickerParts.h"

#include <QDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLayout>
#include <QPushButton>
#include <QTableView>

namespace IrvenaPickerParts {

void setUpWindow(QDialog& dialog, const QString& objectName, const QString& title)
{
    dialog.setObjectName(objectName);
    dialog.setWindowTitle(title);
    dialog.resize(400, 500);
    dialog.setMinimumSize(400, 500);
}

void keepLayoutMinimum(QDialog& dialog)
{
    // Each direction takes the larger value: a layout needing 460 by 300 gives 460 by 500.
    if (QLayout* layout = dialog.layout())
        dialog.setMinimumSize(dialog.minimumSize().expandedTo(layout->totalMinimumSize()));
}

void setUpTable(QTableView& table, const QString& objectName)
{
    table.setObjectName(objectName);
    table.setMinimumWidth(370);
    QHeaderView* header = table.horizontalHeader();
    header->setCascadingSectionResizes(true);
    header->setDefaultSectionSize(100);
    header->setMinimumSectionSize(100);
    header->setStretchLastSection(true);
}

QItemSelectionModel* installSelection(QTableView& table, QAbstractItemModel* model, QObject* owner)
{
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    // setSelectionModel does not delete the model it replaces, so that one is fetched first. The
    // table must already show the same model, or Qt refuses the new selection.
    QItemSelectionModel* unused = table.selectionModel();
    auto* selection = new QItemSelectionModel(model, owner);
    table.setSelectionModel(selection);
    if (unused != selection)
        delete unused;
    return selection;
}

QPushButton* button(QWidget* parent, const QString& objectName, const QString& text)
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(objectName);
    made->setAutoDefault(false);
    return made;
}

} // namespace IrvenaPickerParts
