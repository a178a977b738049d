/*
 * Turns an HTML template with comment markers into a tree of nodes, lets callers fill and
 * rearrange it, and writes it back as HTML. Each node keeps the text before its marker, its name,
 * a value and, for a block, the nodes inside it. Loading comes first, since a null parent stands
 * for the root in most methods and without a root there is nothing to find or render. Nodes handed
 * to the tree belong to it from then on, and attached plots are deleted with the template.
 */
#include "certificates/CertificateTemplate.h"

#include "certificates/CertificateMarkers.h"
#include "core/Accessors.h"
#include "support/MessageHandler.h"

#include <QFile>
#include <QLocale>
#include <QSet>


namespace {
const QString certificateTemplateMarkerOpen = QStringLiteral("<!--###");
const QString certificateTemplateMarkerClose = QStringLiteral("###-->");
const QString certificateTemplateBlockStart = QStringLiteral("_START");
}

CertificateTemplate::CertificateTemplate() = default;

CertificateTemplate::~CertificateTemplate()
{
    clearGraphs();
}

void CertificateTemplate::load(const QString& path)
{
    QByteArray bytes;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // An unreadable file still replaces the former tree, with one that renders as an empty string.
    loadBytes(bytes);
}

void CertificateTemplate::loadBytes(const QByteArray& bytes)
{
    const int nul = bytes.indexOf('\0');
    const QString text = QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
    // Node pointers obtained before this line belong to the former tree and must not be used after
    // it.
    m_root.reset(new CertificateTemplateNode);
    parse(text, m_root.get());
}

// Parses "A<!--###X_START###-->B<!--###Y###-->C<!--###X_END###-->D" into node X with "A" before it
// and a last nameless node with "D". X holds Y with "B" before it and a nameless node with "C".
void CertificateTemplate::parse(const QString& text, CertificateTemplateNode* parent)
{
    int p = 0;
    for (;;) {
        const int open = text.indexOf(certificateTemplateMarkerOpen, p);
        if (open < 0)
            break;
        const int nameStart = open + certificateTemplateMarkerOpen.size();
        const int close = text.indexOf(certificateTemplateMarkerClose, nameStart);
        // The text from p onwards gets no node, so it is left out when rendering.
        if (close < 0) {
            ZV_CRITICAL(2, text.left(nameStart));
            return;
        }
        auto node = new CertificateTemplateNode;
        node->textBefore = text.mid(p, open - p);
        node->name = text.mid(nameStart, close - nameStart);
        parent->children.append(node);
        int q = close + certificateTemplateMarkerClose.size();
        if (node->name.endsWith(certificateTemplateBlockStart)) {
            node->name.chop(certificateTemplateBlockStart.size());
            const QString endMarker =
                certificateTemplateMarkerOpen + node->name + QStringLiteral("_END") + certificateTemplateMarkerClose;
            // The first end marker of this name closes the block, so a block cannot contain
            // another of the same name.
            const int end = text.indexOf(endMarker, q);
            if (end < 0) {
                // Without an end marker the whole rest becomes the block's content, and this level
                // ends without a trailing node.
                parse(text.mid(q), node);
                ZV_CRITICAL(2, text);
                return;
            }
            parse(text.mid(q, end - q), node);
            q = end + endMarker.size();
        }
        p = q;
    }
    auto trailing = new CertificateTemplateNode;
    trailing->textBefore = text.mid(p);
    parent->children.append(trailing);
}

CertificateTemplateNode* CertificateTemplate::findNode(const QString& name, CertificateTemplateNode* parent) const
{
    if (!parent)
        parent = m_root.get();
    if (!parent)
        return nullptr;
    // Only direct children are searched and the first match wins, so a field inside a block needs
    // that block passed as parent.
    for (CertificateTemplateNode* child : qAsConst(parent->children)) {
        if (child->name == name)
            return child;
    }
    return nullptr;
}

