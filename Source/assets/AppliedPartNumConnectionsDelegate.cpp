/*
 * Carries a number from a table cell into a spin box and back: setEditorData reads the display
 * role, setModelData writes the edit role. Both do nothing for an editor that is not a spin box.
 */
#include "assets/AppliedPartNumConnectionsDelegate.h"

#include <QSpinBox>

AppliedPartNumConnectionsDelegate::AppliedPartNumConnectionsDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

AppliedPartNumConnectionsDelegate::~AppliedPartNumConnectionsDelegate() = default;

QWidget* AppliedPartNumConnectionsDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                         const QModelIndex& index) const
{
    // The range is QSpinBox's default, so the values written back also fit the model's quint8.
    Q_UNUSED(option)
    Q_UNUSED(index)
    return new QSpinBox(parent);
}

void AppliedPartNumConnectionsDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* spin = qobject_cast<QSpinBox*>(editor))
        spin->setValue(index.data(Qt::DisplayRole).toInt());
}

void AppliedPartNumConnectionsDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* spin = qobject_cast<QSpinBox*>(editor))
        model->setData(index, spin->value(), Qt::EditRole);
}
