#include "support/TitleWidth.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionFrame>

namespace Zv {

namespace {
// The window's icon on the left and up to three buttons on the right, with their margins.
const int kTitleBarDecoration = 160;
} // namespace

int titleBarWidth(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarDecoration;
}

void fitWidthToTitle(QDialog* dialog)
{
    if (!dialog)
        return;
    const int width = titleBarWidth(dialog->windowTitle());
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
            grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                          1, grid->columnCount());
        return;
    }
    dialog->setMinimumWidth(qMax(dialog->minimumWidth(), width));
}

} // namespace Zv

namespace Zv {

int textFieldWidth(const QLineEdit* edit, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QMargins margins = edit->textMargins();
    const QMargins contents = edit->contentsMargins();
    // The line edit keeps two pixels free on each side of its text besides its frame.
    const int room = edit->fontMetrics().horizontalAdvance(text) + 4 + margins.left() + margins.right();
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(room, edit->fontMetrics().height()), edit)
               .width()
           + contents.left() + contents.right();
}

void fitWidthToText(QLineEdit* edit)
{
    edit->setMinimumWidth(qMax(edit->minimumWidth(), textFieldWidth(edit, edit->text())));
}

} // namespace Zv
