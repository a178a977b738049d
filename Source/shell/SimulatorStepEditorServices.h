#pragma once

// Registers the step editors of the SpO2 and vital-signs simulators' steps, the ECG performance
// wave and the user test with the sequence editor.
void registerSimulatorStepEditors();
