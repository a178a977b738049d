#pragma once

#include "certificates/TextPagination.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <memory>

// Certificate text documents as the HTML printer makes them, for the tests of the pagination's
// parts: readied for the HTML, read, with design metrics and no root frame margin.
namespace TextDocuments {

inline std::unique_ptr<QTextDocument> read(const QString& html, const QString& folder = QString())
{
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    if (!folder.isEmpty())
        document->setBaseUrl(QUrl::fromLocalFile(folder + QLatin1Char('/')));
    TextPagination::setHtml(document.get(), html);
    document->setUseDesignMetrics(true);
    QTextFrameFormat root = document->rootFrame()->frameFormat();
    root.setMargin(0);
    document->rootFrame()->setFrameFormat(root);
    return document;
}

// The tables of the document, outer ones before those within them.
inline QList<QTextTable*> tables(QTextFrame* frame)
{
    QList<QTextTable*> found;
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            found << table;
        found << tables(child);
    }
    return found;
}

} // namespace TextDocuments
