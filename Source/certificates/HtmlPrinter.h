#pragma once

#include "certificates/TextPagination.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextDocument>

#include <functional>
#include <memory>

class GraphPageLayout;
class QPainter;
class QPrinter;
class QRectF;
class QwtPlot;

// Lays documents (finished HTML plus plots) out on printer pages: each document's text pages,
// then its graph pages, every page with a footer band (and a header band when one is set) that
// shows the page number within the document and the date. One page loop serves the preview
// (the slot print()), the print dialog and PDF files. In printed and PDF output every document
// begins on an odd-numbered page.
//
// The text pages are cut once from the own printer's paper, margins and bands, whatever device
// draws them (TextPagination): the preview, a saved file and a print at any resolution hold the
// same pages with the same words, each page's slice of the one layout scaled onto the device.
// They keep a heading with what it heads, a table row that fits on a page on one page whatever
// it holds, and a short table (a signature's, a test's settings) whole with its caption; repeat
// a table's header rows on every page it continues on; close a table cut between rows at its
// last whole row; keep words whole in tables fitted to the width; and draw every line on one
// page only. The graph pages place the graphs as GraphPageLayout says: two a page where two
// fit at a readable size for a document that asks for one a page.
class HtmlPrinter : public QObject
{
    Q_OBJECT
public:
    struct Document
    {
        QString html;
        QList<QPointer<QwtPlot>> graphs;
        // 1: one graph a page, or two where two fit (GraphPageLayout); n > 1: n stacked.
        int graphsPerPage = 1;
    };

    // The paper follows the country of the system locale: Letter for the United States, its
    // outlying islands, Canada and no country; A4 elsewhere.
    explicit HtmlPrinter(QObject* parent = nullptr);
    ~HtmlPrinter() override;

    // Between graphs stacked on a graph page, in millimetres: the same on the screen and on
    // paper at any resolution.
    static constexpr double stackedGraphGap = 4;

    QPrinter* printer() const { return m_printer.get(); }

    // Band heights in millimetres; a value above 0 and at most an eighth of the paper height is
    // kept, anything else means no band.
    void setHeaderHeight(double millimetres);
    void setFooterHeight(double millimetres);
    double headerHeight() const { return m_headerHeight; }
    double footerHeight() const { return m_footerHeight; }
    // Band contents (HTML); "&page;" becomes the page number, "&date;" today's date.
    void setHeader(const QString& html) { m_headerText = html; }
    void setFooter(const QString& html) { m_footerText = html; }
    // Format of the "&date;" date; empty means the application locale's short format.
    void setDateFormat(const QString& format) { m_dateFormat = format; }

    void addPage(const QString& html, const QList<QPointer<QwtPlot>>& graphs, int graphsPerPage);
    void clearPages();
    int documentCount() const { return m_documents.size(); }

    // Asked by the page loop before each document it draws, with the document's index, and once
    // after the last, with the count; it adds and removes no document. False stops the loop
    // there: the documents before the index were drawn, no other. It is asked again, with the
    // same index, between the steps of laying out the document's text (TextPagination::setStep),
    // so that a long certificate's layout stops as soon as it says so, as before the document.
    using DocumentStep = std::function<bool(int index)>;
    void setDocumentStep(DocumentStep step) { m_documentStep = std::move(step); }

    // Shows the print dialog on the own printer and prints every document when it is accepted.
    // The copies, page range and order chosen there stay with the print dialog: a PDF file takes
    // none of them. The three steps it takes, for a caller that shows their progress:
    void printWithDialog();
    // The pages of the longest document, to which the print dialog's page range reaches: every
    // document laid out in turn, the document step asked before each, within its layout and after
    // the last; -1 when the step stopped it.
    int pageRangeEnd();
    // Shows the print dialog on the own printer, its page range reaching to the page; true when
    // it was accepted.
    bool execPrintDialog(int lastPage);
    // Prints every document on the own printer as the print dialog left it, the document step
    // asked before each; true when the printer took every page drawn (a stop is no failure).
    bool printOnOwnPrinter();
    // What the last print on a printer or into a file drew: the documents whose pages were all
    // drawn (none for one without a page in the range), and the pages drawn (each copy counted,
    // the blank backs not).
    int printedDocuments() const { return m_printedDocuments; }
    int printedPages() const { return m_printedPages; }
    // Writes every document into the PDF file, whole or not at all, each document's pages once
    // in order on the own printer's paper and margins; true when the file was written. False,
    // and nothing written, for an empty name.
    bool printToPdf(const QString& fileName);
    // The same for the one document of the index (0 for the first).
    bool printDocumentToPdf(int index, const QString& fileName);
    // Why the last printToPdf wrote nothing, in the system's words where it gave any.
    QString errorString() const { return m_errorString; }

    // Relative image paths of the HTML ("ResourceFiles/…") resolve from this folder; the
    // program's folder unless set.
    void setResourceFolder(const QString& folder) { m_resourceFolder = folder; }

public slots:
    // Outputs every document on the printer; nothing for none.
    void print(QPrinter* printer);

private:
    // Gives another printer (the preview's) the own printer's paper and margins, to be drawn
    // on its whole paper.
    void takeOwnLayout(QPrinter* printer);
    // The page loop over the documents from first to before end; false when the painter could
    // not start or the printer ended in error.
    bool printDocuments(QPrinter* printer, int first, int end);
    // Writes the documents from first to before end into the PDF file, whole or not at all.
    bool writePdf(const QString& fileName, int first, int end);
    // Lays the document's text out on the own printer's text area and cuts it into pages; the
    // count of its text pages. With the document's index, the document step is asked between
    // the layout's steps: -1 when it stopped it.
    int layOutText(const Document& document, int index = -1);
    QRectF paperRect(const QPrinter* printer) const;
    QRectF contentRect(const QPrinter* printer) const;
    // The text's page in the units of the text layout: the own printer's paper less the margins
    // and the bands.
    QSizeF textArea() const;
    void drawTextPage(QPainter& painter, QPrinter* printer, int page);
    void drawGraphPage(QPainter& painter, QPrinter* printer, const Document& document, int page, int textPages);
    GraphPageLayout graphLayout(const QPrinter* printer, const Document& document) const;
    void drawBand(QPainter& painter, QPrinter* printer, const QString& html, const QRectF& band, double lineWidth,
                  bool footer, int page);
    QString bandText(const QString& html, int page) const;
    double mmToX(double mm, const QPrinter* printer) const;
    double mmToY(double mm, const QPrinter* printer) const;

    QWidget* m_dialogParent = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    // The PDF files' printer: it takes the own printer's page layout and nothing else.
    std::unique_ptr<QPrinter> m_filePrinter;
    QTextDocument m_textDocument;
    TextPagination m_pagination;
    QList<Document> m_documents;
    double m_leftMargin = 10;
    double m_rightMargin = 10;
    double m_topMargin = 10;
    double m_bottomMargin = 10;
    double m_spacing = 5;
    double m_headerHeight = 0;
    double m_headerLineWidth = 0.5;
    QString m_headerText;
    double m_footerHeight = 0;
    double m_footerLineWidth = 0.5;
    QString m_footerText;
    QString m_dateFormat;
    bool m_preview = true;
    QString m_resourceFolder;
    QString m_errorString;
    DocumentStep m_documentStep;
    int m_printedDocuments = 0;
    int m_printedPages = 0;
};
