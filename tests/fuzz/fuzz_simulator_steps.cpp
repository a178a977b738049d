// A stored test sequence of the SpO2 and vital-signs simulators (the Data column of the sequence
// tables) loaded into the sequence editor with the simulator step editors registered, then edited
// as a user would: every text field typed over and every drop-down moved through its entries.
// The first byte chooses the instrument type; the rest is the blob.

#include "FuzzSupport.h"

#include "sequences/TestSequence.h"
#include "shell/SimulatorStepEditorServices.h"

#include <QComboBox>
#include <QLineEdit>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::guiApplication();
    if (size < 1)
        return 0;
    static bool registered = false;
    if (!registered) {
        registerSimulatorStepEditors();
        registered = true;
    }
    static const int types[] = {8, 16, 1, 4};
    const auto type = Zv::InstrumentType(types[data[0] & 3]);
    static TestSequence* editor = new TestSequence;
    editor->init(Fuzz::bytes(data + 1, size - 1), type, Zv::EquipmentClass(1));
    const QByteArray written = editor->data();
    // What the editor writes it reads back whole.
    editor->init(written, type, Zv::EquipmentClass(1));
    FUZZ_CHECK(editor->data() == written);

    const QString typed = QString::fromLatin1(reinterpret_cast<const char*>(data + 1), int(qMin<size_t>(size - 1, 6)));
    for (QLineEdit* field : editor->findChildren<QLineEdit*>()) {
        field->selectAll();
        field->insert(typed);
        emit field->textEdited(field->text());
        emit field->editingFinished();
    }
    for (QComboBox* box : editor->findChildren<QComboBox*>()) {
        for (int i = -1; i < box->count(); ++i)
            box->setCurrentIndex(i);
    }
    editor->data();
    return 0;
}
