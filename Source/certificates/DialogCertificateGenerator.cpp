#include "certificates/DialogCertificateGenerator.h"

#include "certificates/CertificateMarkers.h"
#include "ui_DialogCertificateGenerator.h"

DialogCertificateGenerator::DialogCertificateGenerator(int assetId, int resultSetId, QWidget* parent)
    : QDialog(parent)
{
    initialise(QList<int>{assetId}, resultSetId > 0 ? resultSetId : 0);
}

DialogCertificateGenerator::DialogCertificateGenerator(const QList<int>& assetIds, QWidget* parent)
    : QDialog(parent)
{
    initialise(assetIds, 0);
}

DialogCertificateGenerator::~DialogCertificateGenerator() = default;

void DialogCertificateGenerator::initialise(const QList<int>& assetIds, int resultSetId)
{
    m_resultSetId = resultSetId;
    m_todaysDate = QDate::currentDate();
    m_assetIds = assetIds;
    m_form.reset(new Ui::DialogCertificateGenerator);
    m_form->setupUi(this);
    m_form->exportButton->hide();
    m_lastResultName = CertificateMarker::TESTRESULT;
}
