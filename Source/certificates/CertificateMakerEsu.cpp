// Filling the electrosurgical analysers' result and graph sections and the user-test section.
#include "certificates/CertificateMaker.h"

#include "certificates/CertificateGraphs.h"
#include "certificates/CertificateMarkers.h"
#include "certificates/CertificateTemplate.h"
#include "results/EsuGraphPoints.h"
#include "testerdata/Enumerations.h"
#include "testerdata/PnqEsaResultElement.h"
#include "testerdata/PnqResultElements.h"
#include "testerdata/PnqTestElementDetails.h"
#include "testerdata/PnqTestResultElementESAREMTest.h"
#include "testerdata/PnqTestResultElementHfTest.h"
#include "testerdata/PnqTestResultElementUserTest.h"
#include "testerdata/StatusString.h"

#include <QByteArray>
#include <QDataStream>
#include <QDebug>
#include <QPair>
#include <QVariant>
#include <QVector>

namespace {

// A data field of a section: the marker's ending after the section name, and its value.
using EsuSectionField = QPair<QString, QString>;
using EsuSectionFields = QList<EsuSectionField>;

// The ohm sign as a character entity. Values built with it are markup already, so they go into the
// template by setField and must not be escaped again, or the reader would see the entity's letters
// instead of the sign.
const QString esuSectionOhm = QStringLiteral("&#x2126;");

QString esuSectionInt(quint16 value)
{
    return QString::number(value);
}

// Writes up to six significant digits without trailing zeros, with a point whatever the locale:
// 12.50 gives "12.5", and 1234567 gives "1.23457e+06".
QString esuSectionReal(double value)
{
    return QString::number(value, 'g', 6);
}

// The two overloads follow the type in which an element stores its load, so the measured-fields
// template can call one name for both. A load of another type, such as int or double, would make
// the call ambiguous.
QString esuSectionLoad(quint16 load)
{
    return esuSectionInt(load) + esuSectionOhm;
}

// The float is widened to double before it is written. Six digits are few enough to hide the
// widening, so a stored 0.1 still reads "0.1".
QString esuSectionLoad(float load)
{
    return esuSectionReal(load) + esuSectionOhm;
}

// Decides in placeSectionCopy whether the sections of all kinds form one run in row order. An
// analyser left out here gets its copies placed beside their prototypes instead.
bool esuSectionIsElectrosurgical(int testerType)
{
    return testerType == Zv::InstrumentEsaEx9 || testerType == Zv::InstrumentEsaEx9Plus
           || testerType == Zv::InstrumentCalvor;
}

// The stored element of the row read into the element given; fields not present stay 0.
void esuSectionRead(const ResultRow& row, Zv::PnqTestResultElement& element)
{
    // The stream reads straight from these bytes, starting at the first, so they have to live
    // until the element has been read.
    const QByteArray& data = row.data;
    QDataStream stream(data);
    Zv::readResultElement(stream, element);
}

// The measured values of a power or current result; the peak voltage is a whole number of volts
// but for a result with the peak-to-peak voltage, which follows it.
template<typename Load, bool PeakToPeak>
EsuSectionFields esuSectionMeasuredFields(const Zv::PnqEsaMeasuredFields<Load, PeakToPeak>& r)
{
    // Each pair holds only the ending of a field's marker. fillEsuSection puts the section name in
    // front, so one list serves every power and current section, whatever its name.
    EsuSectionFields fields = {{QStringLiteral("_DATA_ESU"), esuSectionInt(r.EsuPowerSetting) + QLatin1Char('W')},
                               {QStringLiteral("_DATA_LOAD"), esuSectionLoad(r.LoadResistance)},
                               {QStringLiteral("_DATA_RMS"), esuSectionReal(r.WattResult) + QLatin1Char('W')},
                               {QStringLiteral("_DATA_MA_RMS"), esuSectionInt(r.mARmsResult) + QStringLiteral("mA")},
                               {QStringLiteral("_DATA_V_RMS"), esuSectionInt(r.RmsVoltsResult) + QLatin1Char('V')}};
    // Decided at compile time: the branch not taken is never instantiated, so an element without
    // the peak-to-peak voltage needs no such member. A plain if would have to compile both
    // branches for both kinds of element.
    if constexpr (PeakToPeak) {
        fields << EsuSectionField{QStringLiteral("_DATA_PEAK_V"), esuSectionReal(r.PeakVoltsResult) + QLatin1Char('V')}
               << EsuSectionField{QStringLiteral("_DATA_PEAK_2_PEAK_V"),
                                  esuSectionReal(r.Peak2PeakVoltsResult) + QLatin1Char('V')};
    } else {
        fields << EsuSectionField{QStringLiteral("_DATA_PEAK_V"), esuSectionInt(r.PeakVoltsResult) + QLatin1Char('V')};
    }
    return fields << EsuSectionField{QStringLiteral("_DATA_CFRESULT"), esuSectionReal(r.CFResult)};
}

// The fields of the row's stored element, read into an element of the class given.
template<typename Element, typename Fields>
EsuSectionFields esuSectionFieldsOf(const ResultRow& row, Fields fields)
{
    // The element lives only for this call. The function given must therefore turn what it needs
    // into strings of its own, as the lambdas of the callers do, and keep no reference to the
    // element.
    Element element;
    esuSectionRead(row, element);
    return fields(element);
}

// The measured values of the row's stored power or current result, read into an element of the
// class given.
template<typename Element>
EsuSectionFields esuSectionMeasuredFieldsOf(const ResultRow& row)
{
    Element element;
    esuSectionRead(row, element);
    // Load and PeakToPeak are deduced from the PnqEsaMeasuredFields the element is built on, so
    // the element class alone settles how the load and the peak voltage are written.
    return esuSectionMeasuredFields(element);
}

QString esuSectionTestName(const ResultRow& row)
{
    return Zv::testName(row.testId);
}

} // namespace

