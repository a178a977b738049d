#pragma once

class AdultInfantComboBox;
class ComboBox;
class GraphWidget;
class QGridLayout;
class QVBoxLayout;
class QWidget;

#include <QString>

// The part the two NIBP settings forms share: monitor, age group and pressure in a grid (rows 1
// and 2), then the caption "O-Curve Graph" and the curve's plot, with the editor's texts.
struct OCurveForm
{
    struct Texts
    {
        QString monitorLabel;
        QString monitorTip;
        QString ageLabel;
        QString ageTip;
        QString pressureLabel;
        QString pressureTip;
        QString caption;
    };

    QVBoxLayout* layout = nullptr;
    QGridLayout* grid = nullptr;
    ComboBox* monitorName = nullptr;
    AdultInfantComboBox* adultInfant = nullptr;
    ComboBox* systolicDiastolic = nullptr;
    GraphWidget* curve = nullptr;

    // The grid first, then the caption and plot, which go below it once the caller's own rows
    // are added (finish).
    void build(QWidget* editor, const Texts& texts);
    void finish(QWidget* editor, const Texts& texts);
};
