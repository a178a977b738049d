/*
 * Checks how Zv::Message turns a report into a plain line or an HTML table row and sends it to the
 * registered streams, and how OrvalisMsg keeps the program's HTML log. FixedMessage pins the time
 * and thread parts so that output can be compared whole. What happens when a process starts or
 * ends (rewriting the log, the footer, the lock file) is tested by running child cases in
 * processes of their own. Within this process OrvalisMsg::instance() is shared by several tests,
 * so its log gathers rows from all of them.
 */
#include "TestHarness.h"

#include "support/Message.h"
#include "support/OrvalisMsg.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextStream>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
// Compared character for character, tabs included. Its length of 531, checked in header(), is also
// what concurrentPosts() cuts off before splitting the rows.
const char* kHeader =
    "<html><head><style>body { font-family: Courier; font-size: 0.8em; } table { font-size: 1.0em; } td { vertical-align: top; } "
    ".trace { color: gray; } .debug { color: blue; }\t.info { color: black; }\t.warning { color: orange; }\t.critical { color: red; } "
    ".fatal { color: red; font-weight: bold; } pre { font-size: 1.25em; white-space: pre-wrap; white-space: -moz-pre-wrap !important; "
    "white-space: -pre-wrap; white-space: -o-pre-wrap; word-wrap: break-word; }\t</style></head><body><table width=\"100%\" "
    "cellpadding=\"0px\" cellspacing=\"3px\">";

// A logger whose time and thread parts are fixed, so lines can be compared whole.
class FixedMessage : public Zv::Message
{
public:
    QString timeText() const override { return QStringLiteral("[T] "); }
    QString threadText() const override { return QStringLiteral("[TID: 7] "); }
};
} // namespace

// Child: one run of the program's logger, leaving one report.
ORVALIS_CHILD_CASE(logOneRun)
{
    // The text comes from the parent's argument list; value(0) gives an empty string when there is
    // none.
    OrvalisMsg::instance()->info(1, TestHarness::childArguments().value(0), __FILE__, __LINE__);
    return 0; // the logger writes its footer when the process ends
}

// Child: a second running copy of the program on the same data folder; prints which log it
// writes, and ends without the normal exit (leaving its lock behind) when asked.
ORVALIS_CHILD_CASE(secondCopy)
{
    OrvalisMsg* log = OrvalisMsg::instance();
    log->info(1, TestHarness::childArguments().value(0), __FILE__, __LINE__);
    // The parent reads this path from the child's output to learn which log file the copy chose.
    std::printf("%s\n", qPrintable(log->logFilePath()));
    // std::_Exit need not flush the C streams, so without this the path could be lost in the "die"
    // case.
    std::fflush(stdout);
    // _Exit runs no static destructors and no exit handlers, so the lock file stays behind as
    // after a crash.
    if (TestHarness::childArguments().value(1) == QLatin1String("die"))
        std::_Exit(0);
    return 0;
}

class TestLogging : public QObject
{
    Q_OBJECT
private slots:
    void header();
    void lineAndRow_data();
    void lineAndRow();
    void realTimeAndThreadParts();
    void switchesAndNoSinks();
    void sinkRegistration();
    void productCodeTexts_data();
    void productCodeTexts();
    void productLogFile();
    void concurrentPosts();
    void logRewrittenAtEachStart();
    void secondCopyWritesANumberedLog();
};

void TestLogging::header()
{
    Zv::Message m;
    QCOMPARE(m.htmlHeader(), QString::fromLatin1(kHeader));
    QCOMPARE(m.htmlHeader().size(), 531);
    QCOMPARE(m.htmlFooter(), QStringLiteral("</table></body></html>\n"));
    // 125 is 0x7D: bit 0x02, the thread part, is the only one of the low six that is off by
    // default.
    QCOMPARE(m.flags(), 125);
}

