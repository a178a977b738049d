#pragma once

#include "transfer/DialogDownloadReport.h"
#include "transfer/DownloadSummary.h"

#include <QLabel>
#include <QLayout>

#include <algorithm>

// The first line the download report shows for a summary: the text of the topmost visible
// label, as laid out on screen.
inline QString reportFirstLine(const DownloadSummary& summary)
{
    DialogDownloadReport report(&summary, nullptr);
    report.show();
    report.layout()->activate();
    QList<QLabel*> labels;
    for (QLabel* label : report.findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            labels << label;
    if (labels.isEmpty())
        return QString();
    std::sort(labels.begin(), labels.end(), [&report](QLabel* a, QLabel* b) {
        const QPoint pa = a->mapTo(&report, QPoint());
        const QPoint pb = b->mapTo(&report, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    const QString line = labels.first()->text();
    report.close();
    return line;
}
