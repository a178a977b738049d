#include "infusion/ExportCSV.h"

#include "core/Accessors.h"
#include "database/Database.h"
#include "database/AssetRows.h"
#include "database/ResultRows.h"
#include "database/ResultSetRows.h"
#include "support/SaveFile.h"
#include "support/UserQuestion.h"
#include "testerdata/Pressure.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>

namespace {

std::function<QDateTime()>& exportCsvClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

const QString ExportCsvEmptyBlock = QStringLiteral(",,,,,,,,,,,,");

QString exportCsvNumber(double value)
{
    return QString::number(value, 'f', 2);
}

// The block's cells in the given pattern, its placeholders filled in one pass (a value that holds
// a placeholder of its own stays as it is).
QString exportCsvBlock(const QString& pattern, const QStringList& values)
{
    const auto at = [&values](int i) { return i < values.size() ? values.at(i) : QString(); };
    switch (values.size()) {
    case 1:
        return pattern.arg(at(0));
    case 2:
        return pattern.arg(at(0), at(1));
    case 3:
        return pattern.arg(at(0), at(1), at(2));
    case 4:
        return pattern.arg(at(0), at(1), at(2), at(3));
    default:
        return pattern.arg(at(0), at(1), at(2), at(3), at(4));
    }
}

QString exportCsvCode(const QStringList& names, int code)
{
    return code >= 0 && code < names.size() ? names.at(code) : QString::number(code);
}

QString exportCsvUnitName(int unit)
{
    return exportCsvCode({ExportCSV::tr("mmHg"), ExportCSV::tr("PSI"), ExportCSV::tr("kPa"), ExportCSV::tr("Bar")},
                         unit);
}

// A pressure stored in mmHg in the test's unit, with two decimals.
QString exportCsvPressure(float mmHg, int unit)
{
    float value = mmHg;
    convertPressure(value, PressureMmHg, unit);
    return exportCsvNumber(value);
}

// The eight summary blocks of a test. A test without samples has no last values: their cells
// stay empty.
QStringList exportCsvSummary(const IrvenaResultData& test)
{
    const QString labelValue = QStringLiteral("%1,%2,,,,,,,,,,,");
    const QString labelUnitValue = QStringLiteral("%1 %2,%3,,,,,,,,,,,");
    const bool any = !test.samples.isEmpty();
    const IrvenaSample last = any ? test.samples.last() : IrvenaSample();
    auto number = [any](double value) { return any ? exportCsvNumber(value) : QString(); };
    auto pressure = [any, &test](float value) { return any ? exportCsvPressure(value, test.pressureUnit) : QString(); };
    const QString unit = exportCsvUnitName(test.pressureUnit);

    QStringList lines;
    lines << exportCsvBlock(QStringLiteral("%1,,,,,,,,,,,,"), {ExportCSV::tr("Summary Information")});
    switch (IrvenaResultData::kindOf(test.kind)) {
    case IrvenaResultData::FlowVolume:
        lines << exportCsvBlock(labelValue, {ExportCSV::tr("Mean ml/h"), number(last.averageFlow)})
              << exportCsvBlock(labelValue, {ExportCSV::tr("Peak ml/h"), number(last.peakFlow)})
              << exportCsvBlock(labelValue, {ExportCSV::tr("Instant ml/h "), number(last.instantFlow)})
              << exportCsvBlock(labelValue, {ExportCSV::tr("Volume ml"), number(last.volume)})
              << exportCsvBlock(labelValue, {ExportCSV::tr("Min ml/h"), number(last.minimumFlow)})
              << exportCsvBlock(QStringLiteral("%1 %2, %3,,,,,,,,,,,"),
                                {ExportCSV::tr("Pressure"), unit, pressure(last.pressure)})
              << exportCsvBlock(labelValue,
                                {ExportCSV::tr("Error"),
                                 exportCsvCode({ExportCSV::tr("Instant Flow"), ExportCSV::tr("Average Flow"),
                                                ExportCSV::tr("Expected Volume")},
                                               test.errorType)});
        break;
    case IrvenaResultData::Occlusion: {
        const bool autoReverse = test.pumpType == 1;
        lines << exportCsvBlock(labelValue,
                                {ExportCSV::tr("Infusion Pump Type"),
                                 exportCsvCode({ExportCSV::tr("Manual"), ExportCSV::tr("Auto Reverse")}, test.pumpType)})
              << exportCsvBlock(labelUnitValue, {ExportCSV::tr("Current "), unit, pressure(last.pressure)})
              << exportCsvBlock(labelUnitValue, {ExportCSV::tr("Peak"), unit, pressure(last.pressure2)})
              << exportCsvBlock(labelUnitValue, {ExportCSV::tr("Back Off"), unit,
                                                 autoReverse ? pressure(last.pressure3) : ExportCSV::tr("N/A")})
              << exportCsvBlock(labelValue, {ExportCSV::tr("Bolus ml"), number(last.volume)});
        break;
    }
    default:
        lines << exportCsvBlock(labelValue, {ExportCSV::tr("Instant Flow ml/h"), number(last.instantFlow)})
              << exportCsvBlock(labelValue, {ExportCSV::tr("Total Volume ml"), number(last.volume)});
        break;
    }
    while (lines.size() < 8)
        lines << ExportCsvEmptyBlock;
    return lines;
}

// The blocks of a test in the sample section, from the first line down, without the empty ones
// below them.
QStringList exportCsvSamples(const IrvenaResultData& test)
{
    const QString time = ExportCSV::tr("Time [Seconds] (X-Axis)");
    const QString volume = ExportCSV::tr("Accumulated Volume (Y-Axis)");
    QStringList rows;
    switch (IrvenaResultData::kindOf(test.kind)) {
    case IrvenaResultData::FlowVolume: {
        const QString pattern = QStringLiteral("%1,%2,%3,%4,%5,,,,,,,,");
        rows << exportCsvBlock(pattern, {time, volume, ExportCSV::tr("Instant Flow (Y-Axis)"),
                                         ExportCSV::tr("Average Flow (Y-Axis)"), ExportCSV::tr("Pressure (Y-Axis)")});
        for (const IrvenaSample& s : test.samples)
            rows << exportCsvBlock(pattern, {QString::number(s.elapsed), exportCsvNumber(s.volume),
                                             exportCsvNumber(s.instantFlow), exportCsvNumber(s.averageFlow),
                                             exportCsvNumber(s.pressure)});
        break;
    }
    case IrvenaResultData::Occlusion: {
        const QString pattern = QStringLiteral("%1,%2,%3,,,,,,,,,,");
        rows << exportCsvBlock(pattern, {time, volume, ExportCSV::tr("Pressure (Y-Axis)")});
        for (const IrvenaSample& s : test.samples)
            rows << exportCsvBlock(pattern,
                                   {QString::number(s.elapsed), exportCsvNumber(s.volume), exportCsvNumber(s.pressure)});
        break;
    }
    default: {
        const QString bolusPattern = QStringLiteral("%1,%2,%3,%4,,,,,,,,,");
        rows << exportCsvBlock(bolusPattern, {ExportCSV::tr("Bolus"), ExportCSV::tr("Volume"), ExportCSV::tr("Flow"),
                                              ExportCSV::tr("Duration")});
        for (const IrvenaBolus& b : test.boluses)
            rows << exportCsvBlock(bolusPattern,
                                   {b.number == 0 ? ExportCSV::tr("Mean") : QString::number(b.number),
                                    exportCsvNumber(b.volume), exportCsvNumber(b.flow), QString::number(b.duration)});
        rows << ExportCsvEmptyBlock;
        const QString pattern = QStringLiteral("%1,%2,%3,,,,,,,,,,");
        rows << exportCsvBlock(pattern, {time, volume, ExportCSV::tr("Instant Flow (Y-Axis)")});
        for (const IrvenaSample& s : test.samples)
            rows << exportCsvBlock(pattern, {QString::number(s.elapsed), exportCsvNumber(s.volume),
                                             exportCsvNumber(s.instantFlow)});
        break;
    }
    }
    return rows;
}

QString exportCsvTitle(const IrvenaResultData& test)
{
    switch (IrvenaResultData::kindOf(test.kind)) {
    case IrvenaResultData::FlowVolume:
        return QStringLiteral("Irvena Flow Volume,,,,,,,,,,,,");
    case IrvenaResultData::Occlusion:
        return QStringLiteral("Irvena Occlusion,,,,,,,,,,,,");
    default:
        return QStringLiteral("Irvena PCA,,,,,,,,,,,,");
    }
}

} // namespace

