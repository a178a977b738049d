#pragma once

#include <QColor>
#include <QLineEdit>

// A drawn connection box: a framed rectangle filled with a colour, with the line edit's text
// centred in it; a thicker frame when highlighted, grey when disabled.
class ApConnection : public QLineEdit
{
    Q_OBJECT
public:
    explicit ApConnection(QWidget* parent = nullptr);

    void setColor(const QColor& color);
    void setHighlighted(bool highlighted);

protected:
    // Replaces the line edit's own painting.
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = QColor(255, 255, 255, 255);
    bool m_highlighted = false;
};
