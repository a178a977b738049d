#pragma once

#include <QString>
#include <QVector>

#include <functional>

// The tags of an HTML text read as HTML reads them, for the passes that read a template before Qt's
// reader reads it: a tag runs from its '<' to the first '>' outside a quoted attribute value, so
// that a '>' inside a value ("5 > 3") ends no tag; comments and declarations are no tags, and the
// text of a <style>, <script>, <title> or <textarea> element holds none.
// A tag whose quoted value or whose '>' never comes is none, and neither is anything after it
// (HTML drops it with the rest of the text).
namespace HtmlTags {

// An attribute: its span in the text (the white space before its name with it), its name in
// lower case, and its value's span as written (quotes with it; none, -1, where it has no value)
// and its value without quotes.
struct Attribute
{
    int start = 0;
    int end = 0;
    QString name;
    int valueStart = -1;
    int valueEnd = -1;
    QString value;
};

struct Tag
{
    // From its '<' to past its '>'.
    int start = 0;
    int end = 0;
    // In lower case.
    QString name;
    // An end tag (</td>), which holds no attributes.
    bool closing = false;
    QVector<Attribute> attributes;
};

// Reads the next start or end tag at or after `from`, and sets `from` past it (past the text of
// the element where its text holds no tags). False when there is none.
bool nextAny(const QString& html, int& from, Tag& tag);
// The same for the next start tag.
bool next(const QString& html, int& from, Tag& tag);

// The HTML with the values of the attributes of its tags rewritten: `rewrite` is given each
// attribute's name in lower case and its value without quotes, with its tag, and gives the value
// to write in its place (in double quotes, in single ones where it holds a double one), or a null
// string to keep it. `wanted` picks the tags by their name in lower case (all where it is empty).
QString rewriteAttributes(const QString& html, const std::function<bool(const QString& name)>& wanted,
                          const std::function<QString(const QString& name, const QString& value)>& rewrite);

} // namespace HtmlTags
