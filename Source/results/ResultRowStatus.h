#pragma once

// What a result row offers the detail widget it holds: a detail widget that learns more about
// the result than the stored status says changes the row's status icon through its parent.
// Statuses: 1 passed, 2 failed, 3 and 4 information, 5 error.
class ResultRowStatus
{
public:
    virtual ~ResultRowStatus();
    virtual void setStatusIcon(int status) = 0;

    // The row a detail widget belongs to: its parent, when that is a result row.
    template <class Widget>
    static ResultRowStatus* of(const Widget* widget)
    {
        return dynamic_cast<ResultRowStatus*>(widget->parentWidget());
    }
};
