/*
 * Turns one stored instrument result into filled-in blocks of a certificate template. The stored
 * bytes are rebuilt into a result object, a decoder visits that object, and then the maker visits
 * the same object, so the visit methods read decoded values. Each visit first asks placeCopy for a
 * copy of its kind's block and gives up when there is none; the write helpers then set fields
 * inside that copy. A result with a pulse also hands its points to the graphs object, under the
 * same number that appears in the text.
 */
#include "certificates/DX7ResultCertMaker.h"

#include "certificates/CertificateGraphs.h"
#include "certificates/CertificateTemplate.h"
#include "database/ResultRow.h"
#include "defib/DX7AEDPulseTest.h"
#include "defib/DX7CmdResultData.h"
#include "defib/DX7DefibChargeTest.h"
#include "defib/DX7DefibPulseTest.h"
#include "defib/DX7DefibSynchTest.h"
#include "defib/DX7GeneralObservationTest.h"
#include "defib/DX7PacerImmunityTest.h"
#include "defib/DX7PacerPulseTest.h"
#include "defib/DX7PulseProfile.h"
#include "defib/DX7RefractoryPeriodTest.h"
#include "defib/DX7ResultDecoder.h"
#include "defib/DX7ResultFactory.h"
#include "defib/DX7SensitivityTest.h"
#include "defib/DX7WaveformSimulatorTest.h"

#include <QObject>

#include <memory>

