// Filling the results of one certificate: the dispatch by test kind and the electrical-safety rows.
#include "certificates/CertificateMaker.h"

#include "certificates/CertificateMarkers.h"
#include "certificates/CertificateTemplate.h"
#include "certificates/DX7ResultCertMaker.h"
#include "core/Accessors.h"
#include "database/Database.h"
#include "database/ResultRows.h"
#include "results/DecimalPlaces.h"
#include "testerdata/Enumerations.h"
#include "testerdata/MainsPolarityString.h"
#include "testerdata/PnqTestElementDetails.h"
#include "testerdata/ResultACDCString.h"
#include "testerdata/SingleFaultConditionString.h"
#include "testerdata/StatusString.h"
#include "testerdata/TestElementIds.h"

#include <QLocale>
#include <QVariant>

#include <cmath>
#include <exception>

// Fills the results of a certificate from the stored rows of the current result set. The tester
// type picks one of two ways: DX7 rows are rebuilt one by one by their own maker, while other rows
// are sent by test id to a matching fill method, with the electrical-safety table as the default.
// Electrical-safety rows form a chain, each new block being copied from and placed after the one
// named in m_lastResultName. fillCertificate must have set that name and the result set id
// beforehand.
void CertificateMaker::fillResults(CertificateTemplate* certificate)
{
    const int type = testerType();
    const QVector<ResultRow> rows = ResultRows::forCertificate(*currentDatabase(), m_resultSetId, type);
    if (type == Zv::InstrumentDextanDX7)
        fillDx7Results(certificate, rows);
    else
        fillResult(certificate, rows);
}

