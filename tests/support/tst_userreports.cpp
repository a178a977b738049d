/*
 * Checks how reports and questions reach the user: the title, icon, message and details shown for
 * a level and code, the thread a dialog opens on, and how a fatal report ends the program. Some
 * tests prepare a dialog directly; others raise a report or question and let a ModalAnswerer,
 * given its answers beforehand, close what opens. The cases in which a fatal report meets the
 * installed handler run as child processes, started by name and judged by exit code, output and
 * log. The handler is shared by the whole process, so a test that removes or replaces it installs
 * it again before it ends.
 */
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "ShowReportDialogs.h"
#include "TestHarness.h"

#include "support/DialogMessage.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/ReportDetails.h"
#include "support/UserQuestion.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {
// Gives the last 200 bytes of the log the child wrote. The cut is made in bytes, before decoding,
// so it may split a character at the start; callers compare the end. When the file cannot be
// opened the result is empty and their endsWith() checks fail.
QString logTail()
{
    QFile f(TestHarness::childDataFolder() + QStringLiteral("/debug_output.html"));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll().right(200));
}
} // namespace

// Child: a fatal report on the GUI thread ends the program with its code after the dialog.
ORVALIS_CHILD_CASE(fatalOnGuiThread)
{
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Close);
    // The timer fires once exec() below is running, so the report is raised from inside the event
    // loop. The parent test looks for the last two lines of this text in the log.
    QTimer::singleShot(0, []() { Zv::showFatal(768, QStringLiteral("Last query:\nSELECT 1\n\nError message:\nboom"), __FILE__, __LINE__); });
    QCoreApplication::exec();
    return 0; // not reached
}

// Child: a fatal report from a worker returns to the worker at once; the program ends when the
// GUI thread has shown it.
ORVALIS_CHILD_CASE(fatalFromWorker)
{
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Close);
    QThread* worker = QThread::create([]() {
        Zv::showFatal(4, QString(), __FILE__, __LINE__);
        // Printed before the GUI thread runs its loop, so the line proves that showFatal() did not
        // wait for the dialog. The flush gets it out of the buffer before the process ends.
        printf("worker returned\n");
        fflush(stdout);
    });
    worker->start();
    // Blocks the GUI thread, so no dialog can open yet. If showFatal() waited for one, the two
    // threads would wait for each other for good. The report is shown in exec() below.
    worker->wait();
    QCoreApplication::exec();
    return 0;
}

// Child: a fatal report without the exit bit shows its dialog and the program goes on; after
// the first fatal report with the bit, later critical reports do not end it.
ORVALIS_CHILD_CASE(fatalWithoutExitBit)
{
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Close);
    // 0x3F is 63, the six lowest bits set and those above clear. The parent expects to read
    // flags=63, so the report must also leave the flags as they are.
    OrvalisMsg::instance()->setFlags(0x3F);
    Zv::showFatal(5, QString(), __FILE__, __LINE__);
    printf("still running flags=%d\n", OrvalisMsg::instance()->flags());
    fflush(stdout);
    // Differs from the report's code 5 and from the usual 0, so an exit code of 3 shows that the
    // case ran to its end.
    return 3;
}

// QTest runs the slots in the order declared here, and calls a slot ending in _data first to fill
// the rows of the test of that name.
class TestUserReports : public QObject
{
    Q_OBJECT
private slots:
    void noHandler();
    void dialogPerLevel_data();
    void dialogPerLevel();
    void longTextShownWhole_data();
    void longTextShownWhole();
    void detailsToggle();
    void codeWithoutTextShowsReportText_data();
    void codeWithoutTextShowsReportText();
    void reportFromWorkerReachesGuiThread();
    void reportInsideOpenDialogDoesNotBlock();
    void fatalEndsChildWithCode();
    void fatalFromWorkerEndsChild();
    void fatalWithoutExitBitContinues();
    void captureRecords();
    void reportWithoutDialogPresenterIsOnlyLogged();
    void questionWithoutPresenter_data();
    void questionWithoutPresenter();
    void questionInMessageBox_data();
    void questionInMessageBox();
};

