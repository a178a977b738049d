#pragma once

#include <QList>
#include <QPair>
#include <QStyledItemDelegate>

// Base of the delegates that show a coded value as text and edit it with a combo box of the
// known codes. A value that is not among the codes leaves the editor without a current entry;
// such an editor writes nothing back.
class CodedComboDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using Entry = QPair<int, QString>;

    explicit CodedComboDelegate(QObject* parent = nullptr);
    ~CodedComboDelegate() override;

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    // The text of a code.
    virtual QString text(int value) const = 0;
    // The editor's entries, in order.
    virtual QList<Entry> entries() const = 0;
};
