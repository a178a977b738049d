// Filling the results of one certificate: the dispatch by test kind and the electrical-safety rows.
#include "certificates/CertificateMaker.h"

#include "certificates/CertificateMarkers.h"
#include "certificates/CertificateTemplate.h"
#include "certificates/DX7ResultCertMaker.h"
#include "core/Accessors.h"
#include "database/Database.h"
#include "database/ResultRows.h"
#include "results/DecimalPlaces.h"
#include "testerdata/MainsPolarityString.h"
#include "testerdata/PnqTestElementDetails.h"
#include "testerdata/ResultACDCString.h"
#include "testerdata/SingleFaultConditionString.h"
#include "testerdata/StatusString.h"

#include <QLocale>
#include <QVariant>

#include <cmath>
#include <exception>

void CertificateMaker::fillResults(CertificateTemplate* certificate)
{
    const int type = testerType();
    const QVector<ResultRow> rows = ResultRows::forCertificate(*currentDatabase(), m_resultSetId, type);
    if (type == 8192)
        fillDx7Results(certificate, rows);
    else
        fillResult(certificate, rows);
}

void CertificateMaker::fillResult(CertificateTemplate* certificate, const QVector<ResultRow>& rows)
{
    int figure = 1;
    int count = 0;
    for (int position = 0; position < rows.size(); ++position) {
        const ResultRow& row = rows.at(position);
        switch (row.testId) {
        case 224:
            fillRemTest(certificate, row);
            break;
        case 225:
            fillHfTest(certificate, esuModeText(m_resultSetId, position), row);
            break;
        case 226:
            fillContPowerTest(certificate, esuModeText(m_resultSetId, position), row);
            break;
        case 227:
            fillPowerGraphTest(certificate, esuModeText(m_resultSetId, position), row, &figure);
            break;
        case 228:
            fillExtPowerTest(certificate, esuModeText(m_resultSetId, position), row);
            break;
        case 238:
            fillContPowerTestP2P(certificate, esuModeText(m_resultSetId, position), row);
            break;
        case 239:
            fillPowerGraphTestP2P(certificate, esuModeText(m_resultSetId, position), row, &figure);
            break;
        case 240:
            fillExtPowerTestP2P(certificate, esuModeText(m_resultSetId, position), row);
            break;
        case 241:
            fillContCurrentTestP2P(certificate, esuModeText(m_resultSetId, position), row);
            break;
        case 242:
            fillCurrentGraphTestP2P(certificate, esuModeText(m_resultSetId, position), row, &figure);
            break;
        case 243:
            fillExtCurrentTestP2P(certificate, esuModeText(m_resultSetId, position), row);
            break;
        case 253:
            fillUserTest(certificate, row);
            break;
        case 229:
        case 230:
        case 233:
        case 234:
            fillDefibEnergyTest(certificate, row, count);
            break;
        case 235:
            fillFlowVolumeTest(certificate, row, count);
            break;
        case 236:
            fillOcclusionTest(certificate, row, count);
            break;
        case 237:
            fillPcaTest(certificate, row, count);
            break;
        default:
            fillElectricalSafetyResult(certificate, row, count);
            break;
        }
    }
}

void CertificateMaker::fillDx7Results(CertificateTemplate* certificate, const QVector<ResultRow>& rows)
{
    certificate->setGraphsPerPage(3);
    int resultNumber = 1;
    for (const ResultRow& row : rows) {
        if (row.dataIsNull)
            continue;
        try {
            if (DX7::DX7ResultCertMaker::fillStoredResult(certificate, m_graphs, row, resultNumber))
                ++resultNumber;
        } catch (const std::exception&) {
            // A stored result that cannot be rebuilt is left out; the certificate goes on.
            m_leftOutResults << tr("%1, %2: stored result %3")
                                    .arg(m_assetName, formattedDate(m_testDate, QStringLiteral("yyyy-MM-dd")))
                                    .arg(row.id);
        }
    }
}