// Without a handler a report comes down to one debug message. It has to be announced before the
// call, and QTest fails the test if it does not arrive.
void TestUserReports::noHandler()
{
    Zv::removeMessageHandler();
    QTest::ignoreMessage(QtDebugMsg, "No error message handler set!");
    Zv::showWarning(8, QStringLiteral("x"), __FILE__, __LINE__);
    // Later tests in this process rely on the handler.
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
}

void TestUserReports::dialogPerLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("icon");
    QTest::newRow("trace") << 0 << "Message" << false;
    QTest::newRow("debug") << 1 << "Message" << false;
    QTest::newRow("info") << 2 << "Info Message" << true;
    QTest::newRow("warning") << 3 << "Warning Message" << true;
    QTest::newRow("critical") << 4 << "Critical Msg Message" << true;
    QTest::newRow("fatal") << 5 << "Fatal Msg Message" << true;
    // A level outside 0 to 5 is shown like trace and debug: the plain title and no icon.
    QTest::newRow("other") << 9 << "Message" << false;
}

void TestUserReports::dialogPerLevel()
{
    QFETCH(int, level);
    QFETCH(QString, title);
    QFETCH(bool, icon);
    // Each level is tried without and with a report text, as the details group appears just when
    // there is text. The level must not change the message, which comes from code 8.
    for (const QString& text : {QString(), QStringLiteral("details here")}) {
        Zv::DialogMessage dialog;
        dialog.prepare(level, 8, text);
        QCOMPARE(dialog.windowTitle(), title);
        auto* iconLabel = dialog.findChild<QLabel*>(QStringLiteral("msgIcon"));
        QCOMPARE(!iconLabel->pixmap(Qt::ReturnByValue).isNull(), icon);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("message"))->text(), QStringLiteral("Device failed to open."));
        auto* group = dialog.findChild<QGroupBox*>(QStringLiteral("detailsGroup"));
        auto* details = dialog.findChild<QPlainTextEdit*>(QStringLiteral("msgDetails"));
        // The dialog is not shown here, so isVisible() would be false for every child.
        // isVisibleTo() tells whether the child would appear once the dialog does.
        QCOMPARE(group->isVisibleTo(&dialog), !text.isEmpty());
        QVERIFY(!group->isChecked());
        QVERIFY(!details->isVisibleTo(&dialog));
        // The details are filled in from the start, even while the unchecked group hides them.
        QCOMPARE(details->toPlainText(), text);
    }
}

void TestUserReports::longTextShownWhole_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("three_lines") << 3;
    QTest::newRow("two_paragraphs") << 9;
    QTest::newRow("one_line") << 8;
}

// The dialog grows with its wrapped text: none of it is cut off.
void TestUserReports::longTextShownWhole()
{
    QFETCH(int, code);
    Zv::DialogMessage dialog;
    dialog.prepare(4, code, QString());
    // The label gets its real width from the layout when the dialog is shown, and the height check
    // below depends on that width.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* message = dialog.findChild<QLabel*>(QStringLiteral("message"));
    // An empty label would pass the height check without proving anything.
    QVERIFY(!message->text().isEmpty());
    // heightForWidth() is the height the wrapped text needs at the label's present width; a
    // smaller label would cut lines off.
    QVERIFY2(message->height() >= message->heightForWidth(message->width()),
             qPrintable(QStringLiteral("%1 < %2").arg(message->height()).arg(message->heightForWidth(message->width()))));
}

// Ticking the group shows the details and clearing it hides them again. The dialog is shown here,
// so isVisible() can be used.
void TestUserReports::detailsToggle()
{
    Zv::DialogMessage dialog;
    dialog.prepare(3, 8, QStringLiteral("text"));
    dialog.show();
    auto* group = dialog.findChild<QGroupBox*>(QStringLiteral("detailsGroup"));
    auto* details = dialog.findChild<QPlainTextEdit*>(QStringLiteral("msgDetails"));
    group->setChecked(true);
    QVERIFY(details->isVisible());
    group->setChecked(false);
    QVERIFY(!details->isVisible());
}

