#include "transfer/Upload.h"

#include "core/Accessors.h"
#include "core/MainWindowBase.h"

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
