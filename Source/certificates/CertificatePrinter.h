#pragma once

#include <QString>

#include <memory>

class HtmlPrinter;
class QWidget;

// Printing certificates: the printer every certificate goes through (its footer names the
// program and numbers the pages) and the remote export's writer, which makes and writes a
// certificate without the generator dialog.
class CertificatePrinter
{
public:
    // An HTML printer set up for certificates.
    static std::unique_ptr<HtmlPrinter> newPrinter();

    // Writes the first certificate of the asset's latest result set, made from the template and
    // the texts the generator's form last kept, as the PDF file; true when it was written whole.
    // A "Generating Certificates..." progress window under the parent shows meanwhile.
    static bool exportFirst(int assetId, const QString& pdfPath, QWidget* parent);
};