void TestUserReports::codeWithoutTextShowsReportText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("details"); // empty: no "Show Details"

    // The <b> in the path would vanish as a tag if the label took the text for markup, so rows
    // using it also check that it stays literal.
    const QString file = QStringLiteral("The file \"/data/a<b>.pnq\" cannot be opened: No such file or directory.");
    // A code with a text of its own says it; the report's text is behind "Show Details".
    QTest::newRow("code_with_text") << 8 << file << "Device failed to open." << file;
    // With nothing to put behind "Show Details" the group has to stay hidden, which the empty last
    // column stands for.
    QTest::newRow("code_with_text_no_details") << 8 << QString() << "Device failed to open." << QString();
    // Without one the report's text is the message itself, as plain text.
    QTest::newRow("data_file") << 13 << file << file << QString();
    QTest::newRow("general") << 0 << "<b>not bold</b>" << "<b>not bold</b>" << QString();
    QTest::newRow("logging") << 1 << "one\ntwo" << "one\ntwo" << QString();
    QTest::newRow("unlisted") << 11 << file << file << QString();
    // A code below zero counts as one without a text, just like the unlisted 11.
    QTest::newRow("negative") << -1 << file << file << QString();
    // A report with a message of its own shows it, whatever its code says, and its details
    // behind "Show Details".
    const QString sentence = QStringLiteral("The disk that holds the database is full: the change was not stored. "
                                            "Make room on the disk and try again.");
    const QString statement = QStringLiteral("Last query:\nUPDATE Asset SET Name=:Name\n\nError message:\n"
                                             "database or disk is full Unable to fetch row");
    // reportWithDetails() packs both parts into one string, and prepare() has to take them apart
    // again: the sentence for the message, the statement for the details.
    QTest::newRow("own_message_database_code") << 768 << Zv::reportWithDetails(sentence, statement) << sentence
                                               << statement;
    QTest::newRow("own_message_no_code_text") << 0 << Zv::reportWithDetails(sentence, statement) << sentence
                                              << statement;
}

// No box shows only its icon: a report whose code has no text shows its own text.
void TestUserReports::codeWithoutTextShowsReportText()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, details);
    Zv::DialogMessage dialog;
    dialog.prepare(3, code, text);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("message"));
    QCOMPARE(label->text(), message);
    // Holds for the rows where the report's text is itself the message, and there the format must
    // be plain. For code 8 the label has the code's text, and for the last two rows just the
    // sentence, so the format is not checked.
    if (label->text() == text)
        QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(dialog.findChild<QGroupBox*>(QStringLiteral("detailsGroup"))->isVisibleTo(&dialog), !details.isEmpty());
    QCOMPARE(dialog.findChild<QPlainTextEdit*>(QStringLiteral("msgDetails"))->toPlainText(), details);
}

void TestUserReports::reportFromWorkerReachesGuiThread()
{
    ShowReportDialogs dialogs;
    ModalAnswerer answerer;
    QString shownTitle;
    // Runs while the dialog is open, so the title is copied out here and the dialog then closed.
    answerer.answerWith([&](QWidget* w) {
        shownTitle = w->windowTitle();
        static_cast<QDialog*>(w)->reject();
    });
    QThread* worker = QThread::create([]() { Zv::showWarning(8, QStringLiteral("port"), __FILE__, __LINE__); });
    worker->start();
    // This wait keeps the GUI thread from handling events, so a showWarning() that waited for its
    // dialog would run into the 5 seconds and fail here. On failure the test returns before the
    // delete, which must not meet a running thread.
    QVERIFY(worker->wait(5000)); // returned without any dialog having run
    delete worker;
    QCOMPARE(answerer.answered(), 0);
    // QTRY_COMPARE handles events while it waits, which lets the report left by the worker open
    // its dialog. Before it the count had to be 0.
    QTRY_COMPARE(answerer.answered(), 1);
    QCOMPARE(shownTitle, QStringLiteral("Warning Message"));
}

