#include "CertificateAsset.h"
#include "DX7Records.h"
#include "ModalAnswerer.h"
#include "PdfTools.h"
#include "StoredRecords.h"
#include "TestHarness.h"
#include "assets/AssetsTestDatabase.h"

#include "certificates/CertificateFamilies.h"
#include "certificates/CertificateStartingTemplates.h"
#include "certificates/DialogCertificateGenerator.h"
#include "core/Accessors.h"
#include "support/Settings.h"
#include "transfer/DialogProgress.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// One stored result row: test element id, limit, result and the Data column.
using StartingRow = CertificateAssetRow;

// The templates that come with the program: placed in a fresh data folder, never over a user's
// own, and each family's certificate printed from them shows the asset, its place and every
// result.
class TestStartingTemplates : public QObject
{
    Q_OBJECT
private:
    AssetsTestDatabase m_db;
    QTemporaryDir m_out;

    static QString templatesFolder() { return dataFolderPath() + QStringLiteral("/Certificates/Templates"); }

    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A result set of the tester type with its rows for asset 1, the asset's latest.
    int storeSet(int testerType, const QList<StartingRow>& rows)
    {
        static int nextSet = 100;
        return CertificateAsset::storeSet(m_db, ++nextSet, testerType, rows);
    }

private slots:
    void init()
    {
        Zv::Settings().remove(QStringLiteral("win/Certificates"));
        QDir(dataFolderPath() + QStringLiteral("/Certificates")).removeRecursively();
        QVERIFY(m_db.open(QStringLiteral("starting.db")));
        QVERIFY(CertificateAsset::store(m_db));
    }
    void cleanup() { m_db.close(); }

