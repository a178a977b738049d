#pragma once

#include <QStyledItemDelegate>

// Draws the asset tree's items; a client, site or location without a name ("{No Name}") is
// drawn in italics. Names are edited in a line edit.
class AssetTreeItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit AssetTreeItemDelegate(QObject* parent = nullptr);
    ~AssetTreeItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
