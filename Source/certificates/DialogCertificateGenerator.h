#pragma once

#include "database/ResultRow.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <functional>
#include <memory>

class CertificateTemplate;
struct CertificateTemplateNode;
class DialogProgress;
class HtmlPrinter;
class IrvenaResultData;
class Irvena_Graphs;
class QLineEdit;
class QPrintPreviewWidget;

namespace Ui {
class DialogCertificateGenerator;
}

// Turns stored result sets into certificates: one filled template per asset and instrument
// family of the asset's result set, from the template name and language chosen in the form,
// shown one after another in a preview. The form holds the texts every certificate shares
// (title, testing company, client, date formats, logo and signature images); an edit reaches
// every certificate at once and the preview follows a second after the last edit. Certificates
// are printed, saved as PDF files named from placeholders, or, in export mode, the first is
// written to a given file for the remote export service.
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

    // The newer defibrillator analyser's certificate maker, registered by its library: fills
    // its sections for one stored result row (the columns of the certificate's result
    // statement) as result number resultNumber; true when it filled the result. It throws
    // std::exception when the stored bytes cannot be rebuilt.
    using Dx7ResultFiller =
        std::function<bool(CertificateTemplate* certificate, const ResultRow& row, int resultNumber)>;
    static void setDx7ResultFiller(Dx7ResultFiller filler);

    // Export mode shows only Export and Close; saving then writes the first certificate to the
    // path without asking.
    void setExportMode(bool on, const QString& path);

    // The electrosurgical mode words of the stored sequence step at the position of the result
    // set (" - [ Cut," or " - [ Coag," then " Monopolar ]" or " Bipolar ]"); empty when the
    // step says neither.
    QString esuModeText(int resultSetId, int position) const;

    // One certificate for each set bit of a tester-type mask, from its family's folder.
    static int familyCount(int mask);
    static QString familyFolder(int mask, int n);

    // Filling one certificate (the template is loaded): the header from the form, then the
    // asset, its place, applied parts and results of the result set to print.
    void fillCertificate(CertificateTemplate* certificate, int assetId);
    void fillHeader(CertificateTemplate* certificate);
    void fillAssetDetails(CertificateTemplate* certificate);
    void fillAppliedParts(CertificateTemplate* certificate, const QByteArray& appliedParts);
    void fillResults(CertificateTemplate* certificate);
    // Hands each of the certificate's result rows, in their order, to the filler of its test
    // kind; a row's position is its step in the stored sequence.
    void fillResult(CertificateTemplate* certificate, const QVector<ResultRow>& rows);
    void fillDx7Results(CertificateTemplate* certificate, const QVector<ResultRow>& rows);
    // One electrical-safety row as a copy of the TESTRESULT block; count is shared with the
    // defibrillator and infusion sections of the certificate.
    void fillElectricalSafetyResult(CertificateTemplate* certificate, const ResultRow& row, int& count);

    // Electrosurgical and user-test rows, each as a filled copy of its kind's section. For the
    // electrosurgical analysers the copies of all kinds follow one another in row order; for
    // other instruments each copy goes right after its prototype. modeText follows the test name.
    void fillRemTest(CertificateTemplate* certificate, const ResultRow& row);
    void fillHfTest(CertificateTemplate* certificate, QString modeText, const ResultRow& row);
    void fillContPowerTest(CertificateTemplate* certificate, QString modeText, const ResultRow& row);
    void fillExtPowerTest(CertificateTemplate* certificate, QString modeText, const ResultRow& row);
    void fillContPowerTestP2P(CertificateTemplate* certificate, QString modeText, const ResultRow& row);
    void fillExtPowerTestP2P(CertificateTemplate* certificate, QString modeText, const ResultRow& row);
    void fillContCurrentTestP2P(CertificateTemplate* certificate, QString modeText, const ResultRow& row);
    void fillExtCurrentTestP2P(CertificateTemplate* certificate, QString modeText, const ResultRow& row);
    void fillUserTest(CertificateTemplate* certificate, const ResultRow& row);
    // Graph rows: the section's test field names the figure, and a plot titled with it is added
    // to the certificate's graph pages; figure moves on for every plot drawn. Skipped rows draw
    // nothing and take no figure.
    void fillPowerGraphTest(CertificateTemplate* certificate, QString modeText, const ResultRow& row, int* figure);
    void fillPowerGraphTestP2P(CertificateTemplate* certificate, QString modeText, const ResultRow& row, int* figure);
    void fillCurrentGraphTestP2P(CertificateTemplate* certificate, QString modeText, const ResultRow& row,
                                 int* figure);
    // The older defibrillator analyser's energy rows: the first counted row of a certificate
    // fills the TESTRESULT_DEXTAN block, each later one a copy after the one before; each row
    // adds its pulse waveform as figure "Fig. n", n the counted results so far.
    void fillDefibEnergyTest(CertificateTemplate* certificate, const ResultRow& row, int& count);
    // Infusion rows: a copy of the section right after its prototype, and the plots of an
    // infusion graphs object made for the row as graph pages (flow and volume five, occlusion
    // and PCA two). count is shared with the other counted rows and left as it is.
    void fillFlowVolumeTest(CertificateTemplate* certificate, const ResultRow& row, int& count);
    void fillOcclusionTest(CertificateTemplate* certificate, const ResultRow& row, int& count);
    void fillPcaTest(CertificateTemplate* certificate, const ResultRow& row, int& count);
    // The infusion graphs objects made for the certificates built, in the order made. They own
    // the plots of the infusion graph pages and live until the generator closes or the next
    // generation.
    QList<Irvena_Graphs*> infusionGraphs() const { return m_infusionGraphs; }
    // Deletes them; their plots leave the graph pages of the certificates built.
    void releaseInfusionGraphs();
    // "mmHg", "PSI", "kPa" or "Bar"; empty for another unit.
    static QString pressureUnitName(int unit);

    int latestResultSetId(int assetId) const;
    // Tester type of the result set to print; 0 when there is none.
    int testerType() const;
    // A limit or result value of the test written by the application locale without group
    // separators: empty for a test that has no numeric value, else with the test's decimals (by
    // magnitude for the user test and for an id the test table lacks); infinite and NaN values
    // as the locale writes them.
    QString formatResultValue(int testId, double value) const;
    static bool isNamedWithoutUnits(const QString& name, const QString& units);

    // What the dialog says of the certificates the last generation could not make: each
    // instrument family without the chosen template, with the assets it leaves without a
    // certificate and where its template file belongs; and, when there is no template at all,
    // where templates belong. Empty when every certificate found its template.
    QString missingTemplatesText() const;

    // Stored results the last fills could not read and left out, for the one message after a
    // generation.
    QStringList leftOutResults() const { return m_leftOutResults; }

    int resultSetId() const { return m_resultSetId; }
    void setResultSetId(int resultSetId) { m_resultSetId = resultSetId; }
    QDate testDate() const { return m_testDate; }
    QDate retestDate() const { return m_retestDate; }

    // The certificates built, in preview order.
    int certificateCount() const { return m_certificates.size(); }
    CertificateTemplate* certificate(int index) const;
    int certificateAssetId(int index) const;
    // True while an edit waits for the preview's redraw.
    bool previewPending() const { return m_previewTimer.isActive(); }
    HtmlPrinter* htmlPrinter() const { return m_printer.get(); }

    // Saves every certificate under the pattern ("<folder>/<name with placeholders>"), one file
    // per pause; what save() does once the save dialog is accepted.
    void saveTo(const QString& pattern);
    // True while a save run goes on.
    bool isSaving() const { return m_progress != nullptr; }
    // Pause between two saved files (100 ms).
    void setSaveInterval(int milliseconds) { m_saveInterval = milliseconds; }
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

