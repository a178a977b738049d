#include "certificates/HtmlTables.h"

#include "certificates/HtmlTags.h"

#include <QVector>

namespace HtmlTables {

namespace {

// A tag of the text: from its '<' to past its '>', its name in lower case.
struct Tag
{
    int begin = -1;
    int end = -1;
    QString name;
    bool closing = false;
};

// Reads the text's tags one after the other, as an HTML reader does (HtmlTags): a comment, a
// declaration and the text of <style>, <script>, <title> and <textarea> hold none, and a '>'
// inside a quoted attribute value does not end its tag.
class Tags
{
public:
    explicit Tags(const QString& html)
        : m_html(html)
    {
    }

    // The next tag, or one whose begin is -1 at the end of the text.
    Tag next()
    {
        HtmlTags::Tag read;
        if (!HtmlTags::nextAny(m_html, m_at, read)) {
            m_at = m_html.size();
            return Tag();
        }
        Tag tag;
        tag.begin = read.start;
        tag.end = read.end;
        tag.name = read.name;
        tag.closing = read.closing;
        return tag;
    }

private:
    const QString& m_html;
    int m_at = 0;
};

bool endsCell(const QString& name)
{
    return name == QLatin1String("tr") || name == QLatin1String("tbody") || name == QLatin1String("thead")
           || name == QLatin1String("tfoot");
}

bool opensCell(const QString& name)
{
    return name == QLatin1String("td") || name == QLatin1String("th") || name == QLatin1String("caption");
}

bool isTablePart(const QString& name)
{
    return name == QLatin1String("table") || opensCell(name) || endsCell(name) || name == QLatin1String("col")
           || name == QLatin1String("colgroup");
}

// One pass over the text's tags, keeping the stack of open tables as a browser does. The first
// pass finds the tables left open to the end; the second writes the text with the tables read
// as a browser reads them, given what the first found.
class Reader
{
public:
    Reader(const QString& html, const QVector<bool>* leftOpen)
        : m_html(html)
        , m_leftOpen(leftOpen)
    {
    }

    // The tables (by the order of their start tags) still open at the text's end.
    QVector<bool> tablesLeftOpen()
    {
        run();
        QVector<bool> leftOpen(m_tables, false);
        for (const Open& open : qAsConst(m_open))
            leftOpen[open.id] = true;
        return leftOpen;
    }

    QString text()
    {
        run();
        if (!m_changed)
            return m_html;
        m_out += m_html.midRef(m_copied);
        return m_out;
    }

private:
    struct Open
    {
        int id = 0;
        bool cell = false;
        // Deeper than deepestTable: read as plain text.
        bool flat = false;
        bool rowSeen = false;
        bool cellSeen = false;
    };

    void run()
    {
        Tags tags(m_html);
        for (Tag tag = tags.next(); tag.begin >= 0; tag = tags.next()) {
            if (!isTablePart(tag.name))
                continue;
            if (tag.name == QLatin1String("table")) {
                if (tag.closing) {
                    if (m_open.isEmpty())
                        continue;
                    const bool flat = m_open.last().flat;
                    m_open.removeLast();
                    if (flat)
                        replace(tag, QStringLiteral("<br>"));
                    continue;
                }
                openTable(tag);
                continue;
            }
            if (m_open.isEmpty())
                continue;
            Open& top = m_open.last();
            bool separate = false;
            if (tag.closing) {
                top.cell = false;
            } else if (opensCell(tag.name)) {
                separate = top.cellSeen && tag.name != QLatin1String("caption");
                top.cell = true;
                top.cellSeen = true;
            } else if (endsCell(tag.name)) {
                top.cell = false;
                if (tag.name == QLatin1String("tr")) {
                    separate = top.rowSeen;
                    top.rowSeen = true;
                    top.cellSeen = false;
                }
            }
            if (top.flat) {
                const bool row = tag.name == QLatin1String("tr") && !tag.closing;
                replace(tag, !separate ? QString() : row ? QStringLiteral("<br>") : QStringLiteral(" "));
            }
        }
    }

    void openTable(const Tag& tag)
    {
        const int id = m_tables++;
        // A table begun in the open table's rows, outside its cells, ends it first.
        bool end = !m_open.isEmpty() && !m_open.last().cell;
        // A table left open to the end, begun in a cell of another left open to the end, stands
        // below it.
        if (!end && !m_open.isEmpty() && m_leftOpen && m_leftOpen->value(id) && m_leftOpen->value(m_open.last().id))
            end = true;
        QString before;
        if (end) {
            if (!m_open.last().flat)
                before = QStringLiteral("</table>");
            m_open.removeLast();
        }
        Open open;
        open.id = id;
        open.flat = m_open.size() >= deepestTable;
        m_open.append(open);
        if (open.flat)
            replace(tag, before + QStringLiteral("<br>"));
        else if (!before.isEmpty())
            replace(tag, before + m_html.mid(tag.begin, tag.end - tag.begin));
    }

    // Writes the text up to the tag, then `with` in its place.
    void replace(const Tag& tag, const QString& with)
    {
        if (!m_leftOpen)
            return;
        m_changed = true;
        m_out += m_html.midRef(m_copied, tag.begin - m_copied);
        m_out += with;
        m_copied = tag.end;
    }

    const QString& m_html;
    const QVector<bool>* m_leftOpen;
    QVector<Open> m_open;
    int m_tables = 0;
    QString m_out;
    int m_copied = 0;
    bool m_changed = false;
};

} // namespace

QString asBrowserReads(const QString& html)
{
    if (!html.contains(QLatin1String("<table"), Qt::CaseInsensitive))
        return html;
    const QVector<bool> leftOpen = Reader(html, nullptr).tablesLeftOpen();
    return Reader(html, &leftOpen).text();
}

} // namespace HtmlTables
