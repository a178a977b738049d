#pragma once

// Shared test harness: every test program runs in its own temporary home, data folder and
// settings stores, user reports are captured instead of shown, and modal dialogs can be
// answered by the test.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace TestHarness {

// Root of this process's temporary folders (home, config, data); removed at exit.
QString rootDir();
// The product data folder, created.
QString dataFolder();
// The data folder of child processes started with runChild.
QString childDataFolder();

// Every file below the temporary root (home, settings stores, data folder with the log) that
// holds the text, in UTF-8 or UTF-16.
QStringList filesContaining(const QString& text);

// Child cases: a test program can run one of its own registered cases in a child process,
// for paths that end the program (a fatal report) and must be checked by exit code.
using ChildCase = std::function<int()>;
bool registerChildCase(const char* name, ChildCase fn);

struct ChildResult
{
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QByteArray out;
    QByteArray err;
    bool finished = false;
};
// Runs the test program again with the case; the child shares this process's temporary root
// unless a fresh one is asked for.
ChildResult runChild(const QString& name, const QStringList& args = QStringList(), int timeoutMs = 60000);

// Runs another program to its end (killed after the time-out) and collects its exit code and
// output; an empty working folder keeps this process's.
ChildResult runProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                       const QString& workingDir = QString(), int timeoutMs = 60000);

// Arguments given to a child case after its name.
QStringList childArguments();

using TestFactory = std::function<QObject*()>;
int runMain(int argc, char** argv, TestFactory factory);

} // namespace TestHarness

#define ORVALIS_TEST_MAIN(TestClass)                                                                  \
    int main(int argc, char** argv)                                                                   \
    {                                                                                                 \
        return TestHarness::runMain(argc, argv, []() -> QObject* { return new TestClass; });          \
    }

#define ORVALIS_CHILD_CASE(name)                                                                      \
    static int orvalisChildCase_##name();                                                             \
    static const bool orvalisChildCaseRegistered_##name =                                             \
        TestHarness::registerChildCase(#name, &orvalisChildCase_##name);                              \
    static int orvalisChildCase_##name()
