#pragma once

#include <atomic>
#include <functional>

class QObject;

// Runs a file transfer's worker on a thread of its own while the transfer's progress dialog runs
// modally on the calling (GUI) thread. The worker has a slot process(), which does the whole
// work, and a signal finished(), emitted whichever way process() ends.
namespace TransferThread {

// While a statement of the worker waits for another program that holds the database, the dialog
// (a DialogProgress) is told so through its slot showWaitForDatabase by a WorkerWaitWatch on the
// calling thread, as a database job's dialog is.

// Starts the worker's process() on a new thread and calls runDialog, which runs the dialog
// modally and returns when it has ended. Then sets the stop flag (the worker checks it between
// records), waits until the worker has finished, deletes the worker and the thread, and drops
// the calls the worker queued on the dialog that have not run yet. So nothing of the worker is
// left when this returns.
void run(QObject* worker, QObject* dialog, const std::function<void()>& runDialog, std::atomic<bool>& stop);

} // namespace TransferThread
