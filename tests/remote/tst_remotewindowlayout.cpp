// The remote-control window with a test of each kind, shown at its default size on an X server
// of the test's own (Xvfb): the window lies on the screen and every tab label, the vertical ones
// beside the graphs included, is shown whole. The program is built twice: for a screen larger
// than the window's default size, and (REMOTE_LAYOUT_SCREEN) for one whose height is less than
// it, as a 1024 by 768 screen with a panel leaves, under a window manager (openbox) that frames
// the window (REMOTE_LAYOUT_WINDOW_MANAGER): the frame counts. A screenshot of each goes to
// ORVALIS_KEEP_IMAGES when it names a folder.
#include "CutTexts.h"
#include "RemoteWidgetTestCase.h"
#include "VirtualXServer.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include <cstdio>

#ifndef REMOTE_LAYOUT_SCREEN
#define REMOTE_LAYOUT_SCREEN "1280x1024x24"
#endif

class TestRemoteWindowLayout : public RemoteWidgetTestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tabLabelsWhole_data();
    void tabLabelsWhole();
};

void TestRemoteWindowLayout::initTestCase()
{
    startCase({IrvenaTestWidget::FlowVolume, IrvenaTestWidget::Occlusion, IrvenaTestWidget::Pca,
               IrvenaTestWidget::User});
}

void TestRemoteWindowLayout::cleanupTestCase()
{
    endCase();
}

void TestRemoteWindowLayout::tabLabelsWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("flow_volume") << int(IrvenaTestWidget::FlowVolume);
    QTest::newRow("occlusion") << int(IrvenaTestWidget::Occlusion);
    QTest::newRow("pca") << int(IrvenaTestWidget::Pca);
    QTest::newRow("user") << int(IrvenaTestWidget::User);
}

void TestRemoteWindowLayout::tabLabelsWhole()
{
    QFETCH(int, kind);
    QVERIFY(openWindow(QStringLiteral("layout"), QStringLiteral("(1,'Pump 1','volumetric',12)"),
                       {QStringLiteral("Left"), QStringLiteral("Mid"), QString(), QString()}));
    QVERIFY(addTest<QWidget>(IrvenaTestWidget::Kind(kind)));
    // The graphs shown, as the user opens them while a test runs.
    for (QTabWidget* tabs : m_window->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i).contains(QStringLiteral("Graph")))
                tabs->setCurrentIndex(i);
        }
    }
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    const QRect screen = m_window->screen()->availableGeometry();
#ifdef REMOTE_LAYOUT_WINDOW_MANAGER
    // Once the window manager has framed it.
    QTRY_VERIFY(!m_window->windowHandle()->frameMargins().isNull());
#endif
    const auto frame = [this]() { return m_window->windowHandle()->frameGeometry(); };
    QTRY_VERIFY2(screen.contains(frame()), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                          .arg(frame().x()).arg(frame().y())
                                                          .arg(frame().width()).arg(frame().height())
                                                          .arg(screen.width()).arg(screen.height())));
    m_window->repaint();
    QApplication::sync();
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QString keep = qEnvironmentVariable("ORVALIS_KEEP_IMAGES");
    if (!keep.isEmpty())
        shot.save(QDir(keep).filePath(QStringLiteral("remote_window_%1_%2.png")
                                          .arg(QLatin1String(REMOTE_LAYOUT_SCREEN), QTest::currentDataTag())));

    int checked = 0;
    for (QTabBar* bar : m_window->findChildren<QTabBar*>()) {
        if (!bar->isVisible())
            continue;
        const bool vertical = bar->shape() == QTabBar::RoundedWest || bar->shape() == QTabBar::RoundedEast
                              || bar->shape() == QTabBar::TriangularWest || bar->shape() == QTabBar::TriangularEast;
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            const int length = vertical ? tab.height() : tab.width();
            QVERIFY2(length >= wholeTabLength(bar, i),
                     qPrintable(QStringLiteral("tab \"%1\" is %2 long, %3 needed")
                                    .arg(bar->tabText(i))
                                    .arg(length)
                                    .arg(wholeTabLength(bar, i))));
            // Shown within the bar, not behind its scroll buttons.
            QVERIFY2(bar->rect().contains(tab), qPrintable(bar->tabText(i)));
            ++checked;
        }
    }
    // The bar of the test's pages and the vertical bar beside the graphs, at least.
    QVERIFY2(checked >= 2 + 2, qPrintable(QString::number(checked)));
    closeWindow();
}

#ifdef REMOTE_LAYOUT_WINDOW_MANAGER
const VirtualXServer::WindowManager kWindowManager = VirtualXServer::WithWindowManager;
#else
const VirtualXServer::WindowManager kWindowManager = VirtualXServer::NoWindowManager;
#endif

// The window system is an X server of the test's own; without Xvfb the test cannot run.
ORVALIS_TEST_MAIN_PREPARED(TestRemoteWindowLayout, []() {
    return VirtualXServer::startForTestProgram(QLatin1String(REMOTE_LAYOUT_SCREEN), kWindowManager);
})

#include "tst_remotewindowlayout.moc"
