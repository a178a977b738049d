#include "certificates/HtmlPrinter.h"

#include "certificates/GraphPageLayout.h"
#include "certificates/TextLayoutBasics.h"
#include "certificates/TextPagination.h"
#include "core/Accessors.h"
#include "results/PlotRenderer.h"
#include "support/PdfEnd.h"
#include "support/SaveFile.h"
#include "support/ScratchFolder.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextFrame>
#include <QUrl>

#include <qwt_plot.h>

#include <cmath>
#include <limits>

namespace {
const double htmlPrinterInchPerMm = 0.039370147;

// Why a folder takes no more: the system's reason for refusing a write of some size there (a full
// disk's), or a general one when the write succeeds now.
QString whyUnwritable(const QString& folder)
{
    QFile probe(folder + QStringLiteral("/probe"));
    QString reason;
    if (probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QByteArray block(64 * 1024, '\0');
        if (probe.write(block) != block.size() || !probe.flush())
            reason = probe.errorString();
        probe.close();
        probe.remove();
    } else {
        reason = probe.errorString();
    }
    //: Why a PDF file came out incomplete when the system gave no reason
    return reason.isEmpty() ? HtmlPrinter::tr("the file came out incomplete") : reason;
}
} // namespace

HtmlPrinter::HtmlPrinter(QObject* parent)
    : QObject(parent)
    , m_dialogParent(qobject_cast<QWidget*>(parent))
    , m_printer(new QPrinter(QPrinter::HighResolution))
{
    m_printer->setPageOrientation(QPageLayout::Portrait);
    switch (QLocale::system().country()) {
    case QLocale::AnyCountry:
    case QLocale::Canada:
    case QLocale::UnitedStates:
    case QLocale::UnitedStatesMinorOutlyingIslands:
        m_printer->setPageSize(QPageSize(QPageSize::Letter));
        break;
    default:
        m_printer->setPageSize(QPageSize(QPageSize::A4));
        break;
    }
    m_printer->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    // The pagination's edits of the document are never undone.
    m_textDocument.setUndoRedoEnabled(false);
}

HtmlPrinter::~HtmlPrinter() = default;

static double htmlPrinterBandLimit(const QPrinter* printer)
{
    return printer->pageLayout().fullRect(QPageLayout::Millimeter).height() / 8.0;
}

void HtmlPrinter::setHeaderHeight(double millimetres)
{
    m_headerHeight = millimetres > 0 && millimetres <= htmlPrinterBandLimit(m_printer.get()) ? millimetres : 0;
}

void HtmlPrinter::setFooterHeight(double millimetres)
{
    m_footerHeight = millimetres > 0 && millimetres <= htmlPrinterBandLimit(m_printer.get()) ? millimetres : 0;
}

void HtmlPrinter::addPage(const QString& html, const QList<QPointer<QwtPlot>>& graphs, int graphsPerPage)
{
    Document document;
    document.html = html;
    document.graphs = graphs;
    document.graphsPerPage = qMax(1, graphsPerPage);
    m_documents.append(document);
}

void HtmlPrinter::clearPages()
{
    m_documents.clear();
}

void HtmlPrinter::printWithDialog()
{
    const int lastPage = pageRangeEnd();
    if (lastPage >= 0 && execPrintDialog(lastPage))
        printOnOwnPrinter();
}

int HtmlPrinter::pageRangeEnd()
{
    int longest = 0;
    for (int d = 0; d <= m_documents.size(); ++d) {
        if (m_documentStep && !m_documentStep(d))
            return -1;
        if (d == m_documents.size())
            break;
        const Document& document = m_documents.at(d);
        // Stopped between the steps of a long document's layout as before it.
        const int textPages = layOutText(document, d);
        if (textPages < 0)
            return -1;
        longest = qMax(longest, textPages + graphLayout(m_printer.get(), document).pageCount());
    }
    return longest;
}

bool HtmlPrinter::execPrintDialog(int lastPage)
{
    m_printer->setOutputFormat(QPrinter::NativeFormat);
    m_printer->setOutputFileName(QString());
    QPrintDialog dialog(m_printer.get(), m_dialogParent);
    dialog.setWindowTitle(tr("Print Document"));
    // A page range counts each document's own pages: its fields reach to the longest's last.
    dialog.setMinMax(1, qMax(1, lastPage));
    return dialog.exec() == QDialog::Accepted;
}

