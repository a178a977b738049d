#pragma once

#include <QStyledItemDelegate>

// Edits the name of an applied part: at most 25 characters, each one of Latin-1, the text the
// tester's records and the results' applied-parts blob carry.
class AppliedPartNameDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit AppliedPartNameDelegate(QObject* parent = nullptr);
    ~AppliedPartNameDelegate() override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
