#include "results/CurveData.h"

#include <algorithm>
#include <cmath>

namespace {
const QRectF invalidRect(0.0, 0.0, -1.0, -1.0);

// The blocks of a level hold 4 blocks of the level below (the first level 4 points).
const int blockShift = 2;
const int blockSize = 1 << blockShift;
const int blockMask = blockSize - 1;
} // namespace

CurveData::CurveData()
    : m_extents(invalidRect)
{
}

void CurveData::takeIn(const QPointF& point)
{
    if (!d_samples.isEmpty() && point.x() < d_samples.constLast().x())
        m_sortedByX = false;
    if (m_extentsStale)
        return;
    if (m_extents.width() < 0) {
        m_extents = QRectF(point, QSizeF(0, 0));
        return;
    }
    m_extents.setLeft(std::min(m_extents.left(), point.x()));
    m_extents.setRight(std::max(m_extents.right(), point.x()));
    m_extents.setTop(std::min(m_extents.top(), point.y()));
    m_extents.setBottom(std::max(m_extents.bottom(), point.y()));
}

void CurveData::append(const QPointF& point)
{
    takeIn(point);
    d_samples.append(point);
    summarise(d_samples.size() - 1, false);
}

bool CurveData::append(const QVector<QPointF>& points)
{
    if (points.isEmpty())
        return true;
    const int from = d_samples.size();
    // An empty store shares the given points instead of copying them.
    if (d_samples.isEmpty()) {
        d_samples = points;
    } else {
        if (points.constFirst().x() < d_samples.constLast().x())
            m_sortedByX = false;
        d_samples += points;
    }
    const QPointF* p = d_samples.constData() + from;
    const QPointF* end = d_samples.constData() + d_samples.size();
    if (m_extentsStale) {
        summariseAppended(from, false);
        for (const QPointF* q = p + 1; q < end && m_sortedByX; ++q)
            m_sortedByX = q->x() >= (q - 1)->x();
        return false;
    }
    // One reading of the new points for the extents, the order and whether a y is NaN.
    double left = m_extents.width() < 0 ? p->x() : m_extents.left();
    double right = m_extents.width() < 0 ? p->x() : m_extents.right();
    double top = m_extents.width() < 0 ? p->y() : m_extents.top();
    double bottom = m_extents.width() < 0 ? p->y() : m_extents.bottom();
    // Without branches, so that a long curve is read at the speed of its memory.
    bool sorted = m_sortedByX;
    bool noNaN = true;
    bool noNaNX = true;
    double before = p->x();
    for (const QPointF* q = p; q < end; ++q) {
        const double x = q->x();
        const double y = q->y();
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        noNaN &= !std::isnan(y);
        noNaNX &= !std::isnan(x);
        sorted &= x >= before;
        before = x;
    }
    summariseAppended(from, noNaN);
    m_sortedByX = sorted;
    m_extents = QRectF(QPointF(left, top), QPointF(right, bottom));
    // A NaN is passed over by the extents, an infinity stands in them.
    return noNaN && noNaNX && std::isfinite(left) && std::isfinite(right) && std::isfinite(top)
           && std::isfinite(bottom);
}

bool CurveData::replaceSameX(const QPointF& point)
{
    bool replaced = false;
    for (int i = 0; i < d_samples.size(); ++i) {
        QPointF& stored = d_samples[i];
        if (stored.x() == point.x()) {
            stored = point;
            replaced = true;
            summarise(i, true);
        }
    }
    // A replaced y may have been the highest or lowest: the extents are taken again when asked.
    if (replaced)
        m_extentsStale = true;
    return replaced;
}

void CurveData::clear()
{
    d_samples.clear();
    d_samples.squeeze();
    m_lowest.clear();
    m_highest.clear();
    d_boundingRect = invalidRect;
    m_extents = invalidRect;
    m_extentsStale = false;
    m_sortedByX = true;
}

QRectF CurveData::boundingRect() const
{
    if (d_boundingRect.width() < 0)
        d_boundingRect = qwtBoundingRect(*this);
    return d_boundingRect;
}

QRectF CurveData::extents() const
{
    if (m_extentsStale) {
        m_extents = d_samples.isEmpty() ? invalidRect : qwtBoundingRect(*this);
        m_extentsStale = false;
    }
    return m_extents;
}