// Clones the section's prototype, renames the clone after the row and links it in among the root's
// children. The chain pointers remember the last copy placed, so they must point into the
// certificate being filled. The copy returned is the scope in which callers set fields.
CertificateTemplateNode* CertificateMaker::placeSectionCopy(CertificateTemplate* certificate,
                                                                      const QString& section, int rowId, bool graph)
{
    // The prototype stays in the template as the pattern for later rows. Without one the row gets
    // no section, and both callers stop at the null.
    CertificateTemplateNode* prototype = certificate->findNode(section);
    if (!prototype)
        return nullptr;
    CertificateTemplateNode* copy = CertificateTemplate::cloneNode(prototype);
    // Drops the 11 characters of "TESTRESULT_" and adds the row id: section "TESTRESULT_REMTEST"
    // with row 57 becomes "REMTEST_57". The copy then no longer bears the name by which the
    // prototype is looked up for the next row. The fields inside keep their full markers.
    copy->name = section.mid(QStringLiteral("TESTRESULT_").size()) + QStringLiteral("_%1").arg(rowId);
    // The text in front of the prototype belongs to it alone; kept in the clone, it would appear
    // again with every row.
    copy->textBefore.clear();
    // The electrosurgical analysers list every section in row order; other instruments chain
    // their graph sections and put each other copy right after its prototype.
    CertificateTemplateNode** chain = esuSectionIsElectrosurgical(testerType()) ? &m_lastResultSection
                                      : graph                                  ? &m_lastGraphSection
                                                                               : nullptr;
    // With a chain, rows A, B and C stand as prototype, A, B, C. Without one, each copy goes
    // directly after the prototype, so the same rows end as prototype, C, B, A. The first copy of
    // a chain has no predecessor and also starts at its own prototype.
    certificate->insertNodeAfter(copy, certificate->root(), chain && *chain ? *chain : prototype);
    if (chain)
        *chain = copy;
    return copy;
}

// Common path of all sections without a graph. The callers read the stored element and format its
// fields beforehand; here the copy is placed and filled. A Skipped row still shows its test name
// and status, and only its data fields turn into "-".
void CertificateMaker::fillEsuSection(CertificateTemplate* certificate, const QString& section,
                                                const QString& testText, const ResultRow& row,
                                                const QList<QPair<QString, QString>>& fields, bool logStatus)
{
    CertificateTemplateNode* copy = placeSectionCopy(certificate, section, row.id, false);
    if (!copy)
        return;
    // A status that is null or not a number reads as 0, so its data fields are shown as for any
    // row that is not Skipped.
    const int status = row.status.toInt();
    const QString statusText = Zv::StatusString::toString(status);
    // Fields are looked up inside the copy. Its markers are the same as those of the prototype and
    // of the other copies, so leaving out the last argument would lose track of which row is being
    // filled.
    certificate->setText(section + QStringLiteral("_DATA_STATUS"), statusText, copy);
    certificate->setText(section + QStringLiteral("_TEST"), testText, copy);
    if (logStatus)
        qDebug().noquote().nospace() << "StatusString= " << statusText;
    // Values are markup made here (numbers, units, entities); a Skipped row shows "-".
    for (const EsuSectionField& field : fields)
        certificate->setField(section + field.first, status == 3 ? QStringLiteral("-") : field.second, copy);
}

