#pragma once

#include "transfer/Upload.h"

class PnqUploadSession;
class SerialUploadInfo;

// The progress dialog of an upload of assets and global test sequences to an instrument over a
// serial port. The port and the packet exchange are PnqUploadSession's; the dialog refuses an
// instrument that takes no uploads, asks the user to ready the instrument, shows the share of
// records sent and tells when the instrument did not take a packet sent three times.
class SerialUpload : public Upload
{
    Q_OBJECT
public:
    // The description is not owned and must outlive the upload.
    explicit SerialUpload(SerialUploadInfo* info, QWidget* parent = nullptr);
    ~SerialUpload() override;

    void start() override;

    // How long the instrument may stay silent before the packet is sent again (5000 ms).
    static int replyTimeoutMs();
    static void setReplyTimeoutMs(int ms);
    // How often the port is read for the instrument's answers (100 ms).
    static int pollIntervalMs();
    static void setPollIntervalMs(int ms);

    PnqUploadSession* session() const;

protected slots:
    // The session's poll of the port, for tests that run it at a chosen moment.
    void onPollPort();

private:
    SerialUploadInfo* m_info;
    PnqUploadSession* m_session;
};
