#pragma once

#include <QStyledItemDelegate>

// Edits the number of connections of an applied part in a spin box (0 to 99).
class AppliedPartNumConnectionsDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit AppliedPartNumConnectionsDelegate(QObject* parent = nullptr);
    ~AppliedPartNumConnectionsDelegate() override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
