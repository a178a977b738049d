// The progress window of the comparison-alert search under a window manager (openbox on an X
// server of the test's own), which shows a window only some time after the program asked: the
// window is on the screen and drawn, its Cancel with it, before the search's first step, and its
// bar moves while earlier alerts are still being reset.
#include "SchemaFixture.h"
#include "SqliteTestDatabase.h"
#include "TestHarness.h"
#include "VirtualXServer.h"

#include "database/ComparisonAlertProgress.h"
#include "database/ComparisonAlertThresholds.h"
#include "database/Database.h"

#include <QApplication>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QWindow>

namespace {

// 12,000 assets of two passed result sets of six results each (144,000 results): the reset of
// earlier alerts takes several steps. Every tenth asset's later set was marked Alert by an
// earlier search; every third asset's earth bond grew past the threshold.
const QStringList kSets = {
    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<12000) "
                   "INSERT INTO Asset (Id, Name, SerialNo) SELECT i, 'A' || i, 'SN' || i FROM n"),
    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<12000) "
                   "INSERT INTO ResultSet (Id, AssetId, OverallResult, Date) "
                   "SELECT 2*i-1, i, 1, '2024-03-01T09:00:00' FROM n UNION ALL "
                   "SELECT 2*i, i, CASE i%10 WHEN 7 THEN 5 ELSE 1 END, '2025-03-01T09:00:00' FROM n"),
    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<24000), "
                   "t(id) AS (VALUES (17), (32), (48), (1), (2), (3)) "
                   "INSERT INTO Result (ResultSetId, TestId, Status, Result) "
                   "SELECT n.i, t.id, CASE WHEN n.i%2=0 AND (n.i/2)%10=7 AND t.id=17 THEN 5 ELSE 1 END, "
                   "CASE WHEN t.id=17 AND n.i%2=0 AND (n.i/2)%3=0 THEN 0.5 ELSE 0.1 END FROM n, t"),
};

// Counts the paint events each widget receives.
class PaintCount : public QObject
{
public:
    int of(const QWidget* widget) const { return m_counts.value(widget); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_counts[watched];
        return false;
    }

private:
    QHash<const QObject*, int> m_counts;
};

int alertSets()
{
    QSqlQuery query(currentDatabase()->connection());
    return query.exec(QStringLiteral("SELECT COUNT(*) FROM ResultSet WHERE OverallResult=5")) && query.next()
               ? query.value(0).toInt()
               : -1;
}

} // namespace

class TestAlertSearchProgress : public QObject
{
    Q_OBJECT
private slots:
    void drawnBeforeTheFirstStep();

private:
    SchemaFixture m_fixture;
};

void TestAlertSearchProgress::drawnBeforeTheFirstStep()
{
    const QString file = m_fixture.createCurrent(QStringLiteral("alerts.db"));
    QVERIFY2(!file.isEmpty(), qPrintable(m_fixture.lastError()));
    QVERIFY2(m_fixture.execute(file, kSets), qPrintable(m_fixture.lastError()));
    setCurrentDatabase(new SqliteTestDatabase(file));
    ComparisonAlertThresholds::setResistanceAbsolute(0.2);

    QWidget window;
    window.resize(600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    PaintCount paints;
    qApp->installEventFilter(&paints);
    bool observed = false;
    bool exposed = false;
    int dialogPaints = 0;
    int cancelPaints = 0;
    int marksBeforeFirstStep = -1;
    // Each value the bar showed, with the sets still marked Alert when it showed it.
    QList<QPair<int, int>> moves;
    QList<ResultSetComparison> found;
    const bool completed = findComparisonAlerts(found, *currentDatabase(), [&](QProgressDialog& dialog) {
        observed = true;
        exposed = dialog.windowHandle() && dialog.windowHandle()->isExposed();
        dialogPaints = paints.of(&dialog);
        QPushButton* cancel = dialog.findChild<QPushButton*>();
        cancelPaints = cancel && cancel->isVisible() ? paints.of(cancel) : 0;
        marksBeforeFirstStep = alertSets();
        connect(dialog.findChild<QProgressBar*>(), &QProgressBar::valueChanged, &dialog,
                [&moves](int value) { moves << qMakePair(value, alertSets()); });
    });
    qApp->removeEventFilter(&paints);

    QVERIFY(completed);
    QCOMPARE(found.size(), 4000);
    QVERIFY(observed);
    QVERIFY(exposed);
    QVERIFY(dialogPaints > 0);
    QVERIFY(cancelPaints > 0);
    QCOMPARE(marksBeforeFirstStep, 1200);
    // The bar moved before the reset of the earlier marks was through.
    QVERIFY(!moves.isEmpty());
    QVERIFY2(moves.first().first > 0 && moves.first().second == 1200,
             qPrintable(QStringLiteral("%1 with %2 marks").arg(moves.first().first).arg(moves.first().second)));
    setCurrentDatabase(nullptr);
}

ORVALIS_TEST_MAIN_PREPARED(TestAlertSearchProgress, []() {
    return VirtualXServer::startForTestProgram(QStringLiteral("1024x768x24"), VirtualXServer::WithWindowManager);
})

#include "tst_alertsearchprogress.moc"
