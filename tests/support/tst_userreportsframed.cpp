// The report dialog under a window manager (openbox on an X server of the test's own, Xvfb, 1024
// by 768): a report of any length leaves the dialog with its frame, and its button, on the screen,
// with the whole text within reach of the scroll bars; a short report is shown whole without
// them. Screenshots go to the test's folder (and to ORVALIS_KEEP_IMAGES when it names a folder).
#include "CutTexts.h"
#include "ScreenShot.h"
#include "TestHarness.h"
#include "VirtualXServer.h"
#include "WindowFrame.h"

#include "support/DialogMessage.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A report of as many lines as given, each a statement's failure.
QString reportLines(int count)
{
    QStringList lines;
    for (int line = 1; line <= count; ++line)
        lines << QStringLiteral("%1: INSERT INTO Result (ResultSetId, Value) VALUES (%1, 0.25) failed: database is locked").arg(line);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestUserReportsFramed : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
    }

    void reportOnTheScreen_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("details");
        QTest::addColumn<bool>("scrolls");
        // A code without a text of its own shows the report's text as its message.
        QTest::newRow("few_hundred_lines") << 0 << reportLines(300) << false << true;
        QTest::newRow("long_paragraph") << 13 << QStringLiteral("The result could not be stored. ").repeated(200) << false << true;
        QTest::newRow("long_path") << 13
                                   << QStringLiteral("The file \"/data/%1.pnq\" cannot be opened: No such file or directory.")
                                          .arg(QStringLiteral("downloads").repeated(40))
                                   << false << true;
        QTest::newRow("short") << 13 << QStringLiteral("The file \"/data/a.pnq\" cannot be opened: No such file or directory.")
                               << false << false;
        // A code with a text of its own, the long report behind Show Details.
        QTest::newRow("long_details") << 8 << reportLines(300) << true << false;
    }

    void reportOnTheScreen()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(bool, details);
        QFETCH(bool, scrolls);
        Zv::DialogMessage dialog;
        dialog.prepare(4, code, text);
        // Shown as exec() shows it, without its loop.
        dialog.show();
        if (details)
            dialog.findChild<QGroupBox*>(QStringLiteral("detailsGroup"))->setChecked(true);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY(isFramed(&dialog));
        const QRect screen = dialog.screen()->availableGeometry();
        QTRY_VERIFY2(screen.contains(framed(&dialog)),
                     qPrintable(describe(framed(&dialog)) + QStringLiteral(" in ") + describe(screen)));
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (!button->isVisible())
                continue;
            const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
            QVERIFY2(screen.contains(place), qPrintable(button->text() + QLatin1Char(' ') + describe(place)));
        }

        // The message is shown whole in the area's scrolled widget, whose end the scroll bars reach.
        auto* area = dialog.findChild<QScrollArea*>(QStringLiteral("messageArea"));
        QVERIFY(area);
        auto* message = dialog.findChild<QLabel*>(QStringLiteral("message"));
        QCOMPARE(area->widget(), message);
        QCOMPARE(message->text(), details ? QStringLiteral("Device failed to open.") : text);
        QVERIFY2(message->height() >= message->heightForWidth(message->width()),
                 qPrintable(QStringLiteral("%1 < %2").arg(message->height()).arg(message->heightForWidth(message->width()))));
        QVERIFY(message->width() >= message->minimumSizeHint().width());
        QCOMPARE(area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible(), scrolls);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        const QRect end(message->mapTo(area->viewport(), QPoint(0, 0)), message->size());
        QVERIFY2(area->viewport()->rect().contains(end.bottomRight()),
                 qPrintable(describe(end) + QStringLiteral(" in ") + describe(area->viewport()->rect())));
        if (details)
            QVERIFY(dialog.findChild<QPlainTextEdit*>(QStringLiteral("msgDetails"))->isVisible());

        area->verticalScrollBar()->setValue(0);
        area->horizontalScrollBar()->setValue(0);
        QCOMPARE(cutTexts(&dialog), QStringList());
        QVERIFY(!saveScreenshot(&dialog, m_out.path(), QStringLiteral("report-") + QLatin1String(QTest::currentDataTag()))
                     .isNull());
    }

private:
    QTemporaryDir m_out;
};

ORVALIS_TEST_MAIN_PREPARED(TestUserReportsFramed, startVirtualXServerWithWindowManager)

#include "tst_userreportsframed.moc"
