/*
 * Turns the generator form's contents into a list of strings and that list into a byte record, and
 * back again. Saving goes through strings() and then write(), loading through read() and then
 * contents(). A string is known by its position alone, so changing an index would make records
 * already stored load into the wrong fields.
 */
#include "certificates/CertificateFormRecord.h"

#include "support/BoundedStreamReads.h"

#include <QDataStream>
#include <QFileInfo>
#include <QVector>

QByteArray CertificateFormRecord::write(const QStringList& strings)
{
    QByteArray record;
    QDataStream stream(&record, QIODevice::WriteOnly);
    // read() has to set the same version and byte order. The fixed version keeps the encoding the
    // same whichever Qt the program runs with.
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    for (int i = 0; i < StringCount; ++i)
        stream << strings.value(i);
    return record;
}

QStringList CertificateFormRecord::read(const QByteArray& record)
{
    QDataStream stream(record);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    QStringList strings;
    for (int i = 0; i < StringCount; ++i) {
        QString value;
        // After a failed read nothing more is read, and the value that failed is replaced by a
        // null string, so even an empty record gives StringCount entries.
        if (stream.status() == QDataStream::Ok)
            Zv::readString(stream, value);
        strings << (stream.status() == QDataStream::Ok ? value : QString());
    }
    return strings;
}

namespace {

// Where each text of the form stands among the record's strings.
struct CertificateFormPlace
{
    int index;
    QString CertificateForm::*field;
};
// Together with the four indexes below, these places cover 0 to 19 once each; 16 and 17 belong to
// the image choosers, so todaysDateFormat stands at 18.
const CertificateFormPlace certificateFormPlaces[] = {
    {1, &CertificateForm::headerTitle},          {2, &CertificateForm::testCompanyName},
    {3, &CertificateForm::testCompanyAddress1},  {4, &CertificateForm::testCompanyAddress2},
    {5, &CertificateForm::testCompanyAddress3},  {6, &CertificateForm::testCompanyPostCode},
    {7, &CertificateForm::testCompanyLogo},      {8, &CertificateForm::clientDetailsName},
    {9, &CertificateForm::clientDetailsAddress1}, {10, &CertificateForm::clientDetailsAddress2},
    {11, &CertificateForm::clientDetailsAddress3}, {12, &CertificateForm::clientDetailsPostCode},
    {13, &CertificateForm::testDateFormat},      {14, &CertificateForm::retestDateFormat},
    {15, &CertificateForm::signatureImage},      {18, &CertificateForm::todaysDateFormat},
};
// The other strings: the template's name and language, the folders of the image choosers.
enum { TemplateNameIndex = 0, LogoChooserIndex = 16, SignatureChooserIndex = 17, TemplateLanguageIndex = 19 };

} // namespace

CertificateFormRecord::Contents CertificateFormRecord::contents(const QStringList& strings)
{
    Contents contents;
    for (const CertificateFormPlace& place : certificateFormPlaces)
        contents.form.*place.field = strings.value(place.index);
    for (QString* image : {&contents.form.testCompanyLogo, &contents.form.signatureImage}) {
        // An empty path or a folder fails isFile() too and is cleared.
        if (!QFileInfo(*image).isFile())
            image->clear();
    }
    contents.templateName = strings.value(TemplateNameIndex);
    contents.logoChooserPath = strings.value(LogoChooserIndex);
    contents.signatureChooserPath = strings.value(SignatureChooserIndex);
    contents.templateLanguage = strings.value(TemplateLanguageIndex);
    return contents;
}

QStringList CertificateFormRecord::strings(const Contents& contents)
{
    // Made at full size because the places below are assigned by index.
    QVector<QString> strings(StringCount);
    for (const CertificateFormPlace& place : certificateFormPlaces)
        strings[place.index] = contents.form.*place.field;
    strings[TemplateNameIndex] = contents.templateName;
    strings[LogoChooserIndex] = contents.logoChooserPath;
    strings[SignatureChooserIndex] = contents.signatureChooserPath;
    strings[TemplateLanguageIndex] = contents.templateLanguage;
    return QStringList(strings.toList());
}
