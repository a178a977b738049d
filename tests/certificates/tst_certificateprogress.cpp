// The certificate generator's "Generating Certificates..." window under a window manager
// (openbox on an X server of the test's own), which shows a window only some time after the
// program asked: with 500 assets to make certificates for, the window is on the screen and drawn,
// its Abort with it, before the first certificate is made; its bar shows each step as it is
// reached; and Abort pressed while the certificates are made stops the making. The bar counts
// the whole run up to the preview drawn, and Abort heard at any step of it leaves the
// certificates made and drawn until then.
#include "CertificateFixture.h"
#include "TestHarness.h"
#include "VirtualXServer.h"

#include "certificates/CertificateStartingTemplates.h"
#include "certificates/DialogCertificateGenerator.h"
#include "certificates/HtmlPrinter.h"
#include "core/Accessors.h"
#include "support/Settings.h"
#include "transfer/DialogProgress.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPrintPreviewWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <algorithm>

namespace {

const int kAssets = 500;

// 500 assets, each with an electrical-safety result set of two results.
QStringList manyAssets()
{
    const QString assets = QString::number(kAssets);
    return {
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                       "INSERT INTO Asset (Id, Name, SerialNo, LatestResultSetId, RetestPeriod) "
                       "SELECT 100+i, 'Asset ' || i, 'SN' || i, 1000+i, 12 FROM n")
            .arg(assets),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                       "INSERT INTO ResultSet (Id, AssetId, Date, OverallResult, UserName, TesterType, TesterSerialNo, "
                       "TestMode) SELECT 1000+i, 100+i, '2021-03-05T10:20:00', 1, 'Jo', 1, 'SN-7', 0 FROM n")
            .arg(assets),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                       "INSERT INTO Result (ResultSetId, TestId, Status, ResultLimit, Result, SingleFaultCondition, "
                       "PatientConnection) SELECT 1000+i, 17, 1, 0.2, 0.05, 0, 0 FROM n UNION ALL "
                       "SELECT 1000+i, 48, 1, 500, 200, 0, 0 FROM n")
            .arg(assets),
    };
}

// Counts the paint events each widget receives, and keeps the value a progress bar showed when
// it was last painted.
class PaintWatch : public QObject
{
public:
    int paintsOf(const QObject* widget) const { return m_counts.value(widget); }
    int paintedValue(const QProgressBar* bar) const { return m_values.value(bar, -1); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++m_counts[watched];
            if (auto* bar = qobject_cast<QProgressBar*>(watched))
                m_values[bar] = bar->value();
        }
        return false;
    }

private:
    QHash<const QObject*, int> m_counts;
    QHash<const QObject*, int> m_values;
};

// 505 assets, each with an electrical-safety result set of one result, with a template of one line.
QStringList smallCertificates()
{
    return {
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<505) "
        "INSERT INTO Asset (Id, Name, SerialNo, LatestResultSetId, RetestPeriod) "
        "SELECT 100+i, 'Asset ' || i, 'SN' || i, 1000+i, 12 FROM n",
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<505) "
        "INSERT INTO ResultSet (Id, AssetId, Date, OverallResult, UserName, TesterType, TesterSerialNo, TestMode) "
        "SELECT 1000+i, 100+i, '2021-03-05T10:20:00', 1, 'Jo', 1, 'SN-7', 0 FROM n",
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<505) "
        "INSERT INTO Result (ResultSetId, TestId, Status, ResultLimit, Result, SingleFaultCondition, PatientConnection) "
        "SELECT 1000+i, 17, 1, 0.2, 0.05, 0, 0 FROM n",
    };
}
const int kSmall = 505;

QList<int> assetIds(int count)
{
    QList<int> ids;
    for (int i = 1; i <= count; ++i)
        ids << 100 + i;
    return ids;
}

DialogCertificateGenerator* generatorOnScreen()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* generator = qobject_cast<DialogCertificateGenerator*>(widget))
            return generator;
    }
    return nullptr;
}

