// The global test sequences list and the sequence editor at their default sizes on a 1024 by 768
// screen under a window manager (openbox on an X server of the test's own, Xvfb), with the
// sequences downloads of both electrical-safety families leave behind: the windows lie on the
// screen with their frames, the list shows every name, type and class whole and tells the types
// apart, and the editor shows a TX8+ sequence's stored type whole. Screenshots go to the test's
// folder (and to ORVALIS_KEEP_IMAGES when it names a folder).
#include "CutTexts.h"
#include "SchemaFixture.h"
#include "ScreenShot.h"
#include "TestHarness.h"
#include "VirtualXServer.h"
#include "WindowFrame.h"
#include "database/SqliteTestDatabase.h"

#include "sequences/DialogGlobalTestSequences.h"
#include "sequences/DialogTestSequence.h"
#include "support/Settings.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScreen>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

class TestSequencesScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
        m_file = m_fixture.createCurrent(QStringLiteral("screen.db"));
        QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture.lastError()));
        // One name under each value of both families, as their downloads file them, and the
        // longest name a sequence can have.
        QStringList rows;
        const QList<QPair<int, QString>> sequences{{1, "Quick Class II"},
                                                   {2, "Quick Class II"},
                                                   {1024, "Quick Class II"},
                                                   {2048, "Quick Class II"},
                                                   {2048, "Electrical Safety Class I"},
                                                   {512, "Flow 25 ml/h"}};
        for (const auto& sequence : sequences)
            rows << QStringLiteral("INSERT INTO GlobalTestSequence (Name, EquipmentClass, Data, InstrumentType) "
                                   "VALUES ('%1', 2, x'0201', %2)")
                        .arg(sequence.second)
                        .arg(sequence.first);
        QVERIFY(m_fixture.execute(m_file, rows));
        setCurrentDatabase(new SqliteTestDatabase(m_file));
        Zv::Settings().remove(QStringLiteral("win/GlobalTestSequences"));
        Zv::Settings().remove(QStringLiteral("win/TestSequence"));
    }

    void listWholeAtTheDefaultSize()
    {
        DialogGlobalTestSequences dialog(false, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY(isFramed(&dialog));
        const QRect area = dialog.screen()->availableGeometry();
        QTRY_VERIFY2(area.contains(framed(&dialog)),
                     qPrintable(describe(framed(&dialog)) + QStringLiteral(" in ") + describe(area)));
        auto* table = dialog.findChild<QTableView*>(QStringLiteral("sequencesTable"));
        QVERIFY(table);
        QVERIFY(!saveScreenshot(&dialog, m_out.path(), QStringLiteral("global-test-sequences-1024x768")).isNull());
        QStringList types;
        for (int column = 0; column < table->model()->columnCount(); ++column) {
            if (table->isColumnHidden(column))
                continue;
            QVERIFY2(cutCells(table, column).isEmpty(), qPrintable(cutCells(table, column).join(QLatin1Char('|'))));
            if (table->model()->headerData(column, Qt::Horizontal).toString() != QStringLiteral("Instrument Type"))
                continue;
            auto* delegate = qobject_cast<QStyledItemDelegate*>(table->itemDelegateForColumn(column));
            QVERIFY(delegate);
            for (int row = 0; row < 4; ++row)
                types << delegate->displayText(table->model()->index(row, column).data(), table->locale());
        }
        // The four "Quick Class II" apart by their types.
        QCOMPARE(types.size(), 4);
        QCOMPARE(QStringList(types).removeDuplicates(), 0);
        QCOMPARE(cutHeadings(table->horizontalHeader()), QStringList());
        QCOMPARE(columnsOutOfView(table), QStringList());
        QCOMPARE(cutTexts(&dialog), QStringList());
    }

    // A TX8+ sequence in the editor: its stored type, the longest the type box shows, whole.
    void storedTypeWholeInTheEditor()
    {
        const int id = m_fixture.value(m_file, "SELECT Id FROM GlobalTestSequence WHERE InstrumentType=2048 "
                                               "ORDER BY Id LIMIT 1")
                           .toInt();
        QVERIFY(id > 0);
        DialogTestSequence dialog(DialogTestSequence::GlobalSequence, id, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY(isFramed(&dialog));
        const QRect area = dialog.screen()->availableGeometry();
        QTRY_VERIFY2(area.contains(framed(&dialog)),
                     qPrintable(describe(framed(&dialog)) + QStringLiteral(" in ") + describe(area)));
        QVERIFY(!saveScreenshot(&dialog, m_out.path(), QStringLiteral("tx8plus-sequence-1024x768")).isNull());
        auto* type = dialog.findChild<QComboBox*>(QStringLiteral("instrumentType"));
        QVERIFY(type);
        QCOMPARE(type->currentData().toInt(), 2048);
        QStyleOptionComboBox option;
        option.initFrom(type);
        const QRect field =
            type->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, type);
        QVERIFY2(type->fontMetrics().horizontalAdvance(type->currentText()) <= field.width(),
                 qPrintable(type->currentText() + QStringLiteral(" in %1 pixels").arg(field.width())));
        QCOMPARE(cutTexts(&dialog), QStringList());
        // Shown and left as it was, OK writes nothing.
        const auto changes = [] {
            QSqlQuery query(currentDatabase()->connection());
            return query.exec(QStringLiteral("SELECT total_changes()")) && query.next() ? query.value(0).toInt() : -1;
        };
        const int before = changes();
        QVERIFY(before >= 0);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(changes(), before);
    }

    void cleanupTestCase() { setCurrentDatabase(nullptr); }

private:
    SchemaFixture m_fixture;
    QString m_file;
    QTemporaryDir m_out;
};

ORVALIS_TEST_MAIN_PREPARED(TestSequencesScreen, startVirtualXServerWithWindowManager)

#include "tst_sequencesscreen.moc"
