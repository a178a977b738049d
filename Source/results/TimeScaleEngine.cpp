#include "results/TimeScaleEngine.h"

#include <qwt_scale_div.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// A step of the clock in seconds, and the step of its grid lines between.
struct ClockStep
{
    double major;
    double minor;
};

const ClockStep clockStepTable[] = {{15, 5},       {30, 10},      {60, 10},       {120, 30},     {300, 60},
                                {600, 120},    {900, 300},    {1800, 300},    {3600, 600},   {7200, 1800},
                                {10800, 3600}, {21600, 3600}, {43200, 10800}, {86400, 21600}};

// Below this many seconds a step the linear division gives (1, 2, 5, 10) is a clock step too.
const double plainStepsBelow = 10.0;

const double secondsPerDay = 86400.0;

} // namespace

QwtScaleDiv TimeScaleEngine::divideScale(double x1, double x2, int maxMajorSteps, int maxMinorSteps,
                                         double stepSize) const
{
    const double lower = std::fmin(x1, x2);
    const double upper = std::fmax(x1, x2);
    const double span = upper - lower;
    if (!m_clock || stepSize != 0.0 || !std::isfinite(span) || span <= 0.0 || maxMajorSteps < 1)
        return QwtLinearScaleEngine::divideScale(x1, x2, maxMajorSteps, maxMinorSteps, stepSize);
    const double wanted = span / maxMajorSteps;
    if (wanted <= plainStepsBelow)
        return QwtLinearScaleEngine::divideScale(x1, x2, maxMajorSteps, maxMinorSteps, stepSize);
    const ClockStep* found = std::find_if(std::begin(clockStepTable), std::end(clockStepTable),
                                          [wanted](const ClockStep& s) { return s.major >= wanted; });
    const ClockStep* step = found;
    // Beyond a day a step: whole days, counted as numbers are (1, 2, 5, 10 ... days), with a
    // grid line on every day (of 10 days and up, on every tenth, half or fifth of the step).
    ClockStep days{};
    if (found == std::end(clockStepTable)) {
        const double count = QwtScaleArithmetic::divideInterval(span / secondsPerDay, maxMajorSteps, 10);
        const double leading = count / std::pow(10.0, std::floor(std::log10(count) + 1e-9));
        const double between = std::lround(leading) == 1 ? 10 : (std::lround(leading) == 2 ? 2 : 5);
        days.major = count * secondsPerDay;
        days.minor = count < 10 ? secondsPerDay : days.major / between;
        step = &days;
    }
    QList<double> ticks[QwtScaleDiv::NTickTypes];
    const double first = std::ceil(lower / step->minor) * step->minor;
    const int perMajor = int(std::lround(step->major / step->minor));
    for (double at = first; at <= upper; at += step->minor) {
        const long long index = std::llround(at / step->minor);
        if (index % perMajor == 0)
            ticks[QwtScaleDiv::MajorTick] << at;
        else if (maxMinorSteps > 0 && perMajor % 2 == 0 && index % perMajor == perMajor / 2)
            ticks[QwtScaleDiv::MediumTick] << at;
        else if (maxMinorSteps > 0)
            ticks[QwtScaleDiv::MinorTick] << at;
    }
    QwtScaleDiv division(lower, upper, ticks);
    if (x1 > x2)
        division.invert();
    return division;
}
