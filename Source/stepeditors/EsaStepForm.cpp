/*
 * Builds small, named widgets for the step editors and holds the rule for rounding loads. The
 * builders return plain pointers to widgets owned by their Qt parent, and the caller places them
 * in its own layout. For a load, loadBox() sets up the box, and settleLoad() is meant to be called
 * with each reported value, using roundedLoad() to bring field and box to the same multiple of 5.
 */
#include "stepeditors/EsaStepForm.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>

namespace EsaStepForm {

QString text(const char* context, const char* source, const char* comment)
{
    return QCoreApplication::translate(context, source, comment);
}

QLabel* label(QWidget* parent, const QString& objectName, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

QLineEdit* digitField(QWidget* parent, const QString& objectName, bool digitsHint)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setMaxLength(3);
    if (digitsHint)
        field->setInputMethodHints(Qt::ImhDigitsOnly);
    return field;
}

RadioPair radioPair(QWidget* parent, const QString& boxName, const QString& title, const QString& firstName,
                    const QString& firstText, const QString& secondName, const QString& secondText,
                    const char* layoutName, bool trailingSpacer)
{
    RadioPair pair;
    pair.box = new QGroupBox(title, parent);
    pair.box->setObjectName(boxName);
    // Constructing the layout on the box installs it there, so the box owns the layout and the
    // buttons.
    auto* layout = new QHBoxLayout(pair.box);
    layout->setObjectName(QString::fromLatin1(layoutName));
    pair.first = new QRadioButton(firstText, pair.box);
    pair.first->setObjectName(firstName);
    pair.second = new QRadioButton(secondText, pair.box);
    pair.second->setObjectName(secondName);
    layout->addWidget(pair.first);
    layout->addWidget(pair.second);
    if (trailingSpacer)
        layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return pair;
}

void fillGroup(QButtonGroup* group, QAbstractButton* zero, QAbstractButton* one, quint8 stored)
{
    group->setExclusive(true);
    // The ids match the stored byte's values 0 and 1, so the group's checked id can be stored
    // directly.
    group->addButton(zero, 0);
    group->addButton(one, 1);
    (stored != 0 ? one : zero)->setChecked(true);
}

QSpinBox* loadBox(QWidget* parent, const QString& objectName, int minimum, int maximum)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(objectName);
    box->setRange(minimum, maximum);
    box->setSingleStep(5);
    // Without this, typing 125 would report 1, 12 and 125 in turn, and the first would already be
    // rounded to 5.
    box->setKeyboardTracking(false);
    return box;
}

int roundedLoad(int value)
{
    // Integer division drops the remainder: 11 gives 15 / 5 * 5 = 15, while 10 gives 14 / 5 * 5 =
    // 10.
    return (value + 4) / 5 * 5;
}

bool settleLoad(QSpinBox* box, int value, quint16* field)
{
    const int rounded = roundedLoad(value);
    *field = quint16(rounded);
    // The field is already written here, so a slot that runs during setValue() below finds the
    // rounded load in it.
    if (box->value() == rounded)
        return true;
    // For 7 the box moves to 10 and signals again; that second call finds 10 equal to 10 and
    // returns true.
    box->setValue(rounded);
    return false;
}

} // namespace EsaStepForm