// The low six flag bits each switch one part on, written in this order: 0x01 time, 0x02 thread,
// 0x04 level, 0x08 code text, 0x10 message text, 0x20 location. The plain line joins the parts;
// the row gives each its own cell.
void TestLogging::lineAndRow_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("row");

    const QString loc = QStringLiteral("\nOn line 5 of F");
    // With every part off a report still leaves a trace: a bare line end, and an empty row that
    // carries the class of its level.
    QTest::newRow("flags0") << 0 << 2 << 1 << "abc" << true << "\r\n" << "<tr class=\"info\"></tr>\n";
    // Nothing separates the code text from the message in the plain line, so "ZvCore Message" and
    // "t" run together.
    QTest::newRow("trace_all") << 0x3F << 0 << 0 << "t" << true
                               << "[T] [TID: 7] [Trace] ZvCore Messaget" + loc + "\r\n"
                               << "<tr class=\"trace\"><td>[T] </td><td>[TID: 7] </td><td class=\"trace\">[Trace] </td>"
                                  "<td>ZvCore Message</td><td><pre>t</pre></td><td>" + loc + "</td></tr>\n";
    QTest::newRow("debug_level_only") << 0x04 << 1 << 0 << "x" << true << "[Debug] \r\n"
                                      << "<tr class=\"debug\"><td class=\"debug\">[Debug] </td></tr>\n";
    // 125 lacks bit 0x02, so the thread part is missing from both forms although the logger can
    // supply one.
    QTest::newRow("info_768_flags125") << 125 << 2 << 768 << "abc" << true
                                       << "[T] [Info] Unknown database msgabc" + loc + "\r\n"
                                       << "<tr class=\"info\"><td>[T] </td><td class=\"info\">[Info] </td><td>Unknown database msg</td>"
                                          "<td><pre>abc</pre></td><td>" + loc + "</td></tr>\n";
    QTest::newRow("warning") << 0x0C << 3 << 513 << "" << false << "[Warning] File not found\r\n"
                             << "<tr class=\"warning\"><td class=\"warning\">[Warning] </td><td>File not found</td></tr>\n";
    QTest::newRow("critical") << 0x04 << 4 << 0 << "" << false << "[Critical] \r\n"
                              << "<tr class=\"critical\"><td class=\"critical\">[Critical] </td></tr>\n";
    QTest::newRow("fatal") << 0x04 << 5 << 0 << "" << false << "[Fatal] \r\n"
                           << "<tr class=\"fatal\"><td class=\"fatal\">[Fatal] </td></tr>\n";
    // A level outside 0 to 5 gets a substitute text without the trailing blank, and neither the
    // row nor the cell has a class.
    QTest::newRow("unknown_level") << 0x04 << 7 << 0 << "" << false << "[Unknown msg type]\r\n"
                                   << "<tr><td>[Unknown msg type]</td></tr>\n";
    // The location bit is on but the file name is null: the cell is still written, only empty, and
    // the line number passed is not shown.
    QTest::newRow("null_file_location") << 0x20 << 2 << 0 << "" << false << "\r\n"
                                        << "<tr class=\"info\"><td></td></tr>\n";
    // The text must come out exactly as given. The %1 and %2 in it would be replaced if the row
    // were built by passing the text through further arg() calls.
    QTest::newRow("markup_unescaped") << 0x10 << 2 << 0 << "<b>%1 & %2</b>" << false << "<b>%1 & %2</b>\r\n"
                                      << "<tr class=\"info\"><td><pre><b>%1 & %2</b></pre></td></tr>\n";
    QTest::newRow("application_code") << 0x08 << 2 << 0x10000000 << "" << false << "Unknown application msg\r\n"
                                      << "<tr class=\"info\"><td>Unknown application msg</td></tr>\n";
    // A negative code has no text, not even one of the "Unknown" kind, but its cell remains.
    QTest::newRow("negative_code") << 0x08 << 2 << -4 << "" << false << "\r\n" << "<tr class=\"info\"><td></td></tr>\n";
}

