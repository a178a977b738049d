#include "shell/MainWindow.h"

#include "assets/AssetManager.h"
#include "assets/AssetTableView.h"
#include "assets/AssetTabs.h"
#include "defib/DX7SerialDownloader.h"
#include "infusion/IrvenaFileDownload.h"
#include "transfer/DialogDownloadReport.h"
#include "transfer/DialogTestInstruments.h"
#include "transfer/DialogTransfer.h"
#include "transfer/Download.h"
#include "transfer/DownloadFactory.h"
#include "transfer/DownloadSummary.h"
#include "transfer/FileDownload.h"
#include "transfer/SerialDownload.h"

#include <QIcon>

#include <memory>

Download* MainWindow::createDownload(int instrumentType)
{
    switch (instrumentType) {
    case 8192:
        return new DX7::DX7SerialDownloader;
    case 512:
        return new IrvenaFileDownload;
    }
    return DownloadFactory::instance().create(instrumentType);
}

void MainWindow::onTestInstruments()
{
    DialogTestInstruments dialog(this);
    dialog.exec();
}

void MainWindow::onDownload()
{
    // A download may store into the asset shown: its unapplied changes are applied or dropped
    // first, as the user says, and a Cancel (or an apply refused) starts no download.
    if (!settleUnappliedAssetChanges())
        return;
    DialogTransfer dialog(this, true, true);
    dialog.setWindowIcon(QIcon(QStringLiteral(":/icons/icons/download.png")));
    dialog.setWindowTitle(tr("Download from Tester", "This is the title in the download from tester dialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;

    DownloadSummary summary;
    // A type without a download starts nothing.
    std::unique_ptr<Download> download(createDownload(dialog.instrumentType()));
    if (!download)
        return;
    download->setSummary(&summary);
    if (dialog.transferMode() == DialogTransfer::SerialTransfer) {
        if (auto* serial = qobject_cast<SerialDownload*>(download.get())) {
            serial->setName(dialog.portName());
            serial->setBaudRate(dialog.baudRate());
            serial->setSetClock(dialog.setClock());
        }
    } else if (auto* file = qobject_cast<FileDownload*>(download.get())) {
        file->setName(dialog.fileName());
    } else if (auto* serial = qobject_cast<SerialDownload*>(download.get())) {
        serial->setName(dialog.fileName());
    }
    download->start();
    // A download that could not begin (no file chosen, a port or file that does not open) has
    // said why in its message; a report of nothing would only repeat it.
    if (summary.ending == DownloadSummary::NotStarted)
        return;

    DialogDownloadReport report(&summary, this);
    report.exec();
    download.reset();
    if (AssetManager* manager = assetManager())
        if (AssetTableView* table = manager->assetTable())
            table->refresh();
    // Whatever the download stored, also before an abort, may belong to the asset shown.
    assetTabs()->refreshAsset(0);
}
