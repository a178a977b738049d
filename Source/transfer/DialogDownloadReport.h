#pragma once

#include <QDialog>
#include <QList>

#include <functional>

struct DownloadSummary;

namespace Ui {
class DialogDownloadReport;
}

// Shown after every download: how many assets arrived with which status and how many global
// test sequences arrived. From it the downloaded assets can be sent to the remote export service
// when that service is enabled on this machine.
class DialogDownloadReport : public QDialog
{
    Q_OBJECT
public:
    // The summary is read here only; the report keeps its own copies.
    DialogDownloadReport(const DownloadSummary* summary, QWidget* parent);
    ~DialogDownloadReport() override;

    // Sends assets to the remote export service (one certificate each) and tells the user of the
    // outcome itself. The service's own client unless replaced (tests put a stand-in here).
    using RemoteExport = std::function<void(QWidget* parent, const QList<int>& assetIds, int instrumentType)>;
    static void setRemoteExport(RemoteExport exporter);

    // Fills the temporary sequence-test table (tmpSequenceTests) with the result sets of the
    // assets, by the current database's kind, before the remote export. An empty list runs
    // nothing. False when nothing was filled: no database, no assets, or a statement failed
    // (reported).
    static bool fillSequenceTestsTable(const QList<int>& assetIds);

    // The line at the top of the report that tells how a download that did not finish ended and
    // how many records it stored; empty for a finished download.
    static QString outcomeText(const DownloadSummary& summary);

protected slots:
    void complete();
    void exportCorvane();

private:
    QList<int> m_assetIds;
    int m_instrumentType;
    Ui::DialogDownloadReport* m_ui;
};
