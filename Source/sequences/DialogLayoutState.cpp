/*
 * Packs a dialog's geometry and its table's column widths into one settings value and puts them
 * back. save() stores what state() builds; restore() hands the value to apply(), which parses it
 * with read() before touching a widget, so bytes without a readable geometry change nothing.
 */
#include "sequences/DialogLayoutState.h"

#include "support/BoundedStreamReads.h"
#include "support/Settings.h"
#include "support/WindowGeometry.h"

#include <QAbstractItemModel>
#include <QDataStream>
#include <QTableView>
#include <QWidget>

namespace {
void setUp(QDataStream& stream)
{
    // Writer and reader share this setup; changing it could make layouts already stored
    // unreadable.
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
}

int columnCount(const QTableView* table)
{
    return table && table->model() ? table->model()->columnCount() : 0;
}
} // namespace

QByteArray DialogLayoutState::state(const QWidget* dialog, const QTableView* table)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    setUp(stream);
    stream << dialog->saveGeometry();
    for (int column = 0; column < columnCount(table); ++column)
        stream << qint32(table->columnWidth(column));
    return bytes;
}

bool DialogLayoutState::read(const QByteArray& state, int columns, QByteArray& geometry, QList<int>& widths)
{
    geometry.clear();
    widths.clear();
    QDataStream stream(state);
    setUp(stream);
    Zv::readByteArray(stream, geometry);
    if (stream.status() != QDataStream::Ok) {
        geometry.clear();
        return false;
    }
    for (int column = 0; column < columns; ++column) {
        qint32 width = 0;
        stream >> width;
        // Running out of widths is no failure: with 3 stored for 5 columns, the last two keep
        // their present width.
        if (stream.status() != QDataStream::Ok)
            break;
        // A hidden column reports width 0, so it comes back as 100; 10 and 1000 themselves are
        // kept.
        widths.append((width < 10 || width > 1000) ? 100 : width);
    }
    return true;
}

void DialogLayoutState::apply(const QByteArray& state, QWidget* dialog, QTableView* table)
{
    QByteArray geometry;
    QList<int> widths;
    if (!read(state, columnCount(table), geometry, widths))
        return;
    Zv::restoreWindowGeometry(dialog, geometry);
    // Without a table or model the list is empty, so a null table is not dereferenced.
    for (int column = 0; column < widths.size(); ++column)
        table->setColumnWidth(column, widths.at(column));
}

void DialogLayoutState::save(const QString& key, const QWidget* dialog, const QTableView* table)
{
    Zv::Settings settings;
    settings.setValue(key, state(dialog, table));
}

void DialogLayoutState::restore(const QString& key, QWidget* dialog, QTableView* table)
{
    Zv::Settings settings;
    const QVariant value = settings.value(key);
    if (value.isValid() && !value.isNull())
        apply(value.toByteArray(), dialog, table);
}