void TestUserReports::reportInsideOpenDialogDoesNotBlock()
{
    ShowReportDialogs dialogs;
    ModalAnswerer answerer;
    QStringList order;
    // The first dialog, while open, causes a second report on the GUI thread.
    answerer.answerWith([&](QWidget* first) {
        order << first->windowTitle();
        // The timer lets this callback return first; the second report is then raised from the
        // first dialog's own loop. The pointer is captured by value because the parameter is gone
        // by the time the timer fires.
        QTimer::singleShot(0, [&, first]() {
            Zv::showCritical(7, QString(), __FILE__, __LINE__);
            order << QStringLiteral("second returned");
            static_cast<QDialog*>(first)->reject();
        });
    });
    answerer.answerWith([&](QWidget* second) {
        order << second->windowTitle();
        static_cast<QDialog*>(second)->reject();
    });
    // Returns once the first dialog is closed, which the timer does after the second report has
    // come back, so the order is complete when it is compared.
    Zv::showWarning(8, QString(), __FILE__, __LINE__);
    QCOMPARE(order, QStringList() << "Warning Message" << "Critical Msg Message" << "second returned");
}

void TestUserReports::fatalEndsChildWithCode()
{
    const TestHarness::ChildResult r = TestHarness::runChild(QStringLiteral("fatalOnGuiThread"));
    QVERIFY(r.finished);
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    // A Unix exit status keeps the low eight bits. 768 is 3 * 256, so passed on unchanged it would
    // arrive as 0 and look like success; exitStatusForCode() must turn it into 255.
    QCOMPARE(r.exitCode, Zv::exitStatusForCode(768));
    QCOMPARE(r.exitCode, 255);
    const QString tail = logTail();
    // The closing tags at the very end show that the log was finished before the process ended.
    QVERIFY2(tail.endsWith(QStringLiteral("</table></body></html>\n")), qPrintable(tail));
    // The whole file is read this time, as the report's own entry may lie before the 200 bytes of
    // logTail().
    QFile f(TestHarness::childDataFolder() + QStringLiteral("/debug_output.html"));
    f.open(QIODevice::ReadOnly);
    const QString all = QString::fromUtf8(f.readAll());
    QVERIFY(all.contains(QStringLiteral("<td class=\"fatal\">[Fatal] </td>")));
    QVERIFY(all.contains(QStringLiteral("Error message:\nboom")));
}

void TestUserReports::fatalFromWorkerEndsChild()
{
    const TestHarness::ChildResult r = TestHarness::runChild(QStringLiteral("fatalFromWorker"));
    QVERIFY(r.finished);
    // A code that fits in eight bits comes through unchanged. The child's own return would give 0,
    // so 4 can be told from it.
    QCOMPARE(r.exitCode, 4);
    QVERIFY(r.out.contains("worker returned"));
    QVERIFY(logTail().endsWith(QStringLiteral("</table></body></html>\n")));
}

void TestUserReports::fatalWithoutExitBitContinues()
{
    const TestHarness::ChildResult r = TestHarness::runChild(QStringLiteral("fatalWithoutExitBit"));
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 3);
    QVERIFY2(r.out.contains("still running flags=63"), r.out.constData());
}

// Captures nest: the newest one takes the reports, and the one around it takes over again when the
// inner one is gone. Report "a" therefore counts for inner, and outer ends with "b" alone.
void TestUserReports::captureRecords()
{
    ReportCapture outer;
    {
        ReportCapture inner;
        Zv::showCritical(768, QStringLiteral("a"), __FILE__, __LINE__);
        QCOMPARE(inner.count(), 1);
        QVERIFY(inner.has(4, 768));
    }
    // Under a capture even a fatal report is just recorded, and the test program goes on. It is
    // there as soon as wait() returns, with no events handled in between.
    QThread* worker = QThread::create([]() { Zv::showFatal(768, QStringLiteral("b"), __FILE__, __LINE__); });
    worker->start();
    worker->wait();
    delete worker;
    QCOMPARE(outer.count(), 1);
    QCOMPARE(outer.reports().first().text, QStringLiteral("b"));
}

// A program without windows installs the handler without the report dialog: a report is logged
// and nobody is asked to close anything.
void TestUserReports::reportWithoutDialogPresenterIsOnlyLogged()
{
    ShowReportDialogs dialogs;
    Zv::installReportHandler(OrvalisMsg::instance(), nullptr);
    ModalAnswerer answerer;
    Zv::showWarning(8, QStringLiteral("no window"), __FILE__, __LINE__);
    // Gives a dialog that was merely queued its chance to open, so that the count of 0 below means
    // something.
    QCoreApplication::processEvents();
    // Put back before the comparison, since a failed QCOMPARE leaves the function at once and
    // later tests would run without dialogs.
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
    QCOMPARE(answerer.answered() + answerer.unanswered(), 0);
}

