#pragma once

// Looking into a stored infusion result view after its load.

#include "StoredResultRow.h"

#include "database/ResultRow.h"
#include "infusion/GraphManager.h"
#include "infusion/Irvena_Graphs.h"
#include "results/Plot.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>

#include <qwt_plot_marker.h>

inline QString text(const QWidget& view, const char* name)
{
    auto* label = view.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

inline bool hidden(const QWidget& view, const char* name)
{
    auto* w = view.findChild<QWidget*>(QLatin1String(name));
    return !w || w->isHidden();
}

inline QComboBox* combo(const QWidget& view, const char* name)
{
    return view.findChild<QComboBox*>(QLatin1String(name));
}

// Points drawn on a graph, over all its curves.
inline int pointsOn(const Irvena_Graphs& graphs, Irvena_Graphs::Position position)
{
    const Plot* plot = graphs.graph(position)->plot().data();
    int n = 0;
    for (const QString& name : plot->curveNames())
        n += plot->curvePoints(name).size();
    return n;
}

// Loads a record into a new view of a Result row of the test element id, recording each
// progress value and what the bar showed then; cancelAt presses the progress dialog's Cancel once it shows that value.
template <class View>
struct LoadedView
{
    LoadedView(int testId, const QVariant& data, int cancelAt = -1)
        : row(testId, data)
        , view(nullptr)
    {
        view.setProgressObserver([this, cancelAt](QProgressDialog& dialog, int value) {
            values << value;
            shown << dialog.value();
            if (value == cancelAt) {
                auto* cancel = dialog.findChild<QPushButton*>();
                QVERIFY(cancel);
                cancel->click();
            }
        });
        if (row.ready())
            result = view.loadResult(ResultRow::fromQuery(row.query()));
    }
    StoredResultRow row;
    View view;
    QList<int> values;
    // What the dialog's bar showed at each value.
    QList<int> shown;
    bool result = false;
};
