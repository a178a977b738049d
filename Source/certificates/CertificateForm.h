#pragma once

#include <QString>

// The texts every certificate of one generation shares, as the generator's form holds them:
// the title, the testing company and the client, the date formats (in the notation of
// QLocale::toString for dates, e.g. "dd MMMM, yyyy") and the logo and signature image files.
struct CertificateForm
{
    // The texts a form shows before the user changed any: an example company and client, the
    // day spelt out in every date, no images.
    CertificateForm();

    QString headerTitle;
    QString testCompanyName;
    QString testCompanyAddress1;
    QString testCompanyAddress2;
    QString testCompanyAddress3;
    QString testCompanyPostCode;
    QString testCompanyLogo;
    QString clientDetailsName;
    QString clientDetailsAddress1;
    QString clientDetailsAddress2;
    QString clientDetailsAddress3;
    QString clientDetailsPostCode;
    QString testDateFormat;
    QString retestDateFormat;
    QString todaysDateFormat;
    QString signatureImage;
};