void CertificateMaker::fillRemTest(CertificateTemplate* certificate, const ResultRow& row)
{
    fillEsuSection(certificate, CertificateMarker::TESTRESULT_REMTEST, esuSectionTestName(row), row,
                   esuSectionFieldsOf<Zv::PnqTestResultElementESAREMTest>(row, [](const auto& r) {
                       // The two resistances are whole numbers and carry the ohm entity directly,
                       // with no blank between number and sign.
                       return EsuSectionFields{{QStringLiteral("_DATA_DOWN"), esuSectionInt(r.DownResult) + esuSectionOhm},
                                               {QStringLiteral("_DATA_UP"), esuSectionInt(r.UpResult) + esuSectionOhm}};
                   }),
                   false);
}

// modeText is appended as it comes, so it has to bring its own leading blank, as the text of
// esuModeText does: " - [ Cut, Monopolar ]". An empty one leaves the bare test name.
void CertificateMaker::fillHfTest(CertificateTemplate* certificate, QString modeText, const ResultRow& row)
{
    fillEsuSection(certificate, CertificateMarker::TESTRESULT_HFTEST, esuSectionTestName(row) + modeText, row,
                   esuSectionFieldsOf<Zv::PnqTestResultElementHfTest>(row, [](const auto& r) {
                       return EsuSectionFields{
                           {QStringLiteral("_DATA_ESU"), esuSectionInt(r.EsuPowerSetting) + QLatin1Char('W')},
                           {QStringLiteral("_DATA_LOAD"), esuSectionLoad(r.LoadResistance)},
                           {QStringLiteral("_DATA_RESULT"), esuSectionInt(r.Result) + QStringLiteral("mA")},
                           {QStringLiteral("_DATA_TESTCONFIG"), esuSectionInt(r.TestConfig)}};
                   }),
                   false);
}

void CertificateMaker::fillContPowerTest(CertificateTemplate* certificate, QString modeText,
                                                   const ResultRow& row)
{
    // Section and element class belong together: the class fixes how the stored bytes are read,
    // the section which markers receive the values. Change one only with the other; the same holds
    // for the five fillers that follow.
    fillEsuSection(certificate, CertificateMarker::TESTRESULT_CONTPOWERTEST, esuSectionTestName(row) + modeText, row,
                   esuSectionMeasuredFieldsOf<Zv::PnqTestResultElementContPowerTest>(row), true);
}

void CertificateMaker::fillExtPowerTest(CertificateTemplate* certificate, QString modeText,
                                                  const ResultRow& row)
{
    fillEsuSection(certificate, CertificateMarker::TESTRESULT_EXTPOWERTEST, esuSectionTestName(row) + modeText, row,
                   esuSectionMeasuredFieldsOf<Zv::PnqTestResultElementExtPowerTest>(row), true);
}

void CertificateMaker::fillContPowerTestP2P(CertificateTemplate* certificate, QString modeText,
                                                      const ResultRow& row)
{
    fillEsuSection(certificate, CertificateMarker::TESTRESULT_CONTPOWERTESTP2P, esuSectionTestName(row) + modeText, row,
                   esuSectionMeasuredFieldsOf<Zv::PnqTestResultElementContPowerTestP2P>(row), true);
}

void CertificateMaker::fillExtPowerTestP2P(CertificateTemplate* certificate, QString modeText,
                                                     const ResultRow& row)
{
    fillEsuSection(certificate, CertificateMarker::TESTRESULT_EXTPOWERTESTP2P, esuSectionTestName(row) + modeText, row,
                   esuSectionMeasuredFieldsOf<Zv::PnqTestResultElementExtPowerTestP2P>(row), true);
}

void CertificateMaker::fillContCurrentTestP2P(CertificateTemplate* certificate, QString modeText,
                                                        const ResultRow& row)
{
    fillEsuSection(certificate, CertificateMarker::TESTRESULT_CONTCURRENTTESTP2P, esuSectionTestName(row) + modeText, row,
                   esuSectionMeasuredFieldsOf<Zv::PnqTestResultElementContCurrentTestP2P>(row), true);
}

void CertificateMaker::fillExtCurrentTestP2P(CertificateTemplate* certificate, QString modeText,
                                                       const ResultRow& row)
{
    fillEsuSection(certificate, CertificateMarker::TESTRESULT_EXTCURRENTTESTP2P, esuSectionTestName(row) + modeText, row,
                   esuSectionMeasuredFieldsOf<Zv::PnqTestResultElementExtCurrentTestP2P>(row), true);
}