ExportCSV::ExportCSV(QObject* parent)
    : QObject(parent)
{
}

ExportCSV::~ExportCSV() = default;

void ExportCSV::setClock(std::function<QDateTime()> clock)
{
    exportCsvClock() = std::move(clock);
}

void ExportCSV::exportResultsTo(const QString& folder, const QList<int>& assetIds)
{
    m_written.clear();
    m_writtenNames.clear();
    m_unwritten.clear();
    for (int assetId : assetIds)
        exportAsset(folder, assetId);
    if (!m_unwritten.isEmpty())
        reportUnwritten(folder);
}

QString ExportCSV::fileName(const QString& folder, const QString& assetName, const QDateTime& stamp, int number)
{
    // The name is the asset's, which may come from an instrument's file: nothing in it may lead
    // out of the folder or be refused by the file system.
    QString name = assetName;
    for (QChar& c : name)
        if (c.isSpace() || c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    const QString stampText = QLocale::c().toString(stamp, QStringLiteral("ddMMMyyyy_hh-mm-ss"));
    return QDir(folder).filePath(QStringLiteral("%1_%2_%3.csv").arg(name, stampText).arg(number));
}

QString ExportCSV::unusedName(const QString& fileName) const
{
    if (!m_written.contains(fileName))
        return fileName;
    const QString base = fileName.left(fileName.size() - 4);
    for (int copy = 2;; ++copy) {
        const QString candidate = QStringLiteral("%1-%2.csv").arg(base).arg(copy);
        if (!m_written.contains(candidate))
            return candidate;
    }
}

void ExportCSV::exportAsset(const QString& folder, int assetId)
{
    const QList<int> sets = resultSetIds(assetId);
    const QString name = assetName(assetId);
    const QDateTime stamp = exportCsvClock() ? exportCsvClock()() : QDateTime::currentDateTime();
    for (int i = 0; i < sets.size(); ++i)
        exportResultSet(fileName(folder, name, stamp, i + 1), sets.at(i));
}

QList<int> ExportCSV::resultSetIds(int assetId)
{
    return ResultSetRows::idsOfAsset(currentDatabase()->connection(), assetId);
}

QString ExportCSV::assetName(int assetId)
{
    return AssetRows::name(*currentDatabase(), assetId);
}

void ExportCSV::exportResultSet(const QString& fileName, int resultSetId)
{
    const ResultRows::SetTests set = ResultRows::testsOfSet(currentDatabase()->connection(), resultSetId);
    if (!set.ran)
        return;
    QList<IrvenaResultData> tests;
    for (const ResultRows::StoredTest& stored : set.tests) {
        const int testId = stored.testId;
        if (testId < 235 || testId > 237 || stored.data.isEmpty())
            continue;
        // A record that ends early keeps what it holds whole.
        IrvenaResultData test;
        IrvenaResultData::decode(stored.data, testId, test);
        // The row's test id chose the layout; a stored kind that names another one does not
        // change how the test is written.
        if (IrvenaResultData::kindOf(test.kind) != IrvenaResultData::kindOf(testId))
            test.kind = testId;
        tests.append(test);
    }
    if (set.tests.isEmpty() || (set.testerType & 0x200) == 0)
        return;
    writeFile(unusedName(fileName), tests);
}

QByteArray ExportCSV::fileText(const QList<IrvenaResultData>& tests)
{
    QString text;
    for (const IrvenaResultData& test : tests)
        text += exportCsvTitle(test);
    text += QStringLiteral("\n\n");

    QStringList summary;
    for (int i = 0; i < 8; ++i)
        summary << QString();
    int rows = 0;
    QList<QStringList> blocks;
    for (const IrvenaResultData& test : tests) {
        if (IrvenaResultData::kindOf(test.kind) == IrvenaResultData::FlowVolume)
            text += QStringLiteral("Flow Rate,%1,,,,,,,,,,,\n\n").arg(QString::number(double(test.flowRate), 'g', 6));
        const QStringList lines = exportCsvSummary(test);
        for (int i = 0; i < 8; ++i)
            summary[i] += lines.at(i);
        blocks << exportCsvSamples(test);
        rows = std::max(rows, int(test.samples.size() + test.boluses.size()) + 10);
    }
    text += summary.join(QLatin1Char('\n')) + QStringLiteral("\n\n");

    for (int row = 0; row < rows; ++row) {
        for (const QStringList& block : qAsConst(blocks))
            text += row < block.size() ? block.at(row) : ExportCsvEmptyBlock;
        text += QLatin1Char('\n');
    }
    text += QLatin1Char('\n');
    return text.toUtf8();
}

void ExportCSV::writeFile(const QString& fileName, const QList<IrvenaResultData>& tests)
{
    Zv::SaveFile file(fileName);
    file.setReportsFailures(false);
    const QByteArray text = fileText(tests);
    if (file.open() && file.commit(file.device()->write(text) == text.size())) {
        m_written.insert(fileName);
        m_writtenNames << QFileInfo(fileName).fileName();
        return;
    }
    m_unwritten << qMakePair(QFileInfo(fileName).fileName(), file.errorString());
}

namespace {

QString exportCsvCount(int count)
{
    return applicationLocale() ? applicationLocale()->toString(count) : QString::number(count);
}

// The names, at most ten of them, and how many more there are.
QString exportCsvNames(const QStringList& names)
{
    const int shown = 10;
    const QString listed = QStringList(names.mid(0, shown)).join(QStringLiteral(", "));
    if (names.size() <= shown)
        return listed;
    //: A list of CSV files cut short; %1 the files named, %2 how many more there are
    return ExportCSV::tr("%1 and %2 more").arg(listed, exportCsvCount(names.size() - shown));
}

} // namespace

void ExportCSV::reportUnwritten(const QString& folder) const
{
    //: First line of the notice of CSV files an export could not write; %1 the folder, %2 how many were not written, %3 how many the export made in all
    QStringList lines{tr("CSV files not written to the folder %1: %2 of %3.")
                          .arg(QDir::toNativeSeparators(folder), exportCsvCount(m_unwritten.size()),
                               exportCsvCount(m_unwritten.size() + m_writtenNames.size()))};
    // One line per reason the system gave, naming the files it kept from being written.
    QStringList reasons;
    QHash<QString, QStringList> files;
    for (const auto& unwritten : m_unwritten) {
        if (!reasons.contains(unwritten.second))
            reasons << unwritten.second;
        files[unwritten.second] << unwritten.first;
    }
    for (const QString& reason : qAsConst(reasons))
        //: A line of the notice of CSV files not written; %1 is the reason the system gave, %2 lists the files
        lines << tr("%1. Not written: %2.").arg(reason, exportCsvNames(files.value(reason)));
    if (m_writtenNames.isEmpty())
        //: Last line of the notice of CSV files not written, when the export wrote none
        lines << tr("No file was written.");
    else
        //: Last line of the notice of CSV files not written; %1 lists the files the export wrote whole
        lines << tr("Written whole: %1.").arg(exportCsvNames(m_writtenNames));
    Zv::UserQuestion failed;
    failed.objectName = QStringLiteral("exportCsvFailed");
    failed.icon = Zv::UserQuestion::Warning;
    //: Title of the notice of CSV files an export could not write
    failed.title = tr("Failed to export CSV file");
    failed.text = lines.join(QLatin1Char('\n'));
    Zv::askUser(failed);
}
