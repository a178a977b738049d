// Windows and dialogs whose layout was saved on a 1280 by 1024 screen, opened on a 1024 by 768
// screen (an X server of the test's own, Xvfb): each comes back inside the screen with every
// button on it. Screenshots go to the test's folder (and to ORVALIS_KEEP_IMAGES when it names a
// folder).
#include "ScreenShot.h"
#include "TestHarness.h"
#include "VirtualXServer.h"
#include "assets/AssetsTestDatabase.h"
#include "support/SavedGeometryBytes.h"

#include "certificates/DialogSaveCertificate.h"
#include "database/DialogImportV1Database.h"
#include "results/DialogReferenceGraphs.h"
#include "sequences/DialogGlobalTestSequences.h"
#include "sequences/DialogTestSequence.h"
#include "shell/MainWindow.h"
#include "support/Settings.h"

#include <QAbstractButton>
#include <QDataStream>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A stored dialog state: the saved geometry followed by the dialog's other fields.
template <class... Fields>
QByteArray dialogState(const Fields&... fields)
{
    QByteArray state;
    QDataStream stream(&state, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << SavedGeometryBytes::fromLargerScreen();
    (void)std::initializer_list<int>{(stream << fields, 0)...};
    return state;
}

} // namespace

class TestWindowFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
        Zv::Settings settings;
        settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
    }
    void init() { QVERIFY(m_db.open(QStringLiteral("fit.db"))); }
    void cleanup() { m_db.close(); }

    void savedOnALargerScreen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("state");
        QTest::newRow("main_window") << "main window" << "win/MainWindowGeometry" << SavedGeometryBytes::fromLargerScreen();
        QTest::newRow("reference_graphs") << "reference graphs" << "win/ReferenceGraphs" << dialogState(QString());
        QTest::newRow("test_sequence") << "test sequence" << "win/TestSequence" << dialogState();
        QTest::newRow("global_test_sequences") << "global test sequences" << "win/GlobalTestSequences" << dialogState();
        QTest::newRow("save_certificate") << "save certificate" << "win/DialogSaveCertificate"
                                          << dialogState(QString(), QString(), qint32(0));
        QTest::newRow("import_v1_database") << "import v1 database" << "win/DialogImportV1Database"
                                            << dialogState(QString());
    }
    void savedOnALargerScreen()
    {
        QFETCH(QString, window);
        QFETCH(QString, key);
        QFETCH(QByteArray, state);
        Zv::Settings().setValue(key, state);

        std::unique_ptr<QWidget> shown;
        if (window == QLatin1String("main window"))
            shown = std::make_unique<MainWindow>();
        else if (window == QLatin1String("reference graphs"))
            shown = std::make_unique<DialogReferenceGraphs>(nullptr);
        else if (window == QLatin1String("test sequence"))
            shown = std::make_unique<DialogTestSequence>(DialogTestSequence::GlobalSequence, 0, nullptr);
        else if (window == QLatin1String("global test sequences"))
            shown = std::make_unique<DialogGlobalTestSequences>(false, nullptr);
        else if (window == QLatin1String("save certificate"))
            shown = std::make_unique<DialogSaveCertificate>(nullptr);
        else
            shown = std::make_unique<DialogImportV1Database>(nullptr);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        QVERIFY(!saveScreenshot(shown.get(), m_out.path(),
                                QStringLiteral("windowfit-") + QString::fromLatin1(QTest::currentDataTag()))
                     .isNull());

        const QRect screen = shown->screen()->availableGeometry();
        const QRect frame = shown->frameGeometry();
        QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y())
                                                         .arg(frame.width()).arg(frame.height())));
        // As large as the screen lets it be (the saved size was larger both ways), with room for
        // the frame it was saved with: no window manager draws one here.
        QCOMPARE(shown->geometry(), screen.adjusted(1, 24, -1, -1));
        for (QAbstractButton* button : shown->findChildren<QAbstractButton*>()) {
            // A button of no size (a table's hidden corner) is nowhere to be reached.
            if (!button->isVisibleTo(shown.get()) || button->size().isEmpty())
                continue;
            const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
            QVERIFY2(screen.contains(place),
                     qPrintable(QStringLiteral("%1 \"%2\" (%3) at %4,%5 %6x%7 in %8")
                                    .arg(button->objectName(), button->text(),
                                         QLatin1String(button->metaObject()->className()))
                                    .arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())
                                    .arg(button->parentWidget() ? button->parentWidget()->objectName() : QString())));
        }
        shown.reset();
        Zv::Settings().remove(key);
    }

private:
    AssetsTestDatabase m_db;
    QTemporaryDir m_out;
};

ORVALIS_TEST_MAIN_PREPARED(TestWindowFit, startVirtualXServer)

#include "tst_windowfit.moc"
