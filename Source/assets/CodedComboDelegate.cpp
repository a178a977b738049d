/*
 * Shows integer codes as text and edits them in a combo box. Derived classes supply text() for
 * display and entries() for the editor, which createEditor makes empty, setEditorData fills and
 * setModelData reads back as a code, not as text.
 */
#include "assets/CodedComboDelegate.h"

#include <QComboBox>

CodedComboDelegate::CodedComboDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

CodedComboDelegate::~CodedComboDelegate() = default;

QString CodedComboDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    Q_UNUSED(locale)
    return text(value.toInt());
}

QWidget* CodedComboDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(option)
    Q_UNUSED(index)
    return new QComboBox(parent);
}

void CodedComboDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    const QList<Entry> list = entries();
    for (const Entry& entry : list)
        combo->addItem(entry.second, entry.first);
    // Adding the first item made it current; for an unknown value findData gives -1, which takes
    // that choice away again.
    combo->setCurrentIndex(combo->findData(index.data(Qt::DisplayRole), Qt::UserRole, Qt::MatchExactly));
}

void CodedComboDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    // Without a current entry (the stored value is none of the codes) the stored value stays.
    if (!combo || combo->currentIndex() < 0)
        return;
    model->setData(index, combo->currentData(Qt::UserRole), Qt::EditRole);
}
