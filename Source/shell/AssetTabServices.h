#pragma once

// Gives the asset tabs what the libraries above the asset page offer them: the sequence editor
// of the test sequence tab and the test results tab's view of a result set's stored sequence.
// Called by every main window before it builds its form; safe to call more than once.
void registerAssetTabServices();
