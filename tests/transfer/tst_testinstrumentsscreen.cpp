// The test instruments dialog at its default size on a 1024 by 768 screen under a window manager
// (openbox on an X server of the test's own, Xvfb), with the instruments downloads leave behind:
// the dialog lies on the screen with its frame, and its list shows every row and every name and
// serial number whole. A screenshot goes to the test's folder (and to ORVALIS_KEEP_IMAGES when it
// names a folder).
#include "CutTexts.h"
#include "SchemaFixture.h"
#include "ScreenShot.h"
#include "TestHarness.h"
#include "VirtualXServer.h"
#include "WindowFrame.h"
#include "database/SqliteTestDatabase.h"

#include "transfer/DialogTestInstruments.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

class TestTestInstrumentsScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
    }

    // The safety testers, analysers and simulators of a service department, as their
    // downloads stored them (the older defibrillator analyser with its serial number "N/A").
    void listWholeAtTheDefaultSize()
    {
        SchemaFixture fixture;
        const QString file = fixture.createCurrent(QStringLiteral("screen.db"));
        QVERIFY2(!file.isEmpty(), qPrintable(fixture.lastError()));
        QStringList rows;
        const QList<QPair<int, QString>> instruments{
            {1, "TX-000123"},   {2048, "TX8P-204877"}, {1024, "TX6P-100245"}, {8192, "DX7-0098123"},
            {256, "N/A"},       {4096, "N/A"},         {64, "EX9P-640012"},  {4, "PR-004410"},
            {16, "MR-016678"}};
        for (const auto& instrument : instruments)
            rows << QStringLiteral("INSERT INTO Instrument (InstrumentType, SerialNo, BaudRate, DataBits, Parity, "
                                   "StopBits) VALUES (%1, '%2', 57600, 8, 0, 0)")
                        .arg(instrument.first)
                        .arg(instrument.second);
        QVERIFY(fixture.execute(file, rows));
        setCurrentDatabase(new SqliteTestDatabase(file));

        DialogTestInstruments dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY(isFramed(&dialog));
        const QRect area = dialog.screen()->availableGeometry();
        QTRY_VERIFY2(area.contains(framed(&dialog)),
                     qPrintable(describe(framed(&dialog)) + QStringLiteral(" in ") + describe(area)));

        auto* table = dialog.findChild<QTableView*>(QStringLiteral("instrumentTable"));
        QVERIFY(table);
        table->selectRow(1);
        QCOMPARE(table->model()->rowCount(), instruments.size());
        QVERIFY(!saveScreenshot(&dialog, m_out.path(), QStringLiteral("test-instruments-1024x768")).isNull());
        QTRY_VERIFY2(wholeRows(table) == instruments.size(), qPrintable(QStringLiteral("%1 rows whole in %2 pixels")
                                                                             .arg(wholeRows(table))
                                                                             .arg(table->viewport()->height())));
        QCOMPARE(cutCells(table, 1), QStringList());
        // Each stored type by a name of its own: the TX6+/TX8+ and the TX8+, the Dextan's two codes.
        auto* names = qobject_cast<QStyledItemDelegate*>(table->itemDelegateForColumn(1));
        QVERIFY(names);
        QStringList listed;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            listed << names->displayText(table->model()->index(row, 1).data(), table->locale());
        QCOMPARE(QStringList(listed).removeDuplicates(), 0);
        QCOMPARE(cutCells(table, 2), QStringList());
        QCOMPARE(cutHeadings(table->horizontalHeader()), QStringList());
        QCOMPARE(columnsOutOfView(table), QStringList());
        QCOMPARE(cutTexts(&dialog), QStringList());
        // The stored type's entry, the longest the type box shows, whole in the box.
        auto* type = dialog.findChild<QComboBox*>(QStringLiteral("instrumentType"));
        QVERIFY(type);
        QCOMPARE(type->currentData().toInt(), 2048);
        QStyleOptionComboBox option;
        option.initFrom(type);
        const QRect field = type->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, type);
        QVERIFY2(type->fontMetrics().horizontalAdvance(type->currentText()) <= field.width(),
                 qPrintable(type->currentText() + QStringLiteral(" in %1 pixels").arg(field.width())));
    }
    void cleanup() { setCurrentDatabase(nullptr); }

private:
    QTemporaryDir m_out;
};

ORVALIS_TEST_MAIN_PREPARED(TestTestInstrumentsScreen, startVirtualXServerWithWindowManager)

#include "tst_testinstrumentsscreen.moc"
