/*
 * Finds, reads and writes curve files under paths built from monitor, age group and pressure pair.
 * Listing works from the root down: monitors() gives the folders, and curveFiles() recovers the
 * pressures from names of the form curveFileName() builds. Reading hands a bounded part of the
 * file to parseCurve(), and writing turns the points into text with curveText(). Nothing is cached
 * between calls, so a listing shows the disk as it is at that moment.
 */
#include "stepeditors/OCurveLibrary.h"

#include "core/Accessors.h"
#include "support/OrvalisMsg.h"
#include "support/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace OCurveLibrary {

namespace {

quint16 curveValue(const QByteArray& field)
{
    bool ok = false;
    // Trimming also removes the "\r" that a file with Windows line ends leaves after the second
    // value.
    const int value = field.trimmed().toInt(&ok, 10);
    return ok && value >= 0 && value <= 65535 ? quint16(value) : quint16(0);
}

int fileNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

QString rootPath()
{
    return dataFolderPath() + QStringLiteral("/OCurves");
}

bool isPlainFolderName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

bool isOfferedName(const QString& name)
{
    if (!isPlainFolderName(name) || name.size() > NameLimit)
        return false;
    for (const QChar c : name) {
        if (c.unicode() > 0xff)
            return false;
    }
    return true;
}

QString ageFolderName(bool adult)
{
    return adult ? QStringLiteral("Adult") : QStringLiteral("Infant");
}

QString curveFolderPath(const QString& monitor, bool adult)
{
    // The three-argument arg() substitutes in one pass, so a monitor name that itself contains
    // "%3" is not expanded.
    return QStringLiteral("%1/%2/%3/").arg(rootPath(), monitor, ageFolderName(adult));
}

QString curveFileName(int systolic, int diastolic)
{
    // 120 and 80 give "120_080.csv"; a value above 999 is not cut and makes the name longer.
    return QStringLiteral("%1_%2.csv").arg(systolic, 3, 10, QLatin1Char('0')).arg(diastolic, 3, 10, QLatin1Char('0'));
}

QList<Monitor> monitors()
{
    QList<Monitor> list;
    const QFileInfoList folders =
        QDir(rootPath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& folder : folders) {
        // A step could not hold such a name whole, so the folder is left out of the choice.
        if (isOfferedName(folder.fileName()))
            list << Monitor{folder.fileName(), folder.absoluteFilePath()};
    }
    return list;
}

QList<CurveFile> curveFiles(const QString& folder)
{
    QList<CurveFile> list;
    const QFileInfoList files = QDir(folder).entryInfoList(QStringList{QStringLiteral("*.csv")}, QDir::Files,
                                                           QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        const QString name = file.fileName();
        // "120_080.csv" gives 120 from characters 0 to 2 and 80 from 4 to 6; base 10 keeps the
        // leading zero from meaning octal.
        list << CurveFile{fileNumber(name.left(3)), fileNumber(name.mid(4, 3)), file.absoluteFilePath()};
    }
    return list;
}

int parseCurve(const QByteArray& bytes, Zv::OCurvePoints& points)
{
    int count = 0;
    int start = 0;
    // A final "\n" adds no extra line, because start then equals the size. An empty line in
    // between does count and gives (0, 0).
    while (count < PointCount && start < bytes.size()) {
        int end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QList<QByteArray> fields = bytes.mid(start, end - start).split(',');
        // value() returns an empty array for a missing field, which curveValue() turns into 0.
        points[count][0] = curveValue(fields.value(0));
        points[count][1] = curveValue(fields.value(1));
        ++count;
        start = end + 1;
    }
    // Clears what an earlier, longer curve may have left in the caller's array.
    for (int i = count; i < PointCount; ++i)
        points[i][0] = points[i][1] = 0;
    return count;
}

QByteArray curveText(const Zv::OCurvePoints& points)
{
    QByteArray text;
    for (int i = 0; i < PointCount; ++i)
        text += QByteArray::number(points[i][0]) + ',' + QByteArray::number(points[i][1]) + '\n';
    return text;
}

int pointCountOf(const Zv::OCurvePoints& points)
{
    // Starts at 1 so that a curve may begin at the origin. With the first zero pair after that at
    // index 10 the result is 10; an array of zeros gives 1.
    for (int i = 1; i < PointCount; ++i) {
        if (points[i][0] == 0 && points[i][1] == 0)
            return i;
    }
    return PointCount;
}

bool readCurve(const QString& monitor, bool adult, int systolic, int diastolic, Zv::OCurvePoints& points,
               int* count)
{
    if (!isPlainFolderName(monitor))
        return false;
    QFile file(curveFolderPath(monitor, adult) + curveFileName(systolic, diastolic));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Reading stops after 40 lines: a file of any size is read only that far.
    QByteArray bytes;
    int lines = 0;
    // A line longer than one 64 KiB piece counts once its "\n" arrives. The 1 MiB limit ends the
    // loop for a file with few or no line ends.
    while (lines < PointCount && !file.atEnd() && bytes.size() < (1 << 20)) {
        bytes += file.readLine(1 << 16);
        if (bytes.endsWith('\n'))
            ++lines;
    }
    *count = parseCurve(bytes, points);
    // An empty file is a successful read too: count is 0 and the points are all zero.
    return true;
}

bool writeCurveIfMissing(const QString& monitor, bool adult, int systolic, int diastolic,
                         const Zv::OCurvePoints& points)
{
    if (!isPlainFolderName(monitor)) {
        OrvalisMsg::instance()->warning(1, QStringLiteral("Monitor name is no folder name, no curve written: %1")
                                               .arg(monitor), __FILE__, __LINE__);
        return false;
    }
    const QString folder = curveFolderPath(monitor, adult);
    const QString path = folder + curveFileName(systolic, diastolic);
    // An existing file wins even if its points differ from the step's; false here means that
    // nothing was written.
    if (QFileInfo::exists(path))
        return false;
    if (!QDir().mkpath(folder)) {
        OrvalisMsg::instance()->critical(1, QStringLiteral("Error creating path: %1").arg(folder), __FILE__, __LINE__);
        return false;
    }
    Zv::SaveFile file(path);
    file.setReportsFailures(false);
    if (!file.open())
        return false;
    file.device()->write(curveText(points));
    return file.commit(true);
}

} // namespace OCurveLibrary