int CurveData::firstIndexFrom(double from) const
{
    const auto it = std::lower_bound(d_samples.cbegin(), d_samples.cend(), from,
                                     [](const QPointF& p, double x) { return p.x() < x; });
    return int(it - d_samples.cbegin());
}

int CurveData::firstIndexAbove(double to) const
{
    const auto it = std::upper_bound(d_samples.cbegin(), d_samples.cend(), to,
                                     [](double x, const QPointF& p) { return x < p.x(); });
    return int(it - d_samples.cbegin());
}

void CurveData::summarise(int index, bool changed)
{
    const QPointF* p = d_samples.constData();
    for (size_t level = 0; int(level + 1) * blockShift < 31; ++level) {
        const int block = index >> (int(level + 1) * blockShift);
        if (level == m_lowest.size()) {
            // A level begins with its second block; its first is taken from the level below.
            if (block == 0 || changed)
                return;
            m_lowest.emplace_back(1, extremeOfBlock(int(level), 0, true));
            m_highest.emplace_back(1, extremeOfBlock(int(level), 0, false));
        }
        std::vector<int>& lowest = m_lowest[level];
        std::vector<int>& highest = m_highest[level];
        if (changed) {
            lowest[size_t(block)] = extremeOfBlock(int(level), block, true);
            highest[size_t(block)] = extremeOfBlock(int(level), block, false);
        } else if (block == int(lowest.size())) {
            lowest.push_back(index);
            highest.push_back(index);
        } else {
            // Points arrive in index order: a later point is taken only when strictly lower
            // or higher, so that the first of equal points stays.
            if (p[index].y() < p[lowest[size_t(block)]].y())
                lowest[size_t(block)] = index;
            if (p[index].y() > p[highest[size_t(block)]].y())
                highest[size_t(block)] = index;
        }
    }
}

void CurveData::summariseAppended(int from, bool noNaN)
{
    const int size = d_samples.size();
    const QPointF* p = d_samples.constData();
    // Taken in at once, a block's first lowest and first highest point are those of its blocks
    // one level down, which is what taking its points one by one gives when no y is NaN (a NaN
    // is neither lower nor higher than anything, so then the order of comparing counts).
    for (int i = from; i < size && !noNaN; ++i) {
        if (std::isnan(p[i].y())) {
            for (int j = from; j < size; ++j)
                summarise(j, false);
            return;
        }
    }
    for (size_t level = 0; int(level + 1) * blockShift < 31; ++level) {
        const int shift = int(level + 1) * blockShift;
        const int lastBlock = (size - 1) >> shift;
        int block = from >> shift;
        if (level == m_lowest.size()) {
            // A level begins with its second block; its first is taken, whole, from the level
            // below.
            if (lastBlock == 0)
                return;
            m_lowest.emplace_back(1, extremeOfBlock(int(level), 0, true));
            m_highest.emplace_back(1, extremeOfBlock(int(level), 0, false));
            block = 1;
        }
        std::vector<int>& lowest = m_lowest[level];
        std::vector<int>& highest = m_highest[level];
        if (block < int(lowest.size())) {
            // The block that held points before goes on taking them one by one.
            int& low = lowest[size_t(block)];
            int& high = highest[size_t(block)];
            const int end = std::min(size, (block + 1) << shift);
            for (int i = from; i < end; ++i) {
                if (p[i].y() < p[low].y())
                    low = i;
                if (p[i].y() > p[high].y())
                    high = i;
            }
            ++block;
        }
        // Blocks of new points only: from the level below, whose blocks here are all new.
        lowest.resize(size_t(lastBlock + 1));
        highest.resize(size_t(lastBlock + 1));
        const int* belowLowest = level == 0 ? nullptr : m_lowest[level - 1].data();
        const int* belowHighest = level == 0 ? nullptr : m_highest[level - 1].data();
        const int belowCount = level == 0 ? size : int(m_lowest[level - 1].size());
        if (level == 0) {
            // Whole blocks of points, read once each: the first lowest and first highest of four.
            for (; block < lastBlock || (block == lastBlock && (block << blockShift) + blockMask < size); ++block) {
                const int first = block << blockShift;
                int low = first;
                int high = first;
                double lowY = p[first].y();
                double highY = lowY;
                for (int e = first + 1; e <= first + blockMask; ++e) {
                    const double y = p[e].y();
                    const bool lower = y < lowY;
                    const bool higher = y > highY;
                    low = lower ? e : low;
                    lowY = lower ? y : lowY;
                    high = higher ? e : high;
                    highY = higher ? y : highY;
                }
                lowest[size_t(block)] = low;
                highest[size_t(block)] = high;
            }
        }
        for (; block <= lastBlock; ++block) {
            const int first = block << blockShift;
            const int last = std::min(first + blockSize, belowCount) - 1;
            int low = belowLowest ? belowLowest[first] : first;
            int high = belowHighest ? belowHighest[first] : first;
            double lowY = p[low].y();
            double highY = p[high].y();
            for (int e = first + 1; e <= last; ++e) {
                const int lowCandidate = belowLowest ? belowLowest[e] : e;
                const int highCandidate = belowHighest ? belowHighest[e] : e;
                const double yl = p[lowCandidate].y();
                const double yh = p[highCandidate].y();
                if (yl < lowY) {
                    low = lowCandidate;
                    lowY = yl;
                }
                if (yh > highY) {
                    high = highCandidate;
                    highY = yh;
                }
            }
            lowest[size_t(block)] = low;
            highest[size_t(block)] = high;
        }
    }
}

