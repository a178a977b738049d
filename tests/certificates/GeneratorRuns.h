#pragma once

// The certificate generator driven as a technician drives it, writing its certificates as PDF
// files. A ModalAnswerer of the caller's passes over the progress windows.

#include "certificates/DialogCertificateGenerator.h"
#include "certificates/HtmlPrinter.h"

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QStringList>
#include <QTest>

#include <functional>

namespace GeneratorRuns {

// The certificate of the asset's set written to the file by the export of a generator that is
// never shown: its graphs drawn for the first time. paper: a QPageSize::PageSizeId, or -1 for the
// printer's own. True when the file was written.
inline bool exportFirst(int asset, int set, int paper, const QString& pdf)
{
    DialogCertificateGenerator dialog(asset, set, nullptr);
    if (paper >= 0)
        dialog.htmlPrinter()->printer()->setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
    dialog.setExportMode(true, pdf);
    return dialog.exportCorvane();
}

// A generator of the asset's set shown, which paints its preview, then saving its certificate
// the number of times into the folder under the name "saved"; shown() is called while the
// generator is still open. The files written: "saved.pdf", "saved (2).pdf" ...; empty when one
// was not.
inline QStringList savedAfterPreview(int asset, int set, int paper, const QString& folder, int saves,
                                     const std::function<void(DialogCertificateGenerator&)>& shown = {})
{
    DialogCertificateGenerator dialog(asset, set, nullptr);
    dialog.setSaveInterval(0);
    if (paper >= 0)
        dialog.htmlPrinter()->printer()->setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return {};
    QStringList saved;
    for (int run = 1; run <= saves; ++run) {
        dialog.saveTo(folder + QStringLiteral("/saved"));
        const QString file =
            folder + (run == 1 ? QStringLiteral("/saved.pdf") : QStringLiteral("/saved (%1).pdf").arg(run));
        if (!QTest::qWaitFor([&dialog]() { return !dialog.isSaving(); }, 120000) || !QFile::exists(file))
            return {};
        saved << file;
    }
    if (shown)
        shown(dialog);
    return saved;
}

} // namespace GeneratorRuns
