// Saved window geometries restored into the screen the window opens on (the offscreen screen,
// 800 by 600): the fitting of a frame into a screen's free area, the reading of the framework's
// saved geometry, and the restore that every window and dialog uses.
#include "TestHarness.h"
#include "support/SavedGeometryBytes.h"

#include "support/SavedWindowGeometry.h"
#include "support/ScreenFit.h"
#include "support/WindowGeometry.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// A dialog with the buttons a user must reach at its bottom right.
class ButtonsDialog : public QDialog
{
public:
    ButtonsDialog()
    {
        auto* layout = new QVBoxLayout(this);
        buttons = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Reset | QDialogButtonBox::Close, this);
        layout->addStretch();
        layout->addWidget(buttons);
    }
    QDialogButtonBox* buttons;
};

// The frame of the saved layouts below: a 24 pixel title bar and one pixel borders.
const QMargins kFrame(1, 24, 1, 1);

QByteArray saved(const QRect& client, int screenWidth, bool maximized = false)
{
    return SavedGeometryBytes::make(client.marginsAdded(kFrame), client, screenWidth, maximized);
}

} // namespace

Q_DECLARE_METATYPE(QMargins)

class TestWindowGeometry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 600)); }

    void fitFrameIntoArea_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("fitted");
        const QRect screen(0, 0, 1024, 768);
        // A panel along the top: the free area starts below it.
        const QRect belowPanel(0, 28, 1024, 740);
        QTest::newRow("fits") << QRect(100, 50, 600, 400) << screen << QSize() << QRect(100, 50, 600, 400);
        QTest::newRow("off_the_right") << QRect(700, 50, 600, 400) << screen << QSize() << QRect(424, 50, 600, 400);
        QTest::newRow("off_the_bottom_right") << QRect(900, 700, 300, 200) << screen << QSize() << QRect(724, 568, 300, 200);
        QTest::newRow("above_and_left") << QRect(-50, -10, 300, 200) << belowPanel << QSize() << QRect(0, 28, 300, 200);
        QTest::newRow("larger_than_the_screen")
            << QRect(50, 24, 1182, 965) << screen << QSize() << QRect(0, 0, 1024, 768);
        QTest::newRow("larger_than_the_free_area")
            << QRect(50, 24, 1182, 965) << belowPanel << QSize() << QRect(0, 28, 1024, 740);
        QTest::newRow("taller_only") << QRect(300, 100, 500, 900) << screen << QSize() << QRect(300, 0, 500, 768);
        QTest::newRow("minimum_above_the_area")
            << QRect(200, 100, 1300, 900) << screen << QSize(1100, 500) << QRect(0, 0, 1100, 768);
        // A window below its minimum grows to it when shown: placed at that size.
        QTest::newRow("below_the_minimum_at_the_edge")
            << QRect(790, 300, 10, 10) << QRect(0, 0, 800, 600) << QSize(322, 242) << QRect(478, 300, 322, 242);
        QTest::newRow("below_a_minimum_above_the_area")
            << QRect(200, 100, 600, 400) << screen << QSize(1100, 900) << QRect(0, 0, 1100, 900);
        QTest::newRow("second_screen") << QRect(1900, 100, 1180, 965) << QRect(1024, 0, 1280, 1024) << QSize()
                                      << QRect(1124, 59, 1180, 965);
        QTest::newRow("no_area") << QRect(700, 50, 600, 400) << QRect() << QSize() << QRect(700, 50, 600, 400);
    }
    void fitFrameIntoArea()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, area);
        QFETCH(QSize, minimum);
        QFETCH(QRect, fitted);
        QCOMPARE(Zv::fitFrameIntoArea(frame, area, minimum.isValid() ? minimum : QSize(0, 0)), fitted);
    }

    // What the framework saves reads back, frame widths included.
    void readSavedGeometry()
    {
        const QRect client(51, 48, 1180, 940);
        const std::optional<Zv::SavedWindowGeometry> geometry = Zv::SavedWindowGeometry::read(saved(client, 1280, true));
        QVERIFY(geometry);
        QCOMPARE(geometry->frame, client.marginsAdded(kFrame));
        QCOMPARE(geometry->client, client);
        QCOMPARE(geometry->normal, client);
        QCOMPARE(geometry->screenWidth, 1280);
        QVERIFY(geometry->maximized);
        QVERIFY(!geometry->fullScreen);
        QCOMPARE(geometry->frameMargins(), kFrame);

        // As this framework writes it, for a window that has never been shown.
        QWidget widget;
        widget.setGeometry(120, 80, 300, 200);
        const std::optional<Zv::SavedWindowGeometry> own = Zv::SavedWindowGeometry::read(widget.saveGeometry());
        QVERIFY(own);
        QCOMPARE(own->client, QRect(120, 80, 300, 200));
        QCOMPARE(own->screenWidth, 800);
        QCOMPARE(own->frameMargins(), QMargins());
    }

    void readRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = saved(QRect(10, 30, 300, 200), 800);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut_short") << good.left(good.size() - 1);
        QByteArray magic = good;
        magic[0] = 'x';
        QTest::newRow("other_magic") << magic;
        QByteArray later = good;
        later[5] = 4;
        QTest::newRow("later_major_version") << later;
        // Whole in the layout of version 1, but a version the framework never wrote.
        QByteArray versionZero = good;
        versionZero[5] = 0;
        QTest::newRow("major_version_0") << versionZero;
    }
    void readRefused()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!Zv::SavedWindowGeometry::read(bytes));
    }

    // Stored rectangles that are no frame around a client area give no frame widths.
    void frameMarginsOfOddValues_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("client");
        QTest::addColumn<QMargins>("margins");
        QTest::newRow("no_window_manager") << QRect(10, 10, 300, 200) << QRect(10, 10, 300, 200) << QMargins();
        QTest::newRow("client_outside") << QRect(10, 10, 300, 200) << QRect(400, 10, 300, 200) << QMargins();
        QTest::newRow("wide_title") << QRect(10, 10, 302, 530) << QRect(11, 340, 300, 199) << QMargins(1, 0, 1, 1);
        QTest::newRow("extreme") << QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)) << QRect(0, 0, 10, 10)
                                 << QMargins();
    }
    void frameMarginsOfOddValues()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, client);
        QFETCH(QMargins, margins);
        const std::optional<Zv::SavedWindowGeometry> geometry =
            Zv::SavedWindowGeometry::read(SavedGeometryBytes::make(frame, client, 800));
        QVERIFY(geometry);
        QCOMPARE(geometry->frameMargins(), margins);
    }

    // A dialog saved larger than this screen comes back inside it, its frame included, with its
    // buttons on the screen.
    void restoreFitsIntoTheScreen()
    {
        ButtonsDialog dialog;
        QVERIFY(Zv::restoreWindowGeometry(&dialog, saved(QRect(61, 64, 1000, 760), 1000)));
        QCOMPARE(dialog.geometry(), QRect(1, 24, 798, 575));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect screen = dialog.screen()->availableGeometry();
        for (QAbstractButton* button : dialog.buttons->buttons()) {
            const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
            QVERIFY2(screen.contains(shown), qPrintable(button->text()));
        }
    }

    // A window that fits stays where and as large as it was saved.
    void restoreKeepsWhatFits()
    {
        ButtonsDialog dialog;
        QVERIFY(Zv::restoreWindowGeometry(&dialog, saved(QRect(100, 100, 300, 200), 800)));
        QCOMPARE(dialog.geometry(), QRect(100, 100, 300, 200));
    }

    // Off the right edge only: moved back, not shrunk.
    void restoreMovesBeforeShrinking()
    {
        ButtonsDialog dialog;
        QVERIFY(Zv::restoreWindowGeometry(&dialog, saved(QRect(700, 300, 400, 250), 800)));
        QCOMPARE(dialog.geometry(), QRect(399, 300, 400, 250));
    }

    // A maximised window stays maximised; the size it returns to when restored fits.
    void restoreMaximized()
    {
        ButtonsDialog dialog;
        QVERIFY(Zv::restoreWindowGeometry(&dialog, saved(QRect(61, 64, 1000, 760), 1000, true)));
        QVERIFY(dialog.windowState() & Qt::WindowMaximized);
        QCOMPARE(dialog.normalGeometry(), QRect(1, 24, 798, 575));
    }

    // No smaller than its layout allows: the title bar stays on the screen.
    void restoreNeverBelowTheMinimum()
    {
        ButtonsDialog dialog;
        dialog.setMinimumSize(900, 300);
        QVERIFY(Zv::restoreWindowGeometry(&dialog, saved(QRect(61, 64, 1000, 760), 1000)));
        QCOMPARE(dialog.geometry(), QRect(1, 24, 900, 575));
    }

    // Saved far smaller than its layout needs, at the right edge (a layout grown since the
    // save, or a maximised window with a small normal size): placed at the size it is shown at,
    // inside the screen.
    void restoreBelowTheMinimum_data()
    {
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<bool>("shown");
        QTest::newRow("normal") << false << false;
        QTest::newRow("maximized") << true << false;
        QTest::newRow("onto_a_shown_window") << false << true;
    }
    void restoreBelowTheMinimum()
    {
        QFETCH(bool, maximized);
        QFETCH(bool, shown);
        ButtonsDialog dialog;
        if (shown) {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        }
        QVERIFY(Zv::restoreWindowGeometry(&dialog, saved(QRect(790, 300, 10, 10), 800, maximized)));
        const QSize minimum = dialog.minimumSizeHint();
        QVERIFY(minimum.width() > 10 && minimum.height() > 10);
        if (maximized) {
            QVERIFY(dialog.windowState() & Qt::WindowMaximized);
            dialog.setWindowState(Qt::WindowNoState);
        }
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.size(), minimum);
        const QRect frame = dialog.geometry().marginsAdded(dialog.windowHandle()->frameMargins());
        QVERIFY2(dialog.screen()->availableGeometry().contains(frame),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    }

    // Saved rectangles beyond any desktop (damaged bytes) restored onto a shown window: refused,
    // the window left as it was, and no arithmetic out of range on the way.
    void restoreExtremeOntoAShownWindow()
    {
        ButtonsDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect before = dialog.geometry();
        const QRect everywhere(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX - 1, INT_MAX - 1));
        QVERIFY(!Zv::restoreWindowGeometry(&dialog, SavedGeometryBytes::make(everywhere, everywhere, 800)));
        QCOMPARE(dialog.geometry(), before);
        // Far beyond any desktop, though the framework would take it.
        const QRect far(70000, 300, 300, 200);
        QVERIFY(!Zv::restoreWindowGeometry(&dialog, SavedGeometryBytes::make(far.adjusted(-1, -24, 1, 1), far, 800)));
        QCOMPARE(dialog.geometry(), before);
        // Also in a stream of major version 0, which the framework takes as well.
        QByteArray versionZero = SavedGeometryBytes::make(far.adjusted(-1, -24, 1, 1), far, 800);
        versionZero[4] = 0;
        versionZero[5] = 0;
        QVERIFY(!Zv::restoreWindowGeometry(&dialog, versionZero));
        QCOMPARE(dialog.geometry(), before);
        QVERIFY(dialog.screen()->availableGeometry().contains(dialog.geometry()));
    }

    // Whole bytes with a stored size of nothing, which the framework takes (for a window without
    // a size hint): the window keeps its own size and comes to lie on the screen.
    void restoreOfNoSizeKeepsTheSize()
    {
        QDialog dialog;
        dialog.resize(250, 150);
        QVERIFY(Zv::restoreWindowGeometry(&dialog, SavedGeometryBytes::make(QRect(10, 10, 300, 200), QRect(), 800)));
        QCOMPARE(dialog.size(), QSize(250, 150));
        QVERIFY(QRect(0, 0, 800, 600).contains(dialog.geometry()));
    }

    // Bytes cut short at any length (a settings file cut short) in a stream of each version the
    // framework wrote: the framework would take all but the shortest with zeros for the missing
    // fields; they are no geometry, and the window is left as it was.
    void restoreCutShort_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray latest = saved(QRect(100, 100, 300, 200), 800);
        // Version 1 ends after the full-screen flag, version 2 after the screen's width.
        const int versionOneLength = 46;
        const int versionTwoLength = 50;
        QByteArray versionOne = latest.left(versionOneLength);
        versionOne[5] = 1;
        QByteArray versionTwo = latest.left(versionTwoLength);
        versionTwo[5] = 2;
        for (const QByteArray& whole : {versionOne, versionTwo, latest}) {
            QVERIFY(Zv::SavedWindowGeometry::read(whole));
            for (int length = 0; length < whole.size(); ++length)
                QTest::addRow("version_%d_cut_to_%d_bytes", int(whole.at(5)), length) << whole.left(length);
        }
    }
    void restoreCutShort()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!Zv::SavedWindowGeometry::read(bytes));
        ButtonsDialog dialog;
        dialog.setGeometry(20, 30, 250, 150);
        QVERIFY(!Zv::restoreWindowGeometry(&dialog, bytes));
        QCOMPARE(dialog.geometry(), QRect(20, 30, 250, 150));
    }

    // Bytes that hold no geometry leave the window as it was.
    void restoreRefused()
    {
        ButtonsDialog dialog;
        dialog.setGeometry(20, 30, 250, 150);
        QVERIFY(!Zv::restoreWindowGeometry(&dialog, QByteArray("not a geometry")));
        QCOMPARE(dialog.geometry(), QRect(20, 30, 250, 150));
    }
};

ORVALIS_TEST_MAIN(TestWindowGeometry)

#include "tst_windowgeometry.moc"
