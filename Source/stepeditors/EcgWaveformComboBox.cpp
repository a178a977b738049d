/*
 * Fills the box with translated rhythm names in a fixed order. The position identifies a rhythm
 * whatever the language, so moving or inserting an entry changes the meaning of steps already
 * stored.
 */
#include "stepeditors/EcgWaveformComboBox.h"

EcgWaveformComboBox::EcgWaveformComboBox(QWidget* parent)
    : ComboBox(parent)
{
    addItem(tr("Normal Sinus Rhythm"));
    addItem(tr("Atrial Flutter"));
    addItem(tr("Atrial Fibrillation"));
    addItem(tr("Right Bundle Branch Block"));
    addItem(tr("Premature Ventricular Contraction"));
    addItem(tr("Bigeminy"));
    addItem(tr("Ventricular Fibrillation"));
    addItem(tr("Ventricular Tachycardia"));
    addItem(tr("ST Elevation"));
    addItem(tr("ST Depression"));
    addItem(tr("Myocardial Infarction"));
    addItem(tr("Tall T"));
    addItem(tr("Pacer"));
    addItem(tr("R Wave Detection"));
    addItem(tr("Sinus Arrhythmia"));
    addItem(tr("Missing Beat"));
    addItem(tr("Paroxysmal Atrial Tachycardia"));
    addItem(tr("AV Block"));
    addItem(tr("Left Bundle Block"));
    addItem(tr("Left Anterior Hemiblock"));
    addItem(tr("Trigeminy"));
    addItem(tr("Right Focal PVC"));
    // Index 22, the last; an entry added after it leaves the existing indexes as they are.
    addItem(tr("Ventricular Flutter"));
}
