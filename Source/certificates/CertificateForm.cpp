#include "certificates/CertificateForm.h"

#include <QCoreApplication>

// The texts keep the translations made for them in the generator dialog's form.
CertificateForm::CertificateForm()
    : headerTitle(QCoreApplication::translate("DialogCertificateGenerator", "Equipment Maintenance Certificate"))
    , testCompanyName(QCoreApplication::translate("DialogCertificateGenerator", "Acme Test Limited"))
    , testCompanyAddress1(QCoreApplication::translate("DialogCertificateGenerator", "12 Tester Lane"))
    , testCompanyAddress2(QCoreApplication::translate("DialogCertificateGenerator", "Tester Town"))
    , testCompanyAddress3(QCoreApplication::translate("DialogCertificateGenerator", "Testershire"))
    , testCompanyPostCode(QCoreApplication::translate("DialogCertificateGenerator", "TS1 1ST"))
    , clientDetailsName(QCoreApplication::translate("DialogCertificateGenerator", "Durodare Limited"))
    , clientDetailsAddress1(QCoreApplication::translate("DialogCertificateGenerator", "34 Medicine Road"))
    , clientDetailsAddress2(QCoreApplication::translate("DialogCertificateGenerator", "Medical City"))
    , clientDetailsPostCode(QCoreApplication::translate("DialogCertificateGenerator", "MD1 1DM"))
    , testDateFormat(QStringLiteral("dd MMMM, yyyy"))
    , retestDateFormat(QStringLiteral("dd MMMM, yyyy"))
    , todaysDateFormat(QStringLiteral("dd MMMM, yyyy"))
{
}
