#pragma once

// Makes the electrosurgical analyser's step editors (REM, HF leakage, continuous, external-load
// and graph power and current steps) known to the sequence editor.
void registerEsaStepEditorServices();
