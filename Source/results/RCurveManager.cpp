#include "results/RCurveManager.h"

#include "core/Accessors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardItemModel>

namespace {

// The role under which the items of a combo box's list keep their flags.
const int itemFlagsRole = Qt::UserRole - 1;
const int usable = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

// A decimal number with blanks around it; anything else reads as 0.
int rcurveNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

RCurveManager::RCurveManager(QObject* parent)
    : QObject(parent)
{
}

RCurveManager::Parsed RCurveManager::parse(const QByteArray& fileBytes)
{
    Parsed parsed;
    const QString text = QString::fromLatin1(fileBytes).trimmed();
    QStringList lines = text.split(QLatin1Char('\n'), Qt::KeepEmptyParts);

    if (!lines.first().toUpper().contains(QLatin1String("[RCURVE]"))) {
        //: Error of an R-curve file, after its folder name
        parsed.error = tr("Data is not in a Rcurve format.");
        return parsed;
    }
    if (!text.contains(QLatin1String("[END]"))) {
        //: Error of an R-curve file, after its folder name
        parsed.error = tr("End tag not found.");
        return parsed;
    }
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i).trimmed();
        if (line.endsWith(QLatin1Char(',')))
            line.chop(1);
        lines[i] = line;
        if (line.contains(QLatin1String("[END]"))) {
            lines.erase(lines.begin() + i + 1, lines.end());
            break;
        }
    }
    // A file that stops before a line the checks read.
    auto missing = [&](int lineNumber) {
        if (lines.size() >= lineNumber)
            return false;
        //: Error of an R-curve file that ends too early, after its folder name; %1 the first missing line
        parsed.error = tr("Data ends before line %1.").arg(lineNumber);
        return true;
    };

    if (missing(2))
        return parsed;
    const QString name = lines.at(1);
    if (name.size() > RCurveLibraryRecord::NameSize) {
        //: Error of an R-curve file, after its folder name
        parsed.error = tr("Manufacturer name string is too long, maximum 32 characters.");
        return parsed;
    }
    parsed.name = name;
    parsed.nameRead = true;
    parsed.record.setName(name);

    // Adaptors.
    if (missing(4))
        return parsed;
    if (lines.at(2).contains(QLatin1Char(','))) {
        //: Error of an R-curve file, after its folder name
        parsed.error = tr("Counter for number of adaptors is incorrect.");
        return parsed;
    }
    const int adaptorCount = rcurveNumber(lines.at(2));
    if (adaptorCount < 1 || adaptorCount > 128) {
        //: Error of an R-curve file, after its folder name
        parsed.error = tr("Counter for number of adaptors is incorrect, value must be from 1 to 128.");
        return parsed;
    }
    const QStringList adaptors = lines.at(3).split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (adaptors.size() != adaptorCount) {
        //: Error of an R-curve file, after its folder name
        parsed.error = tr("Number of adaptors found do not match the counter value.");
        return parsed;
    }
    for (const QString& adaptor : adaptors) {
        const int a = rcurveNumber(adaptor);
        if (a < 0 || a > 128)
            //: Error of an R-curve file that does not refuse it, after its folder name
            parsed.warnings << tr("An adaptor value is incorrect, value must be from 0 to 128.");
        else
            parsed.record.setAdaptor(a);
    }

    // Sensor parameters.
    if (missing(5))
        return parsed;
    const QStringList sensor = lines.at(4).split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (sensor.size() < 5) {
        //: Error of an R-curve file whose sensor line has fewer than five values, after its folder name
        parsed.error = tr("Kerno values incomplete, five comma separated values are required.");
        return parsed;
    }
    int values[5];
    for (int i = 0; i < 5; ++i)
        values[i] = rcurveNumber(sensor.at(i));
    const struct
    {
        int minimum;
        int maximum;
        QString message;
    } checks[5] = {
        {0, 4095,
         //: Error of an R-curve file, after its folder name
         tr("Kerno 1st (ThresholdRed) value is incorrect, value must be from 0 to 4095.")},
        {0, 4095,
         //: Error of an R-curve file, after its folder name
         tr("Kerno 2nd (ThresholdInfraRed) value is incorrect, value must be from 0 to 4095.")},
        {1, 99,
         //: Error of an R-curve file, after its folder name
         tr("Kerno 3rd (DigipotRed) value is incorrect, value must be from 1 to 99.")},
        {1, 99,
         //: Error of an R-curve file, after its folder name
         tr("Kerno 4th (DigipotInfraRed) value is incorrect, value must be from 1 to 99.")},
        {0, 1,
         //: Error of an R-curve file, after its folder name
         tr("Kerno 5th (KernoControl) value is incorrect, value must be from 0 to 1.")},
    };
    for (int i = 0; i < 5; ++i) {
        if (values[i] < checks[i].minimum || values[i] > checks[i].maximum) {
            parsed.error = checks[i].message;
            return parsed;
        }
    }
    parsed.record.setSensor(quint16(values[0]), quint16(values[1]), quint8(values[2]), quint8(values[3]),
                            quint8(values[4]));

    // Pairs.
    if (missing(6))
        return parsed;
    if (lines.at(5).contains(QLatin1Char(','))) {
        //: Error of an R-curve file, after its folder name
        parsed.error = tr("Counter for number of data pairs is incorrect.");
        return parsed;
    }
    const int pairCount = rcurveNumber(lines.at(5));
    if (pairCount < 2 || pairCount > 51) {
        //: Error of an R-curve file, after its folder name
        parsed.error = tr("Counter for number of data pairs is incorrect, value must be from 2 to 51 pairs.");
        return parsed;
    }
    if (lines.size() < pairCount + 6) {
        //: Error of an R-curve file, after its folder name
        parsed.error = tr("Number of data pairs found exceed length of data.");
        return parsed;
    }
    if (!(lines.size() > pairCount + 6 && lines.at(pairCount + 6).toUpper().contains(QLatin1String("[END]")))) {
        //: Error of an R-curve file, after its folder name
        parsed.error = tr("Number of data pairs found do not match the counter value.");
        return parsed;
    }
    int previous = 1000;
    for (int i = 0; i < pairCount; ++i) {
        const QStringList pair = lines.at(6 + i).split(QLatin1Char(','), Qt::KeepEmptyParts);
        if (pair.size() != 2) {
            //: Error of an R-curve file, after its folder name
            parsed.error = tr("Data pair not found, make sure each data entry has a command delimited pair of values.");
            return parsed;
        }
        const int ratio = rcurveNumber(pair.at(0));
        const int saturation = rcurveNumber(pair.at(1));
        if (ratio < 1 || ratio > 8191) {
            //: Error of an R-curve file, after its folder name
            parsed.error = tr("SPo2Ratio value is incorrect, value must be from 1 to 8191.");
            return parsed;
        }
        if (saturation < 1 || saturation > 100) {
            //: Error of an R-curve file, after its folder name
            parsed.error = tr("SaturationPercent value is incorrect, value must be from 1 to 100.");
            return parsed;
        }
        if (saturation >= previous) {
            //: Error of an R-curve file, after its folder name
            parsed.error = tr("SaturationPercent value must be in descending order in the data pair list.");
            return parsed;
        }
        previous = saturation;
        parsed.record.setPair(i, quint16(ratio), quint8(saturation));
    }
    return parsed;
}

