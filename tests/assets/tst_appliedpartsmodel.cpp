#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "TestHarness.h"
#include "database/SqliteTestDatabase.h"

#include "assets/AppliedPartsModel.h"
#include "support/Message.h"

#include <QTest>

#include <memory>

class TestAppliedPartsModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_file = m_fixture.createCurrent();
        QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture.lastError()));
        m_db.reset(new SqliteTestDatabase(m_file));
    }
    void cleanupTestCase() { m_db.reset(); }

    // Parts named "A", "B", … with one connection of class 1 each; an entry is the number of
    // connections, the class and the name ended by a NUL.
    void blobHoldsAtMostTenParts_data()
    {
        QTest::addColumn<int>("parts");
        QTest::addColumn<QByteArray>("blob");
        QTest::addColumn<QString>("leftOut");
        const QByteArray empty = QByteArray::fromHex("000000");
        QTest::newRow("none") << 0 << QByteArray::fromHex("00000000") + empty.repeated(10) << QString();
        QTest::newRow("two") << 2 << QByteArray::fromHex("00000002" "01014100" "01014200") + empty.repeated(8) << QString();
        const QByteArray ten = QByteArray::fromHex("0000000a" "01014100" "01014200" "01014300" "01014400" "01014500"
                                                   "01014600" "01014700" "01014800" "01014900" "01014a00");
        QTest::newRow("ten") << 10 << ten << QString();
        QTest::newRow("twelve") << 12 << ten << QStringLiteral("K, L");
    }
    void blobHoldsAtMostTenParts()
    {
        QFETCH(int, parts);
        QFETCH(QByteArray, blob);
        QFETCH(QString, leftOut);
        const int assetId = 100 + parts;
        QStringList inserts{QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (%1, 'asset')").arg(assetId)};
        // Stored out of order: the connection number gives the order.
        for (int i = parts - 1; i >= 0; --i)
            inserts << QStringLiteral("INSERT INTO AppliedPart (AssetId, Name, ConnectionClass, Connection, NumConnections) "
                                      "VALUES (%1, '%2', 1, %3, 1)")
                           .arg(assetId)
                           .arg(QChar(QLatin1Char('A').unicode() + i))
                           .arg(i);
        QVERIFY2(m_fixture.execute(m_file, inserts), qPrintable(m_fixture.lastError()));

        AppliedPartsModel model(m_db.get());
        model.load(assetId);
        QCOMPARE(model.rowCount(), parts);
        ReportCapture capture;
        QByteArray written;
        QCOMPARE(model.toByteArray(written), leftOut.isEmpty());
        QCOMPARE(written.toHex(), blob.toHex());
        if (leftOut.isEmpty()) {
            QCOMPARE(capture.count(), 0);
        } else {
            QCOMPARE(capture.count(), 1);
            QCOMPARE(capture.reports().at(0).level, int(Zv::Message::Warning));
            QVERIFY2(capture.reports().at(0).text.endsWith(QStringLiteral("Not kept: ") + leftOut + QLatin1Char('.')),
                     qPrintable(capture.reports().at(0).text));
        }
    }

private:
    SchemaFixture m_fixture;
    QString m_file;
    std::unique_ptr<SqliteTestDatabase> m_db;
};

ORVALIS_TEST_MAIN(TestAppliedPartsModel)
#include "tst_appliedpartsmodel.moc"
