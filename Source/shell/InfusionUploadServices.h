#pragma once

// Registers the upload of infusion analyser data files (instrument type 512) as the file upload
// of that type, for the asset page and the global test sequence dialog. Called by every main
// window before it builds its form; safe to call more than once.
void registerInfusionUploadServices();
