#include "sequences/TestSequenceWidget.h"

#include "assets/ComboBox.h"

#include <QLineEdit>

TestSequenceWidget::TestSequenceWidget(QWidget* parent)
    : QWidget(parent)
{
}

namespace {
void setReadOnlyBelow(QObject* object, bool readOnly)
{
    for (QObject* child : object->children()) {
        if (auto* box = qobject_cast<ComboBox*>(child))
            box->setReadOnly(readOnly);
        else if (auto* edit = qobject_cast<QLineEdit*>(child))
            edit->setReadOnly(readOnly);
        setReadOnlyBelow(child, readOnly);
    }
}
} // namespace

void TestSequenceWidget::setReadOnly(bool readOnly)
{
    setReadOnlyBelow(this, readOnly);
}
