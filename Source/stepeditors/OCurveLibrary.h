#pragma once

#include "testerdata/OCurvePoints.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The library of oscillometric curves in the data folder: "OCurves/<monitor>/Adult" and
// ".../Infant" hold one file "SSS_DDD.csv" per systolic and diastolic pressure (each zero-padded
// to three digits), 40 lines "x,y" of 16-bit values. Monitor names come from stored steps, so a
// name is used as a folder only when it is one plain folder name.
namespace OCurveLibrary {

enum { PointCount = 40, NameLimit = 31 };

QString rootPath();
// Not empty, not "." or "..", without a separator or a NUL: one folder inside the library.
bool isPlainFolderName(const QString& name);
// A plain folder name that a step keeps whole (at most 31 Latin-1 characters).
bool isOfferedName(const QString& name);
QString ageFolderName(bool adult);
// "<data folder>/OCurves/<monitor>/<Adult|Infant>/".
QString curveFolderPath(const QString& monitor, bool adult);
// "SSS_DDD.csv".
QString curveFileName(int systolic, int diastolic);

struct Monitor
{
    QString name;
    QString path; // absolute
};
// The monitor folders a step can name, sorted by name without case.
QList<Monitor> monitors();

struct CurveFile
{
    int systolic = 0;  // the name's first three characters, 0 when not a number
    int diastolic = 0; // its fifth to seventh
    QString path;      // absolute
};
// The "*.csv" files of an age-group folder, sorted by name without case.
QList<CurveFile> curveFiles(const QString& folder);

// Reads up to 40 lines of a curve file into the points and sets the rest to (0, 0); returns the
// number of lines read. A value that is not a whole number from 0 to 65535, or a missing second
// value, gives 0.
int parseCurve(const QByteArray& bytes, Zv::OCurvePoints& points);
// The 40 points as a curve file.
QByteArray curveText(const Zv::OCurvePoints& points);
// The number of points in use: the position of the first (0, 0) after the first point, or 40.
int pointCountOf(const Zv::OCurvePoints& points);

// Reads the step's curve file; false, leaving the points, when the name is no plain folder name
// or the file cannot be read.
bool readCurve(const QString& monitor, bool adult, int systolic, int diastolic, Zv::OCurvePoints& points,
               int* count);
// Adds the step's curve to the library when its file is missing: never overwrites a file. A name
// that is no plain folder name writes nothing and is logged, as is a folder that cannot be made.
bool writeCurveIfMissing(const QString& monitor, bool adult, int systolic, int diastolic,
                         const Zv::OCurvePoints& points);

} // namespace OCurveLibrary
