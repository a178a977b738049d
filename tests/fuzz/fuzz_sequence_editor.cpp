// A stored test sequence (the Data column of GlobalTestSequence and TestSequence, a result set's
// TestSequenceData) loaded into the sequence editor, which builds one step editor per element it
// allows, then edited as a user would: every number box of every step set to its largest and its
// smallest value. The first byte chooses the instrument type and equipment class; the rest is the
// blob.

#include "FuzzSupport.h"

#include "sequences/TestSequence.h"

#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::guiApplication();
    if (size < 1)
        return 0;
    static const int types[] = {1, 4, 16, 32, 64, 256, 512, 1024};
    const auto type = Zv::InstrumentType(types[data[0] & 7]);
    const auto equipmentClass = Zv::EquipmentClass((data[0] >> 3) % 3);
    static TestSequence* editor = new TestSequence;
    editor->init(Fuzz::bytes(data + 1, size - 1), type, equipmentClass);
    const QByteArray written = editor->data();
    // What the editor writes it reads back whole: a second pass changes nothing.
    editor->init(written, type, equipmentClass);
    FUZZ_CHECK(editor->data() == written);

    // The user's edits reach every stored value the steps compute from.
    editor->init(Fuzz::bytes(data + 1, size - 1), type, equipmentClass);
    for (QDoubleSpinBox* box : editor->findChildren<QDoubleSpinBox*>()) {
        box->setValue(box->maximum());
        box->setValue(box->minimum());
    }
    for (QSpinBox* box : editor->findChildren<QSpinBox*>()) {
        box->setValue(box->maximum());
        box->setValue(box->minimum());
    }
    editor->data();
    return 0;
}
