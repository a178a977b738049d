#include "core/Accessors.h"
#include "core/MainWindowObject.h"

#include "support/SpecialFolders.h"

#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {
QPointer<QObject> g_mainWindow;
} // namespace

QObject* mainWindowObject()
{
    return g_mainWindow.data();
}

void setMainWindowObject(QObject* window)
{
    g_mainWindow = window;
}

QString dataFolderPath()
{
    static const QString path = Zv::productDataFolder();
    return path;
}

QTranslator* applicationTranslator()
{
    // Lives as long as the process: the application keeps it installed to the end.
    static QTranslator* translator = new QTranslator;
    return translator;
}

QLocale* applicationLocale()
{
    static QLocale locale = QLocale::c();
    return &locale;
}

void setApplicationLocale(const QLocale& locale)
{
    *applicationLocale() = locale;
}
