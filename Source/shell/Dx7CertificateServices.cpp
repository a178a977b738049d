#include "shell/Dx7CertificateServices.h"

#include "certificates/CertificateResultColumns.h"
#include "certificates/DialogCertificateGenerator.h"
#include "defib/DX7ResultCertMaker.h"

#include <QSqlQuery>
#include <QVariant>

void registerDx7CertificateServices()
{
    DialogCertificateGenerator::setDx7ResultFiller(
        [](CertificateTemplate* certificate, const QSqlQuery& row, int resultNumber) {
            return DX7::DX7ResultCertMaker::fillStoredResult(certificate, row.value(CertColumnData).toByteArray(),
                                                             resultNumber);
        });
}
