#include "assets/HeaderWidths.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTableView>
#include <QTextLayout>

#include <cmath>

namespace {

// The width the column's heading and the texts of its rows in view need.
int neededWidth(QTableView* table, int column)
{
    // The table view keeps its override protected; the item view's is public.
    const QAbstractItemView* view = table;
    return qMax(table->horizontalHeader()->sectionSizeHint(column), view->sizeHintForColumn(column));
}

// The text on two lines, broken at the space nearest its middle; a single word stays whole.
QString onTwoLines(const QString& text)
{
    const int middle = text.size() / 2;
    int best = -1;
    for (int at = text.indexOf(QLatin1Char(' ')); at >= 0; at = text.indexOf(QLatin1Char(' '), at + 1))
        if (best < 0 || qAbs(at - middle) < qAbs(best - middle))
            best = at;
    if (best < 0 || text.contains(QLatin1Char('\n')))
        return text;
    QString broken = text;
    broken[best] = QLatin1Char('\n');
    return broken;
}

// The application's style, but a heading is measured and drawn on two lines.
class TwoLineHeadingStyle : public QProxyStyle
{
public:
    explicit TwoLineHeadingStyle(QObject* parent)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->objectName()))
    {
        setParent(parent);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        if (type != CT_HeaderSection || !header)
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        QStyleOptionHeader broken = *header;
        broken.text = onTwoLines(header->text);
        return QProxyStyle::sizeFromContents(type, &broken, size, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        if ((element != CE_Header && element != CE_HeaderLabel) || !header) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionHeader broken = *header;
        broken.text = onTwoLines(header->text);
        QProxyStyle::drawControl(element, &broken, painter, widget);
    }
};

} // namespace

int cellWidthFor(const QTableView* table, const QString& text)
{
    QTextLayout layout(text, table->font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e6);
    layout.endLayout();
    const qreal width = line.isValid() ? line.naturalTextWidth() : 0.0;
    // The style's margin on each side of a cell's text.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    return int(std::ceil(width)) + 2 * margin + (table->showGrid() ? 1 : 0);
}

void breakHeadingsIntoLines(QTableView* table)
{
    QHeaderView* header = table->horizontalHeader();
    header->setStyle(new TwoLineHeadingStyle(header));
    // The heading is drawn as it was measured, never cut short to one line's room.
    header->setTextElideMode(Qt::ElideNone);
    header->setDefaultSectionSize(header->minimumSectionSize());
}

void fitColumnsToContents(QTableView* table)
{
    if (!table || !table->model())
        return;
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        if (table->isColumnHidden(column))
            continue;
        const int needed = neededWidth(table, column);
        if (table->columnWidth(column) < needed)
            table->setColumnWidth(column, needed);
    }
}

void fitColumnsIntoFreeRoom(QTableView* table)
{
    if (!table || !table->model())
        return;
    QHeaderView* header = table->horizontalHeader();
    int free = table->viewport()->width() - header->length();
    for (int column = 0; column < table->model()->columnCount() && free > 0; ++column) {
        if (table->isColumnHidden(column))
            continue;
        const int width = table->columnWidth(column);
        const int grant = qMin(free, neededWidth(table, column) - width);
        if (grant <= 0)
            continue;
        table->setColumnWidth(column, width + grant);
        free -= grant;
    }
}
