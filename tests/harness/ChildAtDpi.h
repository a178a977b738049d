#pragma once

#include "TestHarness.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTest>

namespace TestHarness {

// Runs the child case as runChild does, with Qt's font resolution set to dpi for the child (the
// test program's own setting is kept).
inline ChildResult runChildAtDpi(int dpi, const QString& name, const QStringList& args, int timeoutMs)
{
    const QByteArray before = qgetenv("QT_FONT_DPI");
    qputenv("QT_FONT_DPI", QByteArray::number(dpi));
    ChildResult result = runChild(name, args, timeoutMs);
    if (before.isEmpty())
        qunsetenv("QT_FONT_DPI");
    else
        qputenv("QT_FONT_DPI", before);
    return result;
}

// The rows of a test run at 96, 120 and 144 dpi under each of the two desktop fonts the windows
// are measured in: columns "dpi", "family" and "points".
inline void addDpiAndFontRows()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    for (int dpi : {96, 120, 144}) {
        QTest::addRow("%d_dpi_dejavu_sans_9pt", dpi) << dpi << QStringLiteral("DejaVu Sans") << 9;
        QTest::addRow("%d_dpi_liberation_serif_14pt", dpi) << dpi << QStringLiteral("Liberation Serif") << 14;
    }
}

} // namespace TestHarness
