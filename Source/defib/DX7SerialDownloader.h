#pragma once

#include "defib/DX7InstrumentIdentity.h"
#include "defib/DX7ResultFiling.h"
#include "defib/DX7ResultSetKey.h"
#include "transfer/SerialDownload.h"

#include <QString>

#include <memory>
#include <optional>

namespace DX7 {

class DX7PerformCmd;
class DownloadTally;
class DX7SerialPort;

// The download of the defibrillator analyser's results, run at once on the GUI thread: opens the
// port, reads the result count and the analyser's identity, fetches and files every result (each
// with up to three tries, the user choosing between Retry and Abort after a failure), sets the
// analyser's clock when asked, ends the analyser's download mode and fills the summary with the
// results filed by the status stored (passed, failed, without a verdict), the assets by the
// verdict their newest set holds, the results the database held already and those that could
// not be stored. A result whose filing fails is
// handled as the other downloads handle a record they cannot store: the failing statement
// reports itself, the result's rows are rolled back, it is counted as not stored (never as
// passed or failed) and the download goes on with the next result. A line that hangs up ends
// the run at once as the lost connection; what was filed stays. Every box is modal and holds the
// run until answered. The baud rate given is not used: the link runs
// at its own fixed rate.
class DX7SerialDownloader : public SerialDownload
{
    Q_OBJECT

public:
    // The results a 16-bit index reaches.
    enum : quint32 { AddressableResults = 65536 };

    DX7SerialDownloader();
    ~DX7SerialDownloader() override;

    void start() override;

    // How many of the analyser's results a download reads.
    static quint32 readableCount(quint32 count);

private:
    // Throws what the link and the commands throw.
    void run();
    std::shared_ptr<InstrumentIdentity> readInstrumentIdentity(DX7PerformCmd& perform);
    // What became of a result read: filed, found held already, or not stored (its filing failed
    // and was rolled back; the failing statement reported itself).
    enum class Filed { Stored, Held, NotStored };
    // What became of a result read, the status it was stored with (1 pass, 2 fail, -1 no
    // verdict) and the overall result its set holds after it.
    // The user answered a failure with Abort: the run ends without an error.
    struct StoppedByUser
    {
    };
    struct Filing
    {
        Filed filed = Filed::NotStored;
        int resultStatus = -1;
        int setStatus = -1;
    };
    // The key the result was filed under; none when no result could be made from it. filing
    // tells what became of it.
    // Throws StoppedByUser when the user answers a failure with Abort, and the link's error at
    // once when the line hung up.
    std::optional<ResultSetKey> downloadResult(DX7PerformCmd& perform, quint16 index,
                                               const InstrumentIdentity& identity, Filing& filing);
    // True when the user chose Retry.
    bool askRetry(int attempt, const QString& message);
    void noteEnding(int ending);
    // The tally's counts into the summary.
    void writeCounts();
    void showUnreadableRow(const QString& message);

    std::unique_ptr<DX7SerialPort> m_port;
    DX7ResultFiling m_filing;
    std::unique_ptr<DownloadTally> m_tally;
    int m_notStored = 0;
};

} // namespace DX7
