/*
 * Connects the certificate generator and printer to three places that know them only as callbacks:
 * the asset manager's command, the results tab's viewer and the export client's writer.
 * Registering opens nothing.
 */
#include "shell/CertificateServices.h"

#include "assets/AssetManager.h"
#include "assets/Corvane.h"
#include "assets/TestResultsTab.h"
#include "certificates/CertificatePrinter.h"
#include "certificates/DialogCertificateGenerator.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"

void registerCertificateServices()
{
    AssetManager::setCommandHandler(AssetManager::CertificatesCommand, [](AssetManager* manager) {
        QList<int> assetIds;
        // The selection and the main window are looked up when the command runs, not when it is
        // registered, so both are current.
        manager->selectedAssetIds(assetIds);
        DialogCertificateGenerator dialog(assetIds, mainWindow());
        dialog.exec();
    });
    TestResultsTab::setViewer(TestResultsTab::CertificateViewer, [](QWidget* parent, int resultSetId, int assetId) {
        DialogCertificateGenerator dialog(assetId, resultSetId, parent);
        dialog.exec();
    });
    Corvane::setCertificateWriter([](int assetId, const QString& pdfPath) {
        return CertificatePrinter::exportFirst(assetId, pdfPath, mainWindow());
    });
}
