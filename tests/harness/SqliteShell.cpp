/*
 * Drives a sqlite3 process through blocking calls, with no event loop needed: the constructor
 * starts it, each run writes statements and reads until its mark comes back, and the destructor
 * ends it.
 */
#include "SqliteShell.h"

#include <QStandardPaths>
#include <QStringList>

namespace {
QString sqliteShellProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
}

// A safety net against a shell that never answers; no test waits for it to pass.
const int SqliteShellStuckMs = 60000;
} // namespace

bool SqliteShell::available()
{
    return !sqliteShellProgram().isEmpty();
}

SqliteShell::SqliteShell(const QString& file)
{
    m_process.setProgram(sqliteShellProgram());
    m_process.setArguments({QStringLiteral("-batch"), file});
    // Errors come in order with the marks that say a statement has run.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start();
    m_process.waitForStarted(SqliteShellStuckMs);
}

SqliteShell::~SqliteShell()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // End of input makes the shell exit, and a transaction still open is rolled back as its
    // connection closes.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(SqliteShellStuckMs))
        m_process.kill();
    m_process.waitForFinished(SqliteShellStuckMs);
}

bool SqliteShell::isRunning() const
{
    return m_process.state() == QProcess::Running;
}

QString SqliteShell::run(const QString& statements)
{
    if (!isRunning())
        return QStringLiteral("the sqlite3 shell is not running");
    const QByteArray mark = QByteArrayLiteral("ran-") + QByteArray::number(++m_marks);
    // The line break puts .print at the start of a line, where the shell takes it as a command.
    m_process.write(statements.toUtf8() + "\n.print " + mark + "\n");
    m_process.waitForBytesWritten(SqliteShellStuckMs);
    QByteArray out;
    while (!out.contains(mark)) {
        if (!m_process.waitForReadyRead(SqliteShellStuckMs))
            return QStringLiteral("the sqlite3 shell did not answer");
        out += m_process.readAllStandardOutput();
    }
    // For the first call, "Error: x\nran-1\n" gives "Error: x", and "ran-1\n" alone gives an empty
    // string.
    return QString::fromUtf8(out.left(out.indexOf(mark))).trimmed();
}
