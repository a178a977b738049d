#pragma once

#include "certificates/CertificateMaker.h"
#include "certificates/CertificatePlots.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class DialogProgress;
class HtmlPrinter;
class QLineEdit;
class QPrintPreviewWidget;

namespace Ui {
class DialogCertificateGenerator;
}

// The window of the certificates: the form of the texts every certificate shares (title,
// testing company, client, date formats, logo and signature images) and the template name and
// language, the preview of the certificates made, the page set-up, printing and saving. The
// certificates are made by its CertificateMaker, one per asset and instrument family of the
// asset's result set, and drawn by its CertificatePlots; an edit reaches every certificate at
// once and the preview follows a second after the last edit. Certificates are printed, saved
// as PDF files named from placeholders, or, in export mode, the first is written to a given
// file.
class DialogCertificateGenerator : public QDialog
{
    Q_OBJECT
public:
    // One asset with the result set to print; 0 or less prints the asset's latest set.
    DialogCertificateGenerator(int assetId, int resultSetId, QWidget* parent);
    // Every asset with its latest result set.
    DialogCertificateGenerator(const QList<int>& assetIds, QWidget* parent);
    // Stores the form's texts under "win/Certificates".
    ~DialogCertificateGenerator() override;

    // Export mode shows only Export and Close; saving then writes the first certificate to the
    // path without asking.
    void setExportMode(bool on, const QString& path);

    // The result set the dialog was opened for; 0 for each asset's latest.
    int resultSetId() const { return m_resultSetId; }
    // The certificates made, in preview order.
    const CertificateMaker& maker() const { return m_maker; }
    // What the dialog says of the certificates the last generation could not make (see
    // CertificateMaker::missingTemplatesText); empty when every certificate found its template.
    QString missingTemplatesText() const;

    // True while an edit waits for the preview's redraw.
    bool previewPending() const { return m_previewTimer.isActive(); }
    HtmlPrinter* htmlPrinter() const { return m_printer.get(); }

    // Saves every certificate under the pattern ("<folder>/<name with placeholders>"), one file
    // per pause; what save() does once the save dialog is accepted.
    void saveTo(const QString& pattern);
    // True while a save run goes on.
    bool isSaving() const { return m_saveRunning; }
    // Pause between two saved files (100 ms).
    void setSaveInterval(int milliseconds) { m_saveInterval = milliseconds; }
    // The share of the progress bar that making the certificates takes, the rest being their
    // drawing into the preview: making 505 electrical-safety certificates took 0.9 s, drawing
    // them 17 s.
    static constexpr float makingShare = 0.05f;
    // Sees every progress fraction the generation and the saving report.
    using ProgressObserver = std::function<void(float fraction)>;
    static void setProgressObserver(ProgressObserver observer);

public slots:
    void pageSetup();
    void save();
    void print();
    // Writes the export file; true when it was written whole.
    bool exportCorvane();
    void browseLogo();
    void browseSignature();
    void zoomIn();
    void zoomOut();
    void fitInView();

protected slots:
    void templateNameChangedInt(int index);
    void templateLangChangedInt(int index);
    void headerTitleChanged();
    void testCompanyNameChanged();
    void testCompanyAddress1Changed();
    void testCompanyAddress2Changed();
    void testCompanyAddress3Changed();
    void testCompanyPostCodeChanged();
    void testCompanyLogoChanged();
    void clientDetailsNameChanged();
    void clientDetailsAddress1Changed();
    void clientDetailsAddress2Changed();
    void clientDetailsAddress3Changed();
    void clientDetailsPostCodeChanged();
    void testDateFormatChanged();
    void retestDateFormatChanged();
    void todaysDateFormatChanged();
    void signatureImageChanged();
    void showDataFormatsHelp();
    void modified(bool changed);
    void redrawPreview();
    void saveNextCertificate();
    void abortSave();

public:
    // Certificates made while the window was hidden are drawn into the preview, behind the
    // progress window, before the window shows; a dialog that is never shown (the export) never
    // draws them.
    void setVisible(bool visible) override;

protected:
    // A preview redrawn while the window was hidden is painted when it is shown.
    void showEvent(QShowEvent* event) override;
    // A press or a turn of the wheel on the preview's pages: the user moves them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initialise(const QList<int>& assetIds, int resultSetId);
    // Shows or hides the notice of missing templates under the preview.
    void updateTemplateNotice();
    void loadTemplateNames();
    QString templateFolderName() const;
    // Makes the certificates anew from the template folder and the form behind the progress
    // window, and draws them into the preview when the window is shown.
    void loadTemplates(const QString& templateFolder);
    // Draws the certificates made into the preview behind the progress window, which counts each
    // certificate drawn; an Abort heard keeps the certificates drawn until then.
    void drawPreview();
    // The printer's documents: the certificates made, in order.
    void fillPrinter();
    void restoreFormRecord(const QByteArray& record);
    QByteArray formRecord() const;
    // The texts of the form as they stand, and set anew.
    CertificateForm form() const;
    void showForm(const CertificateForm& form);
    // Sets the text into the top-level field of every certificate and marks the preview stale.
    void pushText(const QString& marker, const QString& text);
    void scrollPreviewToTop();
    // The progress window, titled "Generating Certificates..." unless given another title.
    void openProgress(const QString& title = QString());
    // Tells what a print did: the certificates before the index reached were printed, unless
    // the printer failed or the print was aborted.
    void tellPrinted(int reached, bool printed, bool aborted);
    void closeProgress();
    void reportProgress(float fraction);
    // Ends the save run: closes the progress and tells what was saved, where, and what was not.
    void finishSave(bool aborted);
    // A message box of the save run (icon a QMessageBox::Icon) showing the text as written.
    void showSaveMessage(int icon, const QString& text);
    // Asks for an image file; true when one was chosen (the field and start path then hold it).
    bool browseImage(QLineEdit* field, QString& startPath, const QString& caption);

    std::unique_ptr<Ui::DialogCertificateGenerator> m_form;
    // The plots of the certificates' graph pages, as hidden windows under this dialog; made
    // before the maker, which lets go of them when it goes.
    CertificatePlots m_plots;
    CertificateMaker m_maker;
    QTimer m_previewTimer;
    bool m_previewDirty = true;
    // Redrawn while hidden and not painted since: painted when shown. The preview paints itself
    // when it is first shown, before the dialog's show event, which then paints nothing more.
    bool m_previewUnpainted = false;
    // Fitted into the screen, its frame counted, at its first show.
    bool m_fittedIntoScreen = false;
    std::unique_ptr<HtmlPrinter> m_printer;
    QPrintPreviewWidget* m_preview = nullptr;
    QList<int> m_assetIds;
    int m_resultSetId = 0;
    QString m_exportPath;
    // The save run.
    QString m_savePattern;
    int m_nextIndex = 0;
    int m_saveInterval = 100;
    QStringList m_unwritten;
    QStringList m_savedFiles;
    bool m_saveRunning = false;
    bool m_exportWritten = false;
    DialogProgress* m_progress = nullptr;
    // The fraction the progress window was given last.
    float m_reportedFraction = -1;
    // True while the certificates are made anew or drawn into the preview.
    bool m_generating = false;
    // Made, not yet drawn into the preview.
    bool m_undrawn = false;
    // The preview shows newly made certificates from the top until the user scrolls.
    bool m_previewAtTop = true;
    QString m_logoPath;
    QString m_signaturePath;
};
