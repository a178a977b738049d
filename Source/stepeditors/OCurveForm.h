#pragma once

class AdultInfantComboBox;
class ComboBox;
class GraphWidget;
class QGridLayout;
class QVBoxLayout;
class QWidget;

// The part the two NIBP settings forms share: monitor, age group and pressure in a grid (rows 1
// and 2), then the caption "O-Curve Graph" and the curve's plot. Texts in the editor's context.
struct OCurveForm
{
    QVBoxLayout* layout = nullptr;
    QGridLayout* grid = nullptr;
    ComboBox* monitorName = nullptr;
    AdultInfantComboBox* adultInfant = nullptr;
    ComboBox* systolicDiastolic = nullptr;
    GraphWidget* curve = nullptr;

    // The grid first, then the caption and plot, which go below it once the caller's own rows
    // are added (finish).
    void build(QWidget* editor, const char* context, bool withComments);
    void finish(QWidget* editor, const char* context);
};
