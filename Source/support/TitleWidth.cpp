#include "support/TitleWidth.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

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
