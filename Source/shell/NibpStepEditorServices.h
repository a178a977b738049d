#pragma once

// Makes the NIBP step editors (leak and static pressure, simulation, O-curve settings and the
// vital-signs simulator's NIBP settings) known to the sequence editor.
void registerNibpStepEditorServices();
