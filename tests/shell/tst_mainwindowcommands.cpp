#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "TestHarness.h"

#include "database/ComparisonAlertThresholds.h"
#include "shell/Accessors.h"
#include "shell/MainWindow.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/Settings.h"

#include <QTest>

#include <memory>

namespace {
// Six big-endian IEEE doubles, written out by hand: 0.1, 0.5, 0.2, 2, 0.25, 100.
const char* const StoredAlerts = "3FB999999999999A3FE00000000000003FC999999999999A"
                                 "40000000000000003FD00000000000004059000000000000";

QList<double> thresholds()
{
    return {ComparisonAlertThresholds::resistanceFraction(), ComparisonAlertThresholds::resistanceAbsolute(),
            ComparisonAlertThresholds::insulationFraction(), ComparisonAlertThresholds::insulationAbsolute(),
            ComparisonAlertThresholds::leakageFraction(),    ComparisonAlertThresholds::leakageAbsolute()};
}
} // namespace

class TestMainWindowCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void alertThresholdsKeptInSettings();

private:
    std::unique_ptr<MainWindow> makeWindow();
};

void TestMainWindowCommands::init()
{
    ComparisonAlertThresholds::load(QByteArray());
    Zv::Settings settings;
    settings.clear();
    // No language question: the default translation (missing here, so texts stay as written).
    settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
    settings.sync();
}

void TestMainWindowCommands::cleanup()
{
    // A main window removes the report handler when it goes; the harness needs it back.
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
    ComparisonAlertThresholds::load(QByteArray());
}

std::unique_ptr<MainWindow> TestMainWindowCommands::makeWindow()
{
    return std::make_unique<MainWindow>();
}

// Loaded when the window is built, saved when it closes; a window that finds none stored
// leaves the values of this process as they are.
void TestMainWindowCommands::alertThresholdsKeptInSettings()
{
    {
        Zv::Settings settings;
        settings.setValue(QStringLiteral("settings/alerts"), QByteArray::fromHex(StoredAlerts));
    }
    {
        auto window = makeWindow();
        QCOMPARE(thresholds(), (QList<double>{0.1, 0.5, 0.2, 2.0, 0.25, 100.0}));
        ComparisonAlertThresholds::setLeakageAbsolute(0.5);
        QVERIFY(window->close());
    }
    {
        Zv::Settings settings;
        QCOMPARE(settings.value(QStringLiteral("settings/alerts")).toByteArray().toHex().toUpper(),
                 QByteArray("3FB999999999999A3FE00000000000003FC999999999999A"
                            "40000000000000003FD00000000000003FE0000000000000"));
        settings.remove(QStringLiteral("settings/alerts"));
    }
    ComparisonAlertThresholds::setResistanceFraction(0.3);
    auto window = makeWindow();
    QCOMPARE(thresholds(), (QList<double>{0.3, 0.5, 0.2, 2.0, 0.25, 0.5}));
}

ORVALIS_TEST_MAIN(TestMainWindowCommands)
#include "tst_mainwindowcommands.moc"
