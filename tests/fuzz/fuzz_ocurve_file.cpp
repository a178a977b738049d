// An NIBP O-curve file ("OCurves/<monitor>/<Adult|Infant>/SSS_DDD.csv" in the data folder) read
// as the O-curve editors read it, written again and plotted.

#include "FuzzSupport.h"

#include "assets/GraphWidget.h"
#include "stepeditors/OCurveLibrary.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::guiApplication();
    Zv::OCurvePoints points;
    std::fill(&points[0][0], &points[0][0] + 80, quint16(7));
    const int count = OCurveLibrary::parseCurve(Fuzz::bytes(data, size), points);
    FUZZ_CHECK(count >= 0 && count <= OCurveLibrary::PointCount);
    for (int i = count; i < OCurveLibrary::PointCount; ++i)
        FUZZ_CHECK(points[i][0] == 0 && points[i][1] == 0);

    // What is written reads back as the same 40 points.
    const QByteArray written = OCurveLibrary::curveText(points);
    Zv::OCurvePoints again;
    FUZZ_CHECK(OCurveLibrary::parseCurve(written, again) == OCurveLibrary::PointCount);
    FUZZ_CHECK(std::equal(&points[0][0], &points[0][0] + 80, &again[0][0]));

    static GraphWidget* graph = new GraphWidget;
    graph->clear();
    for (int i = 0; i < count; ++i)
        graph->addPoint(QPointF(points[i][0], points[i][1]));
    graph->resize(200, 120);
    graph->grab();
    return 0;
}
