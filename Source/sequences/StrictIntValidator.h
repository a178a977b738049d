#pragma once

#include <QIntValidator>

// An integer validator that refuses a number above its top as soon as it is typed: Qt 5's
// QIntValidator lets such a number stand as intermediate while it has no more digits than the
// top, so a field could show and hand on 256 for a range of 1 to 255.
class StrictIntValidator : public QIntValidator
{
    Q_OBJECT
public:
    StrictIntValidator(int bottom, int top, QObject* parent);

    State validate(QString& input, int& pos) const override;
};
