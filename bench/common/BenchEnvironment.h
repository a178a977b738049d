#pragma once

#include <QString>
#include <QTemporaryDir>

#include <vector>

// The surroundings of one benchmark run: made before the application object, it points home,
// settings, data and the program's data folder into a temporary folder of their own, so that
// nothing of the user's is read or written and the program's log starts empty there.
class BenchEnvironment
{
public:
    // The temporary folder is made in the base folder (/dev/shm when there is one, else the
    // system's temporary folder, when none is given).
    explicit BenchEnvironment(const QString& base = QString());

    bool isValid() const;
    QString filePath(const QString& name) const;

    // After the application object: trace and debug logging as the program sets them at start
    // from the user's log settings (off, as the fresh settings here give no other value).
    static void applyProgramLogging();

private:
    QTemporaryDir m_dir;
};

// Times of the runs of one side, in milliseconds.
class Samples
{
public:
    void add(double ms);
    double min() const;
    double median() const;
    double max() const;
    bool isEmpty() const;

    // "name_min: X ms", "name_median: X ms", "name_max: X ms".
    void print(const char* name) const;

private:
    std::vector<double> m_values;
};

// The last line of a benchmark: the median of ours over the median of the peer's.
void printRatio(const Samples& ours, const Samples& peer);
