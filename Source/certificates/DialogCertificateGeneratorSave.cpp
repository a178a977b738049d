// Saving the certificates as PDF files, one per certificate, named from the placeholders of the
// save dialog's pattern; in export mode the first certificate goes to the export path.
#include "certificates/DialogCertificateGenerator.h"

#include "certificates/CertificateTemplate.h"
#include "certificates/DialogSaveCertificate.h"
#include "certificates/HtmlPrinter.h"
#include "certificates/MacroMarker.h"
#include "transfer/DialogProgress.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

bool DialogCertificateGenerator::exportCorvane()
{
    m_exportWritten = false;
    save();
    return m_exportWritten;
}

void DialogCertificateGenerator::save()
{
    const bool exporting = !m_exportPath.isEmpty();
    if (m_maker.count() == 0) {
        if (!exporting) {
            const QString missing = missingTemplatesText();
            showSaveMessage(QMessageBox::Information,
                            missing.isEmpty()
                                ? tr("There is no certificate to save: none of the assets has a result set.")
                                : tr("There is no certificate to save.") + QStringLiteral("\n\n") + missing);
        }
        return;
    }
    if (exporting) {
        saveTo(QString());
        return;
    }
    QString pattern;
    {
        DialogSaveCertificate dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        pattern = dialog.filePath();
    }
    saveTo(pattern);
}

void DialogCertificateGenerator::saveTo(const QString& pattern)
{
    const bool exporting = !m_exportPath.isEmpty();
    if (m_maker.count() == 0)
        return;
    // The printer's documents hold an edit still waiting for the preview's redraw.
    redrawPreview();
    m_savePattern = pattern;
    m_nextIndex = 0;
    m_unwritten.clear();
    openProgress();
    if (exporting)
        saveNextCertificate();
    else
        QTimer::singleShot(m_saveInterval, this, &DialogCertificateGenerator::saveNextCertificate);
}

void DialogCertificateGenerator::saveNextCertificate()
{
    if (!m_progress || m_nextIndex >= m_maker.count())
        return;
    const CertificateMaker::Page& entry = m_maker.pages().at(m_nextIndex);
    const bool exporting = !m_exportPath.isEmpty();
    QString file;
    if (exporting) {
        file = m_exportPath;
    } else {
        QString path = m_savePattern;
        MacroMarker::expand(path, entry.assetId, entry.resultSetId, m_nextIndex);
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        const QString folder = path.left(slash + 1);
        const QString name = path.mid(slash + 1);
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        const QString base = dot < 0 ? name : name.left(dot);
        if (!folder.isEmpty())
            QDir().mkpath(folder);
        file = QStringLiteral("%1%2%3").arg(folder, base, QStringLiteral(".pdf"));
        for (int n = 2; QFileInfo::exists(file); ++n)
            file = QStringLiteral("%1%2 (%3)%4").arg(folder, base).arg(n).arg(QStringLiteral(".pdf"));
    }
    // The preview's certificate of the index, its pages once: the printer's documents stay
    // those the preview shows, which a print prints.
    const bool written = m_printer->printDocumentToPdf(m_nextIndex, file);
    if (exporting)
        m_exportWritten = written;
    else if (!written)
        //: One certificate file that was not written: %1 the file, %2 the reason the system gave
        m_unwritten << tr("%1: %2").arg(QDir::toNativeSeparators(file), m_printer->errorString());

    ++m_nextIndex;
    reportProgress(float(m_nextIndex) / m_maker.count());
    // The export file holds the asset's first certificate.
    if (exporting || m_nextIndex >= m_maker.count())
        finishSave();
    else
        QTimer::singleShot(m_saveInterval, this, &DialogCertificateGenerator::saveNextCertificate);
}

void DialogCertificateGenerator::finishSave()
{
    closeProgress();
    if (!m_exportPath.isEmpty()) {
        m_exportPath.clear();
        QDialog::accept();
        return;
    }
    // One message for what was not written: files that failed and certificates without a
    // template.
    QStringList parts;
    if (!m_unwritten.isEmpty())
        parts << tr("These certificates could not be written:\n%1").arg(m_unwritten.join(QLatin1Char('\n')));
    const QString missing = missingTemplatesText();
    if (!missing.isEmpty())
        parts << missing;
    if (!parts.isEmpty())
        showSaveMessage(QMessageBox::Warning, parts.join(QStringLiteral("\n\n")));
}

void DialogCertificateGenerator::showSaveMessage(int icon, const QString& text)
{
    // Plain text: file and asset names may hold what reads as markup.
    QMessageBox box(QMessageBox::Icon(icon), windowTitle(), text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