QStringList RCurveManager::loadRCurves(QStandardItemModel* items)
{
    QStringList errors;
    const QDir library(dataFolderPath() + QStringLiteral("/RCurves"));
    const QStringList folders =
        library.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);

    m_records.clear();
    for (int i = 0; i < items->rowCount(); ++i) {
        items->setData(items->index(i, 0), 0, itemFlagsRole);
        m_records.append(RCurveLibraryRecord());
    }

    for (const QString& folder : folders) {
        QFile file(library.filePath(folder + QStringLiteral("/data.csv")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const Parsed parsed = parse(file.readAll());
        auto report = [&](const QString& message) { errors << QStringLiteral("%1 : %2").arg(folder, message); };

        int item = -1;
        if (parsed.nameRead) {
            const QModelIndexList found = items->match(items->index(0, 0), Qt::DisplayRole, parsed.name, 1,
                                                       Qt::MatchExactly | Qt::MatchCaseSensitive);
            item = found.isEmpty() ? -1 : found.first().row();
            if (item < 0) {
                // As a combo box adds an item to its list.
                auto* added = new QStandardItem(parsed.name);
                added->setData(QFileInfo(library.filePath(folder)).absoluteFilePath(), Qt::UserRole);
                items->appendRow(added);
                item = items->rowCount() - 1;
                items->setData(items->index(item, 0), 0, itemFlagsRole);
                RCurveLibraryRecord named;
                named.setName(parsed.name);
                m_records.append(named);
            }
        }
        for (const QString& warning : parsed.warnings)
            report(warning);
        if (!parsed.error.isEmpty()) {
            report(parsed.error);
            continue;
        }
        if (item >= 0 && item < m_records.size()) {
            m_records[item] = parsed.record;
            items->setData(items->index(item, 0), usable, itemFlagsRole);
        }
    }
    return errors;
}

bool RCurveManager::rCurve(int index, RCurveLibraryRecord* destination) const
{
    if (!destination || index < 0 || index >= m_records.size())
        return false;
    *destination = m_records.at(index);
    return true;
}

void RCurveManager::addRCurve(const RCurveLibraryRecord&)
{
}

bool RCurveManager::differs(int index, const RCurveLibraryRecord& record) const
{
    if (index < 0 || index >= m_records.size())
        return true;
    return m_records.at(index) != record;
}