bool HtmlPrinter::printOnOwnPrinter()
{
    m_preview = false;
    const bool printed = printDocuments(m_printer.get(), 0, std::numeric_limits<int>::max());
    m_preview = true;
    return printed;
}

bool HtmlPrinter::printToPdf(const QString& fileName)
{
    return writePdf(fileName, 0, std::numeric_limits<int>::max());
}

bool HtmlPrinter::printDocumentToPdf(int index, const QString& fileName)
{
    if (index < 0 || index >= m_documents.size()) {
        //: Why a PDF file was not written: the certificate asked for is not among those made
        m_errorString = tr("there is no such certificate");
        return false;
    }
    return writePdf(fileName, index, index + 1);
}

bool HtmlPrinter::writePdf(const QString& fileName, int first, int end)
{
    m_errorString.clear();
    if (fileName.isEmpty()) {
        m_errorString = tr("no file name was given");
        return false;
    }
    // The printer writes a file of its own; it takes the target's place through the save-file
    // helper only when every page was written. It is written in the running copy's scratch
    // folder, which the next start clears should the program be killed meanwhile.
    const QString scratchFolder = Zv::ScratchFolder::path();
    if (scratchFolder.isEmpty()) {
        //: Why a PDF file was not written: %1 and %2 the folders where its pages would be put first
        m_errorString = tr("no temporary folder for its pages could be made in %1 or in %2")
                            .arg(QDir::toNativeSeparators(Zv::ScratchFolder::root()),
                                 QDir::toNativeSeparators(Zv::ScratchFolder::temporaryRoot()));
        return false;
    }
    QTemporaryDir scratch(scratchFolder + QStringLiteral("/certificate-XXXXXX"));
    if (!scratch.isValid()) {
        m_errorString = scratch.errorString();
        return false;
    }
    const QString scratchPdf = scratch.filePath(QStringLiteral("certificate.pdf"));
    // A printer of the file's own, given the own printer's page layout (paper, orientation,
    // margins) and nothing else: the copies, page range, page order and colours a print dialog
    // left on the own printer are the print's, and a file holds each page once, in order, as the
    // preview shows it. It draws as the own printer does, in the margins' corner. It is made
    // once: a printer asks the system for its printers when it is made.
    if (!m_filePrinter) {
        m_filePrinter.reset(new QPrinter(QPrinter::HighResolution));
        m_filePrinter->setOutputFormat(QPrinter::PdfFormat);
    }
    m_filePrinter->setPageLayout(m_printer->pageLayout());
    m_filePrinter->setOutputFileName(scratchPdf);
    m_preview = false;
    const bool printed = printDocuments(m_filePrinter.get(), first, end);
    m_preview = true;
    QFile written(scratchPdf);
    const QByteArray bytes = printed && written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    // The printer's PDF writer goes on past a write the disk refuses: a file cut short is never
    // taken for the certificate.
    if (!Zv::pdfEndsWhole(bytes)) {
        m_errorString = Zv::SaveFile::failureText(
            //: Why a PDF file was not written: %1 the temporary folder, %2 the system's reason
            tr("the pages could not be written whole to the temporary folder %1: %2")
                .arg(QDir::toNativeSeparators(scratch.path()), whyUnwritable(scratch.path())),
            fileName);
        return false;
    }
    Zv::SaveFile file(fileName);
    file.setReportsFailures(false);
    if (file.open()) {
        const bool wrote = file.device()->write(bytes) == bytes.size();
        if (file.commit(wrote))
            return true;
    }
    m_errorString = file.failureText();
    return false;
}

void HtmlPrinter::print(QPrinter* printer)
{
    if (!printer)
        return;
    if (printer != m_printer.get())
        takeOwnLayout(printer);
    printDocuments(printer, 0, std::numeric_limits<int>::max());
}

double HtmlPrinter::mmToX(double mm, const QPrinter* printer) const
{
    return mm * htmlPrinterInchPerMm * printer->logicalDpiX();
}

double HtmlPrinter::mmToY(double mm, const QPrinter* printer) const
{
    return mm * htmlPrinterInchPerMm * printer->logicalDpiY();
}

