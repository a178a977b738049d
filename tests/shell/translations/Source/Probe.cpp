// A source whose texts the translation check's own test compares with translations/probe.ts.
#include <QCoreApplication>

QString keptText()
{
    return QCoreApplication::translate("Probe", "A text both know");
}

QString newText()
{
    return QCoreApplication::translate("Probe", "A text only the source has");
}