int CurveData::extremeOfBlock(int level, int block, bool lowest) const
{
    const QPointF* p = d_samples.constData();
    const std::vector<std::vector<int>>& levels = lowest ? m_lowest : m_highest;
    const int first = block << blockShift;
    const int below = level == 0 ? d_samples.size() : int(levels[size_t(level - 1)].size());
    const int last = std::min(first + blockSize, below) - 1;
    auto entry = [&](int e) { return level == 0 ? e : levels[size_t(level - 1)][size_t(e)]; };
    int best = entry(first);
    for (int e = first + 1; e <= last; ++e) {
        const int candidate = entry(e);
        if (lowest ? p[candidate].y() < p[best].y() : p[candidate].y() > p[best].y())
            best = candidate;
    }
    return best;
}

void CurveData::lowestAndHighest(int from, int to, int* lowest, int* highest) const
{
    const QPointF* p = d_samples.constData();
    int low = from;
    int high = from;
    double lowY = p[from].y();
    double highY = lowY;
    // The first of equal points: the lower index wins a tie.
    auto take = [&](int lowCandidate, int highCandidate) {
        const double yl = p[lowCandidate].y();
        if (yl < lowY || (yl == lowY && lowCandidate < low)) {
            low = lowCandidate;
            lowY = yl;
        }
        const double yh = p[highCandidate].y();
        if (yh > highY || (yh == highY && highCandidate < high)) {
            high = highCandidate;
            highY = yh;
        }
    };
    // The entries first to last of a level (-1: the points themselves).
    auto takeEntries = [&](int first, int last, int level) {
        if (level < 0) {
            for (int e = first; e <= last; ++e)
                take(e, e);
            return;
        }
        const int* lowEntries = m_lowest[size_t(level)].data();
        const int* highEntries = m_highest[size_t(level)].data();
        for (int e = first; e <= last; ++e)
            take(lowEntries[e], highEntries[e]);
    };
    // From the points up through the levels: the entries at either end that do not make a
    // whole block of the next level are taken one by one, the rest as that level's blocks.
    int level = -1;
    int a = from;
    int b = to;
    while (a <= b) {
        if (level + 1 == int(m_lowest.size())) {
            takeEntries(a, b, level);
            break;
        }
        const int blockStart = std::min(b + 1, (a + blockMask) & ~blockMask);
        takeEntries(a, blockStart - 1, level);
        a = blockStart;
        const int blockEnd = ((b + 1) & ~blockMask) - 1;
        if (blockEnd < a) {
            takeEntries(a, b, level);
            break;
        }
        takeEntries(blockEnd + 1, b, level);
        a >>= blockShift;
        b = ((blockEnd + 1) >> blockShift) - 1;
        ++level;
    }
    *lowest = low;
    *highest = high;
}
