// A certificate template file laid out on the certificate's text pages: parsed and rendered,
// its HTML cut into pages (tables fitted, headings kept with what they head, rows that fit on a
// page kept on one) and every page drawn as the printer draws it, on a device that notes the
// text drawn. Every block with text must have its lines, no page may hold more than its
// height, every line with text within the page's width must be drawn, on one page only (a
// table's repeated header rows aside), and nothing wholly above a page's top.

#include "FuzzSupport.h"

#include "certificates/CertificateTemplate.h"
#include "certificates/TextPagination.h"
#include "support/MessageHandler.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextFrame>

#include <algorithm>
#include <cmath>

namespace {

// Notes each piece of text drawn: where its baseline starts in device coordinates, its text,
// and how far it reaches above and below the baseline. Everything else is dropped.
class TextNotingEngine : public QPaintEngine
{
public:
    struct Piece
    {
        QPointF at;
        QString text;
        double ascent = 0;
        double descent = 0;
    };

    TextNotingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    QVector<Piece> pieces;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        pieces << Piece{m_transform.map(p), item.text(), item.ascent(), item.descent()};
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}
    Type type() const override { return QPaintEngine::User; }

private:
    QTransform m_transform;
};

class TextNotingDevice : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    TextNotingEngine& engine() { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 600;
        case PdmHeight: return 400;
        case PdmWidthMM: return 158;
        case PdmHeightMM: return 106;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    mutable TextNotingEngine m_engine;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::guiApplication();
    Zv::setReportPresenter([](int, int, const QString&, const char*, int) {});
    CertificateTemplate certificate;
    certificate.loadBytes(Fuzz::bytes(data, size));
    static TextNotingDevice device;
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    TextPagination::setHtml(&document, certificate.render());
    document.setUseDesignMetrics(true);
    QTextFrameFormat root = document.rootFrame()->frameFormat();
    root.setMargin(0);
    document.rootFrame()->setFrameFormat(root);
    // Small pages (in the layout's units), so that short texts already cross page breaks.
    const QSizeF pageSize(3750, 2000);
    TextPagination pagination;
    pagination.paginate(&document, pageSize);
    // Laid out whole: a block with text has lines, or nothing of it would be drawn.
    QVector<QRectF> lines;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!block.isVisible() || block.length() <= 1)
            continue;
        FUZZ_CHECK(block.layout() && block.layout()->lineCount() > 0);
        const QRectF rect = layout->blockBoundingRect(block);
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            // An image is no text. A line the layout places wholly beside the page (a margin
            // wider than the page, the last columns of a table too wide for it at its smallest)
            // is on no page's paper: the layout draws it clipped out of sight, or not at all
            // where its table's frame lies wholly beside the page.
            const QRectF place(rect.left() + line.x(), rect.top() + line.y(), line.width(), line.height());
            if (place.left() >= pageSize.width() - 0.25 || place.right() <= 0.25)
                continue;
            if (!block.text().mid(line.textStart(), line.textLength()).remove(QChar::ObjectReplacementCharacter).trimmed().isEmpty())
                lines << place;
        }
    }
    const int pages = pagination.pageCount();
    FUZZ_CHECK(pages >= 1);
    if (pages > 60)
        return 0;
    // The page each piece of text was drawn on, by its place in the document; the pieces of the
    // pages' slices (a table's repeated header rows left out) by where they stand.
    QHash<QString, int> drawnOn;
    QVector<QPointF> drawnAt;
    for (int page = 0; page < pages; ++page) {
        const TextPagination::Page& slice = pagination.pages().at(page);
        // Nothing taller than the page.
        FUZZ_CHECK(slice.bottom - slice.top + slice.headHeight() <= pageSize.height() + 0.25);
        device.engine().pieces.clear();
        QPainter painter(&device);
        pagination.drawPage(&painter, page);
        painter.end();
        for (const TextNotingEngine::Piece& piece : qAsConst(device.engine().pieces)) {
            if (piece.text.trimmed().isEmpty())
                continue;
            // Nothing drawn wholly above the page's top, clipped out of sight.
            FUZZ_CHECK(piece.at.y() + piece.descent >= -0.25);
            if (piece.at.y() < slice.headHeight()) {
                FUZZ_CHECK(piece.at.y() - piece.ascent <= slice.headHeight() + 0.25);
                continue;
            }
            const double y = piece.at.y() - slice.headHeight() + slice.top;
            const QString place = QStringLiteral("%1 %2 ").arg(std::lround(piece.at.x() * 8)).arg(std::lround(y * 8))
                                  + piece.text;
            const int before = drawnOn.value(place, page);
            FUZZ_CHECK(before == page);
            drawnOn.insert(place, page);
            drawnAt << QPointF(piece.at.x(), y);
        }
    }
    // Every line with text drawn on a page: a piece whose baseline lies within the line.
    std::sort(drawnAt.begin(), drawnAt.end(), [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    for (const QRectF& line : qAsConst(lines)) {
        auto it = std::lower_bound(drawnAt.constBegin(), drawnAt.constEnd(), line.top() - 0.25,
                                   [](const QPointF& a, double y) { return a.y() < y; });
        bool found = false;
        for (; it != drawnAt.constEnd() && it->y() <= line.bottom() + 0.25 && !found; ++it)
            found = it->x() >= line.left() - 0.25 && it->x() <= line.right() + 0.25;
        FUZZ_CHECK(found);
    }
    return 0;
}
