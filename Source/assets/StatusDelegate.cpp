/*
 * Paints a status code as an icon instead of text. paint() reads the code from the display role,
 * gets the pixmap from statusPixmap(), fills the background of a selected cell and places the icon
 * with iconPosition(). The pixmaps sit in one static cache shared by all delegates, so they need a
 * running GUI application.
 */
#include "assets/StatusDelegate.h"

#include "assets/AssetResources.h"

#include <QPainter>
#include <QPixmap>
#include <QVector>

StatusDelegate::StatusDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
    initAssetResources();
}

StatusDelegate::~StatusDelegate() = default;

const QPixmap& StatusDelegate::statusPixmap(int status)
{
    // The order must match paths, because the enumerators index both that array and the cache.
    enum { Pass, Fail, Info, Alert, Missing, Count };
    static const char* const paths[Count] = {":icons/icons/flag_green.png", ":icons/icons/cross.png",
                                             ":icons/icons/information.png", ":icons/icons/error.png",
                                             ":icons/icons/missing.png"};
    // Never resized after this, so the references handed out stay valid.
    static QVector<QPixmap> cache(Count);
    int entry = Missing;
    switch (status) {
    case 1:
        entry = Pass;
        break;
    case 2:
        entry = Fail;
        break;
    case 3:
    case 4:
        entry = Info;
        break;
    case 5:
        entry = Alert;
        break;
    default:
        break;
    }
    // Loaded on first use; a pixmap that failed to load stays null and is tried again at the next
    // call.
    if (cache.at(entry).isNull())
        cache[entry].load(QString::fromLatin1(paths[entry]));
    return cache.at(entry);
}

QPoint StatusDelegate::iconPosition(const QRect& rect, Qt::Alignment alignment, const QSize& pixmap)
{
    int x = 0;
    int y = 0;
    if (alignment & Qt::AlignLeft)
        x = rect.left();
    if (alignment & Qt::AlignRight)
        x = rect.right() - pixmap.width();
    // Half of the spare width goes to the left: a rectangle at 10, 50 wide, with a 16 wide icon
    // gives 10 + 34 / 2 = 27.
    if (alignment & (Qt::AlignHCenter | Qt::AlignJustify))
        x = rect.left() + (rect.width() - pixmap.width()) / 2;
    if (alignment & Qt::AlignTop)
        y = rect.top();
    if (alignment & Qt::AlignBottom)
        y = rect.bottom() - pixmap.height();
    if (alignment & Qt::AlignVCenter)
        y = rect.top() + (rect.height() - pixmap.height()) / 2;
    return QPoint(x, y);
}

void StatusDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QPixmap& pixmap = statusPixmap(index.data(Qt::DisplayRole).toInt());
    // The background is filled first, since it would otherwise cover the icon.
    if (option.state & QStyle::State_Selected) {
        if (option.state & QStyle::State_Active)
            painter->fillRect(option.rect, option.palette.highlight());
        else
            painter->fillRect(option.rect, option.palette.color(QPalette::Inactive, QPalette::Window));
    }
    painter->drawPixmap(iconPosition(option.rect, option.displayAlignment, pixmap.size()), pixmap);
}

QSize StatusDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(option)
    Q_UNUSED(index)
    return QSize(20, 20);
}
