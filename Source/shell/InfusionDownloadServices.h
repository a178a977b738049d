#pragma once

// Registers the download of infusion analyser data files (instrument type 512) with the download
// factory. Called by every main window before it builds its form; safe to call more than once.
void registerInfusionDownloadServices();
