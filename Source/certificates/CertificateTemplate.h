#pragma once

#include "certificates/CertificateTemplateNode.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class QwtPlot;

// A certificate made from an HTML template file. The template marks the places the program fills
// with comments: a field "<!--###NAME###-->", a block "<!--###NAME_START###-->" ...
// "<!--###NAME_END###-->" whose content is parsed by the same rules. Everything else passes
// through unchanged. Fillers set fields by name, copy blocks for repeated content and insert the
// copies; render() gives the HTML back. The template also carries the plots printed on graph
// pages after its text pages.
//
// Values are HTML. Texts that come from the database or the user go in through setText(), which
// escapes them; setField() takes markup the program made itself (numbers it formatted, "&gt;",
// entities).
class CertificateTemplate
{
    Q_DECLARE_TR_FUNCTIONS(CertificateTemplate)

public:
    CertificateTemplate();
    ~CertificateTemplate();
    CertificateTemplate(const CertificateTemplate&) = delete;
    CertificateTemplate& operator=(const CertificateTemplate&) = delete;

    // Reads the UTF-8 file (up to its first NUL) and replaces the tree. A file that cannot be
    // read gives an empty template; a marker without its end is reported (code 2) and the
    // template keeps what was parsed before it.
    void load(const QString& path);
    // The same from the file's bytes.
    void loadBytes(const QByteArray& bytes);
    // Appends the nodes of the text to the parent's children.
    void parse(const QString& text, CertificateTemplateNode* parent);

    CertificateTemplateNode* root() const { return m_root.get(); }
    // The first direct child of the parent (the root when null) with exactly that name.
    CertificateTemplateNode* findNode(const QString& name, CertificateTemplateNode* parent = nullptr) const;

    // Sets the value of the named direct child of the parent; empty prints as "&nbsp;". A value
    // that reads as a number in the C locale gets the application locale's decimal point.
    void setField(const QString& name, const QString& value, CertificateTemplateNode* parent = nullptr);
    // Sets a text as it is stored or typed: escaped for HTML (also fit for an attribute value
    // in quotes), its characters otherwise unchanged; empty prints as "&nbsp;".
    void setText(const QString& name, const QString& text, CertificateTemplateNode* parent = nullptr);
    // The text with the HTML special characters (& < > " ') written as entities.
    static QString escaped(const QString& text);

    // The node becomes the parent's last child, owned by it.
    void appendNode(CertificateTemplateNode* node, CertificateTemplateNode* parent);
    // Inserts the node right after the anchor among the parent's (the root's when null)
    // children; when the anchor is not among them the node is deleted and nothing changes.
    void insertNodeAfter(CertificateTemplateNode* node, CertificateTemplateNode* parent,
                         CertificateTemplateNode* anchor);
    // A deep copy without a parent; the caller owns it until it is inserted.
    static CertificateTemplateNode* cloneNode(const CertificateTemplateNode* node);

    // The blocks whose content is a prototype that is never printed itself.
    static bool isSection(const QString& name);

    // The HTML of the parent's (the root's when null) subtree.
    QString render(const CertificateTemplateNode* parent = nullptr) const;

    // The plot is printed on this certificate's graph pages; a plot without a parent widget
    // becomes owned by the template, any other is only referred to. Its texts are given fonts
    // that no desktop font changes: the desktop's family becomes the system's sans-serif one,
    // the sizes in points the plot gives its title, scales and axis titles stay, and the rest
    // (its legend, labels on its canvas) is given graphTextPointSize. Its colours that were the
    // desktop's (of the plot and of the scales on its canvas) become the paper's, so that no dark
    // desktop scheme prints it. Defined with the plots, in the widgets library (CertificateTemplateGraphs.cpp).
    void addGraph(const QPointer<QwtPlot>& plot);
    static constexpr double graphTextPointSize = 9;
    QList<QPointer<QwtPlot>> graphs() const { return m_graphs; }
    // Empties the list, deleting the plots the template owns.
    void clearGraphs();
    void setGraphsPerPage(int count) { m_graphsPerPage = count; }
    int graphsPerPage() const { return m_graphsPerPage; }

private:
    void storeValue(const QString& name, const QString& value, CertificateTemplateNode* parent);

    std::unique_ptr<CertificateTemplateNode> m_root;
    QList<QPointer<QwtPlot>> m_graphs;
    // The plots the template deletes, as objects: deleting one needs no plot class.
    QList<QPointer<QObject>> m_ownedGraphs;
    int m_graphsPerPage = 1;
};
