#pragma once

#include <QString>

#include <functional>

class QObject;

// The modal dialog that shows the progress of a database job. It is one of the transfer
// dialogs, above this layer, and is registered once at start-up; this layer sees it as an
// object only. A registered dialog has the slots exec(), accept(), updateProgress(float),
// setInfo(int,QString), showWaitForDatabase(int,int) (a wait for another program that holds the
// database, until the next line or step) and abort(), the signal progressAbortRequest(), and ends
// through accept() or abort(). The parent is the window the dialog belongs to (a widget, or null).
using ProgressDialogFactory = std::function<QObject*(const QString& title, QObject* parent)>;

void setProgressDialogFactory(ProgressDialogFactory factory);
// A new dialog, or null when none is registered (the job then runs without one).
QObject* createProgressDialog(const QString& title, QObject* parent);
