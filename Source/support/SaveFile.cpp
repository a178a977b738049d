#include "support/SaveFile.h"

#include "support/MessageHandler.h"
#include "support/WholeWriteDevice.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace Zv {

SaveFile::SaveFile(const QString& fileName)
    : m_file(fileName)
    , m_device(std::make_unique<WholeWriteDevice>(&m_file))
    , m_open(false)
    , m_reportsFailures(true)
{
}

SaveFile::~SaveFile()
{
    if (m_open)
        discard();
}

QString SaveFile::fileName() const
{
    return m_file.fileName();
}

bool SaveFile::open()
{
    m_report.clear();
    m_open = m_file.open(QIODevice::WriteOnly);
    m_failure = m_open ? QString() : m_file.errorString();
    if (!m_open)
        //: Error report when a file the program saves cannot be created; %1 is the file, %2 the reason
        report(tr("The file %1 cannot be written: %2")
                   .arg(QDir::toNativeSeparators(fileName()), m_file.errorString()));
    return m_open;
}

QIODevice* SaveFile::device()
{
    return m_device.get();
}

QTextStream* SaveFile::textStream()
{
    if (!m_stream) {
        m_stream = std::make_unique<QTextStream>(m_device.get());
        m_stream->setCodec("UTF-8");
    }
    return m_stream.get();
}

bool SaveFile::commit(bool workEndedWell)
{
    if (!m_open)
        return false;
    m_open = false;
    bool streamGood = true;
    if (m_stream) {
        m_stream->flush();
        streamGood = m_stream->status() == QTextStream::Ok;
    }
    const QString name = QDir::toNativeSeparators(fileName());
    // A failed write is remembered by the file; its reason is kept before the cancel replaces it.
    // What the file still buffers is written here, where a write cut short is seen: the commit's
    // own flush would fail without stopping the earlier file from being replaced.
    QString failure;
    if (!streamGood || m_file.error() != QFileDevice::NoError || !m_device->flushTarget())
        failure = m_file.errorString();
    if (!failure.isNull() || !workEndedWell)
        m_file.cancelWriting();
    if (!m_file.commit() && failure.isNull() && workEndedWell)
        failure = m_file.errorString();
    m_failure = failure;
    m_report.clear();
    if (!failure.isNull()) {
        //: Error report when writing a file failed; %1 is the file, %2 the reason and that the earlier file is unchanged
        report(tr("The file %1 was not saved: %2").arg(name, failureText()));
        return false;
    }
    if (!workEndedWell) {
        if (QFileInfo::exists(fileName()))
            //: Error report when a file is not saved because the work writing it stopped; %1 is the file
            report(tr("The file %1 was not saved because the work that writes it did not complete. An earlier file of "
                      "that name is unchanged.")
                       .arg(name));
        else
            //: Error report when a file is not saved because the work writing it stopped and there was none of that name before; %1 is the file
            report(tr("The file %1 was not saved because the work that writes it did not complete.").arg(name));
        return false;
    }
    return true;
}

void SaveFile::discard()
{
    if (!m_open)
        return;
    m_open = false;
    m_file.cancelWriting();
    m_file.commit();
}

QString SaveFile::failureReport() const
{
    return m_report;
}

QString SaveFile::errorString() const
{
    return m_failure.isNull() ? m_file.errorString() : m_failure;
}

QString SaveFile::failureText() const
{
    return failureText(errorString(), fileName());
}

QString SaveFile::failureText(const QString& reason, const QString& fileName)
{
    if (QFileInfo::exists(fileName))
        //: Why a file was not saved; %1 is the reason the system gave
        return tr("%1. An earlier file of that name is unchanged.").arg(reason);
    //: Why a file was not saved where there was none of that name before; %1 is the reason the system gave
    return tr("%1.").arg(reason);
}

void SaveFile::setReportsFailures(bool reports)
{
    m_reportsFailures = reports;
}

void SaveFile::report(const QString& text)
{
    m_report = text;
    if (!m_reportsFailures)
        return;
    showCritical(0, text, __FILE__, __LINE__);
}

} // namespace Zv
