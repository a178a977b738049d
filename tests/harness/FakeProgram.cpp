/*
 * Puts a generated shell script in a temporary folder and that folder at the front of PATH, so
 * that programs started by name find the script. Script and object communicate only through files
 * there: "codes" tells a run how to exit, and "calls" holds one file of arguments per run. Each
 * object restores the PATH it found, so objects that overlap must be destroyed in reverse order.
 */
#include "FakeProgram.h"

#include <QDir>
#include <QFile>

FakeProgram::FakeProgram(const QString& name)
    : m_name(name)
    , m_oldPath(qgetenv("PATH"))
{
    // Without the folder nothing is changed: PATH stays as it was and isValid() returns false.
    if (!m_dir.isValid() || !QDir(m_dir.path()).mkpath(QStringLiteral("calls")))
        return;
    m_valid = writeScript();
    QByteArray path = QFile::encodeName(m_dir.path());
    // An empty old PATH gets no colon, since an empty entry would mean the current directory.
    if (!m_oldPath.isEmpty())
        path += ':' + m_oldPath;
    qputenv("PATH", path);
}

FakeProgram::~FakeProgram()
{
    qputenv("PATH", m_oldPath);
}

QString FakeProgram::path() const
{
    return m_dir.filePath(m_name);
}

// A run takes its number from the count of finished calls, so runs must follow one another. With
// the codes 3 and 0, run 0 ends with 3 and later runs with 0.
bool FakeProgram::writeScript()
{
    // Each run writes its arguments, each ended by a zero byte, to calls/<run>; the file
    // appears whole once the run's commands are done. Shell built-ins only, but for the rename.
    QString script = QStringLiteral(
        "#!/bin/sh\n"
        "dir='@DIR@'\n"
        "n=0\n"
        "for f in \"$dir\"/calls/*; do\n"
        "  case $f in *.tmp) ;; *) [ -e \"$f\" ] && n=$((n + 1)) ;; esac\n"
        "done\n"
        "out=\"$dir/calls/$(printf %05d \"$n\")\"\n"
        ": > \"$out.tmp\"\n"
        "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$out.tmp\"; done\n"
        "@EXTRA@\n"
        "mv \"$out.tmp\" \"$out\"\n"
        "code=0\n"
        "if [ -f \"$dir/codes\" ]; then\n"
        "  i=0\n"
        "  while IFS= read -r line; do\n"
        "    i=$((i + 1)); code=$line\n"
        "    [ \"$i\" -gt \"$n\" ] && break\n"
        "  done < \"$dir/codes\"\n"
        "fi\n"
        "exit ${code:-0}\n");
    script.replace(QStringLiteral("@DIR@"), m_dir.path());
    // The colon is the shell's command that does nothing. The commands run before the rename, so
    // an exit among them leaves the run out of calls().
    script.replace(QStringLiteral("@EXTRA@"), m_extra.isEmpty() ? QStringLiteral(":") : m_extra);
    QFile file(path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(script.toUtf8()) < 0)
        return false;
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The script reads this file at each run, so codes can change between runs; the run numbers carry
// on.
void FakeProgram::setExitCodes(const QList<int>& codes)
{
    QFile file(m_dir.filePath(QStringLiteral("codes")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (int code : codes)
        file.write(QByteArray::number(code) + '\n');
}

void FakeProgram::setExtraCommands(const QString& commands)
{
    m_extra = commands;
    // Writing the script anew also brings it back after remove().
    m_valid = writeScript();
}

void FakeProgram::remove()
{
    QFile::remove(path());
}

QList<QStringList> FakeProgram::calls() const
{
    QList<QStringList> result;
    QDir dir(m_dir.filePath(QStringLiteral("calls")));
    // Names are zero-padded run numbers, so sorting by name gives the order of the runs.
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (name.endsWith(QLatin1String(".tmp")))
            continue;
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QStringList arguments;
        const QList<QByteArray> parts = file.readAll().split('\0');
        // A zero byte ends every argument, so the part after the last one is dropped. Empty
        // arguments are kept, and a run without arguments gives an empty list.
        for (int i = 0; i + 1 < parts.size(); ++i)
            arguments << QString::fromUtf8(parts[i]);
        result << arguments;
    }
    return result;
}
