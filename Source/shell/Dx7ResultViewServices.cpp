#include "shell/Dx7ResultViewServices.h"

#include "assets/TestResultsTab.h"
#include "defib/DX7DialogTestResults.h"

void registerDx7ResultViewServices()
{
    TestResultsTab::setViewer(TestResultsTab::DefibResultsViewer, [](QWidget* parent, int resultSetId, int) {
        DX7::DX7DialogTestResults dialog(resultSetId, parent);
        // A set that cannot be read, or of which nothing can be shown, is not opened.
        if (dialog.loadResultSet() && dialog.loadResults())
            dialog.exec();
    });
}