void TestUserReports::questionWithoutPresenter_data()
{
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("defaultAnswer");
    QTest::addColumn<int>("expected");
    // A defaultAnswer of 0 means that none was set. The reply is then the declining one among
    // those offered, No or Cancel, or Ok when nothing else is offered.
    QTest::newRow("notice") << int(Zv::UserQuestion::Ok) << 0 << int(Zv::UserQuestion::Ok);
    QTest::newRow("yes_no_takes_no") << (Zv::UserQuestion::Yes | Zv::UserQuestion::No) << 0 << int(Zv::UserQuestion::No);
    QTest::newRow("yes_cancel_takes_cancel")
        << (Zv::UserQuestion::Yes | Zv::UserQuestion::Cancel) << 0 << int(Zv::UserQuestion::Cancel);
    // A default that was set wins, even when it is the consenting answer: Yes is returned although
    // No is offered.
    QTest::newRow("default_stands") << (Zv::UserQuestion::Yes | Zv::UserQuestion::No) << int(Zv::UserQuestion::Yes)
                                    << int(Zv::UserQuestion::Yes);
}

// Without windows nobody is asked: a question that would change or destroy data is declined.
void TestUserReports::questionWithoutPresenter()
{
    QFETCH(int, answers);
    QFETCH(int, defaultAnswer);
    QFETCH(int, expected);
    Zv::setQuestionPresenter(nullptr);
    // Has no answer prepared; it is here to notice a box that opens, whether it gets answered or
    // not.
    ModalAnswerer answerer;
    Zv::UserQuestion question;
    question.text = QStringLiteral("Replace it?");
    question.answers = answers;
    question.defaultAnswer = defaultAnswer;
    const int answer = Zv::askUser(question);
    // Brings the message boxes back for the next test, ahead of the comparisons that may leave
    // early.
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
    QCOMPARE(answer, expected);
    QCOMPARE(answerer.answered() + answerer.unanswered(), 0);
}

void TestUserReports::questionInMessageBox_data()
{
    QTest::addColumn<int>("button");
    // The same number is used to find the button in the box and as the answer expected from
    // askUser(), so the values of Yes and No in UserQuestion must equal those of QMessageBox.
    QTest::newRow("yes") << int(QMessageBox::Yes);
    QTest::newRow("no") << int(QMessageBox::No);
}

// With the widgets' handler installed a question is a message box named as asked, with its
// default button, and the button pressed is the answer.
void TestUserReports::questionInMessageBox()
{
    QFETCH(int, button);
    ModalAnswerer answerer;
    QString objectName;
    int defaultButton = 0;
    // The box is inspected while askUser() is still waiting, and what the checks need is copied to
    // the locals above.
    answerer.answerWith([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        objectName = box->objectName();
        defaultButton = box->standardButton(box->defaultButton());
        // A real click, so the answer takes the same way as a user's.
        box->button(QMessageBox::StandardButton(button))->click();
    });
    Zv::UserQuestion question;
    question.objectName = QStringLiteral("replaceBox");
    question.title = QStringLiteral("Orvalis Warning");
    question.text = QStringLiteral("Replace it?");
    question.icon = Zv::UserQuestion::Warning;
    question.answers = Zv::UserQuestion::Yes | Zv::UserQuestion::No;
    // No is the default in both rows. In the "yes" row the button pressed differs from it, which
    // shows that the press decides the answer.
    question.defaultAnswer = Zv::UserQuestion::No;
    QCOMPARE(Zv::askUser(question), button);
    QCOMPARE(objectName, QStringLiteral("replaceBox"));
    QCOMPARE(defaultButton, int(QMessageBox::No));
    QCOMPARE(answerer.seenTitles(), QStringList{QStringLiteral("Orvalis Warning")});
    QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Replace it?")});
}

ORVALIS_TEST_MAIN(TestUserReports)
#include "tst_userreports.moc"
