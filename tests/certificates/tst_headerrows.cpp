#include "TestHarness.h"
#include "TextDocuments.h"

#include "certificates/HeaderRows.h"

#include <QTest>
#include <QTextBlock>

// A table's header rows, as the pages that continue it repeat them.
class TestHeaderRows : public QObject
{
    Q_OBJECT
private slots:
    // The leading rows that head the columns of the first table of the HTML, with two rows of
    // readings below them unless the case gives its own rows.
    void headerRows_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("expected");
        const QString below = QStringLiteral("<tr><td>r1</td><td>v1</td></tr><tr><td>r2</td><td>v2</td></tr>");
        QTest::newRow("th cells") << "<tr><th>Test</th><th>Reading</th></tr>" + below << 1;
        QTest::newRow("th cells in plain text") << "<style>th { font-weight: normal }</style>"
                                                   "<tr><th>Test</th><th>Reading</th></tr>" + below
                                                << 1;
        QTest::newRow("bold cells") << "<tr><td><b>Test</b></td><td><b>Reading</b></td></tr>" + below << 1;
        QTest::newRow("a bold cell beside an empty one") << "<tr><td><b>Test</b></td><td></td></tr>" + below << 1;
        QTest::newRow("two bold rows") << "<tr><td><b>Test</b></td><td><b>Reading</b></td></tr>"
                                          "<tr><th>min</th><th>max</th></tr>" + below
                                       << 2;
        QTest::newRow("thead") << "<thead><tr><td>Test</td><td>Reading</td></tr></thead>" + below << 1;
        QTest::newRow("a row heading") << "<tr><th>Test</th><td>Reading</td></tr>" + below << 0;
        QTest::newRow("bold and plain text") << "<tr><td><b>Test</b> of</td><td><b>Reading</b></td></tr>" + below << 0;
        QTest::newRow("plain cells") << below << 0;
        QTest::newRow("no row below") << QStringLiteral("<tr><th>Test</th><th>Reading</th></tr>") << 0;
        QTest::newRow("a bold cell with a table") << "<tr><td><b>Test</b><table><tr><td>inner</td></tr></table></td>"
                                                     "<td><b>Reading</b></td></tr>" + below
                                                  << 0;
    }
    void headerRows()
    {
        QFETCH(QString, rows);
        QFETCH(int, expected);
        const auto document = TextDocuments::read(QStringLiteral("<table border=\"1\">%1</table>").arg(rows));
        const QList<QTextTable*> tables = TextDocuments::tables(document->rootFrame());
        QVERIFY(!tables.isEmpty());
        QCOMPARE(HeaderRows::of(tables.first()), expected);
    }

    // A <th> cell is known by the mark of the style sheet, also where its text is plain: without
    // the mark, a row of plain <th> cells is no header row.
    void thCellsKnownByTheirMark()
    {
        const QString html = QStringLiteral("<style>th { font-weight: normal }</style><table><tr><th>Test</th></tr>"
                                            "<tr><td>r1</td></tr></table>");
        QTextDocument unmarked;
        unmarked.setHtml(html);
        const auto marked = TextDocuments::read(html);
        QCOMPARE(HeaderRows::of(TextDocuments::tables(unmarked.rootFrame()).first()), 0);
        QCOMPARE(HeaderRows::of(TextDocuments::tables(marked->rootFrame()).first()), 1);
    }

    // What a block holds: bold text (white space aside), nothing, or anything else.
    void inkOfBlocks_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("ink");
        QTest::newRow("bold") << "<p><b>Results</b> <b>of</b></p>" << int(HeaderRows::Ink::Bold);
        QTest::newRow("empty") << "<p> </p>" << int(HeaderRows::Ink::Empty);
        QTest::newRow("plain") << "<p><b>Results</b> of</p>" << int(HeaderRows::Ink::Other);
        QTest::newRow("image") << "<p><b>Results</b><img src=\"none.png\" width=\"4\" height=\"4\"></p>"
                               << int(HeaderRows::Ink::Other);
    }
    void inkOfBlocks()
    {
        QFETCH(QString, html);
        QFETCH(int, ink);
        const auto document = TextDocuments::read(html);
        QCOMPARE(int(HeaderRows::inkOf(document->firstBlock())), ink);
    }
};

ORVALIS_TEST_MAIN(TestHeaderRows)
#include "tst_headerrows.moc"
