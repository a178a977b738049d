/*
 * Plugs the sequence editor and the stored sequence viewer into the asset tabs as callbacks, which
 * run only when a tab calls them.
 */
#include "shell/AssetTabServices.h"

#include "assets/TestResultsTab.h"
#include "assets/TestSequenceTab.h"
#include "sequences/DialogTestSequence.h"
#include "sequences/TestSequence.h"

void registerAssetTabServices()
{
    TestSequenceTab::setEditorFactory([](QWidget* parent) { return new TestSequence(parent); });
    TestResultsTab::setViewer(TestResultsTab::SequenceViewer, [](QWidget* parent, int resultSetId, int) {
        // Lives on the stack: exec() returns when the dialog is closed, and the dialog goes with
        // it.
        DialogTestSequence dialog(DialogTestSequence::ResultSetView, resultSetId, parent);
        dialog.exec();
    });
}
