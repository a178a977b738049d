#include "FakeProgram.h"
#include "ModalAnswerer.h"
#include "TestHarness.h"

#include "support/OrvalisMsg.h"
#include "support/ProgramRunner.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
QByteArray logText()
{
    // A log that cannot be opened reads as empty, so a test for the absence of a text also has to
    // look for one that must be there.
    QFile log(OrvalisMsg::instance()->logFilePath());
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

bool writeExecutable(const QString& path, const QByteArray& text, bool executable = true)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return false;
    // Closed before anyone runs it: Linux refuses to execute a file that is still open for
    // writing, and the close also brings buffered bytes to the disk.
    file.close();
    // setPermissions replaces the whole set of rights, so without ExeOwner no execute bit is left
    // and the start fails even for a privileged user.
    QFile::Permissions rights = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        rights |= QFile::ExeOwner;
    return file.setPermissions(rights);
}
} // namespace

class TestProgramRunner : public QObject
{
    Q_OBJECT
private slots:
    void argumentsReachTheProgramUnchanged_data();
    void argumentsReachTheProgramUnchanged();
    void exitCodes_data();
    void exitCodes();
    void failedToStart_data();
    void failedToStart();
    void besideTheProgramBeforeTheSearchPath();
    void secretsStayOutOfTheLog();
    void startDetached();
    void waitKeepsEventsRunning_data();
    void waitKeepsEventsRunning();
};

void TestProgramRunner::argumentsReachTheProgramUnchanged_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("none") << QStringList();
    QTest::newRow("plain") << QStringList({"/quickcheck", "/justcheck"});
    // Empty arguments would vanish if the list were joined and split again at blanks; three
    // entries have to arrive.
    QTest::newRow("empty_argument") << QStringList({"", "x", ""});
    QTest::newRow("quotes_and_blanks") << QStringList({"/proxyd:a\" /evil:\"b", "two words", "'single'"});
    // A shell would alter these: $HOME and * would be expanded, and the semicolon would end the
    // command. The row fails if the arguments pass through one.
    QTest::newRow("shell_characters") << QStringList({"$HOME", "`id`", "a;b|c&d", "*", "~", ">out", "$(echo x)"});
    QTest::newRow("line_break") << QStringList({"one\ntwo", "tab\there"});
    QTest::newRow("outside_ascii") << QStringList({QString::fromUtf8("Grüße €")});
}

void TestProgramRunner::argumentsReachTheProgramUnchanged()
{
    QFETCH(QStringList, arguments);
    FakeProgram fake(QStringLiteral("fake-tool"));
    QVERIFY(fake.isValid());
    Zv::ProgramRunner runner(QStringLiteral("fake-tool"));
    QCOMPARE(runner.programPath(), fake.path());
    QCOMPARE(runner.run(arguments), 0);
    QCOMPARE(fake.calls(), QList<QStringList>({arguments}));
}

void TestProgramRunner::exitCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("0") << 0;
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("21") << 21;
    // The highest exit status a Unix parent can see, as only the low eight bits are handed on.
    QTest::newRow("255") << 255;
}

void TestProgramRunner::exitCodes()
{
    QFETCH(int, code);
    FakeProgram fake(QStringLiteral("fake-tool"));
    fake.setExitCode(code);
    QCOMPARE(Zv::ProgramRunner(QStringLiteral("fake-tool")).run({}), code);
}

void TestProgramRunner::failedToStart_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<int>("expected");
    QTest::newRow("missing") << QByteArray() << false << int(Zv::ProgramRunner::FailedToStart);
    QTest::newRow("not_executable") << QByteArray("#!/bin/sh\nexit 0\n") << false << int(Zv::ProgramRunner::FailedToStart);
    // The file exists and may be executed, but the kernel does not find the interpreter its first
    // line names, so the exec itself fails.
    QTest::newRow("interpreter_missing") << QByteArray("#!/nonexistent/interpreter\n") << true
                                         << int(Zv::ProgramRunner::FailedToStart);
    // $$ is the shell's own process id: the script does start and then dies by signal 9, which
    // must be told apart from a failed start.
    QTest::newRow("killed_by_a_signal") << QByteArray("#!/bin/sh\nkill -9 $$\n") << true << int(Zv::ProgramRunner::Crashed);
}

void TestProgramRunner::failedToStart()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, executable);
    QFETCH(int, expected);
    FakeProgram fake(QStringLiteral("fake-tool"));
    fake.remove();
    if (!script.isEmpty())
        QVERIFY(writeExecutable(fake.path(), script, executable));
    Zv::ProgramRunner runner(QStringLiteral("fake-tool"));
    QCOMPARE(runner.run({QStringLiteral("x")}), expected);
    // A detached start is judged by the start alone. The script that kills itself therefore counts
    // as started, while the three rows that expect FailedToStart give false.
    QCOMPARE(runner.startDetached(), expected == Zv::ProgramRunner::Crashed);
}

