// A stored test sequence of the electrosurgical analyser loaded into the sequence editor with the
// electrosurgical step editors registered as the program registers them: every REM, HF leakage,
// continuous, external-load and graph step gets its editor, which must hand back what it read,
// then the editors are edited as a user would (every load box to its ends, every HF
// configuration picked).

#include "FuzzSupport.h"

#include "sequences/TestSequence.h"
#include "shell/EsaStepEditorServices.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::guiApplication();
    static bool registered = (registerEsaStepEditorServices(), true);
    Q_UNUSED(registered)
    static TestSequence* editor = new TestSequence;
    const QByteArray blob = Fuzz::bytes(data, size);
    editor->init(blob, Zv::InstrumentCalvor, Zv::EquipmentClassNone);
    const QByteArray written = editor->data();
    // What the editors write they read back whole.
    editor->init(written, Zv::InstrumentCalvor, Zv::EquipmentClassNone);
    FUZZ_CHECK(editor->data() == written);

    for (QDoubleSpinBox* box : editor->findChildren<QDoubleSpinBox*>()) {
        box->setValue(box->maximum());
        box->setValue(box->minimum());
    }
    for (QSpinBox* box : editor->findChildren<QSpinBox*>()) {
        box->setValue(box->maximum());
        box->setValue(box->minimum());
        FUZZ_CHECK(box->value() % 5 == 0);
    }
    for (QComboBox* box : editor->findChildren<QComboBox*>()) {
        for (int i = 0; i < box->count(); ++i)
            box->setCurrentIndex(i);
    }
    editor->data();
    return 0;
}
