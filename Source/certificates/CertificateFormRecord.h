#pragma once

#include <QByteArray>
#include <QStringList>

// The generator form's texts as the per-user settings keep them ("win/Certificates"): exactly
// twenty strings in a Qt 4.8 big-endian data stream, so that records move between systems.
class CertificateFormRecord
{
public:
    enum { StringCount = 20 };
    // The strings (missing ones as null strings, extra ones dropped).
    static QByteArray write(const QStringList& strings);
    // Twenty strings; those past the end of a short record are empty.
    static QStringList read(const QByteArray& record);
};
