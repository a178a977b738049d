#include "transfer/DialogDownloadReport.h"

#include "ui_DialogDownloadReport.h"

#include "transfer/DownloadSummary.h"
#include "transfer/TransferResources.h"

#include "assets/Corvane.h"
#include "core/Accessors.h"
#include "database/Database.h"
#include "database/DatabaseType.h"
#include "support/Settings.h"

#include <QPushButton>
#include <QStringList>

namespace {
DialogDownloadReport::RemoteExport& remoteExport()
{
    static DialogDownloadReport::RemoteExport exporter;
    return exporter;
}

// A count as every message of the program writes it, with the language's thousands separator.
QString number(int count)
{
    return applicationLocale()->toString(count);
}

void showIcon(QWidget* icon, const char* image)
{
    icon->setStyleSheet(QStringLiteral("image: url(%1);").arg(QLatin1String(image)));
}
} // namespace

DialogDownloadReport::DialogDownloadReport(const DownloadSummary* summary, QWidget* parent)
    : QDialog(parent)
    , m_assetIds(summary->assetIds)
    , m_instrumentType(summary->instrumentType)
    , m_ui(new Ui::DialogDownloadReport)
{
    initTransferResources();
    m_ui->setupUi(this);
    showIcon(m_ui->passIcon, ":/icons/icons/flag_green_large.png");
    showIcon(m_ui->failIcon, ":/icons/icons/cross_large.png");
    showIcon(m_ui->infoIcon, ":/icons/icons/information_large.png");
    showIcon(m_ui->emptyIcon, ":/icons/icons/missing_large.png");
    showIcon(m_ui->skippedIcon, ":/icons/icons/skipped.png");
    showIcon(m_ui->alertIcon, ":/icons/icons/error_large.png");
    showIcon(m_ui->sequencesIcon, ":/icons/icons/sequences_large.png");

    const QString outcome = outcomeText(*summary);
    m_ui->outcomeLabel->setText(outcome);
    m_ui->outcomeLabel->setVisible(!outcome.isEmpty());

    // Each count is a line of its own, its words in the number's own form ("1 result", "2 results").
    const QString lineBreak = QStringLiteral("\n");
    if (summary->countsResults) {
        m_ui->passLabel->setText(
            //: The number of results downloaded that passed
            tr("%1 results downloaded with status 'Pass'", nullptr, summary->passCount).arg(number(summary->passCount))
            + lineBreak
            //: The number of assets whose newest result set passed, below the results that passed
            + tr("%1 assets whose newest result set passed", nullptr, summary->passAssetCount)
                  .arg(number(summary->passAssetCount)));
        m_ui->failLabel->setText(
            //: The number of results downloaded that failed
            tr("%1 results downloaded with status 'Fail'", nullptr, summary->failCount).arg(number(summary->failCount))
            + lineBreak
            //: The number of assets whose newest result set failed, below the results that failed
            + tr("%1 assets whose newest result set failed", nullptr, summary->failAssetCount)
                  .arg(number(summary->failAssetCount)));
        // The results held already are named only when there were some.
        const QString noNewAssets =
            //: The number of assets downloaded none of whose results was new
            tr("%1 assets downloaded with no new test results", nullptr, summary->noNewAssetCount)
                .arg(number(summary->noNewAssetCount));
        if (summary->noNewResultsCount > 0)
            m_ui->skippedLabel->setText(
                //: The number of results downloaded that the database held already
                tr("%1 results were already held and were not stored again", nullptr, summary->noNewResultsCount)
                    .arg(number(summary->noNewResultsCount))
                + lineBreak + noNewAssets);
        else
            m_ui->skippedLabel->setText(noNewAssets);
    } else {
        //: The number assets downloaded
        m_ui->passLabel->setText(tr("%1 assets downloaded with status 'Pass'", nullptr, summary->passCount)
                                     .arg(number(summary->passCount)));
        //: The number assets downloaded
        m_ui->failLabel->setText(tr("%1 assets downloaded with status 'Fail'", nullptr, summary->failCount)
                                     .arg(number(summary->failCount)));
        //: The number assets downloaded
        m_ui->skippedLabel->setText(tr("%1 assets downloaded with no new test results", nullptr,
                                       summary->noNewResultsCount)
                                        .arg(number(summary->noNewResultsCount)));
    }
    if (summary->countsResults)
        m_ui->infoLabel->setText(
            //: The number of results downloaded that were stored without a verdict (neither passed nor failed)
            tr("%1 results downloaded without a verdict", nullptr, summary->noVerdictCount)
                .arg(number(summary->noVerdictCount))
            + lineBreak
            //: The number of assets whose newest result set has no verdict, below the results without one
            + tr("%1 assets whose newest result set has no verdict", nullptr, summary->noVerdictAssetCount)
                  .arg(number(summary->noVerdictAssetCount)));
    else
        //: The number assets downloaded
        m_ui->infoLabel->setText(tr("%1 assets downloaded with status 'Info'", nullptr, summary->infoCount)
                                     .arg(number(summary->infoCount)));
    //: The number assets downloaded without test results
    const QString noResults = tr("%1 assets downloaded with no test results", nullptr, summary->noResultsCount)
                                  .arg(number(summary->noResultsCount));
    if (summary->countsResults) {
        // One icon per meaning, as the asset table shows them: a result without a verdict has
        // the "?" of a status that is neither pass, fail, info nor alert; one not stored has the
        // mark of a failed operation, which no status shows.
        showIcon(m_ui->infoIcon, ":/icons/icons/missing_large.png");
        showIcon(m_ui->emptyIcon, ":/icons/icons/not_stored_large.png");
        //: The number of results downloaded whose storing failed
        m_ui->emptyLabel->setText(tr("%1 results downloaded could not be stored", nullptr, summary->notStoredCount)
                                      .arg(number(summary->notStoredCount)));
    } else if (summary->notStoredCount > 0)
        m_ui->emptyLabel->setText(noResults + lineBreak
                                  //: The number of assets downloaded whose storing failed
                                  + tr("%1 assets downloaded could not be stored", nullptr, summary->notStoredCount)
                                        .arg(number(summary->notStoredCount)));
    else
        m_ui->emptyLabel->setText(noResults);
    //: The number assets downloaded
    m_ui->alertLabel->setText(tr("%1 assets downloaded with status 'Alert'", nullptr, summary->alertCount)
                                  .arg(number(summary->alertCount)));
    // The sequences held already and those that could not be stored are named each on a line of
    // its own, only when there were some.
    //: The number of global test sequences downloaded and stored
    QStringList sequenceLines{tr("%1 global test sequences downloaded", nullptr, summary->globalSequenceCount)
                                  .arg(number(summary->globalSequenceCount))};
    if (summary->heldSequenceCount > 0)
        //: The number of global test sequences downloaded that the database held already
        //: as they came
        sequenceLines << tr("%1 global test sequences were already held and were not stored again", nullptr,
                            summary->heldSequenceCount)
                             .arg(number(summary->heldSequenceCount));
    if (summary->notStoredSequenceCount > 0)
        //: The number of global test sequences downloaded whose storing failed
        sequenceLines << tr("%1 global test sequences downloaded could not be stored", nullptr,
                            summary->notStoredSequenceCount)
                             .arg(number(summary->notStoredSequenceCount));
    m_ui->sequencesLabel->setText(sequenceLines.join(QLatin1Char('\n')));

    const bool tested = summary->passCount || summary->failCount || summary->alertCount || summary->infoCount;
    m_ui->buttonExportCorvane->setEnabled(
        tested && Zv::Settings::machineValue(QStringLiteral("CorvaneSettings/Enabled"), false).toBool());

    connect(m_ui->buttonOk, &QPushButton::pressed, this, &DialogDownloadReport::complete);
    connect(m_ui->buttonExportCorvane, &QPushButton::pressed, this, &DialogDownloadReport::exportCorvane);
}

