#pragma once

// Makes the electrosurgical analyser's step editors (REM, HF leakage, continuous, external-load
// and graph power and current steps) known to the sequence editor, and lets the result views and
// certificates read an HF leakage step's stored test configuration.
void registerEsaStepEditorServices();
