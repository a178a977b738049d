#pragma once

#include <QTableWidget>

// A table without selection that asks its layout for the height of all its rows.
class MaximumHeightTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit MaximumHeightTableWidget(QWidget* parent = nullptr);

    // Width as the scroll area gives it; height: the horizontal header, 2, and every row
    // (a hidden row adds nothing).
    QSize minimumSizeHint() const override;
};