QRectF HtmlPrinter::paperRect(const QPrinter* printer) const
{
    const QRectF own = m_printer->paperRect(QPrinter::DevicePixel);
    const double sx = double(printer->logicalDpiX()) / m_printer->logicalDpiX();
    const double sy = double(printer->logicalDpiY()) / m_printer->logicalDpiY();
    return QRectF(-mmToX(m_leftMargin, printer), -mmToY(m_topMargin, printer), own.width() * sx, own.height() * sy);
}

QRectF HtmlPrinter::contentRect(const QPrinter* printer) const
{
    const QRectF paper = paperRect(printer);
    QRectF content(0, 0, paper.width() - mmToX(m_leftMargin + m_rightMargin, printer),
                   paper.height() - mmToY(m_topMargin + m_bottomMargin, printer));
    if (m_headerHeight > 0)
        content.setTop(content.top() + mmToY(m_headerHeight + m_spacing, printer));
    if (m_footerHeight > 0)
        content.setBottom(content.bottom() - mmToY(m_footerHeight + m_spacing, printer));
    return content;
}

QSizeF HtmlPrinter::textArea() const
{
    // In millimetres of the own printer's paper, whatever its resolution: the same text page for
    // every device and every resolution the print dialog may give the printer.
    const QSizeF paper = m_printer->pageLayout().fullRect(QPageLayout::Millimeter).size();
    double height = paper.height() - m_topMargin - m_bottomMargin;
    if (m_headerHeight > 0)
        height -= m_headerHeight + m_spacing;
    if (m_footerHeight > 0)
        height -= m_footerHeight + m_spacing;
    const double unitsPerMm = TextPagination::layoutDpi * htmlPrinterInchPerMm;
    return QSizeF((paper.width() - m_leftMargin - m_rightMargin) * unitsPerMm, height * unitsPerMm);
}

GraphPageLayout HtmlPrinter::graphLayout(const QPrinter* printer, const Document& document) const
{
    return GraphPageLayout(contentRect(printer), document.graphsPerPage, document.graphs.size(),
                           mmToY(stackedGraphGap, printer), mmToY(m_spacing, printer));
}

int HtmlPrinter::layOutText(const Document& document, int index)
{
    const QString folder = m_resourceFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_resourceFolder;
    // No page size while the document takes its new content and its sizes are written: Qt's
    // layout lays a document with a page size out at every change, and the one layout is the
    // pagination's.
    m_textDocument.setPageSize(QSizeF(0, 0));
    m_textDocument.clear();
    m_textDocument.setBaseUrl(QUrl::fromLocalFile(folder + QLatin1Char('/')));
    TextPagination::setHtml(&m_textDocument, document.html);
    m_textDocument.setUseDesignMetrics(true);
    QTextFrameFormat rootFormat = m_textDocument.rootFrame()->frameFormat();
    rootFormat.setMargin(0);
    m_textDocument.rootFrame()->setFrameFormat(rootFormat);
    // The text pages are cut once, from the own printer's paper, for every device alike: the
    // preview, a saved file and a print hold the same pages, and the page range and the page
    // numbers count them.
    TextLayoutBasics::Step step;
    if (index >= 0 && m_documentStep) {
        // A copy: the step may set another while it runs.
        step = [documentStep = m_documentStep, index]() { return documentStep(index); };
    }
    m_pagination.setStep(step);
    m_pagination.paginate(&m_textDocument, textArea());
    m_pagination.setStep(nullptr);
    return m_pagination.stopped() ? -1 : m_pagination.pageCount();
}

void HtmlPrinter::takeOwnLayout(QPrinter* printer)
{
    const QMarginsF margins = m_printer->pageLayout().margins(QPageLayout::Millimeter);
    m_leftMargin = margins.left();
    m_topMargin = margins.top();
    m_rightMargin = margins.right();
    m_bottomMargin = margins.bottom();
    printer->setFullPage(true);
    printer->setPageSize(m_printer->pageLayout().pageSize());
    printer->setPageOrientation(m_printer->pageLayout().orientation());
    printer->setPageMargins(margins, QPageLayout::Millimeter);
}

