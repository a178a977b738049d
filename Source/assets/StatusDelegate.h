#pragma once

#include <QStyledItemDelegate>

class QPixmap;

// Shows a result status as an icon: a green flag for pass, a cross for fail, the information
// sign for skipped and info, the alert sign for alert, and a question mark for anything else.
class StatusDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit StatusDelegate(QObject* parent = nullptr);
    ~StatusDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The icon of a status, loaded once and kept for the whole process.
    static const QPixmap& statusPixmap(int status);
    // Where the pixmap is drawn in the rectangle for the alignment.
    static QPoint iconPosition(const QRect& rect, Qt::Alignment alignment, const QSize& pixmap);
};