void TestProgramRunner::besideTheProgramBeforeTheSearchPath()
{
    const QString name = QStringLiteral("orvalis-runner-probe");
    FakeProgram onPath(name);
    // Its folder holds no program called by the probe's name, which the last check needs: the path
    // built from it leads nowhere although the bare name is found through onPath.
    FakeProgram elsewhere(QStringLiteral("unused"));
    // By default the folder is the program's own; the test uses one of its temporary folders.
    QCOMPARE(Zv::ProgramRunner(name).programFolder(), QCoreApplication::applicationDirPath());
    QTemporaryDir programFolder(TestHarness::rootDir() + QStringLiteral("/program-XXXXXX"));
    QVERIFY(programFolder.isValid());
    const QString beside = programFolder.path() + QLatin1Char('/') + name;
    QVERIFY(writeExecutable(beside, QByteArray("#!/bin/sh\nexit 7\n")));
    Zv::ProgramRunner runner(name);
    runner.setProgramFolder(programFolder.path());
    // Both results are taken and the file is removed before the first comparison, because a
    // failing QCOMPARE leaves the function at once and would skip the removal.
    const QString found = runner.programPath();
    const int code = runner.run({});
    QFile::remove(beside);
    QCOMPARE(found, beside);
    QCOMPARE(code, 7);
    QCOMPARE(onPath.callCount(), 0);
    // Once it is gone, the search path is used.
    QCOMPARE(runner.programPath(), onPath.path());
    // A path with a folder is taken as it is, never looked for elsewhere.
    QCOMPARE(Zv::ProgramRunner(elsewhere.folder() + QLatin1Char('/') + name).programPath(), QString());
}

void TestProgramRunner::secretsStayOutOfTheLog()
{
    FakeProgram fake(QStringLiteral("fake-tool"));
    const QString secret = QStringLiteral("pa55-w0rd-in-the-clear");
    Zv::ProgramRunner runner(QStringLiteral("fake-tool"));
    // The empty entry has to be passed over. Every text contains the empty string, so matching it
    // would mask the visible option too.
    runner.setSecrets({QString(), secret});
    const QStringList arguments = {QStringLiteral("/visible-option"), QStringLiteral("/proxyp:") + secret,
                                   QStringLiteral("\"x\"~url~dom~user~") + secret + QStringLiteral("~")};
    // An argument that holds the secret anywhere is masked as a whole, so the text around it, such
    // as /proxyp:, does not show either. An argument without it is shown in brackets.
    QCOMPARE(runner.loggedArguments(arguments), QStringLiteral("[/visible-option] *** ***"));
    QCOMPARE(runner.run(arguments), 0);
    // Masking concerns the log alone; the program still receives the secret unaltered.
    QCOMPARE(fake.calls().value(0), arguments);
    const QByteArray log = logText();
    QVERIFY(log.contains("/visible-option"));
    QVERIFY(!log.contains(secret.toUtf8()));
}

void TestProgramRunner::startDetached()
{
    FakeProgram fake(QStringLiteral("fake-tool"));
    QVERIFY(Zv::ProgramRunner(QStringLiteral("fake-tool")).startDetached({QStringLiteral("a b"), QStringLiteral("\"")}));
    QTRY_COMPARE(fake.callCount(), 1);
    QCOMPARE(fake.calls().value(0), QStringList({"a b", "\""}));
}

void TestProgramRunner::waitKeepsEventsRunning_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("result");
    QTest::newRow("cancel_ends_it") << true << int(Zv::ProgramRunner::Cancelled);
    QTest::newRow("told_to_end") << false << 7;
}

// A stand-in that waits until told to end (a line on a named pipe): while it runs the event
// loop goes on behind the busy dialog, whose Cancel ends the program.
void TestProgramRunner::waitKeepsEventsRunning()
{
    QFETCH(bool, cancel);
    QFETCH(int, result);
    FakeProgram waiter(QStringLiteral("Waiter"));
    QVERIFY(waiter.isValid());
    const QString pipe = waiter.folder() + QStringLiteral("/go");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    waiter.setExtraCommands(QStringLiteral("read line < \"$dir/go\""));
    waiter.setExitCode(7);

    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks]() { ++ticks; });
    // With an interval of 0 the timer fires whenever the event loop comes round, so a single tick
    // proves that the loop ran during the wait.
    ticker.start(0);

    QString seen;
    ModalAnswerer answerer;
    answerer.passOver([](QWidget*) { return false; });
    answerer.answerWith([&](QWidget* widget) {
        auto* busy = qobject_cast<QProgressDialog*>(widget);
        // The third field is 1 if the timer has ticked by the time the dialog is answered, else 0.
        // A widget that is no progress dialog would leave the second field empty and fail the
        // comparison below.
        seen = QStringLiteral("%1|%2|%3").arg(widget->objectName(), busy ? busy->labelText() : QString()).arg(ticks > 0);
        if (cancel) {
            busy->findChild<QPushButton*>()->click();
        } else {
            QFile go(pipe);
            QVERIFY(go.open(QIODevice::WriteOnly));
            go.write("end\n");
        }
    });
    Zv::ProgramRunner runner(QStringLiteral("Waiter"));
    runner.setBusyText(QStringLiteral("Waiting for the stand-in..."));
    QCOMPARE(runner.run({QStringLiteral("x")}), result);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(seen, QStringLiteral("programBusyDialog|Waiting for the stand-in...|1"));
    // The stand-in notes a run when it ends by itself; one that was ended notes nothing.
    QCOMPARE(waiter.callCount(), cancel ? 0 : 1);
    QVERIFY(!QApplication::activeModalWidget());
}

ORVALIS_TEST_MAIN(TestProgramRunner)
#include "tst_programrunner.moc"
