// The main window's menu commands.

#include "shell/MainWindow.h"

#include "assets/AssetSearch.h"
#include "core/Accessors.h"
#include "assets/AssetTableView.h"
#include "assets/AssetTabs.h"
#include "database/Database.h"
#include "database/DialogConnection.h"
#include "database/DialogImportV1Database.h"
#include "database/ImportDatabaseOptions.h"
#include "database/ImportDatabaseThread.h"
#include "database/MdfFileAttacher.h"
#include "results/DialogReferenceGraphs.h"
#include "shell/DialogAbout.h"
#include "shell/DialogComparisonAlerts.h"
#include "shell/ExportDatabaseThread.h"
#include "shell/UserManual.h"
#include "support/DialogFile.h"
#include "support/JobReport.h"
#include "support/SaveFile.h"
#include "support/Settings.h"
#include "support/SpecialFolders.h"

#include "ui_MainWindow.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTextCodec>
#include <QTextStream>

namespace {
// The program's own file dialog instead of the platform's, by the user's choice.
QFileDialog::Options fileDialogOptions()
{
    Zv::Settings settings;
    return settings.value(QStringLiteral("FileSettings/UseNativeFileDialogs"), true).toBool()
        ? QFileDialog::Options()
        : QFileDialog::DontUseNativeDialog;
}
} // namespace

void MainWindow::connectCommands()
{
    connect(m_ui->actionImport, &QAction::triggered, this, &MainWindow::onImportV1Database);
    connect(m_ui->actionExportDatabase, &QAction::triggered, this, &MainWindow::onExportDatabase);
    connect(m_ui->actionAbout, &QAction::triggered, this, &MainWindow::onAbout);
    connect(m_ui->actionExportCSV, &QAction::triggered, this, &MainWindow::onExportCSV);
    connect(m_ui->actionSchedule, &QAction::triggered, this, &MainWindow::onSearch);
    connect(m_ui->actionComparisonAlerts, &QAction::triggered, this, &MainWindow::onComparisonAlerts);
    connect(m_ui->actionDatabaseConnect, &QAction::triggered, this, &MainWindow::onDatabaseConnect);
    connect(m_ui->actionUserManual, &QAction::triggered, this, &MainWindow::onOpenUserManual);
    connect(m_ui->actionExit_application, &QAction::triggered, this, &MainWindow::onExitApp);
    connect(m_ui->actionEmpty_recycle_bin, &QAction::triggered, this, &MainWindow::onEmptyRecycleBin);
    connect(m_ui->actionReset_window_locations, &QAction::triggered, this, &MainWindow::onResetWindowLocations);
    connect(m_ui->actionReferenceGraphs, &QAction::triggered, this, [this]() {
        if (!currentDatabase())
            return;
        DialogReferenceGraphs dialog(this);
        dialog.exec();
    });
}

void MainWindow::onEmptyRecycleBin()
{
    Database* database = currentDatabase();
    if (!database)
        return;
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    //: Question of Empty Recycle Bin in the main window's menu
                    tr("This operation will permanently remove all assets in the recycle bin. Are you sure?"),
                    QMessageBox::Yes | QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return;
    database->emptyRecycleBin();
    m_ui->assetTableView->refresh();
}

void MainWindow::onImportV1Database()
{
    Database* target = currentDatabase();
    if (!target)
        return;
    DialogImportV1Database dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;

    // The attacher reports its own failures.
    const std::unique_ptr<MdfFileAttacher> source = MdfFileAttacher::create();
    if (source->attachMdfFile(dialog.fileName()) != 0)
        return;
    ImportDatabaseOptions options;
    options.owner = this;
    options.source = source->attachedDatabase();
    options.target = target;
    options.importAssets = dialog.importAssets();
    options.importResults = dialog.importResults();
    options.importTestSequences = false;
    {
        ImportDatabaseThread thread(&options, this);
        thread.exec();
    }
    source->detachMdfFile();
}