void TestLogging::lineAndRow()
{
    QFETCH(int, flags);
    QFETCH(int, level);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(bool, withFile);
    QFETCH(QString, line);
    QFETCH(QString, row);

    FixedMessage m;
    m.setFlags(flags);
    QString plain, html;
    QTextStream plainStream(&plain), htmlStream(&html);
    // Kind 0 receives plain lines, kind 1 HTML rows.
    m.addStream(&plainStream, 0);
    m.addStream(&htmlStream, 1);
    // Registering an HTML stream writes the page header at once. It is dropped here so that only
    // the row is left to compare.
    html.clear();
    m.post(level, code, text, withFile ? "F" : nullptr, 5);
    QCOMPARE(plain, line);
    QCOMPARE(html, row);
}

void TestLogging::realTimeAndThreadParts()
{
    Zv::Message m;
    QVERIFY(QRegularExpression(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\] $")).match(m.timeText()).hasMatch());
    // Qt's thread handle is a pointer type on some platforms and an integer on others; going
    // through quintptr prints it as a number on either.
    QCOMPARE(m.threadText(), QStringLiteral("[TID: %1] ").arg(quint64(quintptr(QThread::currentThreadId()))));
}

void TestLogging::switchesAndNoSinks()
{
    FixedMessage m;
    QString plain;
    QTextStream s(&plain);
    m.addStream(&s, 0);
    // Only the message text is left on, so each report comes down to its letter and a line end.
    m.setFlags(0x10);
    m.trace(0, QStringLiteral("a"), nullptr, 0);
    m.debug(0, QStringLiteral("b"), nullptr, 0);
    m.enableTraceMessages(false);
    m.enableDebugMessages(false);
    m.trace(0, QStringLiteral("c"), nullptr, 0);
    m.debug(0, QStringLiteral("d"), nullptr, 0);
    m.info(0, QStringLiteral("e"), nullptr, 0);
    m.warning(0, QStringLiteral("f"), nullptr, 0);
    m.critical(0, QStringLiteral("g"), nullptr, 0);
    // Level 5 is fatal in name only: post() returns and the test goes on.
    m.post(5, 0, QStringLiteral("h"), nullptr, 0);
    // c and d are missing because both were sent after their switches were turned off; the other
    // levels are not affected.
    QCOMPARE(plain, QStringLiteral("a\r\nb\r\ne\r\nf\r\ng\r\nh\r\n"));

    Zv::Message none; // nothing registered: nothing to write, nothing fails
    none.info(0, QStringLiteral("x"), "f", 1);
}

void TestLogging::sinkRegistration()
{
    FixedMessage m;
    m.setFlags(0x10);
    QString html;
    QTextStream s(&html);
    m.addStream(&s, 1);
    m.addStream(&s, 1); // written twice
    m.addStream(&s, 9); // ignored kind
    // Exactly two headers: each registration of kind 1 wrote one, and the ignored kind 9 wrote
    // nothing.
    QCOMPARE(html, QString::fromLatin1(kHeader) + QString::fromLatin1(kHeader));
    html.clear();
    m.info(0, QStringLiteral("x"), nullptr, 0);
    // The stream is registered twice, so a single report reaches it twice.
    QCOMPARE(html.count(QStringLiteral("<pre>x</pre>")), 2);
    html.clear();
    m.removeStream(&s, 1); // removes both entries, one footer
    QCOMPARE(html, QStringLiteral("</table></body></html>\n"));
    html.clear();
    m.info(0, QStringLiteral("y"), nullptr, 0);
    QVERIFY(html.isEmpty());

    QString other;
    QTextStream never(&other);
    m.removeStream(&never, 1); // never added: still gets the footer
    QCOMPARE(other, QStringLiteral("</table></body></html>\n"));
}

void TestLogging::productCodeTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("1") << 1 << QString();
    QTest::newRow("2") << 2 << "Error in template file. Missing end of marker";
    QTest::newRow("4") << 4 << "Error using MsSQL master database.";
    QTest::newRow("7") << 7 << "Cannot find asset.";
    QTest::newRow("8") << 8 << "Device failed to open.";
    QTest::newRow("12") << 12 << "Unsupported instrument type connected";
    QTest::newRow("13") << 13 << QString();
    QTest::newRow("14") << 14
                        << "The user manual is not installed. Orvalis looks for it as \"Docs/Orvalis User Manual.pdf\" in "
                           "the program's folder.";
    QTest::newRow("15") << 15 << QString();
    QTest::newRow("768") << 768 << "Unknown database msg";
    QTest::newRow("769") << 769 << "Message connecting to database";
    QTest::newRow("negative") << -1 << QString();
}

