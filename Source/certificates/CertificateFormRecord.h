#pragma once

#include "certificates/CertificateForm.h"

#include <QByteArray>
#include <QStringList>

// The generator form's texts as the per-user settings keep them ("win/Certificates"): exactly
// twenty strings in a Qt 4.8 big-endian data stream, so that records move between systems.
class CertificateFormRecord
{
public:
    enum { StringCount = 20 };
    // The per-user settings key of the record.
    static QString settingsKey() { return QStringLiteral("win/Certificates"); }
    // The strings (missing ones as null strings, extra ones dropped).
    static QByteArray write(const QStringList& strings);
    // Twenty strings; those past the end of a short record are empty.
    static QStringList read(const QByteArray& record);

    // What the strings hold: the chosen template's name and language, the form's texts and the
    // folders the image choosers last opened.
    struct Contents
    {
        QString templateName;
        QString templateLanguage;
        CertificateForm form;
        QString logoChooserPath;
        QString signatureChooserPath;
    };
    // The contents of the twenty strings; a logo or signature image file that no longer exists
    // is left out of the form.
    static Contents contents(const QStringList& strings);
    // The twenty strings of the contents.
    static QStringList strings(const Contents& contents);
};
