#pragma once

#include <QObject>

namespace Zv {

// Lives on the GUI thread and shows the user reports posted to it from other threads.
class MessageEventListener : public QObject
{
    Q_OBJECT
public:
    explicit MessageEventListener(QObject* parent);
    bool event(QEvent* e) override;
};

} // namespace Zv