void CertificateMaker::fillUserTest(CertificateTemplate* certificate, const ResultRow& row)
{
    QString name;
    QString units;
    double value = 0;
    // Chooses where the three values come from. Only the other instruments' rows are read through
    // PnqTestResultElementUserTest; doing so with the infusion analyser's Data would take its
    // bytes for a different layout.
    if (testerType() == Zv::InstrumentIrvena) {
        // The infusion analyser's user tests keep its own record in Data; name, units and value
        // stand in the row.
        name = row.customName.toString();
        units = row.customUnits.toString();
        // A result that is null or not a number gives 0 and is shown as "0" before the units.
        value = row.result.toDouble();
    } else {
        Zv::PnqTestResultElementUserTest r;
        esuSectionRead(row, r);
        name = r.TestName;
        units = r.TestUnits;
        value = r.Result;
    }
    // The instrument's texts are escaped; a bare number still takes the locale's decimal point.
    fillEsuSection(certificate, CertificateMarker::TESTRESULT_USERTEST, esuSectionTestName(row), row,
                   {{QStringLiteral("_DATA_DESC"), CertificateTemplate::escaped(name)},
                    {QStringLiteral("_DATA_RESULT"),
                     esuSectionReal(value) + QLatin1Char(' ') + CertificateTemplate::escaped(units)}},
                   true);
}

void CertificateMaker::fillPowerGraphTest(CertificateTemplate* certificate, QString modeText,
                                                    const ResultRow& row, int* figure)
{
    // The power graph's caption carries no mode.
    Q_UNUSED(modeText)
    fillEsuGraph(certificate, CertificateGraphs::EsuPowerGraph, CertificateMarker::TESTRESULT_POWERGRAPHTEST, esuSectionTestName(row),
                 row, figure);
}

void CertificateMaker::fillPowerGraphTestP2P(CertificateTemplate* certificate, QString modeText,
                                                       const ResultRow& row, int* figure)
{
    fillEsuGraph(certificate, CertificateGraphs::EsuPowerGraphP2P, CertificateMarker::TESTRESULT_POWERGRAPHTESTP2P,
                 esuSectionTestName(row) + modeText, row, figure);
}

void CertificateMaker::fillCurrentGraphTestP2P(CertificateTemplate* certificate, QString modeText,
                                                         const ResultRow& row, int* figure)
{
    fillEsuGraph(certificate, CertificateGraphs::EsuCurrentGraphP2P, CertificateMarker::TESTRESULT_CURRENTGRAPHTESTP2P,
                 esuSectionTestName(row) + modeText, row, figure);
}

// Places the section, numbers the figure, reads the points, asks for the graph and sets the status
// last, because the status shown depends on whether the points have limits. Returning early for a
// missing section or a Skipped row leaves the figure number unused, so the numbering has no gaps.
void CertificateMaker::fillEsuGraph(CertificateTemplate* certificate, int kind, const QString& section,
                                    const QString& testText, const ResultRow& row, int* figure)
{
    // The true matters only for instruments other than the electrosurgical analysers: their graph
    // sections then follow one another instead of each going right after its prototype.
    CertificateTemplateNode* copy = placeSectionCopy(certificate, section, row.id, true);
    if (!copy)
        return;
    const int status = row.status.toInt();
    const QString testField = section + QStringLiteral("_TEST");
    const QString statusField = section + QStringLiteral("_DATA_STATUS");
    // Shows the plain test name, without mode or figure number, since no graph is drawn to which a
    // caption could refer.
    if (status == 3) {
        certificate->setText(testField, esuSectionTestName(row), copy);
        certificate->setText(statusField, Zv::StatusString::toString(status), copy);
        return;
    }
    // The row takes the current number and leaves the next one for the caller: with 3 coming in,
    // the caption says "Figure 3" and the following graph gets 4.
    const int n = (*figure)++;
    certificate->setText(testField, QStringLiteral("%1 : Figure %2").arg(testText, QString::number(n)), copy);

    const QByteArray& data = row.data;
    // Each kind has its own reader for the stored bytes. Any kind but the two power graphs is read
    // as a current graph, so a new kind needs its own branch here and in the title below.
    const EsuGraphPoints points = kind == CertificateGraphs::EsuPowerGraph      ? EsuGraphPoints::powerGraph(data)
                                  : kind == CertificateGraphs::EsuPowerGraphP2P ? EsuGraphPoints::powerGraphP2P(data)
                                                                                : EsuGraphPoints::currentGraphP2P(data);
    // The title repeats the number n of the caption, which is how a reader finds the graph
    // belonging to the section. Both must use the same n, not the figure already moved on.
    const QString title = (kind == CertificateGraphs::EsuCurrentGraphP2P ? QStringLiteral("Graph Current Test : Figure %1")
                                                                         : QStringLiteral("Graph Power Test : Figure %1"))
                              .arg(n);
    m_graphs.addEsuGraph(*certificate, CertificateGraphs::Kind(kind), title, points, row.id);
    // A graph without limits reads as information where it passed; a failed, skipped or
    // alerted graph keeps its stored status.
    const int shown = !points.hasLimits && status == 1 ? 4 : status;
    // Without limits a stored 1 is shown as 4, while a 2 stays 2; with limits a 1 stays 1. Only
    // the text shown changes, not the row's status.
    certificate->setText(statusField, Zv::StatusString::toString(shown), copy);
}
