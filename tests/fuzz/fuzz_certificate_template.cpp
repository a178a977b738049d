// A certificate template file ("template.html" below the data folder's certificate templates),
// read when certificates are generated: parsed, filled through copies of its blocks and rendered.

#include "FuzzSupport.h"

#include "certificates/CertificateTemplate.h"
#include "support/MessageHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::coreApplication();
    Zv::setReportPresenter([](int, int, const QString&, const char*, int) {});
    const QByteArray bytes = Fuzz::bytes(data, size);
    CertificateTemplate certificate;
    certificate.loadBytes(bytes);
    FUZZ_CHECK(certificate.root() != nullptr);
    // Markers never reach the output, so it is never longer than the text.
    const QString plain = certificate.render();
    FUZZ_CHECK(plain.size() <= QString::fromUtf8(bytes).size());

    // Fill as the certificates do: each top-level block copied after itself, every field of
    // both set with a text that must come out escaped.
    const QList<CertificateTemplateNode*> top = certificate.root()->children;
    for (CertificateTemplateNode* node : top) {
        if (node->children.isEmpty())
            continue;
        CertificateTemplateNode* copy = CertificateTemplate::cloneNode(node);
        copy->name += QStringLiteral("_COPY");
        certificate.insertNodeAfter(copy, nullptr, node);
        for (CertificateTemplateNode* field : copy->children)
            certificate.setText(field->name, QStringLiteral("<\x02>"), copy);
    }
    for (CertificateTemplateNode* node : top)
        certificate.setField(node->name, QStringLiteral("1.5"));
    const QString filled = certificate.render();
    if (!bytes.contains('\x02'))
        FUZZ_CHECK(!filled.contains(QStringLiteral("<\x02>")));
    return 0;
}