DialogDownloadReport::~DialogDownloadReport()
{
    delete m_ui;
}

QString DialogDownloadReport::outcomeText(const DownloadSummary& summary)
{
    const int stored = summary.storedRecordCount();
    switch (summary.ending) {
    case DownloadSummary::Finished:
        return QString();
    case DownloadSummary::AbortedByUser:
        //: First line of the download report after the user pressed Abort; %1 is the number of records stored
        return tr("Download aborted by the user: %1 records were stored before it stopped.", nullptr, stored)
            .arg(number(stored));
    case DownloadSummary::Refused:
        //: First line of the download report after the instrument was refused; %1 is the number of records stored
        return tr("Download aborted: the instrument is not supported. %1 records were stored before it stopped.", nullptr,
                  stored)
            .arg(number(stored));
    case DownloadSummary::Damaged:
        //: First line of the download report after a record could not be read; %1 is the number of records stored
        return tr("Download aborted at a damaged record: %1 records were stored before it stopped.", nullptr, stored)
            .arg(number(stored));
    case DownloadSummary::LineLost:
        //: First line of the download report after the serial line failed; %1 is the number of records stored
        return tr("Download aborted: the connection to the instrument was lost. %1 records were stored before it "
                  "stopped.",
                  nullptr, stored)
            .arg(number(stored));
    case DownloadSummary::HeaderMissing:
        //: First line of the download report when the instrument sent records without the header that names it
        //: (the header came before the download was listening)
        return tr("Download aborted: the instrument's header did not arrive, so its records could not be filed under "
                  "the instrument. Nothing of them was stored; start the download, then send from the instrument "
                  "again.");
    case DownloadSummary::NotStarted:
        //: First line of the download report when the port or the file could not be opened
        return tr("Download not started: the port or the file could not be opened. Nothing was stored.");
    case DownloadSummary::StoreFailed:
        if (summary.storeRefusal == StoreRefusal::Busy && summary.waitStoppedByUser)
            //: First line of the download report when the user stopped waiting for another program that held the
            //: database; %1 the number of records stored
            return tr("Download stopped because you stopped waiting for another program that holds the database: "
                      "nothing of the record it stopped at was stored. %1 records were stored before it stopped.",
                      nullptr, stored)
                .arg(number(stored));
        if (summary.storeRefusal != StoreRefusal::None)
            //: First line of the download report when the database refused every record from one on; %1 the
            //: cause (as "the disk that holds the database is full"), %2 the number of records stored
            return tr("Download stopped because %1: nothing of the record it stopped at was stored. %2 records were "
                      "stored before it stopped.",
                      nullptr, stored)
                .arg(StoreRefusal::causeText(summary.storeRefusal))
                .arg(number(stored));
        //: First line of the download report after a download ended early; %1 is the number of records stored
        return tr("Download aborted: %1 records were stored before it stopped.", nullptr, stored).arg(number(stored));
    default:
        //: First line of the download report after a download ended early; %1 is the number of records stored
        return tr("Download aborted: %1 records were stored before it stopped.", nullptr, stored).arg(number(stored));
    }
}

void DialogDownloadReport::setRemoteExport(RemoteExport exporter)
{
    remoteExport() = std::move(exporter);
}

void DialogDownloadReport::complete()
{
    accept();
}

void DialogDownloadReport::exportCorvane()
{
    // A download that counted assets but listed no ids has nothing to export, and an empty id
    // list would make statements the databases refuse. Result sets that could not be read are
    // not exported: the refusal was told, and the export says nothing more.
    if (!m_assetIds.isEmpty() && fillSequenceTestsTable(m_assetIds)) {
        if (const RemoteExport& exporter = remoteExport()) {
            exporter(this, m_assetIds, m_instrumentType);
        } else {
            Corvane corvane(this);
            corvane.uploadAssets(m_assetIds, m_instrumentType);
        }
    }
    accept();
}

bool DialogDownloadReport::fillSequenceTestsTable(const QList<int>& assetIds)
{
    Database* database = currentDatabase();
    if (!database || assetIds.isEmpty())
        return false;
    return database->fillSequenceTests(assetIds);
}