bool CertificateMaker::isNamedWithoutUnits(const QString& name, const QString& units)
{
    return !name.isEmpty() && units.isEmpty();
}

QString CertificateMaker::formatResultValue(int testId, double value) const
{
    const Zv::PnqTestElementInfo* details =
        testId >= 0 && testId <= 255 ? Zv::PnqTestElementDetails::instance()->details(quint8(testId)) : nullptr;
    if (details && details->numeric == 0)
        return QString();
    // The magnitude is bounded before it is narrowed: a stored value may lie beyond any float.
    const int decimals = (testId == 253 || !details) ? decimalPlacesFor(float(qBound(-1.0e6, value, 1.0e6)))
                                                     : details->decimals;
    // No group separators: a certificate's reader (and setField, which reads the text as a
    // number) would take "12.345" for twelve point three.
    QLocale locale = *applicationLocale();
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // Without decimals the value is cut toward zero, still as a double: a value beyond the
    // integers, infinite or not a number is written as the result views write it. Adding zero
    // turns -0 into 0.
    if (decimals == 0)
        value = std::trunc(value) + 0.0;
    return locale.toString(value, 'f', decimals);
}

void CertificateMaker::fillElectricalSafetyResult(CertificateTemplate* certificate, const ResultRow& row,
                                                            int& count)
{
    using namespace CertificateMarker;
    CertificateTemplateNode* previous = certificate->findNode(m_lastResultName);
    if (!previous)
        return;
    const int n = count++;
    CertificateTemplateNode* block = previous;
    if (n > 0) {
        block = CertificateTemplate::cloneNode(previous);
        block->name = QStringLiteral("RESULT_%1").arg(row.id);
        block->textBefore.clear();
        certificate->insertNodeAfter(block, certificate->root(), previous);
    }
    m_lastResultName = block->name;

    const int testId = row.testId;
    const int status = row.status.toInt();
    const QString customName = row.customName.toString();
    const QString customUnits = row.customUnits.toString();
    const bool namedWithoutUnits = isNamedWithoutUnits(customName, customUnits);
    const Zv::PnqTestElementInfo* details =
        testId >= 0 && testId <= 255 ? Zv::PnqTestElementDetails::instance()->details(quint8(testId)) : nullptr;

    certificate->setField(TESTRESULT_LIMIT, formatResultValue(testId, row.resultLimit.toDouble()), block);
    certificate->setText(TESTRESULT_TEST, details ? details->name : tr("Test %1").arg(testId), block);
    const QVariant polarity = row.mainsPolarity;
    certificate->setText(TESTRESULT_MAINS,
                         polarity.isNull() ? QStringLiteral(" - ") : Zv::MainsPolarityString::toString(polarity.toInt()),
                         block);
    certificate->setText(TESTRESULT_SFC,
                         Zv::SingleFaultConditionString::toString(row.singleFaultCondition.toInt()),
                         block);
    certificate->setText(TESTRESULT_APCONNECTION, row.patientConnection.toString(), block);

    QString result;
    if (!namedWithoutUnits) {
        result = formatResultValue(testId, row.result.toDouble());
        const QVariant greaterThan = row.resultGreaterThan;
        if (!greaterThan.isNull())
            result = QStringLiteral("%1%2").arg(greaterThan.toBool() ? QStringLiteral("&gt;") : QStringLiteral("&lt;"),
                                                result);
    }
    certificate->setField(TESTRESULT_RESULT, result, block);

    QString units = customUnits.isEmpty() ? (details ? details->unit : QString()) : customUnits;
    const QVariant acdc = row.resultAcDc;
    if (!acdc.isNull())
        units += QStringLiteral(" (%1)").arg(Zv::ResultACDCString::toString(acdc.toBool() ? 1 : 2));
    certificate->setText(TESTRESULT_UNITS, units, block);

    if (namedWithoutUnits)
        certificate->setText(TESTRESULT_STATUS, status == 1 || status == 5 ? tr("pass") : tr("fail"), block);
    else
        certificate->setText(TESTRESULT_STATUS, Zv::StatusString::toString(status), block);
}