bool HtmlPrinter::printDocuments(QPrinter* printer, int first, int end)
{
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The layout's origin is the top-left corner of the margins. A full-page printer draws from
    // the paper's corner; another from its paint rectangle's, which Qt puts at the margins
    // rounded to whole points (10 mm, 28.35 pt, at 28 pt): without the rest of the way, a saved
    // file and a print would stand a tenth of a millimetre up and left of the preview.
    const QRect paint = printer->pageLayout().paintRectPixels(printer->resolution());
    painter.translate(mmToX(m_leftMargin, printer) - paint.left(), mmToY(m_topMargin, printer) - paint.top());

    const int copies = printer->supportsMultipleCopies() ? 1 : qMax(1, printer->copyCount());
    // Collated copies come out as whole sets (1 2 3 1 2 3), others page by page (1 1 2 2 3 3).
    const int pageRepeats = printer->collateCopies() ? 1 : copies;
    const int rangeRepeats = printer->collateCopies() ? copies : 1;
    int pagesStarted = 1;
    bool drawnAny = false;
    bool stopped = false;
    m_printedDocuments = 0;
    m_printedPages = 0;
    // A document, and each collated copy of one, begins on a new page, and on paper and in a
    // file on an odd one, the front of a sheet: a blank page fills the back of the last sheet
    // before it, so that no copy or certificate begins on the back of another's last page.
    const auto startOnFront = [&]() {
        const int before = pagesStarted;
        printer->newPage();
        ++pagesStarted;
        if (!m_preview && before % 2 == 1) {
            printer->newPage();
            ++pagesStarted;
        }
    };

    for (int d = first; !stopped; ++d) {
        if (m_documentStep && !m_documentStep(d))
            break;
        if (d >= end || d >= m_documents.size())
            break;
        const Document& document = m_documents.at(d);
        const int textPages = layOutText(document, d);
        if (textPages < 0)
            break;
        const int graphPages = graphLayout(printer, document).pageCount();

        // A page range counts the document's own pages, and reaches no further than its last:
        // a document shorter than the range's start has no page in it and takes none.
        int from = 1;
        int to = textPages + graphPages;
        if (printer->fromPage() > 0 || printer->toPage() > 0) {
            from = qMax(1, printer->fromPage());
            to = qMin(to, printer->toPage() > 0 ? printer->toPage() : to);
        }
        QList<int> pages;
        for (int p = from; p <= to; ++p)
            pages.append(p);
        if (pages.isEmpty())
            continue;
        if (printer->pageOrder() == QPrinter::LastPageFirst)
            std::reverse(pages.begin(), pages.end());

        if (drawnAny)
            startOnFront();
        drawnAny = true;

        bool firstOutput = true;
        for (int r = 0; r < rangeRepeats && !stopped; ++r) {
            bool copyStarts = r > 0;
            for (int page : qAsConst(pages)) {
                for (int c = 0; c < pageRepeats; ++c) {
                    if (copyStarts) {
                        startOnFront();
                    } else if (!firstOutput) {
                        printer->newPage();
                        ++pagesStarted;
                    }
                    copyStarts = false;
                    firstOutput = false;
                    if (printer->printerState() == QPrinter::Aborted || printer->printerState() == QPrinter::Error) {
                        stopped = true;
                        break;
                    }
                    if (graphPages > 0 && page > textPages)
                        drawGraphPage(painter, printer, document, page, textPages);
                    else
                        drawTextPage(painter, printer, page);
                    ++m_printedPages;
                }
                if (stopped)
                    break;
            }
        }
        if (!stopped)
            ++m_printedDocuments;
    }
    const bool ended = painter.end();
    return ended && printer->printerState() != QPrinter::Error && printer->printerState() != QPrinter::Aborted;
}

QString HtmlPrinter::bandText(const QString& html, int page) const
{
    const QDate today = QDate::currentDate();
    const QString date = m_dateFormat.isEmpty() ? applicationLocale()->toString(today, QLocale::ShortFormat)
                                                : applicationLocale()->toString(today, m_dateFormat);
    QString text = html;
    text.replace(QStringLiteral("&page;"), QString::number(page));
    text.replace(QStringLiteral("&date;"), date);
    return text;
}

