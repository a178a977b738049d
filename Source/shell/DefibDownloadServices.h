#pragma once

// Registers the newer defibrillator analyser's result download with the download factory.
void registerDefibDownloadServices();