void CertificateMaker::fillResult(CertificateTemplate* certificate, const QVector<ResultRow>& rows)
{
    // Both run through the whole loop. The graph tests get the figure number by pointer so they
    // can move it on, and count tells fillElectricalSafetyResult whether the template's own block
    // is already used.
    int figure = 1;
    int count = 0;
    // The ESU mode text is looked up by the row's position, not by its id, so rows must not be
    // filtered or sorted again between the query and this loop.
    for (int position = 0; position < rows.size(); ++position) {
        const ResultRow& row = rows.at(position);
        switch (row.testId) {
        case Zv::RemTest:
            fillRemTest(certificate, row);
            break;
        case Zv::HfLeakageTest:
            fillHfTest(certificate, esuModeText(m_resultSetId, position), row);
            break;
        case Zv::ContinuousPowerTest:
            fillContPowerTest(certificate, esuModeText(m_resultSetId, position), row);
            break;
        case Zv::PowerGraphTest:
            fillPowerGraphTest(certificate, esuModeText(m_resultSetId, position), row, &figure);
            break;
        case Zv::ExternalLoadPowerTest:
            fillExtPowerTest(certificate, esuModeText(m_resultSetId, position), row);
            break;
        case Zv::ContinuousPowerTestP2P:
            fillContPowerTestP2P(certificate, esuModeText(m_resultSetId, position), row);
            break;
        case Zv::PowerGraphTestP2P:
            fillPowerGraphTestP2P(certificate, esuModeText(m_resultSetId, position), row, &figure);
            break;
        case Zv::ExternalLoadPowerTestP2P:
            fillExtPowerTestP2P(certificate, esuModeText(m_resultSetId, position), row);
            break;
        case Zv::ContinuousCurrentTestP2P:
            fillContCurrentTestP2P(certificate, esuModeText(m_resultSetId, position), row);
            break;
        case Zv::CurrentGraphTestP2P:
            fillCurrentGraphTestP2P(certificate, esuModeText(m_resultSetId, position), row, &figure);
            break;
        case Zv::ExternalLoadCurrentTestP2P:
            fillExtCurrentTestP2P(certificate, esuModeText(m_resultSetId, position), row);
            break;
        case Zv::UserTest:
            fillUserTest(certificate, row);
            break;
        case Zv::DefibTest:
        case Zv::AedTest:
        case Zv::SynchTest:
        case Zv::ChargeTest:
            fillDefibEnergyTest(certificate, row, count);
            break;
        case Zv::FlowRateTest:
            fillFlowVolumeTest(certificate, row, count);
            break;
        case Zv::OcclusionTest:
            fillOcclusionTest(certificate, row, count);
            break;
        case Zv::PcaTest:
            fillPcaTest(certificate, row, count);
            break;
        // Also takes test ids nobody knows; they are still shown, under a name such as "Test 300".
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
        // Without stored data there is nothing to rebuild; the row is passed over without using up
        // a number or being reported as left out.
        if (row.dataIsNull)
            continue;
        try {
            // The number moves on only when the result was placed. If the second of three rows
            // gives false or throws, the first and third are numbered 1 and 2.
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

// Such a row is a check without a measured quantity: fillElectricalSafetyResult leaves its value
// empty and states only pass or fail.
bool CertificateMaker::isNamedWithoutUnits(const QString& name, const QString& units)
{
    return !name.isEmpty() && units.isEmpty();
}

// Turns a measured value or limit into text with the decimals of its test. User tests and tests
// without details have no fixed number, so there the size of the value decides.
QString CertificateMaker::formatResultValue(int testId, double value) const
{
    // The range is checked before the id is narrowed to eight bits. Id 300 would otherwise become
    // 44 and pick up the details of a different test.
    const Zv::PnqTestElementInfo* details =
        testId >= 0 && testId <= 255 ? Zv::PnqTestElementDetails::instance()->details(quint8(testId)) : nullptr;
    // A test that isn't numeric has no value to show, so its limit and its result both come out
    // empty.
    if (details && details->numeric == 0)
        return QString();
    // The magnitude is bounded before it is narrowed: a stored value may lie beyond any float.
    const int decimals = (testId == Zv::UserTest || !details) ? decimalPlacesFor(float(qBound(-1.0e6, value, 1.0e6)))
                                                     : details->decimals;
    // No group separators: a certificate's reader (and setField, which reads the text as a
    // number) would take "12.345" for twelve point three.
    QLocale locale = *applicationLocale();
    // Added to the options already set, so the locale's other number settings stay in force.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // Without decimals the value is cut toward zero, still as a double: a value beyond the
    // integers, infinite or not a number is written as the result views write it. Adding zero
    // turns -0 into 0.
    if (decimals == 0)
        value = std::trunc(value) + 0.0;
    // Only values without decimals are cut: 2.9 gives "2" and -0.4 gives "0". With one decimal the
    // value is rounded, so 0.26 gives 0.3, written with the locale's decimal sign.
    return locale.toString(value, 'f', decimals);
}

void CertificateMaker::fillElectricalSafetyResult(CertificateTemplate* certificate, const ResultRow& row,
                                                            int& count)
{
    using namespace CertificateMarker;
    // When the block is missing the row is dropped before count moves, so it does not pass for the
    // first row.
    CertificateTemplateNode* previous = certificate->findNode(m_lastResultName);
    if (!previous)
        return;
    const int n = count++;
    CertificateTemplateNode* block = previous;
    // The first row fills the template's own block. Later rows copy a block that already holds the
    // previous row's values, so every field below must be set for each row, even with an empty
    // text, or an old value would show.
    if (n > 0) {
        block = CertificateTemplate::cloneNode(previous);
        block->name = QStringLiteral("RESULT_%1").arg(row.id);
        block->textBefore.clear();
        certificate->insertNodeAfter(block, certificate->root(), previous);
    }
    // The next electrical-safety row looks up this block by name, copies it and goes in after it,
    // which keeps the rows in order.
    m_lastResultName = block->name;

    const int testId = row.testId;
    // A null status becomes 0, which is not among the passing values.
    const int status = row.status.toInt();
    const QString customName = row.customName.toString();
    const QString customUnits = row.customUnits.toString();
    const bool namedWithoutUnits = isNamedWithoutUnits(customName, customUnits);
    const Zv::PnqTestElementInfo* details =
        testId >= 0 && testId <= 255 ? Zv::PnqTestElementDetails::instance()->details(quint8(testId)) : nullptr;

    certificate->setField(TESTRESULT_LIMIT, formatResultValue(testId, row.resultLimit.toDouble()), block);
    certificate->setText(TESTRESULT_TEST, details ? details->name : tr("Test %1").arg(testId), block);
    // Null is kept apart from a stored 0: it shows a dash, while 0 is translated like any other
    // polarity.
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
        // Three cases: null shows the bare number, true puts a greater-than sign before it and
        // false a less-than sign. The sign is already written as an entity because the text goes
        // to setField, for which the infusion sections also escape their units themselves.
        const QVariant greaterThan = row.resultGreaterThan;
        if (!greaterThan.isNull())
            result = QStringLiteral("%1%2").arg(greaterThan.toBool() ? QStringLiteral("&gt;") : QStringLiteral("&lt;"),
                                                result);
    }
    certificate->setField(TESTRESULT_RESULT, result, block);

    // A custom unit takes precedence over the test's own; an unknown test without one has no unit.
    QString units = customUnits.isEmpty() ? (details ? details->unit : QString()) : customUnits;
    const QVariant acdc = row.resultAcDc;
    // True is passed on as 1 and false as 2. The suffix is added even when the unit is empty, and
    // null adds none.
    if (!acdc.isNull())
        units += QStringLiteral(" (%1)").arg(Zv::ResultACDCString::toString(acdc.toBool() ? 1 : 2));
    certificate->setText(TESTRESULT_UNITS, units, block);

    // With no value shown, the status is reduced to two words: 1 and 5 give "pass", everything
    // else "fail". Other rows keep the full status text.
    if (namedWithoutUnits)
        certificate->setText(TESTRESULT_STATUS, status == 1 || status == 5 ? tr("pass") : tr("fail"), block);
    else
        certificate->setText(TESTRESULT_STATUS, Zv::StatusString::toString(status), block);
}
