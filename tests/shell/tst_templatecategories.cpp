#include "TestHarness.h"

#include "core/Accessors.h"
#include "core/CertificateTemplateCategories.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

class TestTemplateCategories : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void categories_data();
    void categories();
    void missingFolderEmptiesLists();

private:
    QString templates() const { return dataFolderPath() + QStringLiteral("/Certificates/Templates"); }
};

void TestTemplateCategories::init()
{
    QDir(dataFolderPath() + QStringLiteral("/Certificates")).removeRecursively();
}

void TestTemplateCategories::categories_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("languages");

    QTest::newRow("same_variant_in_two_families")
        << QStringList{"FamilyA/Standard (English)/template.html", "FamilyB/Standard (English)/template.htm"}
        << QStringList{"Standard"} << QStringList{"English"};
    QTest::newRow("two_variants")
        << QStringList{"FamilyA/Standard (English)/template.html", "FamilyA/Compact (German)/template.html"}
        << QStringList{"Standard", "Compact"} << QStringList{"English", "German"};
    QTest::newRow("wrong_depths_and_no_language")
        << QStringList{"template.html", "FamilyA/template.html", "FamilyA/Standard/template.html",
                       "FamilyA/Deep (French)/more/template.html"}
        << QStringList{} << QStringList{};
    QTest::newRow("spaces_trimmed")
        << QStringList{"FamilyA/  Wide Name   (  Dutch ) /template.html", "FamilyB/Wide Name (Dutch)/t.htm"}
        << QStringList{"Wide Name"} << QStringList{"Dutch"};
    QTest::newRow("last_parentheses_give_language")
        << QStringList{"FamilyA/Report (v2) (Spanish)/template.html"} << QStringList{"Report (v2)"}
        << QStringList{"Spanish"};
    QTest::newRow("other_files_ignored")
        << QStringList{"FamilyA/Standard (English)/logo.png", "FamilyA/Standard (English)/notes.txt"}
        << QStringList{} << QStringList{};
    QTest::newRow("names_and_languages_apart")
        << QStringList{"F1/Standard (English)/a.html", "F1/Standard (German)/a.html", "F2/Compact (English)/a.html"}
        << QStringList{"Standard", "Compact"} << QStringList{"English", "German"};
}

void TestTemplateCategories::categories()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, names);
    QFETCH(QStringList, languages);
    for (const QString& file : files) {
        const QString path = templates() + QLatin1Char('/') + file;
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("<html></html>");
    }

    // Filled in place: what the lists held before is gone.
    QStringList foundNames{QStringLiteral("stale")};
    QStringList foundLanguages{QStringLiteral("stale")};
    certificateTemplateCategories(foundNames, foundLanguages);
    // The order is the directory iterator's: compared as sets, each value once.
    QCOMPARE(QSet<QString>(foundNames.begin(), foundNames.end()), QSet<QString>(names.begin(), names.end()));
    QCOMPARE(foundNames.size(), names.size());
    QCOMPARE(QSet<QString>(foundLanguages.begin(), foundLanguages.end()),
             QSet<QString>(languages.begin(), languages.end()));
    QCOMPARE(foundLanguages.size(), languages.size());
}

void TestTemplateCategories::missingFolderEmptiesLists()
{
    QStringList names{QStringLiteral("stale")};
    QStringList languages{QStringLiteral("stale")};
    certificateTemplateCategories(names, languages);
    QVERIFY(names.isEmpty());
    QVERIFY(languages.isEmpty());
}

ORVALIS_TEST_MAIN(TestTemplateCategories)
#include "tst_templatecategories.moc"
