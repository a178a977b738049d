#pragma once

#include <QList>
#include <QString>

class QGridLayout;
class QLineEdit;
class QWidget;

// The form of a detail widget that shows the fields of one stored record as a column of
// quantities, built on the widget itself: quantity k has its caption in row 2k, its value box
// in row 2k + 1 and its unit beside the box. The widget's object name is set to the form's
// name, the boxes start empty and read-only, and the tab order runs down the boxes.
class ResultValueColumn
{
public:
    struct Quantity
    {
        QString labelName;
        QString valueName;
        QString caption;
        QString unit;      // a fixed text; none when empty
        QString unitName;  // object name of the unit label
    };
    // A quantity of a form whose object names all begin with a prefix: "<prefix><base>_label",
    // "<prefix><base>_value" and "<prefix><base>_units".
    static Quantity named(const QString& prefix, const QString& base, const QString& caption, const QString& unit);

    // Returns the value boxes in the order of the quantities.
    static QList<QLineEdit*> build(QWidget* widget, const QString& formName, int width, int height,
                                   const QList<Quantity>& quantities);
};
