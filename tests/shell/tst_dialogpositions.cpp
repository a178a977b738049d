// Dialogs and boxes under a window manager (openbox on an X server of the test's own, Xvfb) open
// over the window they belong to, as the program opens them over its main window: centred on it
// with their frames (moved only as far as the screen's free area asks), never at the screen's
// top-left corner over the menu. The main window stands away from the middle of the screen, so
// that a dialog centred on the screen is told from one centred on its window. Screenshots go to
// the test's folder (and to ORVALIS_KEEP_IMAGES when it names a folder).
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "ScreenShot.h"
#include "TestHarness.h"
#include "VirtualXServer.h"
#include "WindowFrame.h"
#include "certificates/CertificateFixture.h"

#include "certificates/DialogCertificateGenerator.h"
#include "database/DialogConnection.h"
#include "results/DialogTestResults.h"
#include "sequences/DialogGlobalTestSequences.h"
#include "shell/MainWindow.h"
#include "support/DialogMessage.h"
#include "support/Message.h"
#include "support/Settings.h"
#include "support/UserQuestion.h"
#include "support/WindowGeometry.h"
#include "transfer/DialogTransfer.h"

#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Where a window with the frame given should lie when it opens over `over`: centred on it, then
// moved into the free area of the screen.
QRect centredOver(const QRect& over, QSize frame, const QRect& area)
{
    QRect expected(QPoint(), frame);
    expected.moveCenter(over.center());
    expected.moveLeft(qMax(area.left(), qMin(expected.left(), area.right() + 1 - expected.width())));
    expected.moveTop(qMax(area.top(), qMin(expected.top(), area.bottom() + 1 - expected.height())));
    return expected;
}

// Nothing when the dialog lies where it should over the window; otherwise where each lies.
QString notOver(QWidget* dialog, QWidget* window)
{
    const QRect frame = framed(dialog);
    const QRect expected = centredOver(framed(window), frame.size(), dialog->screen()->availableGeometry());
    // A few pixels for a frame estimated before the manager drew the dialog's own.
    const QPoint off = frame.topLeft() - expected.topLeft();
    if (qAbs(off.x()) <= 8 && qAbs(off.y()) <= 8)
        return QString();
    return QStringLiteral("at %1, not at %2 over the window at %3")
        .arg(describe(frame), describe(expected), describe(framed(window)));
}

using Open = std::function<void(QWidget* window)>;

} // namespace

Q_DECLARE_METATYPE(Open)

class TestDialogPositions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // As the program's start does.
        Zv::fitWindowsWhenFirstShown();
        Zv::Settings settings;
        settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
        for (const QString& key : settings.allKeys())
            if (key.startsWith(QLatin1String("win/")))
                settings.remove(key);
        QVERIFY(m_db.open(QStringLiteral("positions.db")));
        QVERIFY(m_db.run(certificateFixtureRows()));
        m_window.reset(new MainWindow);
        QVERIFY(m_window->setDatabase(new SqliteTestDatabase(m_db.file())));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTRY_VERIFY(isFramed(m_window.get()));
        // Away from the middle of the screen and from its top-left corner.
        m_window->showNormal();
        m_window->setGeometry(QRect(330, 230, 660, 500));
        QTRY_COMPARE(m_window->geometry(), QRect(330, 230, 660, 500));
        QTRY_VERIFY(isFramed(m_window.get()));
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanupTestCase()
    {
        m_window.reset();
        m_db.close();
    }

    void opensOverItsWindow_data()
    {
        QTest::addColumn<Open>("open");
        static bool cancelled = false;
        QTest::newRow("Connect") << Open([](QWidget* window) { DialogConnection(window).exec(); });
        QTest::newRow("Download") << Open([](QWidget* window) { DialogTransfer(window, true, true).exec(); });
        QTest::newRow("Upload") << Open([](QWidget* window) { DialogTransfer(window, true, false).exec(); });
        QTest::newRow("Global Test Sequences")
            << Open([](QWidget* window) { DialogGlobalTestSequences(false, window).exec(); });
        QTest::newRow("Test Results") << Open([](QWidget* window) { DialogTestResults(11, &cancelled, window).exec(); });
        QTest::newRow("Generate Certificate")
            << Open([](QWidget* window) { DialogCertificateGenerator(QList<int>{1}, window).exec(); });
        QTest::newRow("warning box") << Open([](QWidget* window) {
            QMessageBox::warning(window, QStringLiteral("Warning"), QStringLiteral("The file could not be read."));
        });
        QTest::newRow("report") << Open([](QWidget*) {
            Zv::DialogMessage report(Zv::reportParent());
            report.prepare(Zv::Message::Warning, 13, QStringLiteral("The file could not be written."));
            report.exec();
        });
        // A question of a lower library, asked without a window of its own.
        QTest::newRow("question") << Open([](QWidget*) {
            Zv::UserQuestion question;
            question.title = QStringLiteral("Update");
            question.text = QStringLiteral("Update the database's layout?");
            question.icon = Zv::UserQuestion::Question;
            question.answers = Zv::UserQuestion::Yes | Zv::UserQuestion::No;
            Zv::askUser(question);
        });
    }
    void opensOverItsWindow()
    {
        QFETCH(Open, open);
        ModalAnswerer answerer;
        // The progress of the certificates' making closes by itself.
        answerer.passOver([](QWidget* widget) { return widget->inherits("DialogProgress"); });
        QString placed = QStringLiteral("not shown");
        answerer.answerWith([&](QWidget* dialog) {
            QTest::qWaitFor([dialog] { return isFramed(dialog); }, 5000);
            // Once framed, a dialog is fitted again with its own frame: given the time to settle.
            QTest::qWaitFor([&] { return notOver(dialog, m_window.get()).isEmpty(); }, 3000);
            placed = notOver(dialog, m_window.get());
            saveScreenshot(dialog, m_out.path(), QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
        open(m_window.get());
        QCOMPARE(answerer.unanswered(), 0);
        QVERIFY2(placed.isEmpty(), qPrintable(placed));
    }

private:
    AssetsTestDatabase m_db;
    std::unique_ptr<MainWindow> m_window;
    QTemporaryDir m_out;
};

ORVALIS_TEST_MAIN_PREPARED(TestDialogPositions, startVirtualXServerWithWindowManager)

#include "tst_dialogpositions.moc"
