/*
 * Checks how certificateTemplateCategories() turns the template folder tree into two lists, one of
 * names and one of languages. Each data row gives relative file paths and the lists expected from
 * them. The files are created under the data folder, the function is called, and both lists are
 * compared in exact order. The tests share that folder on disk, so init() clears it before every
 * row.
 */
#include "TestHarness.h"

#include "core/Accessors.h"
#include "core/CertificateTemplateCategories.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>

class TestTemplateCategories : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void categories_data();
    void categories();
    void missingFolderEmptiesLists();

private:
    // Must stay below the Certificates folder that init() removes, or files from one row would
    // reach the next.
    QString templates() const { return dataFolderPath() + QStringLiteral("/Certificates/Templates"); }
    static void writeFiles(const QString& folder, const QStringList& files);
};

void TestTemplateCategories::writeFiles(const QString& folder, const QStringList& files)
{
    for (const QString& file : files) {
        const QString path = folder + QLatin1Char('/') + file;
        // Opening a file for writing does not create its parent folders, so they are made first.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Every file gets the same content, so the expected names and languages can come only from
        // the paths.
        out.write("<html></html>");
    }
}

void TestTemplateCategories::init()
{
    // Qt Test calls init() before each data row, not just once per test function.
    QDir(dataFolderPath() + QStringLiteral("/Certificates")).removeRecursively();
}

void TestTemplateCategories::categories_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("languages");

    // The family folder appears in neither list, and both .html and .htm count as templates.
    QTest::newRow("same_variant_in_two_families")
        << QStringList{"FamilyA/Standard (English)/template.html", "FamilyB/Standard (English)/template.htm"}
        << QStringList{"Standard"} << QStringList{"English"};
    QTest::newRow("two_variants")
        << QStringList{"FamilyA/Standard (English)/template.html", "FamilyA/Compact (German)/template.html"}
        << QStringList{"Standard", "Compact"} << QStringList{"English", "German"};
    // A template counts only two folders down, in a folder with a language in parentheses; these
    // lie at depths zero, one and three, or lack the language.
    QTest::newRow("wrong_depths_and_no_language")
        << QStringList{"template.html", "FamilyA/template.html", "FamilyA/Standard/template.html",
                       "FamilyA/Deep (French)/more/template.html"}
        << QStringList{} << QStringList{};
    // Both folders reduce to "Wide Name" and "Dutch" once trimmed, so they merge into one entry
    // each.
    QTest::newRow("spaces_trimmed")
        << QStringList{"FamilyA/  Wide Name   (  Dutch ) /template.html", "FamilyB/Wide Name (Dutch)/t.htm"}
        << QStringList{"Wide Name"} << QStringList{"Dutch"};
    QTest::newRow("last_parentheses_give_language")
        << QStringList{"FamilyA/Report (v2) (Spanish)/template.html"} << QStringList{"Report (v2)"}
        << QStringList{"Spanish"};
    QTest::newRow("other_files_ignored")
        << QStringList{"FamilyA/Standard (English)/logo.png", "FamilyA/Standard (English)/notes.txt"}
        << QStringList{} << QStringList{};
    // The lists are independent: Compact and German are both offered although no folder combines
    // them.
    QTest::newRow("names_and_languages_apart")
        << QStringList{"F1/Standard (English)/a.html", "F1/Standard (German)/a.html", "F2/Compact (English)/a.html"}
        << QStringList{"Standard", "Compact"} << QStringList{"English", "German"};
    // The lists' order is the same whatever order the folders were made in (and so whatever order
    // the file system lists them in): the starting template's name and language first, the others
    // alphabetically, letter case aside; the first of each is what a form with no choice kept
    // opens on.
    const QStringList mixed{"F1/Short (Deutsch)/t.html", "F1/Standard (English)/t.html", "F2/compact (Zulu)/t.html",
                            "F2/Audit (French)/t.html", "F3/Wide (Basque)/t.html", "F3/Standard (Italian)/t.html"};
    QStringList reversed = mixed;
    std::reverse(reversed.begin(), reversed.end());
    const QStringList names{"Standard", "Audit", "compact", "Short", "Wide"};
    const QStringList languages{"English", "Basque", "Deutsch", "French", "Italian", "Zulu"};
    QTest::newRow("made_in_one_order") << mixed << names << languages;
    QTest::newRow("made_in_the_other") << reversed << names << languages;
    // Without Standard or English the order is purely alphabetical; a case-sensitive sort would
    // put "Zeta" before "beta".
    QTest::newRow("no_starting_template")
        << QStringList{"F/Zeta (Norsk)/t.html", "F/beta (dansk)/t.html", "F/Alpha (Svenska)/t.html"}
        << QStringList{"Alpha", "beta", "Zeta"} << QStringList{"dansk", "Norsk", "Svenska"};
    // Values differing only in case stay separate, and the tie is broken by character code,
    // capitals first.
    QTest::newRow("letter_case_only_apart")
        << QStringList{"F/report (English)/t.html", "F/Report (English)/t.html", "F/REPORT (english)/t.html"}
        << QStringList{"REPORT", "Report", "report"} << QStringList{"English", "english"};
}

void TestTemplateCategories::categories()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, names);
    QFETCH(QStringList, languages);
    writeFiles(templates(), files);
    // A failed QVERIFY in writeFiles() returns only from that helper, so the failure has to be
    // checked here.
    if (QTest::currentTestFailed())
        return;

    // Filled in place: what the lists held before is gone; each value once, in the order offered.
    QStringList foundNames{QStringLiteral("stale")};
    QStringList foundLanguages{QStringLiteral("stale")};
    certificateTemplateCategories(foundNames, foundLanguages);
    QCOMPARE(foundNames, names);
    QCOMPARE(foundLanguages, languages);
}

void TestTemplateCategories::missingFolderEmptiesLists()
{
    QStringList names{QStringLiteral("stale")};
    QStringList languages{QStringLiteral("stale")};
    // init() has removed the folder and nothing is written here, so the old entries must go even
    // with nothing to read.
    certificateTemplateCategories(names, languages);
    QVERIFY(names.isEmpty());
    QVERIFY(languages.isEmpty());
}

ORVALIS_TEST_MAIN(TestTemplateCategories)
#include "tst_templatecategories.moc"
