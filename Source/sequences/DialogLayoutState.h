#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QTableView;
class QWidget;

// The layout of a sequence dialog kept under a "win/" key of the per-user settings: a data
// stream (big-endian) with the dialog's geometry as a byte array, followed in table dialogs by
// one int width per model column.
class DialogLayoutState
{
public:
    // Stores the dialog's geometry and, when a table is given, the width of each of its model's
    // columns.
    static void save(const QString& key, const QWidget* dialog, const QTableView* table = nullptr);
    // Restores what save stored, when the key holds a value; a width below 10 or above 1000 is
    // set as 100.
    static void restore(const QString& key, QWidget* dialog, QTableView* table = nullptr);

    static QByteArray state(const QWidget* dialog, const QTableView* table);
    static void apply(const QByteArray& state, QWidget* dialog, QTableView* table);
    // Reads a stored value: the geometry, then up to `columns` widths, each already replaced by
    // 100 when outside 10..1000. False when not even the geometry could be read; the widths read
    // before a damaged or missing one are kept.
    static bool read(const QByteArray& state, int columns, QByteArray& geometry, QList<int>& widths);
};
