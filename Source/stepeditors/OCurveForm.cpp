#include "stepeditors/OCurveForm.h"

#include "assets/ComboBox.h"
#include "assets/GraphWidget.h"
#include "stepeditors/AdultInfantComboBox.h"

#include <QCoreApplication>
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

void OCurveForm::build(QWidget* editor, const char* context, bool withComments)
{
    auto text = [&](const char* source, const char* comment) {
        return QCoreApplication::translate(context, source, withComments ? comment : nullptr);
    };
    editor->setWindowTitle(QStringLiteral("Form"));
    layout = new QVBoxLayout(editor);
    grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    layout->addLayout(grid);

    grid->addWidget(oCurveLabel(editor, "label_5",
                                text("Monitor Type:", "Label of field for input of the type of moitor used")),
                    1, 0);
    monitorName = new ComboBox(editor);
    monitorName->setObjectName(QStringLiteral("monitorName"));
    monitorName->setEditable(false);
    monitorName->setToolTip(text("Type of monitor used", "Tooltip: Indicates this is the field for monitor type"));
    grid->addWidget(monitorName, 1, 1);

    grid->addWidget(oCurveLabel(editor, "label",
                                text("Adult /  Infant:", "Label of field for selecting between adult and infant")),
                    2, 0);
    adultInfant = new AdultInfantComboBox(editor);
    adultInfant->setObjectName(QStringLiteral("adultInfant"));
    adultInfant->setToolTip(
        text("Simulation of adult or infant",
             "Tooltip: Indicates this is the field for selecting between adult and infant simulation"));
    grid->addWidget(adultInfant, 2, 1);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 3);
    grid->addWidget(
        oCurveLabel(editor, "label_2",
                    text("Systolic / Diastolic:",
                         "Label of field for input of blood pressure in the form of systolic over diastolic")),
        2, 4);
    systolicDiastolic = new ComboBox(editor);
    systolicDiastolic->setObjectName(QStringLiteral("systolicDiastolic"));
    systolicDiastolic->setToolTip(text("Blood Pressure (Systolic/Diastolic)",
                                       "Tooltip: Indicates this is the blood pressure shown in the form of systolic "
                                       "over diastolic in brackets"));
    grid->addWidget(systolicDiastolic, 2, 5);
    grid->addWidget(oCurveLabel(editor, "label_6", QStringLiteral("mmHg")), 2, 6);
}

void OCurveForm::finish(QWidget* editor, const char* context)
{
    QLabel* caption = oCurveLabel(editor, "label_8", QCoreApplication::translate(context, "O-Curve Graph"));
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    curve = new GraphWidget(editor);
    curve->setObjectName(QStringLiteral("curve"));
    curve->setMinimumHeight(100);
    curve->setFrameShape(QFrame::StyledPanel);
    curve->setFrameShadow(QFrame::Plain);
    layout->addWidget(curve);
    QWidget::setTabOrder(monitorName, adultInfant);
    QWidget::setTabOrder(adultInfant, systolicDiastolic);
}
