#pragma once

#include <QWidget>

namespace Zv {
struct PnqTestSequenceElement;
}

// Base of every step editor. An editor owns the element it edits and writes each change of a
// control into it at once, so the element holds the editor's values at every moment.
class TestSequenceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TestSequenceWidget(QWidget* parent);

    // The edited element; it belongs to the editor.
    virtual Zv::PnqTestSequenceElement* element() = 0;

    // Switches every ComboBox and, of the other descendants, every QLineEdit (the text fields of
    // spin boxes and editable combo boxes included) to the mode; other controls stay as they are.
    void setReadOnly(bool readOnly);

signals:
    // The user changed a value that went into the element.
    void modified();

protected:
    // Every number field of the editor is kept wide enough for the widest number it accepts
    // (widenNumberFields) when the editor is polished or shown and whenever its font or style
    // changes.
    bool event(QEvent* event) override;
};
