#pragma once

#include "transfer/PnqDownloadSession.h"
#include "transfer/SerialDownload.h"

// The progress dialog of a download of tester data records over a serial port. The port, the
// packet exchange and the storing of each record are PnqDownloadSession's; the dialog shows the
// packets and the silences, steps the bar, tells of a port that does not open and of a refused
// record, and ends on the session's end record, a refusal, a lost line or Abort.
class PNQSerialDownload : public SerialDownload
{
    Q_OBJECT
public:
    PNQSerialDownload();
    ~PNQSerialDownload() override;

    // Runs the download; returns when the dialog has ended, or at once when the port cannot be
    // opened (reported with code 8).
    void start() override;

    // Milliseconds without a byte from the instrument after which the dialog says that it is
    // waiting for the instrument and shows no estimate.
    static const int SilenceMs = PnqDownloadSession::SilenceMs;

    PnqDownloadSession* session() const;

protected slots:
    // The session's reading of the line and its check for silence, for tests that wake them.
    void update();
    void checkSilence();

private:
    void showWaiting();

    PnqDownloadSession* m_session;
};
