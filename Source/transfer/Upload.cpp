#include "transfer/Upload.h"

#include "assets/UploadInfo.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"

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
