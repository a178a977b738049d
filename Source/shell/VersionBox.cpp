#include "shell/VersionBox.h"

#include "shell/Version.h"

#include <QMessageBox>

#include <cstdlib>

bool isVersionOption(const QString& argument)
{
    static const char* const options[] = {"-version", "-v", "--version", "--v"};
    for (const char* option : options) {
        if (argument.compare(QLatin1String(option), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool versionOptionGiven(const QStringList& arguments)
{
    return arguments.size() >= 2 && isVersionOption(arguments.at(1));
}

void showVersionBoxAndExit(QWidget* parent)
{
    QMessageBox box(parent);
    box.setText(QStringLiteral("Orvalis Version: %1").arg(applicationVersion()));
    box.setInformativeText(QStringLiteral("Build number: %1").arg(applicationBuildNumber(), 4, 10, QLatin1Char('0')));
    box.exec();
    std::exit(0);
}
