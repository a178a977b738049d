#pragma once

#include "infusion/IrvenaTestOutcome.h"

#include <functional>

class QDataStream;
struct IrvenaDataRecord;

// One test on a channel of the infusion analyser as the run session (IrvenaRunSession) keeps it
// while it is the channel's running test: it takes the channel's measurement records, says when
// a record ends the test, and makes what is stored when the test ends. Its status is the result
// so far: 0 undecided, 1 pass, 2 fail. The test's side in the window makes and owns it.
class IrvenaTestRun
{
public:
    IrvenaTestRun() = default;
    virtual ~IrvenaTestRun();
    IrvenaTestRun(const IrvenaTestRun&) = delete;
    IrvenaTestRun& operator=(const IrvenaTestRun&) = delete;

    // 235 flow and volume, 236 occlusion, 237 PCA, 253 user test.
    virtual int testId() const = 0;

    int status() const { return m_status; }
    void setStatus(int status) { m_status = status; }

    // A measurement record of the running test; a test the analyser does not measure keeps none.
    virtual void takeRecord(const IrvenaDataRecord& record);
    // Whether the record just taken ends the test: a volume-based test has delivered its volume.
    virtual bool reachedEnd(const IrvenaDataRecord& record) const;
    // The test has ended: its final check and what its Result row stores.
    virtual IrvenaTestOutcome finish() = 0;

protected:
    // The outcome of a test whose stored record the writer writes on a stream of the stored
    // conventions (version Qt_4_8, big-endian); the writer returns the status, which the run
    // takes.
    IrvenaTestOutcome recordOutcome(const std::function<int(QDataStream&)>& write);

private:
    int m_status = 0;
};
