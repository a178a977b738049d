#pragma once

// Gives the asset page, the test results tab and the remote export client the certificate
// generator: the certificates command, the certificate viewer of a result set and the writer of
// the PDF the export service uploads. Called by every main window before it builds its form;
// safe to call more than once.
void registerCertificateServices();
