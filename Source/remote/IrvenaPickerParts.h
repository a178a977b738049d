#pragma once

#include <QString>

class QAbstractItemModel;
class QDialog;
class QItemSelectionModel;
class QPushButton;
class QTableView;
class QWidget;

// The parts the remote-control window's pickers (an asset, a global test sequence) share: the
// window's size, the list's header, its selection model and the buttons.
namespace IrvenaPickerParts {

// Names the window, titles it and gives it its initial and minimum size of 400 by 500.
void setUpWindow(QDialog& dialog, const QString& objectName, const QString& title);
// Once its layout is built: the minimum grows to what the layout needs (a large desktop font asks
// more than 400 wide), so that nothing of it is cut.
void keepLayoutMinimum(QDialog& dialog);
// At least 370 wide; a header with cascading section resizes, sections of at least 100 and a
// stretching last one.
void setUpTable(QTableView& table, const QString& objectName);
// Gives the table a selection model over the model, owned by the owner, in place of the one it
// made; whole rows are selected.
QItemSelectionModel* installSelection(QTableView& table, QAbstractItemModel* model, QObject* owner);
// A push button that is never the default button.
QPushButton* button(QWidget* parent, const QString& objectName, const QString& text);

} // namespace IrvenaPickerParts
