#include "transfer/Download.h"

#include "transfer/DownloadSummary.h"
#include "transfer/ImportPnq.h"

#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "support/OrvalisMsg.h"
#include "testerdata/PnqTestElementDetails.h"

#include <QLocale>
#include <QMetaObject>

Download::Download(DownloadSummary* summary)
    //: Title of the progress dialog of a download from an instrument or a data file
    : DialogProgress(tr("Downloading ..."), mainWindow())
    , m_explicitProgress(false)
    , m_progress(0.0f)
    , m_summary(summary)
    , m_processedRecords(0)
    , m_currentInstrumentType(0)
    , m_beyondAnnouncedLogged(false)
{
    connect(this, SIGNAL(progressAbortRequest()), this, SLOT(abortByUser()));
    // The details table is built on the GUI thread; the comparisons of a download's worker
    // only read it.
    Zv::PnqTestElementDetails::instance();
}

Download::~Download() = default;

DownloadSummary* Download::summary()
{
    return m_summary;
}

void Download::setSummary(DownloadSummary* summary)
{
    m_summary = summary;
}

void Download::start()
{
    advanceProgress();
}

void Download::advanceProgress()
{
    if (m_explicitProgress) {
        QMetaObject::invokeMethod(this, "updateProgress", Qt::QueuedConnection, Q_ARG(float, m_progress));
        return;
    }
    // The header and the end record count besides the announced records.
    const int expected = ImportPnq::expectedRecordCount() + 2;
    if (expected < 2)
        return;
    ++m_processedRecords;
    const int announced = expected - 2;
    if (m_processedRecords - 1 > announced && !m_beyondAnnouncedLogged) {
        m_beyondAnnouncedLogged = true;
        OrvalisMsg::instance()->info(
            0,
            QStringLiteral("The header announced %1 records; more follow and are stored as well").arg(announced),
            __FILE__, __LINE__);
    }
    // The records read after the header, of those it announced, beside the bar.
    const int done = m_processedRecords - 1;
    const bool beyond = done > announced;
    const QLocale* numbers = applicationLocale();
    const QString doneText = numbers ? numbers->toString(done) : QString::number(done);
    const QString announcedText = numbers ? numbers->toString(announced) : QString::number(announced);
    const QString count = beyond
        //: Information line of a download's progress once more records came than the instrument announced;
        //: %1 the records read, %2 the records announced
        ? tr("%1 records, more than the %2 announced", nullptr, done).arg(doneText, announcedText)
        //: Information line of a download's progress; %1 the records read, %2 the records the instrument announced
        : tr("%1 of %2 records", nullptr, announced).arg(doneText, announcedText);
    QMetaObject::invokeMethod(this, "setInfo", Qt::QueuedConnection, Q_ARG(int, 1), Q_ARG(QString, count));
    // Only the end record shows the whole: records beyond the announced count keep the bar just
    // below it, and no time left can be told for them.
    const int shown = qMin(m_processedRecords, expected - 1);
    QMetaObject::invokeMethod(this, "updateProgress", Qt::QueuedConnection,
                              Q_ARG(float, float(shown) / float(expected)));
    if (beyond)
        QMetaObject::invokeMethod(this, [this] { showUnknownEstimate(); }, Qt::QueuedConnection);
}

void Download::endRecordRead()
{
    const int announced = ImportPnq::expectedRecordCount();
    if (announced >= 0 && !m_explicitProgress && m_processedRecords - 1 < announced)
        OrvalisMsg::instance()->info(0,
                                     QStringLiteral("The end record came after %1 of the %2 announced records")
                                         .arg(qMax(0, m_processedRecords - 1))
                                         .arg(announced),
                                     __FILE__, __LINE__);
    QMetaObject::invokeMethod(this, "updateProgress", Qt::QueuedConnection, Q_ARG(float, 1.0f));
    QMetaObject::invokeMethod(this, "accept", Qt::QueuedConnection);
}

void Download::abortWith(int ending)
{
    if (m_summary && m_summary->ending == DownloadSummary::Finished)
        m_summary->ending = ending;
    abort();
}

void Download::abortByUser()
{
    abortWith(DownloadSummary::AbortedByUser);
}

void Download::setProgress(float fraction)
{
    m_explicitProgress = true;
    m_progress = fraction;
}

int Download::processedRecordCount() const
{
    return m_processedRecords;
}

int Download::currentInstrumentType() const
{
    return m_currentInstrumentType;
}

void Download::setCurrentInstrumentType(int type)
{
    m_currentInstrumentType = type;
}
