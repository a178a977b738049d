#include "SqliteTool.h"

#include <QProcess>

#include <cstdio>

bool runSqlite(const QString& sqlite, const QString& dbFile, const QString& scriptFile, QString* error)
{
    QProcess process;
    process.setStandardInputFile(scriptFile);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(sqlite, {QStringLiteral("-batch"), QStringLiteral("-bail"), dbFile});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString();
        return false;
    }
    return true;
}

bool sameContents(const QStringList& ours, const QStringList& peer)
{
    if (ours == peer)
        return true;
    std::fprintf(stderr, "the two files differ:\n%s\n--\n%s\n", qPrintable(ours.join(QLatin1Char('\n'))),
                 qPrintable(peer.join(QLatin1Char('\n'))));
    return false;
}
