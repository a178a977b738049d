/*
 * Fills small HTML templates and compares the rendered string exactly. Each snippet is written to
 * a temporary file, loaded into a CertificateTemplate, changed through its setters or its node
 * tree, and rendered. engine() is a small interpreter: a row of engine_data() gives a template, a
 * list of operation strings, the expected output and the reports expected on the way. The other
 * tests cover the tree's shape, decimal points, escaping, marker names and the lifetime of plots.
 * The default and application locales are shared by the whole process, so cleanup() resets both
 * after each row.
 */
#include "ReportCapture.h"
#include "TestHarness.h"

#include "certificates/CertificateMarkers.h"
#include "certificates/CertificateTemplate.h"
#include "core/Accessors.h"
#include "support/Message.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <qwt_plot.h>

// One operation applied to a loaded template: "set NAME=VALUE" or "setblock BLOCK/NAME=VALUE",
// "clone NAME" (copy inserted after the block), "setcopy NAME=VALUE" (in the last copy).
class TestCertificateTemplate : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    // Overwrites the same file on each call. Gives back an empty path when the file cannot be
    // opened, without failing the test itself.
    QString writeTemplate(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("template.html"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        // The bytes are flushed when the QFile is destroyed on return, so the caller can read the
        // file at once.
        file.write(bytes);
        return path;
    }

private slots:
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        setApplicationLocale(QLocale::c());
    }

    void engine_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<QString>("rendered");
        QTest::addColumn<QStringList>("reportDetails");

        const QStringList none;
        QTest::newRow("no_marker") << QByteArray("<p>plain & simple</p>") << none << "<p>plain & simple</p>" << none;
        QTest::newRow("empty_file") << QByteArray() << none << "" << none;
        QTest::newRow("field_set") << QByteArray("a<!--###X###-->b") << QStringList{"set X=1"} << "a1b" << none;
        // A field never set prints nothing, while one set to an empty value, as in the next row,
        // prints a non-breaking space.
        QTest::newRow("field_unset") << QByteArray("a<!--###X###-->b") << none << "ab" << none;
        QTest::newRow("field_empty") << QByteArray("a<!--###X###-->b") << QStringList{"set X="} << "a&nbsp;b" << none;
        // Names are matched with their blanks. "set  X =2" splits into the verb "set" and the
        // argument " X =2", so it names " X " and fills the marker; "set X=1" finds nothing.
        QTest::newRow("name_keeps_blanks")
            << QByteArray("a<!--### X ###-->b") << QStringList{"set X=1", "set  X =2"} << "a2b" << none;
        // An ordinary block prints without being switched on. "set F=root" searches from the root,
        // does not reach the F inside B and leaves its 1 in place.
        QTest::newRow("block")
            << QByteArray("x<!--###B_START###-->y<!--###F###-->z<!--###B_END###-->w")
            << QStringList{"setblock B/F=1", "set F=root"} << "xy1zw" << none;
        // Filling a field does not make a section visible: the whole block is left out, and only
        // the text around it remains.
        QTest::newRow("section_hidden")
            << QByteArray("x<!--###TESTRESULT_HFTEST_START###-->y<!--###F###-->z<!--###TESTRESULT_HFTEST_END###-->w")
            << QStringList{"setblock TESTRESULT_HFTEST/F=1"} << "xw" << none;
        QTest::newRow("unfilled_section_never_printed")
            << QByteArray("x<!--###TESTRESULT_ELECTRICALTEST_START###-->inside<!--###TESTRESULT_ELECTRICALTEST_END###-->w")
            << none << "xw" << none;
        QTest::newRow("dx7_sections_hidden")
            << QByteArray("a<!--###TESTRESULT_DX7_RP_SECTION_START###-->s<!--###TESTRESULT_DX7_RP_SECTION_END###-->"
                          "<!--###TESTRESULT_DX7_RP_START###-->r<!--###TESTRESULT_DX7_RP_END###-->b")
            << none << "ab" << none;
        QTest::newRow("unfilled_marker_empty")
            << QByteArray("a<!--###TESTRESULT_DEXTAN_VMAX###-->b") << none << "ab" << none;
        // A marker without its closing part costs its whole level, even the "a" before it. The
        // report quotes that level up to and including the marker's opening.
        QTest::newRow("unterminated_marker_loses_level")
            << QByteArray("a<!--###X and more") << none << "" << QStringList{"a<!--###"};
        // A start without an end does not lose the text: what follows still prints and F can still
        // be filled, but the level is reported in full.
        QTest::newRow("missing_block_end")
            << QByteArray("a<!--###B_START###-->b<!--###F###-->c")
            << QStringList{"setblock B/F=1"} << "ab1c" << QStringList{"a<!--###B_START###-->b<!--###F###-->c"};
        // The broken marker lies in B's own text, "b<!--###F", so only B's content is lost; "a"
        // and "c" belong to the outer level and stay.
        QTest::newRow("error_inside_block_keeps_outer_level")
            << QByteArray("a<!--###B_START###-->b<!--###F<!--###B_END###-->c")
            << none << "ac" << QStringList{"b<!--###"};
        QTest::newRow("field_in_block_not_found_from_root")
            << QByteArray("<!--###B_START###--><!--###F###--><!--###B_END###-->") << QStringList{"set F=1"} << ""
            << none;
        // The text before a block belongs to its node and is copied with it. The original prints
        // "[(1)", the copy "[(2)", and the closing "]" follows once.
        QTest::newRow("clone_prints_twice")
            << QByteArray("[<!--###B_START###-->(<!--###F###-->)<!--###B_END###-->]")
            << QStringList{"setblock B/F=1", "clone B", "setcopy F=2"} << "[(1)[(2)]" << none;
        QTest::newRow("first_of_two_names")
            << QByteArray("<!--###X###-->-<!--###X###-->") << QStringList{"set X=1"} << "1-" << none;
        // The length must be given, as a QByteArray built from the bare literal would already end
        // at the NUL and the row would test nothing.
        QTest::newRow("nul_ends_text") << QByteArray("ab\0cd", 5) << none << "ab" << none;
        // The literal is split before "A" because A is a hexadecimal digit and would be read as
        // part of the escape \xb5.
        QTest::newRow("utf8") << QByteArray("\xc2\xb5" "A <!--###X###-->") << QStringList{"set X=\xce\xa9"}
                              << QString::fromUtf8("\xc2\xb5" "A \xce\xa9") << none;
    }
    void engine()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, operations);
        QFETCH(QString, rendered);
        QFETCH(QStringList, reportDetails);

        // Created before the load, so that reports are collected from the parsing through to the
        // rendering.
        ReportCapture reports;
        CertificateTemplate certificate;
        certificate.load(writeTemplate(text));
        // Target of "setcopy". It is null until a "clone" has run, so a row must list the clone
        // first; a further clone replaces it.
        CertificateTemplateNode* copy = nullptr;
        for (const QString& operation : operations) {
            const QString verb = operation.section(QLatin1Char(' '), 0, 0);
            const QString argument = operation.mid(verb.size() + 1);
            const QString name = argument.section(QLatin1Char('='), 0, 0);
            // Takes everything after the first "=", so a value may itself contain the sign:
            // "X=a=b" gives "a=b".
            const QString value = argument.section(QLatin1Char('='), 1);
            if (verb == QLatin1String("set")) {
                certificate.setField(name, value);
            } else if (verb == QLatin1String("setblock")) {
                // "B/F=1" becomes field F with value 1, searched from the node found for B instead
                // of from the root.
                certificate.setField(name.section(QLatin1Char('/'), 1),
                                     value, certificate.findNode(name.section(QLatin1Char('/'), 0, 0)));
            } else if (verb == QLatin1String("clone")) {
                CertificateTemplateNode* block = certificate.findNode(argument);
                copy = CertificateTemplate::cloneNode(block);
                copy->name = argument + QStringLiteral("_2");
                certificate.insertNodeAfter(copy, nullptr, block);
            } else if (verb == QLatin1String("setcopy")) {
                certificate.setField(name, value, copy);
            }
        }
        QCOMPARE(certificate.render(), rendered);
        // The sizes are compared first, as a mismatch ends the test here and keeps the loop below
        // within the captured reports.
        QCOMPARE(reports.count(), reportDetails.size());
        for (int i = 0; i < reportDetails.size(); ++i) {
            QCOMPARE(reports.reports().at(i).level, int(Zv::Message::Critical));
            QCOMPARE(reports.reports().at(i).code, 2);
            QCOMPARE(reports.reports().at(i).text, reportDetails.at(i));
        }
    }

    // Finding, setting and rendering must all work before any template is loaded, and a load of an
    // absent file must leave the output empty.
    void missingFileAndNoTemplate()
    {
        CertificateTemplate certificate;
        QCOMPARE(certificate.render(), QString());
        QVERIFY(!certificate.findNode(QStringLiteral("X")));
        certificate.setField(QStringLiteral("X"), QStringLiteral("1"));
        certificate.load(m_dir.filePath(QStringLiteral("absent.html")));
        QCOMPARE(certificate.render(), QString());
    }

    // Each node carries the text that precedes its marker. Text after the last marker of a level
    // has no marker to belong to, so it hangs on a final node without a name: "w" at the root, "z"
    // inside B.
    void treeShape()
    {
        CertificateTemplate certificate;
        certificate.load(writeTemplate("x<!--###B_START###-->y<!--###F###-->z<!--###B_END###-->w"));
        CertificateTemplateNode* root = certificate.root();
        QCOMPARE(root->children.size(), 2);
        QCOMPARE(root->children.at(0)->name, QStringLiteral("B"));
        QCOMPARE(root->children.at(0)->textBefore, QStringLiteral("x"));
        QCOMPARE(root->children.at(1)->name, QString());
        QCOMPARE(root->children.at(1)->textBefore, QStringLiteral("w"));
        const CertificateTemplateNode* block = root->children.at(0);
        QCOMPARE(block->children.size(), 2);
        QCOMPARE(block->children.at(0)->name, QStringLiteral("F"));
        QCOMPARE(block->children.at(0)->textBefore, QStringLiteral("y"));
        QCOMPARE(block->children.at(1)->textBefore, QStringLiteral("z"));

        // An anchor outside the parent leaves the tree alone.
        auto stray = new CertificateTemplateNode;
        stray->name = QStringLiteral("S");
        // The anchor is F, a child of B, while the null parent stands for the root, so F is not
        // found among the root's children.
        certificate.insertNodeAfter(stray, nullptr, block->children.at(0));
        QCOMPARE(root->children.size(), 2);
    }

    // Values that read as C-locale numbers take the application locale's decimal point in
    // place of the system's; texts keep what was stored.
    void numberRule_data()
    {
        QTest::addColumn<QString>("systemLocale");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("point_system_number") << "en_GB" << "3.5" << "3,5" << "3.5";
        QTest::newRow("point_system_comma_value") << "en_GB" << "3,5" << "3,5" << "3,5";
        QTest::newRow("point_system_with_unit") << "en_GB" << "12 mm" << "12 mm" << "12 mm";
        // Blanks around a number do not stop it from being converted, and they are kept in the
        // output.
        QTest::newRow("point_system_blanks") << "en_GB" << " 2.25 " << " 2,25 " << " 2.25 ";
        // The system's decimal point is a comma here. "3.5" contains none, so there is nothing to
        // replace and the point stays.
        QTest::newRow("comma_system") << "de_DE" << "3.5" << "3.5" << "3.5";
        // Only the separator changes; the number is not formatted anew, or the trailing zero would
        // be lost.
        QTest::newRow("serial_number") << "en_GB" << "12.50" << "12,50" << "12.50";
    }
    void numberRule()
    {
        QFETCH(QString, systemLocale);
        QFETCH(QString, value);
        QFETCH(QString, field);
        QFETCH(QString, text);
        // The default QLocale plays the system's part. Both locales are set before the template is
        // filled, so the rule sees the pair from the row.
        QLocale::setDefault(QLocale(systemLocale));
        setApplicationLocale(QLocale(QStringLiteral("de_DE")));
        CertificateTemplate certificate;
        certificate.load(writeTemplate("<!--###F###-->|<!--###T###-->"));
        certificate.setField(QStringLiteral("F"), value);
        certificate.setText(QStringLiteral("T"), value);
        QCOMPARE(certificate.render(), field + QLatin1Char('|') + text);
    }

    // Quotes are escaped as well as angle brackets and ampersands, because a marker may stand
    // inside an attribute, where a bare quote would end the value. A null text prints as a
    // non-breaking space.
    void textIsEscaped()
    {
        CertificateTemplate certificate;
        certificate.load(writeTemplate("<img src=\"<!--###IMG###-->\"><p><!--###T###--></p><!--###E###-->"));
        certificate.setText(QStringLiteral("T"), QStringLiteral("<b>A & B</b> <img src=\"x.png\">"));
        certificate.setText(QStringLiteral("IMG"), QStringLiteral("/p/a\"b'&.png"));
        certificate.setText(QStringLiteral("E"), QString());
        QCOMPARE(certificate.render(),
                 QStringLiteral("<img src=\"/p/a&quot;b&#39;&amp;.png\"><p>&lt;b&gt;A &amp; B&lt;/b&gt; "
                                "&lt;img src=&quot;x.png&quot;&gt;</p>&nbsp;"));
    }

    void vocabulary()
    {
        const QStringList names = CertificateMarker::all();
        QCOMPARE(names.size(), 208);
        // A set drops duplicates, so an equal size proves the names distinct. Adding or removing a
        // marker means changing both counts, and the section count below if it is a section.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 208);
        QCOMPARE(CertificateMarker::HEADER_TITLE, QStringLiteral("HEADER_TITLE"));
        QCOMPARE(CertificateMarker::TESTRESULT_PCA_DATA_BOLUSMEAN, QStringLiteral("TESTRESULT_PCA_DATA_BOLUSMEAN"));

        int sections = 0;
        for (const QString& name : names)
            sections += CertificateTemplate::isSection(name) ? 1 : 0;
        QCOMPARE(sections, 16);
        // Each word makes a section name both bare and with _SECTION, but not with _LABEL. That is
        // 20 names against 16 sections in the list, so isSection() also accepts names that all()
        // does not hold.
        const char* const words[] = {"DEFIB", "DEFIBSYNC", "DEFIBPULSE", "AEDPULSE", "PACERPULSE",
                                     "RP", "SENS", "GENERALCOMMENT", "WAVEFORMSIMULATOR", "IMMUNITY"};
        for (const char* word : words) {
            QVERIFY(CertificateTemplate::isSection(QStringLiteral("TESTRESULT_DX7_%1").arg(QLatin1String(word))));
            QVERIFY(CertificateTemplate::isSection(QStringLiteral("TESTRESULT_DX7_%1_SECTION").arg(QLatin1String(word))));
            QVERIFY(!CertificateTemplate::isSection(QStringLiteral("TESTRESULT_DX7_%1_LABEL").arg(QLatin1String(word))));
        }
        QVERIFY(!CertificateTemplate::isSection(QStringLiteral("TESTRESULT")));
        QVERIFY(!CertificateTemplate::isSection(QStringLiteral("APPLIEDPART")));
        QVERIFY(!CertificateTemplate::isSection(QStringLiteral("TESTRESULT_DEXTAN")));
        QVERIFY(!CertificateTemplate::isSection(QStringLiteral("testresult_hftest")));
    }

    // Plots without a parent belong to the template; others are only referred to.
    void graphOwnership()
    {
        QWidget owner;
        // A QPointer turns null when its plot is deleted, which is how the test observes who
        // deletes what.
        QPointer<QwtPlot> owned = new QwtPlot;
        QPointer<QwtPlot> borrowed = new QwtPlot(&owner);
        {
            CertificateTemplate certificate;
            certificate.addGraph(owned);
            certificate.addGraph(borrowed);
            QCOMPARE(certificate.graphs().size(), 2);
            QCOMPARE(certificate.graphsPerPage(), 1);
            certificate.clearGraphs();
            // Checked without returning to the event loop, so clearGraphs() has to delete the plot
            // at once, not through deleteLater().
            QVERIFY(owned.isNull());
            QVERIFY(!borrowed.isNull());
            QPointer<QwtPlot> second = new QwtPlot;
            certificate.addGraph(second);
            certificate.addGraph(borrowed);
            // A borrowed plot may die while still listed. Its entry stays in place as a null
            // pointer, so users of graphs() must check each one.
            delete borrowed.data();
            QVERIFY(certificate.graphs().at(1).isNull());
            // Carries the second plot's pointer out of the scope, to show that the certificate's
            // destructor deletes the plots it owns.
            owned = second;
        }
        QVERIFY(owned.isNull());
    }
};

ORVALIS_TEST_MAIN(TestCertificateTemplate)
#include "tst_certificatetemplate.moc"