// Presses the button as the window system delivers a user's press: queued.
void pressLater(QPushButton* button)
{
    const QPoint centre = button->rect().center();
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, centre, button->mapToGlobal(centre),
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, centre, button->mapToGlobal(centre),
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

DialogProgress* shownProgress()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* progress = qobject_cast<DialogProgress*>(widget); progress && progress->isVisible())
            return progress;
    }
    return nullptr;
}

} // namespace

class TestCertificateProgress : public QObject
{
    Q_OBJECT
private:
    AssetsTestDatabase m_db;

    // Certificates of one line: the run's steps cost little, the preview holds a page each.
    void useSmallCertificates()
    {
        QFile file(dataFolderPath() + QStringLiteral("/Certificates/Templates/Halvern TX6_TX8/Standard (English)/template.html"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<p><!--###ASSET_DETAILS_NAME###--></p>");
        file.close();
        QVERIFY(m_db.run(smallCertificates()));
    }

private slots:
    void init()
    {
        Zv::Settings().remove(QStringLiteral("win/Certificates"));
        const QString templates = dataFolderPath() + QStringLiteral("/Certificates/Templates");
        QDir(templates).removeRecursively();
        QCOMPARE(CertificateStartingTemplates::install(templates), 10);
        QVERIFY(m_db.open(QStringLiteral("progress.db")));
    }


    void cleanup()
    {
        DialogCertificateGenerator::setProgressObserver(nullptr);
        m_db.close();
    }

    void drawnAndHeardWhileMaking()
    {
        QVERIFY(m_db.run(manyAssets()));
        QList<int> ids;
        for (int i = 1; i <= kAssets; ++i)
            ids << 100 + i;
        const int abortAt = 20;

        PaintWatch paints;
        qApp->installEventFilter(&paints);
        int reports = 0;
        bool exposedFirst = false;
        int dialogPaintsFirst = 0;
        int abortPaintsFirst = 0;
        // Each report's fraction with the bar's value and the value it was last painted with.
        QStringList unshown;
        DialogCertificateGenerator::setProgressObserver([&](float fraction) {
            DialogProgress* progress = shownProgress();
            if (!progress)
                return;
            auto* bar = progress->findChild<QProgressBar*>(QStringLiteral("progressBar"));
            auto* abort = progress->findChild<QPushButton*>(QStringLiteral("abortButton"));
            if (reports == 0) {
                exposedFirst = progress->windowHandle() && progress->windowHandle()->isExposed();
                dialogPaintsFirst = paints.paintsOf(progress);
                abortPaintsFirst = abort->isVisible() ? paints.paintsOf(abort) : 0;
            }
            if (paints.paintedValue(bar) != bar->value())
                unshown << QStringLiteral("%1: %2 painted %3").arg(fraction).arg(bar->value()).arg(paints.paintedValue(bar));
            if (reports == abortAt)
                pressLater(abort);
            ++reports;
        });
        DialogCertificateGenerator dialog(ids, nullptr);
        qApp->removeEventFilter(&paints);

        // The first report comes before the first certificate, the window drawn by then.
        QVERIFY(reports > 0);
        QVERIFY(exposedFirst);
        QVERIFY(dialogPaintsFirst > 0);
        QVERIFY(abortPaintsFirst > 0);
        QVERIFY2(unshown.isEmpty(), qPrintable(unshown.join(QStringLiteral(", "))));
        // Abort was heard with the next certificate: the rest were not made.
        QVERIFY2(dialog.maker().count() >= abortAt && dialog.maker().count() <= abortAt + 1,
                 qPrintable(QStringLiteral("%1 made").arg(dialog.maker().count())));
        QVERIFY(!shownProgress());
        auto* notice = dialog.findChild<QLabel*>(QStringLiteral("templateNotice"));
        QVERIFY2(notice->text().contains(QStringLiteral("aborted")), qPrintable(notice->text()));
    }

    // 505 certificates made while the generator is hidden, then drawn into the preview as it is
    // shown: the bar counts the making as its share, each certificate drawn as a step of the
    // rest, always in the progress window, and is full only once the preview shows every page.
    void wholeRunCounted()
    {
        useSmallCertificates();
        const float making = DialogCertificateGenerator::makingShare;
        QStringList astray;
        QList<float> made;
        QList<float> drawn;
        const QPrintPreviewWidget* preview = nullptr;
        bool shown = false;
        DialogCertificateGenerator::setProgressObserver([&](float fraction) {
            if (!shownProgress())
                astray << QStringLiteral("%1 without the progress window").arg(fraction);
            if (!shown) {
                made << fraction;
                return;
            }
            drawn << fraction;
            if ((fraction >= 1.0f) != (preview->pageCount() == kSmall))
                astray << QStringLiteral("%1 with %2 pages shown").arg(fraction).arg(preview->pageCount());
        });
        DialogCertificateGenerator dialog(assetIds(kSmall), nullptr);
        QCOMPARE(dialog.maker().count(), kSmall);
        QVERIFY(!shownProgress());
        preview = dialog.findChild<QPrintPreviewWidget*>();
        QSignalSpy paints(preview, &QPrintPreviewWidget::paintRequested);
        shown = true;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY2(astray.isEmpty(), qPrintable(astray.mid(0, 5).join(QStringLiteral("; "))));
        QVERIFY(!made.isEmpty());
        QCOMPARE(made.first(), 0.0f);
        QCOMPARE(made.last(), making);
        // From where the making ended, a step for each certificate drawn and one for the preview
        // setting out their pages.
        QCOMPARE(drawn.size(), 1 + kSmall + 1);
        QCOMPARE(drawn.first(), making);
        QCOMPARE(drawn.last(), 1.0f);
        QList<float> all = made + drawn;
        QVERIFY(std::is_sorted(all.cbegin(), all.cend()));
        QVERIFY(!shownProgress());
        QCOMPARE(paints.count(), 1);
        QCOMPARE(preview->pageCount(), kSmall);
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("templateNotice"))->isHidden());
    }

