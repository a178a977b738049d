#include "support/SavedWindowGeometry.h"

#include <QDataStream>

namespace Zv {

namespace {
const quint32 kMagic = 0x1D9D0CB;
const quint16 kLatestMajorVersion = 3;
// A side of a frame wider than this is not a window manager's decoration.
const int kWidestFrameSide = 200;
// No desktop reaches farther from its origin than this.
const int kFarthest = 1 << 16;
} // namespace

std::optional<SavedWindowGeometry> SavedWindowGeometry::read(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    // The framework writes this stream with its 4.0 format, big-endian.
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    stream >> magic >> major >> minor;
    if (stream.status() != QDataStream::Ok || magic != kMagic || major < 1 || major > kLatestMajorVersion)
        return std::nullopt;

    SavedWindowGeometry saved;
    qint32 screen = 0;
    quint8 maximized = 0;
    quint8 fullScreen = 0;
    stream >> saved.frame >> saved.normal >> screen >> maximized >> fullScreen;
    qint32 screenWidth = 0;
    if (major > 1)
        stream >> screenWidth;
    saved.client = saved.normal;
    if (major > 2)
        stream >> saved.client;
    // Every field the version has must be there: the length is the version's.
    if (stream.status() != QDataStream::Ok)
        return std::nullopt;
    saved.screen = screen;
    saved.maximized = maximized != 0;
    saved.fullScreen = fullScreen != 0;
    saved.screenWidth = screenWidth;
    return saved;
}

QMargins SavedWindowGeometry::frameMargins() const
{
    if (!frame.isValid() || !client.isValid())
        return QMargins();
    // In 64 bits: the coordinates are whatever the stored bytes held.
    const qint64 sides[] = {qint64(client.left()) - frame.left(), qint64(client.top()) - frame.top(),
                            qint64(frame.right()) - client.right(), qint64(frame.bottom()) - client.bottom()};
    for (qint64 side : sides) {
        if (side < 0)
            return QMargins();
    }
    const auto side = [](qint64 width) { return width <= kWidestFrameSide ? int(width) : 0; };
    return QMargins(side(sides[0]), side(sides[1]), side(sides[2]), side(sides[3]));
}

bool SavedWindowGeometry::withinReach() const
{
    for (const QRect& rect : {frame, client, normal}) {
        // The framework puts a rectangle of its own in place of one that is not valid.
        if (!rect.isValid())
            continue;
        for (int coordinate : {rect.left(), rect.top(), rect.right(), rect.bottom()}) {
            if (coordinate < -kFarthest || coordinate > kFarthest)
                return false;
        }
    }
    return true;
}

} // namespace Zv
