/*
 * Picks a log file no other running copy holds, opens it and registers one UTF-8 HTML stream with
 * the base logger, which writes the rows. The constructor does all of this when instance() is
 * first called, and the lock is then held until destruction, since it is what reserves the file
 * name. If no lock or file can be had, the object still works as a logger but has no stream.
 * codeText supplies the product's own texts and leaves the other codes to the base class.
 */
#include "support/OrvalisMsg.h"

#include "support/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTextCodec>
#include <QTextStream>

#include <cstdio>

OrvalisMsg* OrvalisMsg::instance()
{
    static OrvalisMsg logger;
    return &logger;
}

namespace {
// Numbered logs beside the first: "debug_output_2.html" and on.
const int kMaxLogs = 99;

QString logName(int number)
{
    return number == 1 ? QStringLiteral("debug_output.html") : QStringLiteral("debug_output_%1.html").arg(number);
}
} // namespace

OrvalisMsg::OrvalisMsg()
    : Zv::Message(nullptr)
    , m_logFile(new QFile)
    , m_logStream(nullptr)
{
    // All seven flags, ExitAfterFatal included, so the first Fatal report shown through the
    // handler marks the exit as pending.
    setFlags(127);
    // One log per running copy: a log another running copy holds is left alone and the next
    // free number is taken. A lock left by a copy that no longer runs is taken over.
    const QDir folder(Zv::productDataFolder());
    for (int number = 1; number <= kMaxLogs; ++number) {
        auto lock = std::make_unique<QLockFile>(folder.filePath(logName(number) + QStringLiteral(".lock")));
        // Zero turns off expiry by age. With the default of 30 seconds, the lock of a copy that
        // runs longer could be taken from it.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            m_logLock = std::move(lock);
            m_logFile->setFileName(folder.filePath(logName(number)));
            break;
        }
    }
    // The lock comes before the open because Truncate empties the file, which would otherwise wipe
    // the log of another running copy. The lock pointer is null when all 99 numbers failed.
    if (m_logLock && m_logFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_logStream = new QTextStream(m_logFile);
        // Reports carry any text the user or an instrument supplied; keep every character.
        m_logStream->setCodec(QTextCodec::codecForName("UTF-8"));
        addStream(m_logStream, HtmlStream);
        return;
    }
    // Said once, where it can still be read: the program goes on without a log.
    const QString where = m_logLock ? QDir::toNativeSeparators(m_logFile->fileName())
                                    : QDir::toNativeSeparators(folder.filePath(logName(1)));
    const QString reason = m_logLock ? m_logFile->errorString() : QStringLiteral("its lock file cannot be made");
    std::fprintf(stderr, "Orvalis: the log %s cannot be written (%s); no log is kept.\n", qPrintable(where),
                 qPrintable(reason));
    std::fflush(stderr);
}

OrvalisMsg::~OrvalisMsg()
{
    // The order matters: the base class must forget the stream before it is deleted, the stream
    // must be flushed and deleted while its file exists, and the lock goes last, so no other copy
    // takes the name while the file is open.
    if (m_logStream) {
        removeStream(m_logStream, HtmlStream);
        m_logStream->flush();
        delete m_logStream;
        m_logStream = nullptr;
    }
    delete m_logFile;
    m_logFile = nullptr;
    m_logLock.reset();
}

QString OrvalisMsg::logFilePath() const
{
    // Empty when no lock was obtained, since the name is set only after that. A file that was
    // locked but failed to open still gives its path.
    return m_logFile ? m_logFile->fileName() : QString();
}

QString OrvalisMsg::codeText(int code) const
{
    // Codes 0, 1 and the negative ones have no text of their own; a positive code not listed, such
    // as 10, gets the base class text.
    switch (code) {
    case 0:
    case 1:
        return QString();
    case 2:
        return tr("Error in template file. Missing end of marker", "User report: certificate template error");
    case 3:
        return tr("The database is not a Orvalis database or it has become corrupted. The database will now be closed.",
                  "User report: not a product database");
    case 4:
        return tr("Error using MsSQL master database.", "User report: SQL Server master database error");
    case 5:
        return tr("An error occurred when reading PNQ data. Possible causes for this error are transfering data between "
                  "unsupported test devices or that the protocol files have been corrupted.",
                  "User report: tester data unreadable");
    case 6:
        return tr("The desktop has no viewer for PDF files. A PDF viewer must be installed to open the manual.",
                  "User report: no PDF viewer");
    case 7:
        return tr("Cannot find asset.", "User report: asset not found");
    case 8:
        return tr("Device failed to open.", "User report: serial port did not open");
    case 9:
        return tr("Tranmission errors occurred during the upload and not all data could be uploaded.\n\n"
                  "Please check your RS-232 cables or bluetooth connections and try again.",
                  "User report: upload transmission errors");
    case 12:
        return tr("Unsupported instrument type connected", "User report: unsupported instrument");
    case 14:
        return tr("The user manual is not installed. Orvalis looks for it as \"Docs/Orvalis User Manual.pdf\" in the "
                  "program's folder.",
                  "User report: the user manual file is missing; its details hold the whole path looked at");
    default:
        if (code < 0)
            return QString();
        return Zv::Message::codeText(code);
    }
}
