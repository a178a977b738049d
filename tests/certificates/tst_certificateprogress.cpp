// The certificate generator's "Generating Certificates..." window under a window manager
// (openbox on an X server of the test's own), which shows a window only some time after the
// program asked: with 500 assets to make certificates for, the window is on the screen and drawn,
// its Abort with it, before the first certificate is made; its bar shows each step as it is
// reached; and Abort pressed while the certificates are made stops the making.
#include "CertificateFixture.h"
#include "TestHarness.h"
#include "VirtualXServer.h"

#include "certificates/CertificateStartingTemplates.h"
#include "certificates/DialogCertificateGenerator.h"
#include "core/Accessors.h"
#include "support/Settings.h"
#include "transfer/DialogProgress.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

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

private slots:
    void init()
    {
        Zv::Settings().remove(QStringLiteral("win/Certificates"));
        const QString templates = dataFolderPath() + QStringLiteral("/Certificates/Templates");
        QDir(templates).removeRecursively();
        QCOMPARE(CertificateStartingTemplates::install(templates), 10);
        QVERIFY(m_db.open(QStringLiteral("progress.db")));
        QVERIFY(m_db.run(manyAssets()));
    }
    void cleanup()
    {
        DialogCertificateGenerator::setProgressObserver(nullptr);
        m_db.close();
    }

    void drawnAndHeardWhileMaking()
    {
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
            if (reports == abortAt) {
                // The user's press, queued as the window system delivers it.
                const QPoint centre = abort->rect().center();
                QCoreApplication::postEvent(abort, new QMouseEvent(QEvent::MouseButtonPress, centre,
                                                                   abort->mapToGlobal(centre), Qt::LeftButton,
                                                                   Qt::LeftButton, Qt::NoModifier));
                QCoreApplication::postEvent(abort, new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                                   abort->mapToGlobal(centre), Qt::LeftButton,
                                                                   Qt::NoButton, Qt::NoModifier));
            }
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
};

ORVALIS_TEST_MAIN_PREPARED(TestCertificateProgress, []() {
    return VirtualXServer::startForTestProgram(QStringLiteral("1024x768x24"), VirtualXServer::WithWindowManager);
})

#include "tst_certificateprogress.moc"
