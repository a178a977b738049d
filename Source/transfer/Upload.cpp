#include "transfer/Upload.h"

#include "assets/UploadInfo.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "support/JobReport.h"
#include "testerdata/InstrumentTypeString.h"

#include <QDir>
#include <QSet>

#include <QMessageBox>

Upload::Upload(QWidget*)
    //: Title of the progress dialog of an upload to an instrument or a data file
    : DialogProgress(tr("Uploading ..."), mainWindow())
{
    connect(this, SIGNAL(progressAbortRequest()), this, SLOT(abort()));
}

Upload::~Upload() = default;

void Upload::start()
{
}

void Upload::tellGone(const UploadInfo& info, const QList<int>& goneAssetIds, const QList<int>& goneSequenceIds,
                      bool nothingLeft)
{
    if (goneAssetIds.isEmpty() && goneSequenceIds.isEmpty())
        return;
    QStringList lines;
    const QHash<int, QString> assetNames = info.assetNames();
    for (int id : goneAssetIds)
        lines << (assetNames.contains(id)
                      //: One line of the list of assets not uploaded because another copy of the program deleted
                      //: them; %1 is the asset's name as the list showed it
                      ? tr("Asset \"%1\"").arg(assetNames.value(id))
                      //: One line of the list of assets not uploaded because another copy of the program deleted
                      //: them, for an asset whose name is not known; %1 is its number in the database
                      : tr("Asset number %1").arg(id));
    const QHash<int, QString> sequenceNames = info.sequenceNames();
    for (int id : goneSequenceIds)
        lines << (sequenceNames.contains(id)
                      //: One line of the list of global test sequences not uploaded because another copy of the
                      //: program deleted them; %1 is the sequence's name as the list showed it
                      ? tr("Test sequence \"%1\"").arg(sequenceNames.value(id))
                      //: The same for a sequence whose name is not known; %1 is its number in the database
                      : tr("Test sequence number %1").arg(id));
    //: Told after an upload (or instead of it) when chosen assets or global test sequences were deleted by
    //: another copy of the program before they were read; the list of them follows
    QString text = tr("These are no longer in the database: another copy of the program has deleted them since they "
                      "were chosen. Nothing was uploaded for them.");
    if (nothingLeft)
        //: Added to the message above when none of the chosen items was left to upload
        text += QLatin1Char(' ') + tr("Nothing was uploaded.");
    QMessageBox box(QMessageBox::Warning, QString(), text + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')),
                    QMessageBox::Ok, mainWindow());
    box.setObjectName(QStringLiteral("uploadGone"));
    box.exec();
}

QString Upload::fileWhere(const QString& path)
{
    //: Where an upload wrote: %1 the file's full path
    return tr("the file %1").arg(QDir::toNativeSeparators(path));
}

QString Upload::testerWhere(int instrumentType, const QString& portName)
{
    //: Where an upload went: %1 the tester's type, %2 the serial port
    return tr("the %1 tester on %2").arg(Zv::InstrumentTypeString::distinctName(instrumentType), portName);
}

Upload::Written Upload::keptItems(const UploadInfo& info, const QList<int>& goneAssetIds,
                                  const QList<int>& goneSequenceIds, bool assetsOnly)
{
    Written kept;
    const auto keep = [](const QList<int>& ids, const QList<int>& gone, QList<int>& into) {
        const QSet<int> goneSet(gone.cbegin(), gone.cend());
        for (int id : ids) {
            if (!goneSet.contains(id))
                into << id;
        }
    };
    keep(info.assetIds(), goneAssetIds, kept.assetIds);
    if (!(assetsOnly && !info.assetIds().isEmpty()))
        keep(info.sequenceIds(), goneSequenceIds, kept.sequenceIds);
    return kept;
}

void Upload::tellWritten(const UploadInfo& info, const Written& written, const QString& where)
{
    const auto named = [](const QList<int>& ids, const QHash<int, QString>& names) {
        QStringList lines;
        for (int id : ids)
            lines << (names.contains(id) ? QStringLiteral("\"%1\"").arg(names.value(id))
                                         //: An item uploaded whose name is not known; %1 its number in the database
                                         : tr("number %1").arg(id));
        return lines;
    };
    QStringList counts;
    const int assets = written.assetIds.size();
    const int sequences = written.sequenceIds.size();
    if (assets > 0)
        counts << (assets == 1 ? tr("1 asset") : tr("%1 assets").arg(assets));
    if (sequences > 0)
        counts << (sequences == 1 ? tr("1 global test sequence") : tr("%1 global test sequences").arg(sequences));
    Zv::JobReport report;
    report.objectName = QStringLiteral("uploadWritten");
    report.parent = mainWindow();
    //: What an upload wrote: %1 the counts ("2 assets and 1 global test sequence"), %2 where ("the file …",
    //: "the … tester on …")
    report.text = tr("%1 uploaded to %2.").arg(counts.join(tr(" and ")), where);
    if (assets > 0)
        report.lists.append({tr("Assets:"), named(written.assetIds, info.assetNames())});
    if (sequences > 0)
        report.lists.append({tr("Global test sequences:"), named(written.sequenceIds, info.sequenceNames())});
    // Those another copy of the program deleted are told apart (tellGone).
    if (!written.leftOutAssetIds.isEmpty()) {
        //: Heading of the assets an upload left out, having no results to send
        report.lists.append({tr("Not uploaded, without results:"), named(written.leftOutAssetIds, info.assetNames())});
        report.incomplete = true;
    }
    Zv::tellJobDone(report);
}
