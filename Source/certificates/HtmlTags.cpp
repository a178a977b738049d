/*
 * Scans HTML text for tags without building a tree, and rewrites attribute values in place. A
 * single reader, readTag, turns a tag into a lower-case name, attributes and their offsets in the
 * source; nextAny finds where tags begin and steps over comments, declarations and raw text, next
 * drops the end tags, and rewriteAttributes builds on next. The caller owns the position `from`
 * and passes it back unchanged to go on from the last tag. A tag whose '>' never comes ends the
 * scan, so the text after it yields no tags.
 */
#include "certificates/HtmlTags.h"

namespace HtmlTags {

namespace {

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
           || c == QLatin1Char('\f');
}

// ASCII letters only, unlike QChar::isLetter: a '<' before any other character does not begin a
// start tag, so "a < b" and "<3" stay text.
bool isLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Reads the start tag whose '<' is at `at` (a letter follows it). False when its '>' never comes.
bool readTag(const QString& html, int at, Tag& tag)
{
    const int size = html.size();
    int i = at + 1;
    while (i < size && !isSpace(html.at(i)) && html.at(i) != QLatin1Char('/') && html.at(i) != QLatin1Char('>'))
        ++i;
    tag.start = at;
    tag.name = html.mid(at + 1, i - at - 1).toLower();
    tag.attributes.clear();
    while (i < size) {
        const int before = i;
        // A '/' between attributes counts as white space, so "<br/>" reads as a plain start tag.
        while (i < size && (isSpace(html.at(i)) || html.at(i) == QLatin1Char('/')))
            ++i;
        if (i >= size)
            return false;
        if (html.at(i) == QLatin1Char('>')) {
            tag.end = i + 1;
            return true;
        }
        Attribute attribute;
        // The white space before the name, not a '/'.
        attribute.start = i > before && isSpace(html.at(i - 1)) ? i - 1 : i;
        const int nameStart = i;
        // A name holds at least its first character, an '=' too.
        ++i;
        while (i < size && !isSpace(html.at(i)) && html.at(i) != QLatin1Char('/') && html.at(i) != QLatin1Char('>')
               && html.at(i) != QLatin1Char('='))
            ++i;
        attribute.name = html.mid(nameStart, i - nameStart).toLower();
        attribute.end = i;
        // Looks ahead with j so that "a = b" is read as one attribute. Without an '=', i stays at
        // the end of the name and the white space is left for the next attribute's start.
        int j = i;
        while (j < size && isSpace(html.at(j)))
            ++j;
        if (j < size && html.at(j) == QLatin1Char('=')) {
            ++j;
            while (j < size && isSpace(html.at(j)))
                ++j;
            if (j >= size)
                return false;
            const QChar quote = html.at(j);
            if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
                const int close = html.indexOf(quote, j + 1);
                if (close < 0)
                    return false;
                attribute.valueStart = j;
                attribute.valueEnd = close + 1;
                attribute.value = html.mid(j + 1, close - j - 1);
            } else if (quote != QLatin1Char('>')) {
                // An unquoted value runs to white space or '>', so a '/' belongs to it: href=a/b
                // gives "a/b".
                int k = j;
                while (k < size && !isSpace(html.at(k)) && html.at(k) != QLatin1Char('>'))
                    ++k;
                attribute.valueStart = j;
                attribute.valueEnd = k;
                attribute.value = html.mid(j, k - j);
            } else {
                // For "a=>" the value is empty and has no width (valueStart equals valueEnd),
                // while a="" spans its two quotes.
                attribute.valueStart = attribute.valueEnd = j;
            }
            i = attribute.valueStart >= 0 ? attribute.valueEnd : j;
            attribute.end = i;
        }
        tag.attributes << attribute;
    }
    return false;
}

} // namespace

bool nextAny(const QString& html, int& from, Tag& tag)
{
    const int size = html.size();
    for (int at = html.indexOf(QLatin1Char('<'), from); at >= 0 && at + 1 < size; at = html.indexOf(QLatin1Char('<'), from)) {
        const QChar c = html.at(at + 1);
        if (isLetter(c)) {
            if (!readTag(html, at, tag))
                return false;
            tag.closing = false;
            from = tag.end;
            // The text of these elements is theirs, tags and all, up to their end tag.
            if (tag.name == QLatin1String("style") || tag.name == QLatin1String("script")
                || tag.name == QLatin1String("title") || tag.name == QLatin1String("textarea")) {
                const int close = html.indexOf(QLatin1String("</") + tag.name, from, Qt::CaseInsensitive);
                // Stops at the end tag, not past it, so the next call returns that tag; an element
                // never closed takes the rest of the text.
                from = close < 0 ? size : close;
            }
            return true;
        }
        if (html.midRef(at, 4) == QLatin1String("<!--")) {
            const int close = html.indexOf(QLatin1String("-->"), at + 4);
            from = close < 0 ? size : close + 3;
        } else if (c == QLatin1Char('/') && at + 2 < size && isLetter(html.at(at + 2))) {
            // An end tag: its name, and whatever follows it up to its '>'.
            if (!readTag(html, at + 1, tag))
                return false;
            tag.start = at;
            tag.closing = true;
            tag.attributes.clear();
            from = tag.end;
            return true;
        } else if (c == QLatin1Char('/') || c == QLatin1Char('!') || c == QLatin1Char('?')) {
            const int close = html.indexOf(QLatin1Char('>'), at + 2);
            from = close < 0 ? size : close + 1;
        } else {
            from = at + 1;
        }
    }
    return false;
}

bool next(const QString& html, int& from, Tag& tag)
{
    while (nextAny(html, from, tag)) {
        if (!tag.closing)
            return true;
    }
    return false;
}

// Offsets refer to the untouched source while the result grows in `out`, so replacements of
// another length shift nothing. In <img src=a.png> the value spans 9 to 14: the first 9 characters
// are copied, "b.png" goes in quoted, and `at` becomes 14. An empty `wanted` accepts every start
// tag.
QString rewriteAttributes(const QString& html, const std::function<bool(const QString& name)>& wanted,
                          const std::function<QString(const QString& name, const QString& value)>& rewrite)
{
    QString out;
    int at = 0;
    int from = 0;
    Tag tag;
    while (next(html, from, tag)) {
        if (wanted && !wanted(tag.name))
            continue;
        for (const Attribute& attribute : qAsConst(tag.attributes)) {
            if (attribute.valueStart < 0 || attribute.valueEnd == attribute.valueStart)
                continue;
            const QString written = rewrite(attribute.name, attribute.value);
            // Null keeps the attribute as written; an empty, non-null string replaces the value
            // with "".
            if (written.isNull())
                continue;
            out += html.midRef(at, attribute.valueStart - at);
            const QChar quote = written.contains(QLatin1Char('"')) ? QLatin1Char('\'') : QLatin1Char('"');
            out += quote + written + quote;
            at = attribute.valueEnd;
        }
    }
    if (at == 0)
        return html;
    return out + html.midRef(at);
}

} // namespace HtmlTags
