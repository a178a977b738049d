#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

// The modal dialog that shows the progress of a database job. It is one of the transfer
// dialogs, above this layer, and is registered once at start-up. A registered dialog has the
// slots updateProgress(float), setInfo(int,QString) and abort(), the signal
// progressAbortRequest(), and ends through accept() or abort().
using ProgressDialogFactory = std::function<QDialog*(const QString& title, QWidget* parent)>;

void setProgressDialogFactory(ProgressDialogFactory factory);
// A new dialog, or null when none is registered (the job then runs without one).
QDialog* createProgressDialog(const QString& title, QWidget* parent);
