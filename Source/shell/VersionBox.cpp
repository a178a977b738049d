/*
 * Recognises the version option and gives out version and build number, either as one line on
 * standard output or as a message box that ends the program. Both forms use the same two text
 * helpers, so their wording cannot drift apart.
 */
#include "shell/VersionBox.h"

#include "core/Version.h"
#include "support/DialogMessage.h"
#include "support/MessageHandler.h"

#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

bool isVersionOption(const QString& argument)
{
    static const char* const options[] = {"-version", "-v", "--version", "--v"};
    for (const char* option : options) {
        // The whole argument must match: "-V" counts, "-version2" does not.
        if (argument.compare(QLatin1String(option), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool versionOptionGiven(const QStringList& arguments)
{
    // Element 0 is the program name, so at least two elements are needed before element 1 may be
    // read.
    return arguments.size() >= 2 && isVersionOption(arguments.at(1));
}

namespace {
QString versionLine()
{
    return QStringLiteral("Orvalis Version: %1").arg(applicationVersion());
}

QString buildLine()
{
    // Padded with zeros to four digits: 42 gives "0042", while 12345 is kept whole.
    return QStringLiteral("Build number: %1").arg(applicationBuildNumber(), 4, 10, QLatin1Char('0'));
}
} // namespace

QString versionText()
{
    return versionLine() + QLatin1Char(' ') + buildLine();
}

void printVersion()
{
    std::fprintf(stdout, "%s\n", qPrintable(versionText()));
    std::fflush(stdout);
}

void showVersionBoxAndExit(QWidget* parent)
{
    QMessageBox box(Zv::dialogParent(parent));
    box.setText(versionLine());
    box.setInformativeText(buildLine());
    box.exec();
    std::exit(0);
}
