/*
 * Turns a press into clicked() without waiting for the release.
 */
#include "assets/ClickableLabel.h"

ClickableLabel::ClickableLabel(QWidget* parent)
    : QLabel(parent, Qt::WindowFlags())
{
}

void ClickableLabel::mousePressEvent(QMouseEvent* /*event*/)
{
    emit clicked();
}
