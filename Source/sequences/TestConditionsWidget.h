#pragma once

#include <QWidget>

class QCheckBox;

// The test-condition boxes of a leakage step. Masks: 1 mains polarity reversed, 2 neutral open,
// 4 earth open, 8 source reversed.
class TestConditionsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TestConditionsWidget(QWidget* parent = nullptr);

    // Enables the boxes of the enabled mask and disables the others, then ticks the boxes of the
    // ticked mask and clears the others.
    void setConditions(quint8 enabled, quint8 ticked);
    // The ticked mask, disabled boxes included.
    quint8 conditions() const;

signals:
    void modified();

protected slots:
    void stateChanged(int state);

private:
    QCheckBox* m_boxes[4] = {};
};
