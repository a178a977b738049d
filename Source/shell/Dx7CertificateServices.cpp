#include "shell/Dx7CertificateServices.h"

#include "certificates/DialogCertificateGenerator.h"
#include "defib/DX7ResultCertMaker.h"

void registerDx7CertificateServices()
{
    DialogCertificateGenerator::setDx7ResultFiller(
        [](CertificateTemplate* certificate, const ResultRow& row, int resultNumber) {
            return DX7::DX7ResultCertMaker::fillStoredResult(certificate, row.data, resultNumber);
        });
}
