/*
 * Creates the line edit in which a part's name is typed and limits the input there; filling it and
 * storing the result stay with QStyledItemDelegate.
 */
#include "assets/AppliedPartNameDelegate.h"

#include "assets/AppliedPartsModel.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

AppliedPartNameDelegate::AppliedPartNameDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

AppliedPartNameDelegate::~AppliedPartNameDelegate() = default;

QWidget* AppliedPartNameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    // AppliedPartsModel::setData cuts names to the same length, so nothing typed here is shortened
    // there.
    editor->setMaxLength(AppliedPartsModel::MaxNameLength);
    // Printable Latin-1 characters only: anything else would be stored as '?'.
    editor->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\x{20}-\\x{7e}\\x{a0}-\\x{ff}]*")), editor));
    return editor;
}
