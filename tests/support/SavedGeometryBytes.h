#pragma once

// Window geometries as QWidget::saveGeometry() writes them (its stream of version 3), made for
// screens the test does not have: a layout saved on a larger screen, a maximised window.

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QRect>

namespace SavedGeometryBytes {

// The client area `client` inside a frame `frame`, saved on screen 0 of the width given.
inline QByteArray make(const QRect& frame, const QRect& client, int screenWidth, bool maximized = false)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_0);
    stream << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << frame << client << qint32(0) << quint8(maximized ? 1 : 0)
           << quint8(0) << qint32(screenWidth) << client;
    return bytes;
}

// A window of 1180 by 940 saved on a 1280 by 1024 screen under a window manager whose frame has a
// 24 pixel title bar and one pixel borders.
inline QByteArray fromLargerScreen()
{
    const QRect client(51, 48, 1180, 940);
    return make(client.adjusted(-1, -24, 1, 1), client, 1280);
}

} // namespace SavedGeometryBytes
