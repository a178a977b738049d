/*
 * Connects result classes with the widgets and dialogs that show them by handing over callbacks,
 * so nothing is built until one is called. Details widgets are chosen by the numbers 235, 236 and
 * 237.
 */
#include "shell/ResultViewerServices.h"

#include "assets/TestResultsTab.h"
#include "certificates/DialogCertificateGenerator.h"
#include "infusion/TestResultIrvenaOcclusion.h"
#include "infusion/TestResultIrvenaPCA.h"
#include "infusion/TestResultIrvenaVolume.h"
#include "results/DialogTestResults.h"
#include "results/TestResult.h"

void registerResultViewerServices()
{
    TestResult::setDetailsMaker(235, [](QWidget* parent) { return new TestResultIrvenaVolume(parent); });
    TestResult::setDetailsMaker(236, [](QWidget* parent) { return new TestResultIrvenaOcclusion(parent); });
    TestResult::setDetailsMaker(237, [](QWidget* parent) { return new TestResultIrvenaPCA(parent); });
    DialogTestResults::setCertificatePrinter([](QWidget* parent, int assetId, int resultSetId) {
        DialogCertificateGenerator dialog(assetId, resultSetId, parent);
        dialog.exec();
    });
    TestResultsTab::setViewer(TestResultsTab::ResultsViewer, [](QWidget* parent, int resultSetId, int) {
        // The dialog's constructor gets the address of this flag and can set it, in which case the
        // dialog is not run. It is declared first so that it outlives the dialog.
        bool cancelled = false;
        DialogTestResults dialog(resultSetId, &cancelled, parent);
        if (!cancelled)
            dialog.exec();
    });
}
