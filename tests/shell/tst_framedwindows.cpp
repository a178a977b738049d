// Windows under a window manager (openbox on an X server of the test's own, Xvfb), which draws a
// title bar and borders around each: the main window at its first start and with a saved
// geometry that cannot be restored, the certificate generator, and a dialog restored from a size
// below its minimum each lie on the screen with their frame. Built twice: for a 1024 by 768 screen and (FRAMED_SCREEN) for a 1024 by 700 one.
// Screenshots go to the test's folder (and to ORVALIS_KEEP_IMAGES when it names a folder).
#include "CutTexts.h"
#include "ModalAnswerer.h"
#include "ScreenShot.h"
#include "TestHarness.h"
#include "VirtualXServer.h"
#include "WindowFrame.h"
#include "assets/AssetsTestDatabase.h"
#include "support/SavedGeometryBytes.h"

#include "assets/AssetTableView.h"
#include "assets/AssetTabs.h"
#include "assets/AssetDetailsTab.h"
#include "assets/NextTestLineEdit.h"
#include "certificates/DialogCertificateGenerator.h"
#include "shell/MainWindow.h"
#include "support/Settings.h"
#include "support/WindowGeometry.h"
#include "transfer/DialogProgress.h"

#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#ifndef FRAMED_SCREEN
#define FRAMED_SCREEN "1024x768x24"
#endif

namespace {

// Twelve assets at one location: 1 tested on 14 March 2025 with a yearly retest, 2 never
// tested with a yearly retest, 3 with no retest, the rest like 3.
QStringList assetRows()
{
    QStringList rows{QStringLiteral("INSERT INTO Client (Id, Name) VALUES (1, 'Clinic')"),
                     QStringLiteral("INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'North')"),
                     QStringLiteral("INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'Ward 1')"),
                     QStringLiteral("INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) "
                                    "VALUES (1, 'Maker', 'P1', 'SN1', 1)")};
    for (int id = 1; id <= 12; ++id) {
        rows << QStringLiteral("INSERT INTO Asset (Id, Name, Description, LocationId, EquipmentId, RetestPeriod) "
                               "VALUES (%1, 'Asset %1', 'Infusion pump', 1, 1, %2)")
                    .arg(id)
                    .arg(id <= 2 ? 12 : 0);
    }
    rows << QStringLiteral("INSERT INTO ResultSet (Id, AssetId, OverallResult, Date) VALUES (1, 1, 1, '2025-03-14T10:00:00')")
         << QStringLiteral("UPDATE Asset SET LatestResultSetId=1 WHERE Id=1");
    return rows;
}

// Nothing when the window with its frame lies in its screen's free area and covers at least nine
// tenths of it (the first start's fitting); otherwise where it lies in which area.
QString notFillingTheFreeArea(const QWidget* window)
{
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = framed(window);
    if (area.contains(frame) && qint64(frame.width()) * frame.height() * 10 >= qint64(area.width()) * area.height() * 9)
        return QString();
    return describe(frame) + QStringLiteral(" in ") + describe(area);
}

// A dialog whose layout needs more room than a tiny saved size gives it.
class LaidOutDialog : public QDialog
{
public:
    LaidOutDialog()
    {
        auto* layout = new QVBoxLayout(this);
        auto* content = new QWidget(this);
        content->setMinimumSize(300, 220);
        layout->addWidget(content);
    }
};

} // namespace

class TestFramedWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        const QStringList size = QString::fromLatin1(FRAMED_SCREEN).split(QLatin1Char('x'));
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, size.at(0).toInt(), size.at(1).toInt()));
        Zv::Settings settings;
        settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
    }
    void init()
    {
        QVERIFY(m_db.open(QStringLiteral("framed.db")));
        QVERIFY(m_db.run(assetRows()));
    }
    void cleanup() { m_db.close(); }

    // No layout saved: the window takes the screen's free area with its frame, shows several
    // rows of assets and each next test date whole.
    void mainWindowFirstStart()
    {
        Zv::Settings().remove(QStringLiteral("win/MainWindowGeometry"));
        Zv::Settings().remove(QStringLiteral("win/MainWindowState"));
        auto window = std::make_unique<MainWindow>();
        QVERIFY(window->setDatabase(new SqliteTestDatabase(m_db.file())));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(isFramed(window.get()));
        QTRY_COMPARE(notFillingTheFreeArea(window.get()), QString());

        auto* table = window->findChild<AssetTableView*>(QStringLiteral("assetTableView"));
        QVERIFY(table);
        table->showAllAssets();
        QTRY_COMPARE(table->model()->rowCount(), 12);
        QTRY_VERIFY2(wholeRows(table) >= 4, qPrintable(QStringLiteral("%1 rows in %2 pixels")
                                                           .arg(wholeRows(table))
                                                           .arg(table->viewport()->height())));

        auto* nextTest = window->assetTabs()->assetDetailsTab()->findChild<NextTestLineEdit*>();
        QVERIFY(nextTest);
        const QList<QPair<int, QString>> assets{{1, QStringLiteral("14/03/2026")},
                                                {2, QStringLiteral("Untested")},
                                                {3, QStringLiteral("No Test Scheduled")}};
        for (const auto& asset : assets) {
            table->selectAsset(asset.first);
            QTRY_COMPARE(nextTest->text(), asset.second);
            QVERIFY(nextTest->isVisible());
            QTRY_COMPARE(cutTexts(window->assetTabs()->assetDetailsTab()), QStringList());
        }
        table->selectAsset(1);
        QVERIFY(!saveScreenshot(window.get(), m_out.path(),
                                QStringLiteral("main-window-first-start-%1").arg(QLatin1String(FRAMED_SCREEN)))
                     .isNull());
    }

    // A saved geometry that cannot be restored (damaged bytes, one beyond any desktop that the
    // guard refuses, one of a later version that the framework refuses, one cut short at any
    // length, as in a settings file cut short, which the framework would take with zeros for
    // what is missing) counts as none: the window takes the screen's free area as at its first
    // start, not the size of its form.
    void mainWindowGeometryNotRestored_data()
    {
        QTest::addColumn<QByteArray>("geometry");
        const QRect far(70000, 300, 900, 700);
        QByteArray laterVersion = SavedGeometryBytes::fromLargerScreen();
        laterVersion[5] = 4; // major version 4
        QTest::newRow("damaged") << QByteArray("not a geometry");
        QTest::newRow("beyond_any_desktop") << SavedGeometryBytes::make(far.adjusted(-1, -24, 1, 1), far, 1024);
        QTest::newRow("later_version") << laterVersion;
        // A window of 700 by 500 saved on this screen, whole it would be restored at that size.
        const QRect client(101, 84, 700, 500);
        const QByteArray whole = SavedGeometryBytes::make(client.adjusted(-1, -24, 1, 1), client,
                                                          QGuiApplication::primaryScreen()->geometry().width());
        for (int length = 0; length < whole.size(); ++length)
            QTest::addRow("cut_to_%d_bytes", length) << whole.left(length);
    }
    void mainWindowGeometryNotRestored()
    {
        QFETCH(QByteArray, geometry);
        QVERIFY(!Zv::restoreWindowGeometry(std::make_unique<QWidget>().get(), geometry));
        Zv::Settings().setValue(QStringLiteral("win/MainWindowGeometry"), geometry);
        Zv::Settings().remove(QStringLiteral("win/MainWindowState"));
        auto window = std::make_unique<MainWindow>();
        Zv::Settings().remove(QStringLiteral("win/MainWindowGeometry"));
        QVERIFY(window->setDatabase(new SqliteTestDatabase(m_db.file())));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(isFramed(window.get()));
        QTRY_COMPARE(notFillingTheFreeArea(window.get()), QString());
        QVERIFY(!saveScreenshot(window.get(), m_out.path(),
                                QStringLiteral("main-window-unrestored-%1-%2")
                                    .arg(QLatin1String(QTest::currentDataTag()), QLatin1String(FRAMED_SCREEN)))
                     .isNull());
    }

    // The generator at its default size, larger than the 1024 by 700 screen with its frame.
    void certificateGenerator()
    {
        ModalAnswerer answerer;
        answerer.passOver([](QWidget* widget) { return qobject_cast<DialogProgress*>(widget) != nullptr; });
        DialogCertificateGenerator dialog(QList<int>{1}, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY(isFramed(&dialog));
        const QRect area = dialog.screen()->availableGeometry();
        QTRY_VERIFY2(area.contains(framed(&dialog)), qPrintable(describe(framed(&dialog)) + QStringLiteral(" in ") + describe(area)));
        QVERIFY(!saveScreenshot(&dialog, m_out.path(),
                                QStringLiteral("certificate-generator-%1").arg(QLatin1String(FRAMED_SCREEN)))
                     .isNull());
        QCOMPARE(answerer.unanswered(), 0);
    }

    // Saved far smaller than its layout needs, at the right edge: shown at the size the layout
    // gives it, inside the screen with its frame; a maximised one likewise once restored.
    void restoredBelowTheMinimum_data()
    {
        QTest::addColumn<bool>("maximized");
        QTest::newRow("normal") << false;
        QTest::newRow("maximized") << true;
    }
    void restoredBelowTheMinimum()
    {
        QFETCH(bool, maximized);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect client(area.right() - 10, 300, 10, 10);
        LaidOutDialog dialog;
        QVERIFY(Zv::restoreWindowGeometry(
            &dialog, SavedGeometryBytes::make(client.adjusted(-1, -24, 1, 1), client, area.width(), maximized)));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (maximized)
            dialog.showNormal();
        QTRY_VERIFY(isFramed(&dialog));
        QTRY_VERIFY2(area.contains(framed(&dialog)), qPrintable(describe(framed(&dialog)) + QStringLiteral(" in ") + describe(area)));
        QVERIFY(dialog.width() >= dialog.minimumSizeHint().width());
    }

private:
    AssetsTestDatabase m_db;
    QTemporaryDir m_out;
};

ORVALIS_TEST_MAIN_PREPARED(TestFramedWindows, []() {
    return VirtualXServer::startForTestProgram(QLatin1String(FRAMED_SCREEN), VirtualXServer::WithWindowManager);
})

#include "tst_framedwindows.moc"
