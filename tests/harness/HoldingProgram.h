#pragma once

// Another program holding a SQLite database: the sqlite3 command-line tool, started on the file,
// holding it in a transaction of its own until told to let go. "BEGIN IMMEDIATE" keeps every
// other writer out and lets readers in; "BEGIN EXCLUSIVE" keeps readers out as well.

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

class HoldingProgram
{
public:
    // Starts the tool on the file and begins the transaction with the statement given; hold()
    // tells whether it holds the file.
    HoldingProgram(const QString& file, const QString& begin)
    {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (tool.isEmpty()) {
            m_error = QStringLiteral("no sqlite3 tool on the PATH");
            return;
        }
        m_process.setProgram(tool);
        m_process.setArguments({QStringLiteral("-batch"), file});
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start();
        if (!m_process.waitForStarted()) {
            m_error = m_process.errorString();
            return;
        }
        // Said once the transaction holds the file; an error is said instead when it cannot.
        m_process.write((begin + QStringLiteral(";\nSELECT 'hold' || 'ing';\n")).toUtf8());
        QByteArray said;
        while (!said.contains("holding") && !said.contains("Error") && m_process.waitForReadyRead(30000))
            said += m_process.readAll();
        if (!said.contains("holding"))
            m_error = QString::fromUtf8(said);
    }
    ~HoldingProgram() { letGo(); }
    HoldingProgram(const HoldingProgram&) = delete;
    HoldingProgram& operator=(const HoldingProgram&) = delete;

    // Empty when the program holds the file, else why not.
    QString error() const { return m_error; }

    // Ends its transaction and the program.
    void letGo()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.write("ROLLBACK;\n.quit\n");
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(30000))
            m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    QString m_error;
};
