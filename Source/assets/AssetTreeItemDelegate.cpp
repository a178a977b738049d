/*
 * Paints a tree item in italics when its display text equals the no-name placeholder, and leaves
 * the drawing itself to QStyledItemDelegate.
 */
#include "assets/AssetTreeItemDelegate.h"

#include "assets/AssetTreeItem.h"

AssetTreeItemDelegate::AssetTreeItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

AssetTreeItemDelegate::~AssetTreeItemDelegate() = default;

void AssetTreeItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Only the text is compared, so an item actually given the placeholder as its name is drawn in
    // italics too.
    if (index.data(Qt::DisplayRole).toString() == AssetTreeItem::noName()) {
        // The option is const and belongs to the caller, so the font changes on a copy.
        QStyleOptionViewItem italic(option);
        italic.font.setItalic(true);
        QStyledItemDelegate::paint(painter, italic, index);
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}