void TestLogging::productCodeTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    // The long texts of codes 3 and 9 are matched only in part, below; they do not depend on the
    // row and are checked again with each one.
    QCOMPARE(OrvalisMsg::instance()->codeText(code), text);
    QVERIFY(OrvalisMsg::instance()->codeText(3).startsWith(QStringLiteral("The database is not a Orvalis database")));
    QVERIFY(OrvalisMsg::instance()->codeText(9).contains(QStringLiteral("\n\nPlease check your RS-232")));
}

void TestLogging::productLogFile()
{
    OrvalisMsg* log = OrvalisMsg::instance();
    // The program's logger has all six parts on, the thread part included, which a plain
    // Zv::Message leaves off.
    QCOMPARE(log->flags() & 0x3F, 0x3F);
    QCOMPARE(log->logFilePath(), TestHarness::dataFolder() + QStringLiteral("/debug_output.html"));
    log->info(1, QStringLiteral("grüße <i>"), "src.cpp", 12);
    // The logger still has its file in use here, so the row can be found only if each report
    // reaches the disk as it is posted.
    QFile f(log->logFilePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(f.readAll());
    QVERIFY(content.startsWith(QString::fromLatin1(kHeader)));
    // Six cells: time, thread, level, empty code text, the text, the location.
    QRegularExpression row(QStringLiteral(
        "<tr class=\"info\"><td>\\[[^]]+\\] </td><td>\\[TID: \\d+\\] </td><td class=\"info\">\\[Info\\] </td><td></td>"
        "<td><pre>grüße <i></pre></td><td>\nOn line 12 of src.cpp</td></tr>\n"));
    // The pattern is not anchored, since the shared log may already hold rows from earlier tests.
    // On failure the last 300 characters are shown.
    QVERIFY2(row.match(content).hasMatch(), qPrintable(content.right(300)));
}

void TestLogging::concurrentPosts()
{
    FixedMessage m;
    m.setFlags(0x3F);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextStream s(&buffer);
    m.addStream(&s, 1);
    const int threads = 8, perThread = 200;
    QList<QThread*> workers;
    for (int t = 0; t < threads; ++t) {
        // t is captured by value because the loop goes on changing it. m is captured by reference
        // and outlives the threads, which are all waited for below. perThread is a constant and
        // needs no capture.
        workers << QThread::create([&m, t]() {
            for (int i = 0; i < perThread; ++i)
                m.warning(3, QStringLiteral("thread %1 report %2 ").arg(t).arg(i) + QString(50, QLatin1Char('x')), "w.cpp", i);
        });
    }
    for (QThread* w : workers)
        w->start();
    for (QThread* w : workers) {
        // A QThread must not be deleted while it runs, and the content may be read only once all
        // the posts are done.
        w->wait();
        delete w;
    }
    m.removeStream(&s, 1);
    // The text stream has a buffer of its own; what is still in it would be missing from bytes.
    s.flush();
    const QString content = QString::fromUtf8(bytes);
    const QStringList lines = content.mid(531).split(QStringLiteral("</tr>\n"));
    // 8 threads of 200 reports make 1600 rows, and the footer after the last row end is one piece
    // more: 1601.
    QCOMPARE(lines.size(), threads * perThread + 1);
    // Anchored at both ends, so a row with pieces of another thread's report inside it does not
    // match. The order of the rows is left open.
    QRegularExpression whole(QStringLiteral(
        "^<tr class=\"warning\"><td>\\[T\\] </td><td>\\[TID: 7\\] </td><td class=\"warning\">\\[Warning\\] </td>"
        "<td></td><td><pre>thread \\d report \\d+ x{50}</pre></td><td>\nOn line \\d+ of w.cpp</td>$"));
    for (int i = 0; i < lines.size() - 1; ++i)
        QVERIFY2(whole.match(lines.at(i)).hasMatch(), qPrintable(lines.at(i)));
    QCOMPARE(lines.last(), QStringLiteral("</table></body></html>\n"));
}

void TestLogging::logRewrittenAtEachStart()
{
    // Both runs use the same child data folder, one after the other, so the second finds the log
    // of the first.
    for (const QString& run : {QStringLiteral("first-run"), QStringLiteral("second-run")})
        QCOMPARE(TestHarness::runChild(QStringLiteral("logOneRun"), QStringList() << run).exitCode, 0);
    QFile f(TestHarness::childDataFolder() + QStringLiteral("/debug_output.html"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(f.readAll());
    QVERIFY(content.startsWith(QString::fromLatin1(kHeader)));
    // The footer comes directly after the last row, which shows that the normal end of the process
    // closed the page.
    QVERIFY(content.endsWith(QStringLiteral("</tr>\n</table></body></html>\n")));
    QVERIFY(!content.contains(QStringLiteral("first-run")));
    QCOMPARE(content.count(QStringLiteral("<pre>second-run</pre>")), 1);
}

void TestLogging::secondCopyWritesANumberedLog()
{
    OrvalisMsg* log = OrvalisMsg::instance();
    // Puts this process's own log in use before any copy starts, which is why the copies have to
    // take a numbered name.
    log->info(1, QStringLiteral("running copy before"), __FILE__, __LINE__);
    // The same data folder as this process: a second copy of the program beside a running one.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ORVALIS_TEST_CHILD"));
    // Starts this same test executable again, with arguments that lead it to the secondCopy case
    // instead of the tests.
    const auto runCopy = [&env](const QString& text, const QString& how) {
        return TestHarness::runProgram(QCoreApplication::applicationFilePath(),
                                       QStringList() << QStringLiteral("--child") << QStringLiteral("secondCopy") << text << how,
                                       env);
    };
    const QString numbered = TestHarness::dataFolder() + QStringLiteral("/debug_output_2.html");

    TestHarness::ChildResult r = runCopy(QStringLiteral("copy-one"), QStringLiteral("die"));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QString::fromLocal8Bit(r.out).trimmed(), numbered);
    // The first copy ended without letting go of its log: its lock is stale and is taken over.
    QVERIFY(QFile::exists(numbered + QStringLiteral(".lock")));
    // The empty second argument lets this copy end normally, so unlike the first it removes its
    // lock file.
    r = runCopy(QStringLiteral("copy-two"), QString());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QString::fromLocal8Bit(r.out).trimmed(), numbered);
    QVERIFY(!QFile::exists(numbered + QStringLiteral(".lock")));

    QFile second(numbered);
    QVERIFY(second.open(QIODevice::ReadOnly));
    const QByteArray secondContent = second.readAll();
    QVERIFY(secondContent.contains("<pre>copy-two</pre>"));
    // Taking over the stale lock also starts the file afresh: the row of the copy that died is
    // gone.
    QVERIFY(!secondContent.contains("copy-one"));

    // The running copy's log was not touched and goes on whole.
    log->info(1, QStringLiteral("running copy after"), __FILE__, __LINE__);
    // The path must be the same as before the copies ran: the running logger keeps its file.
    QCOMPARE(log->logFilePath(), TestHarness::dataFolder() + QStringLiteral("/debug_output.html"));
    QFile first(log->logFilePath());
    QVERIFY(first.open(QIODevice::ReadOnly));
    const QByteArray content = first.readAll();
    QVERIFY(content.startsWith(kHeader));
    QVERIFY(content.contains("<pre>running copy before</pre>"));
    QVERIFY(content.contains("<pre>running copy after</pre>"));
    QVERIFY(!content.contains("copy-two"));
    // If another process had cut the file short while this one kept writing at its old offset, the
    // gap would be filled with zero bytes.
    QVERIFY(!content.contains('\0'));
}

ORVALIS_TEST_MAIN(TestLogging)
#include "tst_logging.moc"
