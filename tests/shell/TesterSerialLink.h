#pragma once

// A tester's download over the serial link, as the program receives it: a simulated tester on a
// pseudo-terminal pair delivers the records to a download session on the current database.

#include "PtyInstrument.h"
#include "TesterInstrument.h"

#include "transfer/DownloadSummary.h"
#include "transfer/PnqDownloadSession.h"

#include <QList>
#include <QTest>

#include <atomic>

namespace TesterSerialLink {

// Delivers the records one after another until the session has read the end or refused; how many
// the tester saw acknowledged, or -1 when the link could not be opened or the tester did not
// finish (`why` says which).
inline int deliver(const QList<QByteArray>& records, QString* why)
{
    PtyInstrument pty;
    DownloadSummary summary;
    PnqDownloadSession session;
    session.setSummary(&summary);
    bool ended = false;
    QObject::connect(&session, &PnqDownloadSession::endRecordRead, [&ended] { ended = true; });
    QObject::connect(&session, &PnqDownloadSession::storeRefused, [&ended] { ended = true; });
    QObject::connect(&session, &PnqDownloadSession::refused, [&ended] { ended = true; });
    if (!pty.isValid() || !session.open(pty.portName(), 115200)) {
        *why = QStringLiteral("the link did not open: ") + pty.errorString();
        return -1;
    }
    std::atomic<int> acknowledged{0};
    pty.startScript([records, &acknowledged](PtyInstrument& line) {
        acknowledged = TesterInstrument::deliverAll(line, records);
    });
    if (!QTest::qWaitFor([&ended] { return ended; }, 60000) || !pty.waitScript(60000)) {
        *why = QStringLiteral("the download did not end");
        return -1;
    }
    return acknowledged;
}

} // namespace TesterSerialLink
