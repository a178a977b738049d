/*
 * Construction clears the report presenter; destruction installs the default capture, whatever was
 * set before.
 */
#include "ShowReportDialogs.h"

#include "ReportCapture.h"

#include "support/MessageHandler.h"

ShowReportDialogs::ShowReportDialogs()
{
    Zv::setReportPresenter(nullptr);
}

ShowReportDialogs::~ShowReportDialogs()
{
    ReportCapture::installDefault();
}
