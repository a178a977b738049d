// Saving the certificates as PDF files, one per certificate, named from the placeholders of the
// save dialog's pattern; in export mode the first certificate goes to the export path.
#include "certificates/DialogCertificateGenerator.h"

#include "certificates/CertificateTemplate.h"
#include "certificates/DialogSaveCertificate.h"
#include "certificates/HtmlPrinter.h"
#include "certificates/MacroMarker.h"
#include "support/JobReport.h"
#include "transfer/DialogProgress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSet>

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
    m_savedFiles.clear();
    openProgress();
    m_saveRunning = true;
    if (exporting)
        saveNextCertificate();
    else
        QTimer::singleShot(m_saveInterval, this, &DialogCertificateGenerator::saveNextCertificate);
}

void DialogCertificateGenerator::saveNextCertificate()
{
    if (!m_saveRunning || !m_progress || m_nextIndex >= m_maker.count())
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
    // Abort is heard while a long certificate is laid out: its file is then not written, and
    // the Abort has told what was saved.
    m_printer->setDocumentStep([this](int) {
        QCoreApplication::processEvents();
        return m_saveRunning;
    });
    const bool written = m_printer->printDocumentToPdf(m_nextIndex, file);
    m_printer->setDocumentStep(nullptr);
    if (!m_saveRunning)
        return;
    if (exporting)
        m_exportWritten = written;
    else if (written)
        m_savedFiles << file;
    else
        //: One certificate file that was not written: %1 the file, %2 the reason the system gave
        m_unwritten << tr("%1: %2").arg(QDir::toNativeSeparators(file), m_printer->errorString());

    ++m_nextIndex;
    reportProgress(float(m_nextIndex) / m_maker.count());
    // The export file holds the asset's first certificate.
    if (exporting || m_nextIndex >= m_maker.count())
        finishSave(false);
    else if (m_saveRunning)
        QTimer::singleShot(m_saveInterval, this, &DialogCertificateGenerator::saveNextCertificate);
}

void DialogCertificateGenerator::finishSave(bool aborted)
{
    m_saveRunning = false;
    closeProgress();
    if (!m_exportPath.isEmpty()) {
        // An export stopped keeps its path, and the dialog stays open.
        if (aborted)
            return;
        m_exportPath.clear();
        QDialog::accept();
        return;
    }
    // One notice of the run: how many were saved and where, the files, those that failed and,
    // after an Abort, those not saved; and the certificates that had no template.
    const int total = m_maker.count();
    const int saved = m_savedFiles.size();
    QStringList folders;
    QSet<QString> seen;
    for (const QString& file : qAsConst(m_savedFiles)) {
        const QString folder = QDir::toNativeSeparators(QFileInfo(file).absolutePath());
        if (!seen.contains(folder)) {
            seen.insert(folder);
            folders << folder;
        }
    }
    const QString where = folders.size() == 1
                              //: Where saved certificates are: %1 the folder
                              ? tr("the folder %1").arg(folders.first())
                              //: Where saved certificates are, when a placeholder of the folder gave several:
                              //: %1 their count, listed below
                              : tr("%1 folders").arg(folders.size());
    Zv::JobReport report;
    report.objectName = QStringLiteral("certificatesSaved");
    report.title = windowTitle();
    report.parent = this;
    if (saved == 0)
        report.text = aborted ? tr("Saving was aborted before any certificate was saved.")
                              : tr("No certificate was saved.");
    else if (aborted)
        //: %1 the certificates saved, %2 those to save, %3 where they are ("the folder …")
        report.text = tr("Saving was aborted: %1 of %2 certificates were saved in %3.").arg(saved).arg(total).arg(where);
    else if (saved < total)
        report.text = tr("%1 of %2 certificates were saved in %3.").arg(saved).arg(total).arg(where);
    else if (saved == 1)
        //: %1 the file's full path
        report.text = tr("The certificate was saved as %1.").arg(QDir::toNativeSeparators(m_savedFiles.first()));
    else
        //: %1 the certificates saved, %2 where they are ("the folder …")
        report.text = tr("The %1 certificates were saved in %2.").arg(saved).arg(where);
    if (folders.size() > 1)
        report.lists.append({tr("The folders:"), folders});
    if (saved > 1 || (saved == 1 && saved < total)) {
        QStringList names;
        for (const QString& file : qAsConst(m_savedFiles))
            names << (folders.size() == 1 ? QFileInfo(file).fileName() : QDir::toNativeSeparators(file));
        report.lists.append({tr("Saved:"), names});
    }
    if (!m_unwritten.isEmpty())
        report.lists.append({tr("These certificates could not be written:"), m_unwritten});
    if (aborted) {
        const QStringList left = m_maker.pageNamesFrom(m_nextIndex);
        if (!left.isEmpty())
            report.lists.append({tr("Not saved:"), left});
    }
    const QString missing = missingTemplatesText();
    if (!missing.isEmpty())
        report.text += QStringLiteral("\n\n") + missing;
    report.incomplete = aborted || saved < total || !missing.isEmpty();
    Zv::tellJobDone(report);
}

void DialogCertificateGenerator::showSaveMessage(int icon, const QString& text)
{
    // Plain text: file and asset names may hold what reads as markup.
    QMessageBox box(QMessageBox::Icon(icon), windowTitle(), text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
