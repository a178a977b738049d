#include "TestHarness.h"
#include "TextDocuments.h"

#include "certificates/HtmlTables.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// How many tables deep the frame's tables go.
int deepestTables(QTextFrame* frame)
{
    int deepest = 0;
    for (QTextFrame* child : frame->childFrames())
        deepest = qMax(deepest, deepestTables(child) + (qobject_cast<QTextTable*>(child) ? 1 : 0));
    return deepest;
}

int rootTables(QTextFrame* root)
{
    int tables = 0;
    for (QTextFrame* child : root->childFrames())
        tables += qobject_cast<QTextTable*>(child) ? 1 : 0;
    return tables;
}

// Tables each inside the one cell of the one before, `depth` deep, closed; the innermost cell
// holds "w<depth>", each other "w<level>" before its table.
QString nestedTables(int depth)
{
    QString html;
    for (int level = 1; level <= depth; ++level)
        html += QStringLiteral("<table border=\"1\"><tr><td>w%1 ").arg(level);
    for (int level = 1; level <= depth; ++level)
        html += QStringLiteral("</td></tr></table>");
    return html;
}

} // namespace

// A template's tables read as a browser reads them, before Qt's reader takes the HTML.
class TestHtmlTables : public QObject
{
    Q_OBJECT
private slots:
    // The HTML as the reader gives it back (the same where the expected text is empty; "*":
    // another, not compared), and, as the pagination reads it, the tables of the root frame, how
    // deep tables go, and its words, every one kept.
    void asBrowserReads_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("tables");
        QTest::addColumn<int>("deepest");
        const QString cell = QStringLiteral("<table><tr><td>a</td></tr></table>");
        QTest::newRow("closed tables one below the other") << cell + cell << QString() << 2 << 1;
        QTest::newRow("a table in a cell") << "<table><tr><td>x" + cell + "</td><td>y</td></tr></table>" << QString() << 1 << 2;
        // Qt's reader puts a caption above its table.
        QTest::newRow("a table in a caption") << "<table><caption>" + cell + "</caption><tr><td>b</td></tr></table>"
                                              << QString() << 2 << 1;
        QTest::newRow("a frame left open around closed tables") << "<table><tr><td>" + cell + cell << QString() << 1 << 2;
        QTest::newRow("a table in a comment") << "<table><tr><td>a</td></tr><!-- <table> --></table>" << QString() << 1 << 1;
        QTest::newRow("a table in an attribute")
            << "<table><tr><td title=\"x > <table>\">a</td></tr></table>" << QString() << 1 << 1;
        QTest::newRow("a table in a style") << "<style>/* <table> */ td { color: red }</style>" + cell << QString() << 1 << 1;
        QTest::newRow("eight tables deep") << nestedTables(8) << QString() << 1 << 8;
        QTest::newRow("</table> forgotten")
            << "<table><tr><td>a</td></tr><table><tr><td>b</td></tr><TABLE border=1><tr><td>c</td></tr>"
            << "<table><tr><td>a</td></tr></table><table><tr><td>b</td></tr></table><TABLE border=1><tr><td>c</td></tr>"
            << 3 << 1;
        QTest::newRow("a table in a row outside its cells")
            << "<table><tr><td>a</td><table><tr><td>b</td></tr></table>"
            << "<table><tr><td>a</td></table><table><tr><td>b</td></tr></table>" << 2 << 1;
        QTest::newRow("</td></tr></table> forgotten")
            << "<table><tr><td>a<td>b<table><tr><td>c<td>d<table><tr><td>e"
            << "<table><tr><td>a<td>b</table><table><tr><td>c<td>d</table><table><tr><td>e" << 3 << 1;
        QTest::newRow("a closed table in a cell left open")
            << "<table><tr><td>a<table><tr><td>b</td></tr></table>" << QString() << 1 << 2;
        // The tables deeper than eight read as text: their rows lines, their cells words.
        QTest::newRow("ten tables deep") << nestedTables(10) << QStringLiteral("*") << 1 << 8;
        QTest::newRow("a table of two rows nine deep")
            << nestedTables(8).replace(QStringLiteral("w8 "), QStringLiteral("w8 <table><tr><td>r1</td><td>c1</td></tr>"
                                                                             "<tr><td>r2</td></tr></table>"))
            << QStringLiteral("*") << 1 << 8;
    }
    void asBrowserReads()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        QFETCH(int, tables);
        QFETCH(int, deepest);
        const QString read = HtmlTables::asBrowserReads(html);
        if (expected == QLatin1String("*"))
            QVERIFY(read != html);
        else
            QCOMPARE(read, expected.isEmpty() ? html : expected);
        const auto document = TextDocuments::read(html);
        QCOMPARE(rootTables(document->rootFrame()), tables);
        QCOMPARE(deepestTables(document->rootFrame()), deepest);
        // The words as Qt's own reader reads them.
        QTextDocument own;
        own.setHtml(html);
        const QString text = document->toPlainText();
        for (const QString& word : own.toPlainText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            QVERIFY2(text.contains(word), qPrintable(word));
    }
};

ORVALIS_TEST_MAIN(TestHtmlTables)
#include "tst_htmltables.moc"
