#pragma once

// Makes the asset page's CSV export write the infusion results of the selected assets. Called by
// every main window before it builds its form; safe to call more than once.
void registerInfusionExportServices();