    // Abort pressed at a step of the drawing of the certificates into the preview, as the first
    // is drawn or halfway: the drawing stops with the next step, and the certificates kept,
    // printed and saved are those the preview shows, which the notice says.
    void abortHeardWhileDrawing_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("first") << 1;
        QTest::newRow("halfway") << kSmall / 2;
    }
    void abortHeardWhileDrawing()
    {
        QFETCH(int, step);
        useSmallCertificates();
        DialogCertificateGenerator dialog(assetIds(kSmall), nullptr);
        QCOMPARE(dialog.maker().count(), kSmall);
        int steps = 0;
        bool pressed = false;
        DialogCertificateGenerator::setProgressObserver([&](float fraction) {
            if (fraction > DialogCertificateGenerator::makingShare && ++steps == step && shownProgress()) {
                pressLater(shownProgress()->findChild<QPushButton*>(QStringLiteral("abortButton")));
                pressed = true;
            }
        });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(pressed);
        QVERIFY(!shownProgress());
        const int kept = dialog.maker().count();
        QVERIFY2(kept >= step && kept <= step + 1, qPrintable(QStringLiteral("%1 kept").arg(kept)));
        QCOMPARE(dialog.htmlPrinter()->documentCount(), kept);
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        QCOMPARE(preview->pageCount(), kept);
        auto* notice = dialog.findChild<QLabel*>(QStringLiteral("templateNotice"));
        QVERIFY(notice->isVisible());
        QVERIFY2(notice->text().contains(QStringLiteral("aborted")), qPrintable(notice->text()));
    }
};

ORVALIS_TEST_MAIN_PREPARED(TestCertificateProgress, []() {
    return VirtualXServer::startForTestProgram(QStringLiteral("1024x768x24"), VirtualXServer::WithWindowManager);
})

#include "tst_certificateprogress.moc"
