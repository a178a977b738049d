/*
 * Builds a grid of captions, boxes and units from a list of quantities: named makes the entries,
 * and build turns them into child widgets and returns the boxes for the caller to fill.
 */
#include "results/ResultValueColumn.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

ResultValueColumn::Quantity ResultValueColumn::named(const QString& prefix, const QString& base,
                                                     const QString& caption, const QString& unit)
{
    const QString name = prefix + base;
    return {name + QStringLiteral("_label"), name + QStringLiteral("_value"), caption, unit,
            name + QStringLiteral("_units")};
}

QList<QLineEdit*> ResultValueColumn::build(QWidget* widget, const QString& formName, int width, int height,
                                           const QList<Quantity>& quantities)
{
    widget->setObjectName(formName);
    widget->resize(width, height);
    // The grid becomes the widget's layout, so the widget must not have one already.
    auto* grid = new QGridLayout(widget);
    grid->setObjectName(QStringLiteral("gridLayout"));
    QList<QLineEdit*> boxes;
    for (int k = 0; k < quantities.size(); ++k) {
        const Quantity& q = quantities.at(k);
        // Quantity 1 gets its caption in row 2 and its box in row 3; the widget, as parent, owns
        // and deletes them.
        auto* caption = new QLabel(q.caption, widget);
        caption->setObjectName(q.labelName);
        grid->addWidget(caption, 2 * k, 0);
        auto* box = new QLineEdit(widget);
        box->setObjectName(q.valueName);
        box->setReadOnly(true);
        grid->addWidget(box, 2 * k + 1, 0);
        if (!q.unit.isEmpty()) {
            auto* unit = new QLabel(q.unit, widget);
            unit->setObjectName(q.unitName);
            grid->addWidget(unit, 2 * k + 1, 1);
        }
        // Linking each box to the one before it chains them in list order.
        if (!boxes.isEmpty())
            QWidget::setTabOrder(boxes.last(), box);
        boxes << box;
    }
    return boxes;
}