void HtmlPrinter::drawBand(QPainter& painter, QPrinter* printer, const QString& html, const QRectF& band,
                           double lineWidth, bool footer, int page)
{
    const double pointToDevice = printer->logicalDpiY() / 72.0;
    if (lineWidth > 0) {
        const double offset = (1.0 + lineWidth / 2.0) * pointToDevice;
        const double y = footer ? band.top() - offset : band.bottom() + offset;
        painter.save();
        painter.setPen(QPen(QBrush(Qt::black), lineWidth * pointToDevice, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawLine(QPointF(band.left(), y), QPointF(band.right(), y));
        painter.restore();
    }
    // Laid out as the text pages are, on the layout's device, and scaled onto the printer: its
    // sizes the same on every device and screen.
    QTextDocument text;
    text.setUndoRedoEnabled(false);
    text.setBaseUrl(m_textDocument.baseUrl());
    TextPagination::setHtml(&text, bandText(html, page));
    text.setUseDesignMetrics(true);
    TextPagination::writeSizes(&text);
    const double sx = printer->logicalDpiX() / double(TextPagination::layoutDpi);
    const double sy = printer->logicalDpiY() / double(TextPagination::layoutDpi);
    const QSizeF size(band.width() / sx, band.height() / sy);
    text.setPageSize(size);
    painter.save();
    if (footer) {
        painter.translate(band.topLeft());
        painter.scale(sx, sy);
        TextLayoutBasics::drawOnPaper(&painter, &text, QRectF(QPointF(0, 0), size));
    } else {
        const double height = text.documentLayout()->documentSize().height();
        painter.translate(band.left(), band.top() + band.height() - height * sy);
        painter.scale(sx, sy);
        TextLayoutBasics::drawOnPaper(&painter, &text, QRectF(0, 0, size.width(), height));
    }
    painter.restore();
}

void HtmlPrinter::drawTextPage(QPainter& painter, QPrinter* printer, int page)
{
    const QRectF paper = paperRect(printer);
    const QRectF content = contentRect(printer);
    const double left = mmToX(m_leftMargin, printer);
    const double right = mmToX(m_rightMargin, printer);
    const double top = mmToY(m_topMargin, printer);
    const double bottom = mmToY(m_bottomMargin, printer);
    if (m_headerHeight > 0) {
        const QRectF band(paper.left() + left, paper.top() + top, paper.width() - left - right, mmToY(m_headerHeight, printer));
        drawBand(painter, printer, m_headerText, band, m_headerLineWidth, false, page);
    }
    if (m_footerHeight > 0) {
        const double height = mmToY(m_footerHeight, printer);
        const QRectF band(paper.left() + left, paper.bottom() - bottom - height, paper.width() - left - right, height);
        drawBand(painter, printer, m_footerText, band, m_footerLineWidth, true, page);
    }
    painter.save();
    painter.translate(content.topLeft());
    painter.scale(printer->logicalDpiX() / double(TextPagination::layoutDpi),
                  printer->logicalDpiY() / double(TextPagination::layoutDpi));
    m_pagination.drawPage(&painter, page - 1);
    painter.restore();
}

void HtmlPrinter::drawGraphPage(QPainter& painter, QPrinter* printer, const Document& document, int page,
                                int textPages)
{
    PlotRenderer renderer;
    if (printer->colorMode() == QPrinter::GrayScale) {
        renderer.setDiscardFlag(QwtPlotRenderer::DiscardCanvasBackground);
        renderer.setLayoutFlag(QwtPlotRenderer::FrameWithScales);
    }
    const GraphPageLayout layout = graphLayout(printer, document);
    const int n = layout.perPage();
    const int first = (page - textPages - 1) * n;
    for (int slot = 0; slot < n && first + slot < document.graphs.size(); ++slot) {
        const QRectF box = layout.box(slot);
        if (QwtPlot* plot = document.graphs.at(first + slot).data(); plot && !box.isEmpty())
            renderer.render(plot, &painter, box);
    }
    if (m_footerHeight > 0) {
        const QRectF paper = paperRect(printer);
        const double left = mmToX(m_leftMargin, printer);
        const double right = mmToX(m_rightMargin, printer);
        const double height = mmToY(m_footerHeight, printer);
        const QRectF band(paper.left() + left, paper.bottom() - mmToY(m_bottomMargin, printer) - height,
                          paper.width() - left - right, height);
        drawBand(painter, printer, m_footerText, band, m_footerLineWidth, true, page);
    }
}