    // Every family whose folder holds no template gets the starting one: a missing or empty
    // template folder, family folders left empty (as a start on a full disk leaves them), one
    // with a file that is no template the generator lists. A family folder that holds a template
    // is left as it is.
    void placedWhereNoTemplateIs_data()
    {
        QTest::addColumn<QStringList>("present"); // below the template folder; a folder ends in "/"
        QTest::addColumn<QString>("untouched");   // the family folder left as it is
        QTest::newRow("missing") << QStringList() << QString();
        QTest::newRow("empty") << QStringList{""} << QString();
        QTest::newRow("stray_file") << QStringList{"notes.txt"} << QString();
        QStringList emptyFamilies;
        for (const CertificateFamilies::Row& row : CertificateFamilies::rows)
            emptyFamilies << QLatin1String(row.folder) + QStringLiteral("/Standard (English)/");
        QTest::newRow("family_folders_left_empty") << emptyFamilies << QString();
        QTest::newRow("no_variant_folder") << QStringList{"Halvern Presk/Mine/template.html"} << QString();
        QTest::newRow("no_template_file") << QStringList{"Halvern Presk/Mine (English)/logo.png"} << QString();
        QTest::newRow("own_template") << QStringList{"Halvern Presk/Mine (English)/template.html"}
                                      << QStringLiteral("Halvern Presk");
        QTest::newRow("own_template_htm") << QStringList{"Halvern Oxlet/Mine (German)/page.htm"}
                                          << QStringLiteral("Halvern Oxlet");
    }
    void placedWhereNoTemplateIs()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, untouched);
        for (const QString& entry : present) {
            const QString path = templatesFolder() + QLatin1Char('/') + entry;
            QVERIFY(QDir().mkpath(entry.endsWith(QLatin1Char('/')) || entry.isEmpty() ? path : QFileInfo(path).path()));
            if (entry.isEmpty() || entry.endsWith(QLatin1Char('/')))
                continue;
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<p>mine</p>");
        }
        const CertificateStartingTemplates::Placing placing = CertificateStartingTemplates::place(templatesFolder());
        QCOMPARE(placing.written, untouched.isEmpty() ? 10 : 9);
        QVERIFY(placing.unwritten.isEmpty());
        QCOMPARE(CertificateStartingTemplates::unwrittenText(placing), QString());
        for (const CertificateFamilies::Row& row : CertificateFamilies::rows) {
            const QString family = QLatin1String(row.folder);
            const QString file = templatesFolder() + QLatin1Char('/') + family + QStringLiteral("/Standard (English)/template.html");
            QCOMPARE(QFile::exists(file), family != untouched);
            if (family != untouched)
                QCOMPARE(readAll(file), CertificateStartingTemplates::contents(family + QStringLiteral("/Standard (English)/template.html")));
        }
        for (const QString& entry : present)
            if (!entry.isEmpty() && !entry.endsWith(QLatin1Char('/')))
                QCOMPARE(readAll(templatesFolder() + QLatin1Char('/') + entry), QByteArray("<p>mine</p>"));
        // Once placed, a start places nothing more.
        QCOMPARE(CertificateStartingTemplates::install(templatesFolder()), 0);
    }

    // A stored set of each family, certificate saved from the starting template and read back:
    // the asset, its place and every result are on it.
    void everyFamilyPrints_data()
    {
        QTest::addColumn<int>("testerType");
        QTest::addColumn<QList<StartingRow>>("rows");
        QTest::addColumn<QStringList>("shown");

        const QList<StartingRow> safety{{17, 0.2, 0.05, QByteArray()}, {48, 500, 200, QByteArray()}};
        const QStringList safetyShown{"Earth Bond", "0.200", "0.050", "Earth Leakage (Direct)", "500", "200"};
        QTest::newRow("tx6_tx8") << 1 << safety << safetyShown;
        QTest::newRow("tx6plus_tx8plus") << 2048 << safety << safetyShown;
        QTest::newRow("presk") << 4 << safety << safetyShown;
        QTest::newRow("oxlet") << 8 << safety << safetyShown;
        QTest::newRow("merrit") << 16 << safety << safetyShown;

        // REM: up 50, down 150.
        const QList<StartingRow> rem{{224, 0, 0, QByteArray::fromHex("07E001" "0032" "0096")}};
        QTest::newRow("esa_ex9") << 32 << rem << QStringList{"REM Test", "150", "50"};
        QTest::newRow("calvor") << 128 << rem << QStringList{"REM Test", "150", "50"};

        QTest::newRow("irvena") << 512
                                << QList<StartingRow>{{235, 0, 0, flowRecord(FlowSettings(), {infusionSampleAt(0, 100),
                                                                                               infusionSampleAt(30)})}}
                                << QStringList{"Flow Rate Test", "100.00 ml/h", "99.00 ml/h", "120.00 ml/h",
                                               "80.00 ml/h", "95.50 ml/h", "12.50 ml"};

        DefibRecord defib;
        defib.testSlots[3] = defibSlot("Energy 150", 1, 0, 0, 0);
        QTest::newRow("dextan") << 256 << QList<StartingRow>{{229, 0, 0, defibStored(defib)}}
                                << QStringList{"Defib Test", "165.0 J", "135.0 J", "150.3 J", "2000.0 V", "40.0 A",
                                               "4.5 ms"};

        using namespace DX7Records;
        QTest::newRow("dextan_dx7")
            << 8192 << QList<StartingRow>{{1, 0, 0, storedResult(criteria(1, 1), element(17, "Housing intact"))}}
            << QStringList{"Housing intact"};
    }
    void everyFamilyPrints()
    {
        QFETCH(int, testerType);
        QFETCH(QList<StartingRow>, rows);
        QFETCH(QStringList, shown);
        QCOMPARE(CertificateStartingTemplates::install(templatesFolder()), 10);
        const int set = storeSet(testerType, rows);
        QVERIFY(set > 0);

        ModalAnswerer answerer;
        answerer.passOver([](QWidget* widget) { return qobject_cast<DialogProgress*>(widget) != nullptr; });
        const QString pdf = m_out.filePath(QStringLiteral("family-%1.pdf").arg(testerType));
        {
            DialogCertificateGenerator dialog(1, set, nullptr);
            QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("templateFolderName"))->currentText(),
                     QStringLiteral("Standard"));
            QCOMPARE(dialog.maker().count(), 1);
            QCOMPARE(dialog.missingTemplatesText(), QString());
            QVERIFY(dialog.maker().leftOutResults().isEmpty());
            dialog.setExportMode(true, pdf);
            QVERIFY(dialog.exportCorvane());
        }
        // Read as a reader reads it: a ligature the PDF draws (the "fi" of a graph's caption) as its letters.
        const QString text = PdfTools::text(pdf).normalized(QString::NormalizationForm_KC).simplified();
        for (const QString& part : QStringList{"Theatre Unit 4", "Main theatre", "EQ-55", "Ward 7", "North Wing",
                                               "Acme Health", "Jo Tester", "All checked"} + shown)
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" not in ") + text));
        // No marker is left in the text.
        QVERIFY(!text.contains(QStringLiteral("###")));
        QCOMPARE(answerer.unanswered(), 0);
    }
};

ORVALIS_TEST_MAIN(TestStartingTemplates)
#include "tst_startingtemplates.moc"
