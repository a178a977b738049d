/*
 * Compares the room that widgets give their texts with the room the texts need, using the widgets'
 * own fonts and styles. cutTexts() walks a window's children and hands each to the check for its
 * kind, while the other functions measure headers, tab bars and tables. The results depend on the
 * current layout and, for cells and rows, on the scroll position, so the window has to be laid out
 * and scrolled as wanted first. The functions that take a header, bar or table pointer to list
 * what is cut return an empty list for null.
 */
#include "CutTexts.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>

namespace {

// Falls back to the class name for a widget without an object name, so that a report still says
// what kind it was.
QString described(const QWidget* widget, const QString& text)
{
    const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                        : widget->objectName();
    return name + QStringLiteral(": ") + text;
}

int advance(const QWidget* widget, const QString& text)
{
    return widget->fontMetrics().horizontalAdvance(text);
}

// Judges only a single line of plain text, because the advance of the whole string says nothing
// about text that wraps, has line breaks or carries markup. A negative indent, Qt's default, takes
// no room here: contents 100 wide with a margin of 2 leave 96.
bool labelCut(const QLabel* label)
{
    const QString text = label->text();
    if (text.isEmpty() || label->wordWrap() || text.contains(QLatin1Char('\n')) || label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return false;
    const int room = label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
    return advance(label, text) > room;
}

} // namespace

bool lineEditCut(const QLineEdit* edit)
{
    if (edit->text().isEmpty())
        return false;
    // The style works out the text area from this option, so it needs the frame width the edit
    // really has, 0 for one without a frame.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QMargins margins = edit->textMargins();
    // The line edit keeps two pixels free on each side of its text.
    const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() - margins.left()
                     - margins.right() - 4;
    // The displayed text is measured, not the stored one: in a password field they differ.
    return advance(edit, edit->displayText()) > room;
}

namespace {

// Both conditions must hold, since a button narrower than its size hint may have lost only
// padding. With a hint of 80 and a width of 60, a text 52 wide still passes and one 53 wide is
// cut.
bool buttonCut(const QAbstractButton* button)
{
    // The ampersand marks the shortcut letter and takes no room on the button.
    const QString text = QString(button->text()).remove(QLatin1Char('&'));
    if (text.isEmpty())
        return false;
    // The button's own wish for its text, against what it was given.
    return button->width() < button->sizeHint().width() && advance(button, text) > button->width() - 8;
}

bool groupBoxCut(const QGroupBox* box)
{
    if (box->title().isEmpty())
        return false;
    // Filled by hand with what the style needs to place the title; a check box in front of it
    // shifts the label, so it has to be among the subcontrols.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    return label.right() > box->rect().right();
}

} // namespace

QStringList cutTexts(QWidget* window)
{
    QStringList cut;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // A widget can count as visible and still be wholly clipped, as when it is scrolled out of
        // its parent's area; its text is not judged then.
        if (!widget->isVisible() || widget->visibleRegion().isEmpty())
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (labelCut(label))
                cut << described(label, label->text());
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            if (lineEditCut(edit))
                cut << described(edit, edit->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // Other kinds of button, such as tool and radio buttons, end up in this branch and are
            // passed over.
            if ((qobject_cast<QPushButton*>(button) || qobject_cast<QCheckBox*>(button)) && buttonCut(button))
                cut << described(button, button->text());
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            if (groupBoxCut(box))
                cut << described(box, box->title());
        }
    }
    return cut;
}

QStringList cutHeadings(QHeaderView* header)
{
    QStringList cut;
    if (!header || !header->model())
        return cut;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QString text = header->model()->headerData(section, header->orientation()).toString();
        // The size hint comes from the header itself and includes the room it wants around the
        // text.
        if (header->sectionSize(section) < header->sectionSizeHint(section))
            cut << text;
    }
    return cut;
}

namespace {
bool verticalTabs(const QTabBar* bar)
{
    const QTabBar::Shape shape = bar->shape();
    return shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast || shape == QTabBar::TriangularWest
           || shape == QTabBar::TriangularEast;
}
} // namespace

// Asks the size hint of a temporary bar that is never shown. As it holds one tab and does not
// elide, neighbours and lack of space cannot shorten the result. West and east bars run downwards,
// so there the length is the height.
int wholeTabLength(const QTabBar* bar, int index)
{
    QTabBar alone;
    alone.setShape(bar->shape());
    alone.setFont(bar->font());
    alone.setStyle(bar->style());
    alone.setIconSize(bar->iconSize());
    alone.setElideMode(Qt::ElideNone);
    alone.addTab(bar->tabIcon(index), bar->tabText(index));
    const QSize need = alone.sizeHint();
    return verticalTabs(bar) ? need.height() : need.width();
}

