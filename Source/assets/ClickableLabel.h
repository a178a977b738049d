#pragma once

#include <QLabel>

// A label that reports every mouse press, of any button, at once.
class ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    // Emits clicked(); the press is not handed on to the label.
    void mousePressEvent(QMouseEvent* event) override;
};
