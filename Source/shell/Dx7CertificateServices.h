#pragma once

// Gives the certificate generator the newer defibrillator analyser's certificate sections for
// result sets of that analyser. Called by every main window before it builds its form; safe to
// call more than once.
void registerDx7CertificateServices();