QStringList cutTabs(const QTabBar* bar)
{
    QStringList cut;
    if (!bar)
        return cut;
    // Scroll buttons are tool buttons directly under the bar; hidden ones cover nothing.
    QList<QRect> buttons;
    for (const QToolButton* button : bar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (button->isVisible())
            buttons << button->geometry();
    }
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const QRect tab = bar->tabRect(i);
        const int length = verticalTabs(bar) ? tab.height() : tab.width();
        const int whole = wholeTabLength(bar, i);
        bool covered = false;
        for (const QRect& button : qAsConst(buttons))
            covered = covered || button.intersects(tab);
        // Each tab is reported once at most, with the first reason that applies: a tab 60 long
        // that needs 85 is listed as too short even if it also lies outside the bar.
        if (length < whole)
            cut << QStringLiteral("%1: %2 long, %3 needed").arg(bar->tabText(i)).arg(length).arg(whole);
        else if (!bar->rect().contains(tab))
            cut << QStringLiteral("%1: outside the bar").arg(bar->tabText(i));
        else if (covered)
            cut << QStringLiteral("%1: under a scroll button").arg(bar->tabText(i));
    }
    return cut;
}

namespace {
// The width of the text on one line as the style lays a cell's text out to draw it.
qreal laidOutWidth(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // A line this wide keeps the text from wrapping, so the natural width is that of the whole
    // text, with its fractions of a pixel.
    if (line.isValid())
        line.setLineWidth(1e6);
    layout.endLayout();
    return line.isValid() ? line.naturalTextWidth() : 0.0;
}
} // namespace

QStringList cutCells(QTableView* table, int column)
{
    QStringList cut;
    QAbstractItemModel* model = table ? table->model() : nullptr;
    if (!model || table->isColumnHidden(column))
        return cut;
    // The column's own delegate comes first, then the table's; if neither is a styled one, the
    // display data is taken as a plain string.
    auto* delegate = qobject_cast<QStyledItemDelegate*>(table->itemDelegateForColumn(column));
    if (!delegate)
        delegate = qobject_cast<QStyledItemDelegate*>(table->itemDelegate());
    // A cell (its visual rectangle, the grid line beside it left out) keeps a margin of the focus
    // frame's width and one pixel on each side of its text, which the style lays out at fractions
    // of a pixel: a text a fraction wider than its room is cut short.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (table->isRowHidden(row))
            continue;
        const QModelIndex index = model->index(row, column);
        const QRect cell = table->visualRect(index);
        // Rows scrolled out of the viewport are skipped, so only the cells now in view are
        // checked.
        if (!cell.intersects(table->viewport()->rect()))
            continue;
        const QVariant value = index.data(Qt::DisplayRole);
        const QString text = delegate ? delegate->displayText(value, table->locale()) : value.toString();
        // With a margin of 3, a cell 100 wide has room for 94, and a text of 94.4 is reported.
        if (laidOutWidth(text, table->font()) > cell.width() - 2 * margin)
            cut << text;
    }
    return cut;
}

QStringList columnsOutOfView(QTableView* table)
{
    QStringList out;
    QAbstractItemModel* model = table ? table->model() : nullptr;
    if (!model)
        return out;
    QHeaderView* header = table->horizontalHeader();
    // Measured from the table's first column, whatever it is scrolled to.
    const int room = table->viewport()->width();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (table->isColumnHidden(column))
            continue;
        // Section positions do not include the scroll offset. With a viewport 300 wide, a column
        // that starts at 250 and is 80 wide ends at 330 and is listed.
        if (header->sectionPosition(column) + header->sectionSize(column) > room)
            out << model->headerData(column, Qt::Horizontal).toString();
    }
    return out;
}

int wholeRows(const QTableView* table)
{
    int rows = 0;
    // A null table or one without a model ends the loop at once and gives 0.
    for (int row = 0; table && table->model() && row < table->model()->rowCount(); ++row) {
        // Negative for a row that begins above the viewport. In a viewport 100 high, rows of 30 at
        // 0, 30 and 60 count, and the one at 90 does not.
        const int top = table->rowViewportPosition(row);
        if (top >= 0 && top + table->rowHeight(row) <= table->viewport()->height())
            ++rows;
    }
    return rows;
}
