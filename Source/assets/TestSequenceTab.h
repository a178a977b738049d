#pragma once

#include "assets/AssetTabBase.h"
#include "testerdata/Enumerations.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class TestSequenceTab;
}

// The asset tab that edits the asset's own test sequence for one instrument type at a time:
// the user picks the type, the tab shows the sequence stored for the asset and that type (or
// an empty one) in the embedded sequence editor, and Apply stores the shown sequence under the
// shown type: a new row when the asset had none of that type, else only the name or the steps
// the user changed, into the row shown, so that the rest keeps what another copy of the program
// stored meanwhile; a row shown that another copy deleted is not made anew (appliedOutcome Gone).
class TestSequenceTab : public AssetTabBase
{
    Q_OBJECT
public:
    // Makes the sequence editor. The editor offers the slots init(QByteArray,
    // Zv::InstrumentType, Zv::EquipmentClass) and data() -> QByteArray and the signal
    // modified(). The sequence library registers its editor; without one the tab holds the
    // stored blob unchanged.
    using EditorFactory = std::function<QWidget*(QWidget* parent)>;
    static void setEditorFactory(EditorFactory factory);

    explicit TestSequenceTab(QWidget* parent = nullptr);
    ~TestSequenceTab() override;

    void load(int assetId) override;
    bool apply() override;

    QWidget* sequenceEditor() const;

public slots:
    // The details tab stored a new asset: the shown sequence belongs to it from now on.
    void newAssetCreated(int assetId);
    // Shows the sequence of the shown type again, with the class stored for the asset.
    void equipmentClassChanged(int equipmentClass);
    void nameEdited(QString text);
    void instrumentTypeChanged(Zv::InstrumentType type);

private:
    // Fills the tab with the asset's sequence for the type (0: any of them).
    void loadSequence(int assetId, int instrumentType);
    // The sequence the editor shows, as it writes it.
    QByteArray editorData() const;

    std::unique_ptr<Ui::TestSequenceTab> m_ui;
    QWidget* m_editor = nullptr;
    int m_sequenceAssetId = 0;
    bool m_sequenceGuard = false;
    // The row, name and editor's data as loadSequence showed them (or the last apply stored
    // them); row 0 where the asset had no sequence of the type.
    int m_shownId = 0;
    QString m_shownName;
    QByteArray m_shownData;
};
