#pragma once

#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElement.h"

#include <QByteArray>

// Stands for the bytes of a stored sequence that could not be read as steps (a step cut short,
// or one whose settings reach past the end of the sequence): it says so, and its element writes
// those bytes back as they were stored, so that saving the sequence loses nothing of them.
class TestSequenceWidgetDamaged : public TestSequenceWidget
{
    Q_OBJECT
public:
    // The bytes from the first step that could not be read to the end of the sequence; `step`
    // counts that step from 1.
    TestSequenceWidgetDamaged(const QByteArray& bytes, int step, QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

    // The title of the step's frame.
    static QString title(int step);

private:
    struct Unread : Zv::PnqTestSequenceElement
    {
        explicit Unread(const QByteArray& bytes);
        void write(QDataStream& stream, bool header) override;
        void read(QDataStream& stream, bool header) override;
        QByteArray bytes;
    };

    Unread m_element;
};
