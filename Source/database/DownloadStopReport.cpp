/*
 * Chooses between two reports for a stopped download: the refusal's own, or a message that counts
 * the records already stored. The second needs both a busy database and at least one stored
 * record.
 */
#include "database/DownloadStopReport.h"

#include "database/SqlQuery.h"
#include "database/SqliteBusyWait.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"

#include <QCoreApplication>

namespace DownloadStopReport {

void tell(const StoreRefusal::Gathered& refusal, int storedRecords)
{
    if (refusal.kind == StoreRefusal::None)
        return;
    // Before any record was stored, nothing was: the report every refused change makes says so.
    if (refusal.kind != StoreRefusal::Busy || storedRecords == 0) {
        refusal.report();
        return;
    }
    const SqliteBusyWait::Refusal& wait = refusal.wait;
    // The statement and the error are handed over here because the message shown below names
    // neither.
    SqlQuery::logHeldByAnother(QStringLiteral("A download stopped: the database was held by another connection"), wait,
                               refusal.statement, refusal.error);
    // The wording depends on whether the wait ended by the user's choice. The count replaces %Ln
    // and selects the plural form in a translation: with 12 records stored, the untranslated text
    // says "The 12 record(s) before it were stored".
    const QString text =
        wait.stoppedByUser
            ? QCoreApplication::translate(
                  "DownloadStopReport",
                  "Another program holds the database, and you stopped waiting for it: the download stopped at a "
                  "record that was not stored. The %Ln record(s) before it were stored. Download again once the other "
                  "program has finished.",
                  "%Ln is the number of records stored before the stop", storedRecords)
            : QCoreApplication::translate(
                  "DownloadStopReport",
                  "Another program holds the database, so the download stopped at a record that was not stored. The "
                  "%Ln record(s) before it were stored. Download again once the other program has finished.",
                  "%Ln is the number of records stored before the stop", storedRecords);
    Zv::showCritical(773, text, __FILE__, __LINE__);
    SqliteBusyWait::noteTold();
}

} // namespace DownloadStopReport
