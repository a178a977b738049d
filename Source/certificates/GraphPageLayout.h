#pragma once

#include <QRectF>

// Where a document's graphs stand on its graph pages, inside the page's content rectangle.
//
// A document that asks for one graph a page (every certificate but those that stack their
// graphs) gets two a page when two fit at a readable size: each graph keeps the proportions it
// has alone on a page (the content width wide, and as high as the content when the content is
// wider than high, else content width² ÷ content height), scaled down only as far as two fit
// one above the other with the spacing between them, and is readable while it keeps at least
// two thirds of its lone width; then the two stand centred across the page. Otherwise, and
// for a document with a single graph, each graph stands alone at the top of its page.
//
// A document that asks for n > 1 graphs a page gets n slots of (content height − gap × (n − 1))
// ÷ n, each graph the content width wide and as high as its slot (content width × width ÷ slot
// when the slot is higher than wide), the gap between them.
//
// A last graph page with fewer graphs keeps them at the top.
class GraphPageLayout
{
public:
    // content: the page's content rectangle; requested: the graphs a page the document asks
    // for (below 1 counts as 1); graphs: how many it has; gap: between stacked graphs, spacing:
    // between two graphs placed two a page, both in the content's units.
    GraphPageLayout(const QRectF& content, int requested, int graphs, double gap, double spacing);

    int perPage() const { return m_perPage; }
    // Graph pages for the document's graphs: the graphs ÷ graphs a page, rounded up.
    int pageCount() const { return (m_graphs + m_perPage - 1) / m_perPage; }
    // The box of the graph at place slot (0 for the top one) of its page; an empty rectangle
    // when the content has no room for any graph.
    QRectF box(int slot) const;

    // The smallest share of its lone width that a graph keeps two a page.
    static constexpr double readableShare = 2.0 / 3;

private:
    QRectF m_content;
    int m_graphs = 0;
    int m_perPage = 1;
    QSizeF m_box;
    double m_step = 0;
};