void CertificateTemplate::setField(const QString& name, const QString& value, CertificateTemplateNode* parent)
{
    QString converted = value;
    bool isNumber = false;
    value.toDouble(&isNumber);
    if (isNumber)
        converted.replace(QLocale().decimalPoint(), applicationLocale()->decimalPoint());
    storeValue(name, converted, parent);
}

void CertificateTemplate::setText(const QString& name, const QString& text, CertificateTemplateNode* parent)
{
    storeValue(name, escaped(text), parent);
}

void CertificateTemplate::storeValue(const QString& name, const QString& value, CertificateTemplateNode* parent)
{
    CertificateTemplateNode* node = findNode(name, parent);
    if (!node)
        return;
    // The non-breaking space keeps an empty field from leaving its place in the page without
    // content.
    node->value = value.isEmpty() ? QStringLiteral("&nbsp;") : value;
}

QString CertificateTemplate::escaped(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    // Going through the source once keeps the & of an entity just written from being escaped
    // again.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

void CertificateTemplate::appendNode(CertificateTemplateNode* node, CertificateTemplateNode* parent)
{
    // Null does not mean the root here: the node is deleted, and the caller must not use it
    // afterwards.
    if (!parent) {
        delete node;
        return;
    }
    parent->children.append(node);
}

void CertificateTemplate::insertNodeAfter(CertificateTemplateNode* node, CertificateTemplateNode* parent,
                                          CertificateTemplateNode* anchor)
{
    if (!parent)
        parent = m_root.get();
    // The anchor must be a direct child of parent, otherwise the node is deleted. Inserting right
    // behind the anchor keeps the node ahead of the text that follows, which appendNode would put
    // it after.
    const int at = parent ? parent->children.indexOf(anchor) : -1;
    if (at < 0) {
        delete node;
        return;
    }
    parent->children.insert(at + 1, node);
}

CertificateTemplateNode* CertificateTemplate::cloneNode(const CertificateTemplateNode* node)
{
    auto copy = new CertificateTemplateNode;
    copy->name = node->name;
    copy->textBefore = node->textBefore;
    copy->value = node->value;
    // Children are copied too, so filling the copy leaves the pattern unchanged. The caller owns
    // the copy until it is put into a tree.
    for (const CertificateTemplateNode* child : node->children)
        copy->children.append(cloneNode(child));
    return copy;
}

bool CertificateTemplate::isSection(const QString& name)
{
    // Built on the first call and kept, since render asks for every node.
    static const QSet<QString> sections = [] {
        QSet<QString> names;
        for (const QString& section : CertificateMarker::resultSections())
            names.insert(section);
        const char* const words[] = {"DEFIB", "DEFIBSYNC", "DEFIBPULSE", "AEDPULSE", "PACERPULSE",
                                     "RP", "SENS", "GENERALCOMMENT", "WAVEFORMSIMULATOR", "IMMUNITY"};
        for (const char* word : words) {
            const QString row = QStringLiteral("TESTRESULT_DX7_") + QLatin1String(word);
            names.insert(row);
            names.insert(row + QStringLiteral("_SECTION"));
        }
        return names;
    }();
    return sections.contains(name);
}

QString CertificateTemplate::render(const CertificateTemplateNode* parent) const
{
    if (!parent)
        parent = m_root.get();
    QString html;
    if (!parent)
        return html;
    for (const CertificateTemplateNode* child : parent->children) {
        html += child->textBefore;
        // A section is a pattern: the text before it is written, its value and content are not.
        // cloneNode keeps the name, so a copy shows up only under another name, or when its
        // content is rendered by passing it as parent.
        if (isSection(child->name))
            continue;
        html += child->value;
        if (!child->children.isEmpty())
            html += render(child);
    }
    return html;
}

void CertificateTemplate::clearGraphs()
{
    m_graphs.clear();
    // A QPointer turns null once its plot has been destroyed elsewhere, and deleting null does
    // nothing.
    for (const QPointer<QObject>& plot : qAsConst(m_ownedGraphs))
        delete plot.data();
    m_ownedGraphs.clear();
}
