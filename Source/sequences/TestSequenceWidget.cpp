/*
 * Gives the step editors a common read-only switch and keeps their number fields wide enough. The
 * switch walks the children present at the time of the call, so controls added later are not
 * covered by it.
 */
#include "sequences/TestSequenceWidget.h"

#include "assets/ComboBox.h"
#include "sequences/StepEditorFields.h"

#include <QEvent>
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

bool TestSequenceWidget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Show:
        widenNumberFields(this);
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ApplicationFontChange:
        // The fields may take the new font or style after the editor does.
        widenNumberFields(this);
        // Runs once control is back in the event loop; with this as the context object, the call
        // is dropped if the editor is gone by then.
        QMetaObject::invokeMethod(this, [this]() { widenNumberFields(this); }, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
