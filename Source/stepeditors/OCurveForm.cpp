/*
 * Creates the shared widgets of the form in two stages around the caller's own rows. build() makes
 * the outer layout and the grid and fills in the three choices; the caller may then extend the
 * grid or layout; finish() appends the caption and plot at the bottom. The struct's pointers are
 * null until these calls set them, and finish() uses the layout and boxes that build() made, so
 * build() must run first. The editor owns the widgets.
 */
#include "stepeditors/OCurveForm.h"

#include "assets/ComboBox.h"
#include "assets/GraphWidget.h"
#include "stepeditors/AdultInfantComboBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

QLabel* oCurveLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

void OCurveForm::build(QWidget* editor, const Texts& texts)
{
    editor->setWindowTitle(QStringLiteral("Form"));
    layout = new QVBoxLayout(editor);
    grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    // The grid joins the outer layout while still empty, which fixes its place at the top; rows
    // added to it later stay above whatever finish() appends.
    layout->addLayout(grid);

    grid->addWidget(oCurveLabel(editor, "label_5",
                                texts.monitorLabel),
                    1, 0);
    monitorName = new ComboBox(editor);
    monitorName->setObjectName(QStringLiteral("monitorName"));
    monitorName->setEditable(false);
    monitorName->setToolTip(texts.monitorTip);
    grid->addWidget(monitorName, 1, 1);

    grid->addWidget(oCurveLabel(editor, "label",
                                texts.ageLabel),
                    2, 0);
    adultInfant = new AdultInfantComboBox(editor);
    adultInfant->setObjectName(QStringLiteral("adultInfant"));
    adultInfant->setToolTip(
        texts.ageTip);
    grid->addWidget(adultInfant, 2, 1);
    // The expanding spacer in column 3 takes up spare width, keeping the age group at the left and
    // the pressure with its unit at the right.
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 3);
    grid->addWidget(
        oCurveLabel(editor, "label_2",
                    texts.pressureLabel),
        2, 4);
    systolicDiastolic = new ComboBox(editor);
    systolicDiastolic->setObjectName(QStringLiteral("systolicDiastolic"));
    systolicDiastolic->setToolTip(texts.pressureTip);
    grid->addWidget(systolicDiastolic, 2, 5);
    grid->addWidget(oCurveLabel(editor, "label_6", QStringLiteral("mmHg")), 2, 6);
}

void OCurveForm::finish(QWidget* editor, const Texts& texts)
{
    QLabel* caption = oCurveLabel(editor, "label_8", texts.caption);
    caption->setAlignment(Qt::AlignCenter);
    // Appended to the end of the layout, so rows the caller adds after this call would land below
    // the plot.
    layout->addWidget(caption);
    curve = new GraphWidget(editor);
    curve->setObjectName(QStringLiteral("curve"));
    curve->setMinimumHeight(100);
    curve->setFrameShape(QFrame::StyledPanel);
    curve->setFrameShadow(QFrame::Plain);
    layout->addWidget(curve);
    // Tab goes from monitor to age group to pressure, the order in which each choice narrows the
    // next.
    QWidget::setTabOrder(monitorName, adultInfant);
    QWidget::setTabOrder(adultInfant, systolicDiastolic);
}
