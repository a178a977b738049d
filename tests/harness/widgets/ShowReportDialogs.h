#pragma once

// While alive, reports are shown in the real dialog (with the handler's exit after a fatal
// report) instead of being captured; use with ModalAnswerer to close them. The dialog is the
// presenter the widgets harness's main installs.
class ShowReportDialogs
{
public:
    ShowReportDialogs();
    ~ShowReportDialogs();
    ShowReportDialogs(const ShowReportDialogs&) = delete;
    ShowReportDialogs& operator=(const ShowReportDialogs&) = delete;
};