protected:
    // The preview is painted when the dialog is first shown; a dialog that is never shown (the
    // export) never paints it.
    void showEvent(QShowEvent* event) override;

private:
    struct Certificate
    {
        CertificateTemplate* certificate;
        int assetId;
        int resultSetId;
        QDate testDate;
        QDate retestDate;
    };

    struct MissingTemplate
    {
        int assetId;
        QString assetName;
        QString family;
    };

    void initialise(const QList<int>& assetIds, int resultSetId);
    // Shows or hides the notice of missing templates under the preview.
    void updateTemplateNotice();
    void loadTemplateNames();
    QString templateFolderName() const;
    void loadTemplates(const QString& templateFolder);
    void clearCertificates();
    void restoreFormRecord(const QByteArray& record);
    QByteArray formRecord() const;
    // Sets the text into the top-level field of every certificate and marks the preview stale.
    void pushText(const QString& marker, const QString& text);
    void openProgress();
    void closeProgress();
    void reportProgress(float fraction);
    void finishSave();
    // A message box of the save run (icon a QMessageBox::Icon) showing the text as written.
    void showSaveMessage(int icon, const QString& text);
    // Asks for an image file; true when one was chosen (the field and start path then hold it).
    bool browseImage(QLineEdit* field, QString& startPath, const QString& caption);
    // Sets the location, site and client texts to where the asset is now.
    void currentPlaces();
    QString imagePath(const QString& path) const;
    QString formattedDate(const QDate& date, const QString& format) const;
    // A copy of the section prototype named after the row, placed among the root's children;
    // null when the template has no such section. graph picks the graph sections' anchor for
    // instruments other than the electrosurgical analysers.
    CertificateTemplateNode* placeSectionCopy(CertificateTemplate* certificate, const QString& section, int rowId,
                                              bool graph);
    // Places a copy of the section for the row and sets its test, status and data fields (the
    // endings after the section name with their markup); a Skipped row shows "-" in each.
    void fillEsuSection(CertificateTemplate* certificate, const QString& section, const QString& testText,
                        const ResultRow& row, const QList<QPair<QString, QString>>& fields, bool logStatus);
    // One electrosurgical graph row drawn by the loader of its kind.
    enum EsuGraphKind { EsuPowerGraph, EsuPowerGraphP2P, EsuCurrentGraphP2P };
    void fillEsuGraph(CertificateTemplate* certificate, EsuGraphKind kind, const QString& section,
                      const QString& testText, const ResultRow& row, int* figure);
    // Places a copy of the infusion section right after its prototype (when the template has
    // it) and reads the row's Data into data; the copy when there was Data to read, else null.
    CertificateTemplateNode* placeInfusionCopy(CertificateTemplate* certificate, const QString& section,
                                               const ResultRow& row, IrvenaResultData& data);
    Irvena_Graphs* newInfusionGraphs(int type);
    static void addInfusionPlots(CertificateTemplate* certificate, const Irvena_Graphs& graphs);

    QString m_lastResultName;
    std::unique_ptr<Ui::DialogCertificateGenerator> m_form;
    QTimer m_previewTimer;
    bool m_previewDirty = true;
    bool m_previewUnpainted = false;
    QList<Certificate> m_certificates;
    std::unique_ptr<HtmlPrinter> m_printer;
    QPrintPreviewWidget* m_preview = nullptr;
    QList<int> m_assetIds;
    QString m_exportPath;
    QDate m_testDate;
    QDate m_retestDate;
    QDate m_todaysDate;
    // The asset filled last.
    QString m_assetName;
    QString m_assetDescription;
    QString m_locationName;
    QString m_siteName;
    QString m_clientName;
    QString m_userName;
    QString m_overallStatus;
    // The save run.
    QString m_savePattern;
    int m_nextIndex = 0;
    int m_saveInterval = 100;
    QStringList m_unwritten;
    bool m_exportWritten = false;
    DialogProgress* m_progress = nullptr;
    QString m_logoPath;
    QString m_signaturePath;
    int m_resultSetId = 0;
    CertificateTemplateNode* m_lastResultSection = nullptr;
    CertificateTemplateNode* m_lastGraphSection = nullptr;
    QStringList m_leftOutResults;
    // The template folder ("<name> (<language>)") of the last generation and the certificates
    // it could not make for want of a template file.
    QString m_templateFolder;
    QList<MissingTemplate> m_missingTemplates;
    QList<Irvena_Graphs*> m_infusionGraphs;
};