namespace DX7 {

// The template's names for one kind of result.
struct DX7ResultCertMaker::Kind
{
    // Name of the top-level node that collects this kind's copies; it is also the prefix of each
    // copy's name.
    const char* group;
    // Block that is cloned to make the group when the template has no node of the group's name
    // yet.
    const char* section;
    // Block that is cloned once for each result; the values go into the clone, never into this
    // block.
    const char* prototype;
    // A field at the top level, outside the copies, so the results of one kind share it.
    const char* labelField;
    // Translated at each visit, so it follows the language in force at that moment.
    QString label;
};

namespace {

// Joins number and unit with one space: "12.5" and "ms" give "12.5 ms". An empty number still
// leaves the space and the unit.
QString dx7CertWithUnit(const QString& number, const char* unit)
{
    return QStringLiteral("%1 %2").arg(number, QLatin1String(unit));
}

} // namespace

// Neither the template nor the graphs object is owned, so both must outlive the maker. The number
// goes into copy names and figure captions, while the id is just passed on to the graphs object.
DX7ResultCertMaker::DX7ResultCertMaker(CertificateTemplate* certificate, CertificateGraphs& graphs, int resultNumber,
                                       int resultId)
    : m_template(certificate)
    , m_graphs(graphs)
    , m_resultNumber(resultNumber)
    , m_resultId(resultId)
{
}

DX7ResultCertMaker::~DX7ResultCertMaker() = default;

bool DX7ResultCertMaker::fillStoredResult(CertificateTemplate* certificate, CertificateGraphs& graphs,
                                          const ResultRow& row, int resultNumber)
{
    const QByteArray& data = row.data;
    // Answered before the bytes are taken apart, because an empty blob is no error here but simply
    // nothing to place.
    if (data.isEmpty())
        return false;
    const DX7CmdResultData stored(data);
    // The factory picks the result class from the stored data, and null means that it has none for
    // it.
    std::unique_ptr<DX7Result> result = DX7ResultFactory::instance().create(stored);
    if (!result)
        return false;
    // The decoder has to run before the maker, which reads the values from the same object. If it
    // declines, the template has not been touched yet.
    DX7ResultDecoder decoder;
    if (!result->accept(decoder))
        return false;
    // This maker serves a single result: the caller supplies the number, so nextResult plays no
    // part, and the row's id ties the graph to the stored result.
    DX7ResultCertMaker maker(certificate, graphs, resultNumber, row.id);
    return result->accept(maker);
}

// Works in two stages: find or make the group, then append a clone of the prototype to it. The
// node returned belongs to the group, so callers fill it but must not delete it.
CertificateTemplateNode* DX7ResultCertMaker::placeCopy(const Kind& kind)
{
    // The group made for an earlier result of this kind is found here by its name, so the section
    // is cloned once per kind and later copies join the same group.
    CertificateTemplateNode* group = m_template->findNode(QLatin1String(kind.group));
    if (!group) {
        if (CertificateTemplateNode* section = m_template->findNode(QLatin1String(kind.section))) {
            // The clone is renamed and the section stays in the template as the pattern. The new
            // name is what lets the next result of this kind find the group.
            group = CertificateTemplate::cloneNode(section);
            group->name = QLatin1String(kind.group);
            // The clone also took over the template text that stands before the section. That text
            // belongs to the section's place and must not be repeated at the group's.
            group->textBefore.clear();
            // A null parent means the root, which is also where findNode found the section. The
            // anchor is therefore present, and the insertion does not delete the new group.
            m_template->insertNodeAfter(group, nullptr, section);
        }
    }
    // Sought among the root's direct children, so a result block nested inside another block would
    // not be found.
    const CertificateTemplateNode* prototype = m_template->findNode(QLatin1String(kind.prototype));
    // Without the result block there is nothing to fill; without a group the copy has no place.
    if (!prototype || !group)
        return nullptr;
    CertificateTemplateNode* copy = CertificateTemplate::cloneNode(prototype);
    // The number keeps the copies of one kind apart: result 3 of the group "DX7RPTESTS" is named
    // "DX7RPTESTS_RESULT_3".
    copy->name = QStringLiteral("%1_RESULT_%2").arg(QLatin1String(kind.group)).arg(m_resultNumber);
    copy->textBefore.clear();
    // Appending hands the copy to the group and keeps the results in the order of their visits.
    m_template->appendNode(copy, group);
    // Written at the root, not in the copy, so a second result of the kind writes the same label
    // again.
    m_template->setText(QLatin1String(kind.labelField), kind.label);
    return copy;
}

// Every text but the load's goes through the escaping setter: the instrument's comments and
// descriptions stay text, and a number text (a rate without a unit, "60.0 ") keeps its point.
void DX7ResultCertMaker::setText(CertificateTemplateNode* copy, const char* field, const QString& text)
{
    // Callers pass the tail of the name: "STATUS" sets "TESTRESULT_DX7_STATUS". With the copy as
    // parent, the field of the same name in another result is left alone.
    m_template->setText(QStringLiteral("TESTRESULT_DX7_") + QLatin1String(field), text, copy);
}

// For the kinds that have a load. The general observation and the waveform simulator do not call
// it and set their status themselves.
void DX7ResultCertMaker::writeCommon(CertificateTemplateNode* copy, const DX7Result& result)
{
    // The load's unit is markup of the program's own.
    m_template->setField(QStringLiteral("TESTRESULT_DX7_LOAD"), result.nominalLoadText() + QStringLiteral(" &Omega;"),
                         copy);
    // The instrument's texts are written as texts, never as markup.
    setText(copy, "COMMENT", result.comment());
    setText(copy, "STATUS", DX7Result::statusText(result.resultStatus()));
}

// A flag that is off leaves its field unwritten, so the field stays as it was cloned. The
// refractory period test leaves out the rate, the sensitivity test both rate and peak.
void DX7ResultCertMaker::writeEcg(CertificateTemplateNode* copy, const SimWaveForm& waveform, bool heartRate,
                                  bool peak)
{
    setText(copy, "ECG_WAVEFORM", waveform.waveformName());
    // The rate goes in as the waveform gives it, with no unit added here, while the peak gets its
    // mV.
    if (heartRate)
        setText(copy, "ECG_HEARTRATE", waveform.rateText());
    if (peak)
        setText(copy, "ECG_PEAK", dx7CertWithUnit(waveform.peakText(), "mV"));
}

// The rate must arrive complete with its unit, because not all callers need to add one.
void DX7ResultCertMaker::writePacer(CertificateTemplateNode* copy, const QString& pulseRate, const QString& model)
{
    setText(copy, "PACERPULSERATE", pulseRate);
    setText(copy, "PACERMODEL", model);
}

// Fills the same fields from one of two sets of getters: millijoules and milliamperes for a pacer,
// joules and amperes for a defibrillator. Units and getters must be changed together.
void DX7ResultCertMaker::writePulse(CertificateTemplateNode* copy, const DX7PulseProfile* profile,
                                    float loadResistance, bool pacer)
{
    // Without a profile the pulse fields stay as cloned and no graph is asked for, yet the visit
    // still reports the result as placed.
    if (!profile)
        return;
    if (pacer) {
        // Volts with two decimals here; the screen shows millivolts.
        setText(copy, "ENERGY", dx7CertWithUnit(profile->pacerEnergyText(), "mJ"));
        setText(copy, "VP", dx7CertWithUnit(profile->peakVoltageText(), "V"));
        setText(copy, "IP", dx7CertWithUnit(profile->pacerPeakCurrentText(), "mA"));
        setText(copy, "VMIN", dx7CertWithUnit(profile->minVoltageText(), "V"));
        setText(copy, "VMAX", dx7CertWithUnit(profile->maxVoltageText(), "V"));
    } else {
        setText(copy, "ENERGY", dx7CertWithUnit(profile->energyText(), "J"));
        setText(copy, "VP", dx7CertWithUnit(profile->peakText(), "V"));
        setText(copy, "IP", dx7CertWithUnit(profile->peakCurrentText(), "A"));
        setText(copy, "VMIN", dx7CertWithUnit(profile->minimumText(), "V"));
        setText(copy, "VMAX", dx7CertWithUnit(profile->maximumText(), "V"));
    }
    setText(copy, "PULSE_WIDTH", dx7CertWithUnit(profile->pulseWidthText(), "ms"));
    // The plotted current in mA for a pacer, in A for a defibrillator.
    if (pacer)
        writeFigure(copy, QObject::tr(": Pacer Pulse Current (mA) vs Time (ms)"), profile->points(),
                    loadResistance / 1000, true);
    else
        writeFigure(copy, QObject::tr(": Defib Pulse Current (A) vs Time (ms)"), profile->points(), loadResistance,
                    false);
}

// The divisor turns plotted volts into current. With a load of 50 ohms, 2000 V gives 2000 / 50 =
// 40 A; for a pacer the caller passes 50 / 1000 = 0.05, so 2 V gives 2 / 0.05 = 40 mA.
void DX7ResultCertMaker::writeFigure(CertificateTemplateNode* copy, const QString& caption,
                                     const QVector<QPointF>& points, float divisor, bool pacer)
{
    // The figure takes the result's number, so a result without a pulse leaves a gap: results 1
    // and 3 with pulses give Fig 1 and Fig 3.
    const QString figure = QObject::tr("Fig %1").arg(m_resultNumber);
    setText(copy, "FIG_NO", figure);
    m_graphs.addPulseCurrent(*m_template, pacer ? CertificateGraphs::Dx7PacerPulse : CertificateGraphs::Dx7DefibPulse,
                             figure + caption, points, divisor, m_resultId);
}

bool DX7ResultCertMaker::visit(DX7DefibChargeTest& result)
{
    // The strings fill Kind by position: group, section, prototype, label field, label. The middle
    // three must match the template's marker names exactly, as findNode compares whole names.
    CertificateTemplateNode* copy = placeCopy({"DX7DEFIBCHARGETESTS", "TESTRESULT_DX7_DEFIB_SECTION",
                                               "TESTRESULT_DX7_DEFIB", "TESTRESULT_DX7_DEFIB_LABEL",
                                               QObject::tr("Defib Charge Time Test")});
    if (!copy)
        return false;
    writeCommon(copy, result);
    setText(copy, "CHARGE_TIME", dx7CertWithUnit(result.chargeTimeText(), "s"));
    writePulse(copy, result.profile(), result.loadResistance(), false);
    return true;
}

bool DX7ResultCertMaker::visit(DX7DefibSynchTest& result)
{
    // The class is spelt "Synch" but the template's names have "SYNC"; the strings must follow the
    // template.
    CertificateTemplateNode* copy = placeCopy({"DX7DEFIBSYNCTESTS", "TESTRESULT_DX7_DEFIBSYNC_SECTION",
                                               "TESTRESULT_DX7_DEFIBSYNC", "TESTRESULT_DX7_DEFIBSYNC_LABEL",
                                               QObject::tr("Defib Sync Test")});
    if (!copy)
        return false;
    writeCommon(copy, result);
    setText(copy, "SYNC_TIME", dx7CertWithUnit(result.syncTimeText(), "ms"));
    writeEcg(copy, result.ecgWaveform());
    writePulse(copy, result.profile(), result.loadResistance(), false);
    return true;
}

bool DX7ResultCertMaker::visit(DX7DefibPulseTest& result)
{
    CertificateTemplateNode* copy = placeCopy({"DX7DEFIBPULSETESTS", "TESTRESULT_DX7_DEFIBPULSE_SECTION",
                                               "TESTRESULT_DX7_DEFIBPULSE", "TESTRESULT_DX7_DEFIBPULSE_LABEL",
                                               QObject::tr("Defib Pulse Test")});
    if (!copy)
        return false;
    writeCommon(copy, result);
    writePulse(copy, result.profile(), result.loadResistance(), false);
    return true;
}

bool DX7ResultCertMaker::visit(DX7AEDPulseTest& result)
{
    CertificateTemplateNode* copy = placeCopy({"DX7AEDPULSETESTS", "TESTRESULT_DX7_AEDPULSE_SECTION",
                                               "TESTRESULT_DX7_AEDPULSE", "TESTRESULT_DX7_AEDPULSE_LABEL",
                                               QObject::tr("AED Pulse Test")});
    if (!copy)
        return false;
    writeCommon(copy, result);
    writeEcg(copy, result.ecgWaveform());
    writePulse(copy, result.profile(), result.loadResistance(), false);
    return true;
}

bool DX7ResultCertMaker::visit(DX7PacerPulseTest& result)
{
    CertificateTemplateNode* copy = placeCopy({"DX7PACERPULSETESTS", "TESTRESULT_DX7_PACERPULSE_SECTION",
                                               "TESTRESULT_DX7_PACERPULSE", "TESTRESULT_DX7_PACERPULSE_LABEL",
                                               QObject::tr("Pacer Pulse Test")});
    if (!copy)
        return false;
    writeCommon(copy, result);
    // This kind takes the model from pacerModelName, the other pacer kinds from pacerModelText.
    writePacer(copy, dx7CertWithUnit(result.pulseRateText(), "ppm"), result.pacerModelName());
    writeEcg(copy, result.ecgWaveform());
    // True chooses the pacer getters and the load divided by 1000 for the plot.
    writePulse(copy, result.profile(), result.loadResistance(), true);
    return true;
}

bool DX7ResultCertMaker::visit(DX7RefractoryPeriodTest& result)
{
    CertificateTemplateNode* copy = placeCopy({"DX7RPTESTS", "TESTRESULT_DX7_RP_SECTION", "TESTRESULT_DX7_RP",
                                               "TESTRESULT_DX7_RP_LABEL", QObject::tr("Pacer Refractory Period Test")});
    if (!copy)
        return false;
    writeCommon(copy, result);
    writePacer(copy, dx7CertWithUnit(result.pulseRateText(), "ppm"), result.pacerModelText());
    writeEcg(copy, result.ecgWaveform(), false);
    setText(copy, "SENSEDRP", dx7CertWithUnit(result.srpText(), "ms"));
    setText(copy, "PULSEDRP", dx7CertWithUnit(result.prpText(), "ms"));
    // This kind has no profile and so no call of writePulse; the width comes from the result
    // itself but goes into the same field.
    setText(copy, "PULSE_WIDTH", dx7CertWithUnit(result.pulseWidthText(), "ms"));
    return true;
}

bool DX7ResultCertMaker::visit(DX7SensitivityTest& result)
{
    CertificateTemplateNode* copy = placeCopy({"DX7SENSITIVITYTESTS", "TESTRESULT_DX7_SENS_SECTION",
                                               "TESTRESULT_DX7_SENS", "TESTRESULT_DX7_SENS_LABEL",
                                               QObject::tr("Pacer Sensitivity Test")});
    if (!copy)
        return false;
    writeCommon(copy, result);
    writePacer(copy, dx7CertWithUnit(result.pulseRateText(), "ppm"), result.pacerModelText());
    // With both flags off, only the waveform's name is written.
    writeEcg(copy, result.ecgWaveform(), false, false);
    setText(copy, "SENSINV", result.inversionText());
    setText(copy, "SENSITIVITY", dx7CertWithUnit(result.sensitivityText(), "mV"));
    return true;
}

bool DX7ResultCertMaker::visit(DX7GeneralObservationTest& result)
{
    // The group says "DESCRIPTION" where the template's blocks say "COMMENT". The two need not
    // agree, since placeCopy can create the group under its own name.
    CertificateTemplateNode* copy = placeCopy({"DX7GENERALDESCRIPTIONTESTS", "TESTRESULT_DX7_GENERALCOMMENT_SECTION",
                                               "TESTRESULT_DX7_GENERALCOMMENT", "TESTRESULT_DX7_GENERALCOMMENT_LABEL",
                                               QObject::tr("General Comments")});
    if (!copy)
        return false;
    setText(copy, "GENERALCOMMENT_TEXT", result.description());
    setText(copy, "STATUS", DX7Result::statusText(result.resultStatus()));
    return true;
}

bool DX7ResultCertMaker::visit(DX7WaveformSimulatorTest& result)
{
    CertificateTemplateNode* copy = placeCopy({"DX7WAVEFORMSIMULATORTESTS", "TESTRESULT_DX7_WAVEFORMSIMULATOR_SECTION",
                                               "TESTRESULT_DX7_WAVEFORMSIMULATOR",
                                               "TESTRESULT_DX7_WAVEFORMSIMULATOR_LABEL",
                                               QObject::tr("Waveform Simulator")});
    if (!copy)
        return false;
    // writeCommon would also write a load, which is not wanted here, so comment and status are set
    // separately below.
    writeEcg(copy, result.ecgWaveform());
    setText(copy, "COMMENT", result.comment());
    setText(copy, "STATUS", DX7Result::statusText(result.resultStatus()));
    return true;
}

bool DX7ResultCertMaker::visit(DX7PacerImmunityTest& result)
{
    CertificateTemplateNode* copy = placeCopy({"DX7IMMUNITYTESTS", "TESTRESULT_DX7_IMMUNITY_SECTION",
                                               "TESTRESULT_DX7_IMMUNITY", "TESTRESULT_DX7_IMMUNITY_LABEL",
                                               QObject::tr("Pacer Immunity")});
    if (!copy)
        return false;
    writeCommon(copy, result);
    // The rate text carries its own " ppm".
    writePacer(copy, result.pulseRateText(), result.pacerModelText());
    writeEcg(copy, result.ecgWaveform());
    return true;
}

} // namespace DX7
