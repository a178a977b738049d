#pragma once

// Shared test harness: every test program runs in its own temporary home, data folder and
// settings stores, and user reports are captured instead of shown. Every test program is linked
// with one of the harness's mains (orvalis_add_test picks it) and names its test class with
// ORVALIS_TEST_MAIN; a program with a main of its own does not link. A program that links no
// widgets runs under this library's main in a QGuiApplication; one that links widgets runs under
// the widgets harness's main (harness/widgets), which makes a QApplication and installs the report
// dialog, and where modal dialogs can be answered by the test (ModalAnswerer).

#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QCoreApplication;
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

// Runs another program to its end and collects its exit code and output; an empty working folder
// keeps this process's. A program still running at the time-out (whether or not it closed its
// outputs) is killed with every program it started (its process group) and told as not finished.
ChildResult runProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                       const QString& workingDir = QString(), int timeoutMs = 60000);

// Arguments given to a child case after its name.
QStringList childArguments();
// The words of a line of outcome a child case printed, "label: key=value key=value ... told=any
// text": each key's value, and the whole text after " told=" under "told".
QHash<QString, QString> outcomeWords(const QString& line);

// The places the program or Qt would write a user's files to (home, the XDG folders, Qt's
// writable locations, the settings stores, the product data folder) that lie outside the
// folder given, each as "<what>: <path>". The harness refuses to run a test while any of them
// lies outside its temporary root.
QStringList pathsOutside(const QString& root);

using TestFactory = std::function<QObject*()>;
// Work a test program needs done before the application object is made (in the temporary
// home); false ends the program with a failure.
using Preparation = std::function<bool()>;

// The application object a test program runs in and the report handler it installs (made after
// the temporary home is in place; the handler logs every report, which the harness then captures).
struct Application
{
    std::function<std::unique_ptr<QCoreApplication>(int& argc, char** argv)> make;
    std::function<void()> installReportHandler;
};
// A QGuiApplication, and the report handler without a dialog (questions take their default
// answer): a program that links no widgets.
Application guiApplication();

int runMain(int argc, char** argv, TestFactory factory, Preparation prepare = Preparation(),
            const Application& application = guiApplication());

// Defined by ORVALIS_TEST_MAIN in each test program, called by the harness's main.
QObject* createTestObject();
bool prepareTestProgram();

} // namespace TestHarness

#define ORVALIS_TEST_MAIN_PREPARED(TestClass, prepare)                                                \
    QObject* TestHarness::createTestObject()                                                          \
    {                                                                                                 \
        return new TestClass;                                                                         \
    }                                                                                                 \
    bool TestHarness::prepareTestProgram()                                                            \
    {                                                                                                 \
        return prepare();                                                                             \
    }

#define ORVALIS_TEST_MAIN(TestClass) ORVALIS_TEST_MAIN_PREPARED(TestClass, []() { return true; })

#define ORVALIS_CHILD_CASE(name)                                                                      \
    static int orvalisChildCase_##name();                                                             \
    static const bool orvalisChildCaseRegistered_##name =                                             \
        TestHarness::registerChildCase(#name, &orvalisChildCase_##name);                              \
    static int orvalisChildCase_##name()
