#pragma once

// The screen of the test program's X server (Xvfb) as a person sees it, kept as a PNG.

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QString>
#include <QWidget>

// Saves the whole screen, with the window drawn afresh, as "<name>.png" in the folder, and in the
// folder ORVALIS_KEEP_IMAGES names when it is set; the image, null when none could be taken.
inline QImage saveScreenshot(QWidget* window, const QString& folder, const QString& name)
{
    window->repaint();
    QApplication::sync();
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    if (shot.isNull())
        return shot;
    shot.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    const QString keep = qEnvironmentVariable("ORVALIS_KEEP_IMAGES");
    if (!keep.isEmpty())
        shot.save(QDir(keep).filePath(name + QStringLiteral(".png")));
    return shot;
}