void MainWindow::onExportDatabase()
{
    if (!currentDatabase())
        return;
    // The dialog opens in the data folder, which holds the databases too.
    QDir().mkpath(dataFolderPath());
    const QString fileName = Zv::DialogFile::getSaveFileName(
        this,
        //: Title in save file dialog when exporting a database
        tr("Export Database"), dataFolderPath(),
        //: The types of files to show when exporting a database
        tr("SQL files (*.sql);;Text files (*.txt)"), nullptr, fileDialogOptions(), true);
    if (fileName.isEmpty())
        return;
    // Written whole or not at all; a file that cannot be written, or an export that does not
    // complete, is reported and leaves an earlier file of that name as it was.
    Zv::SaveFile file(fileName);
    if (!file.open())
        return;
    ExportDatabaseThread thread(&file, this);
    if (thread.exportDatabase() != 1)
        return;
    Zv::JobReport report;
    report.title = windowTitle();
    //: Message after Export Database wrote its file; %1 is the file's full path
    report.text = tr("The database was exported to %1.").arg(QDir::toNativeSeparators(file.fileName()));
    report.parent = this;
    Zv::tellJobDone(report);
}

void MainWindow::onDatabaseConnect()
{
    // The dialog opens or creates the chosen database and installs it itself.
    DialogConnection dialog(this);
    dialog.exec();
}

void MainWindow::onExitApp()
{
    // Unapplied asset changes are applied or discarded as the user says; a Cancel, or an apply
    // refused, keeps the program running.
    if (!settleUnappliedAssetChanges())
        return;
    // Leaves the event loop without closing the window: no layout is saved. The choices the user
    // made, and the database connected to, were stored when they were made.
    QCoreApplication::exit(0);
}

void MainWindow::onExportCSV()
{
    const QStringList lines = m_ui->assetTableView->toCsv();
    if (lines.size() < 2)
        return;

    Zv::Settings settings;
    QString folder = settings.value(QStringLiteral("win/DialogSaveAssetList")).toString();
    if (folder.isEmpty())
        folder = Zv::documentsFolder();
    const QString proposed =
        QStringLiteral("%1/AssetList_%2").arg(folder, QDate::currentDate().toString(QStringLiteral("dd-MM-yy")));
    QString selectedFilter;
    QString fileName = Zv::DialogFile::getSaveFileName(this,
                                                       //: Title of the save dialog of the asset list
                                                       tr("Save Asset List"), proposed,
                                                       //: File type in the save dialog of the asset list
                                                       QStringLiteral("%1;;").arg(tr("CSV File (*.csv)")),
                                                       &selectedFilter, fileDialogOptions());
    if (fileName.isEmpty())
        return;
    if (fileName.right(4).toLower() != QLatin1String(".csv"))
        fileName += QLatin1String(".csv");
    settings.setValue(QStringLiteral("win/DialogSaveAssetList"), QFileInfo(fileName).absolutePath());

    Zv::SaveFile file(fileName);
    if (!file.open())
        return;
    QTextStream* out = file.textStream();
    out->setCodec(QTextCodec::codecForLocale());
    for (const QString& line : lines)
        *out << line << '\n';
    file.commit(true);
}

void MainWindow::onComparisonAlerts()
{
    DialogComparisonAlerts dialog(this);
    // The statuses of results changed: the asset shown reads them again, keeping unsaved edits.
    connect(&dialog, &DialogComparisonAlerts::updateAssetDetails, m_ui->assetTabs,
            [this]() { m_ui->assetTabs->refreshAsset(0); });
    connect(&dialog, &DialogComparisonAlerts::updateAssetTableView, m_ui->assetTableView, &AssetTableView::refresh);
    dialog.setWindowIcon(QIcon(QStringLiteral(":/icons/icons/comparison_alerts.png")));
    if (dialog.exec() == QDialog::Accepted && dialog.viewAlerts()) {
        m_ui->assetSearch->clearFields();
        m_ui->assetSearch->searchAlerts();
        m_ui->assetTabWidget->setCurrentWidget(m_ui->searchTab);
    }
}

void MainWindow::onSearch()
{
    m_ui->assetTabWidget->setCurrentWidget(m_ui->searchTab);
}

void MainWindow::onAbout()
{
    DialogAbout dialog(this);
    dialog.exec();
}

void MainWindow::onOpenUserManual()
{
    UserManual::open();
}

void MainWindow::onResetWindowLocations()
{
    restoreState(defaultState(), 0);
}
