// The part of ExportCSV that asks for the folder, built into the infusion widgets library with
// the folder chooser; the writing of the files needs no widgets.
#include "infusion/ExportCSV.h"

#include "support/DialogFile.h"
#include "support/Settings.h"
#include "support/SpecialFolders.h"

#include <QDir>
#include <QFileInfo>

void ExportCSV::exportResults(const QList<int>& assetIds)
{
    const QString homeKey = QStringLiteral("CSVSettings/HomeFolder");
    Zv::Settings settings;
    // The folder used last while it is there, otherwise the user's documents (or home) folder.
    QString home = settings.value(homeKey).toString();
    for (const QString& fallback : {Zv::documentsFolder(), QDir::homePath()}) {
        if (!home.isEmpty() && QFileInfo(home).isDir())
            break;
        home = fallback;
    }
    QFileDialog::Options options = QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks;
    if (!settings.value(QStringLiteral("FileSettings/UseNativeFileDialogs"), true).toBool())
        options |= QFileDialog::DontUseNativeDialog;
    const QString caption = assetIds.size() > 1 ? tr("Select location for export of CSV files")
                                                : tr("Select location for export of CSV file");
    const QString folder = Zv::DialogFile::getExistingDirectory(nullptr, caption, home, options);
    if (folder.isEmpty())
        return;
    settings.setValue(homeKey, folder);
    exportResultsTo(folder, assetIds);
}
