#include "results/PlotLabelEngine.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QSizeF>
#include <QString>

namespace {

// A format number of Qwt's range for formats of its users.
const QwtText::TextFormat labelFormat = QwtText::TextFormat(QwtText::OtherFormat + 1);

// How many sizes are kept before the store starts again.
const int keptSizes = 4096;

// A font as the metrics see it: equal fonts measured at another resolution measure otherwise.
struct MeasuredFont
{
    QFont font;
    qreal dpi;

    bool operator==(const MeasuredFont& other) const { return dpi == other.dpi && font == other.font; }
};

uint qHash(const MeasuredFont& key, uint seed = 0)
{
    return ::qHash(key.font, seed) ^ ::qHash(key.dpi, seed);
}

// What a text measures: its size (width unset), or its height when laid out in a given width.
struct SizeKey
{
    MeasuredFont font;
    int flags;
    QString text;
    double width;

    bool operator==(const SizeKey& other) const
    {
        return flags == other.flags && width == other.width && text == other.text && font == other.font;
    }
};

uint qHash(const SizeKey& key, uint seed = 0)
{
    return qHash(key.font, seed) ^ ::qHash(key.text, seed) ^ ::qHash(key.flags, seed) ^ ::qHash(key.width, seed);
}

// The width of the key of a whole size.
const double wholeSize = -1.0;

struct Margins
{
    double left;
    double right;
    double top;
    double bottom;
};

MeasuredFont measured(const QFont& font)
{
    return {font, QFontMetricsF(font).fontDpi()};
}

QHash<SizeKey, QSizeF>& keptSizeStore()
{
    thread_local QHash<SizeKey, QSizeF> store;
    return store;
}

QHash<MeasuredFont, Margins>& keptMarginStore()
{
    thread_local QHash<MeasuredFont, Margins> store;
    return store;
}

} // namespace

QwtText::TextFormat PlotLabelEngine::format()
{
    // The dictionary of engines owns the engine from here on.
    static const bool installed = [] {
        QwtText::setTextEngine(labelFormat, new PlotLabelEngine);
        return true;
    }();
    Q_UNUSED(installed)
    return labelFormat;
}

QwtText PlotLabelEngine::text(const QString& text)
{
    return QwtText(text, format());
}

QSizeF PlotLabelEngine::textSize(const QFont& font, int flags, const QString& text) const
{
    QHash<SizeKey, QSizeF>& store = keptSizeStore();
    SizeKey key{measured(font), flags, text, wholeSize};
    const auto kept = store.constFind(key);
    if (kept != store.constEnd())
        return kept.value();
    const QSizeF size = QwtPlainTextEngine::textSize(font, flags, text);
    if (store.size() >= keptSizes)
        store.clear();
    store.insert(std::move(key), size);
    return size;
}

double PlotLabelEngine::heightForWidth(const QFont& font, int flags, const QString& text, double width) const
{
    // Kept beside the sizes, as a size of that width.
    QHash<SizeKey, QSizeF>& store = keptSizeStore();
    SizeKey key{measured(font), flags, text, width};
    const auto kept = store.constFind(key);
    if (kept != store.constEnd())
        return kept->height();
    const double height = QwtPlainTextEngine::heightForWidth(font, flags, text, width);
    if (store.size() >= keptSizes)
        store.clear();
    store.insert(std::move(key), QSizeF(width, height));
    return height;
}

void PlotLabelEngine::textMargins(const QFont& font, const QString& text, double& left, double& right, double& top,
                                  double& bottom) const
{
    // The plain engine's margins depend on the font only.
    QHash<MeasuredFont, Margins>& store = keptMarginStore();
    MeasuredFont key = measured(font);
    auto kept = store.constFind(key);
    if (kept == store.constEnd()) {
        // Measured by Qwt's own plain engine, whose note of each font's ascent the labels of
        // plain texts share.
        Margins margins{};
        QwtText::textEngine(QwtText::PlainText)
            ->textMargins(font, text, margins.left, margins.right, margins.top, margins.bottom);
        kept = store.insert(std::move(key), margins);
    }
    left = kept->left;
    right = kept->right;
    top = kept->top;
    bottom = kept->bottom;
}

bool PlotLabelEngine::mightRender(const QString&) const
{
    return false;
}
