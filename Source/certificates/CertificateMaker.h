#pragma once

#include "certificates/CertificateForm.h"
#include "database/ResultRow.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class CertificateGraphs;
class CertificateTemplate;
struct CertificateTemplateNode;
class IrvenaResultData;

// Turns stored result sets into certificates, with no window: one filled template per asset
// and instrument family of the asset's result set, from the template folder "<name>
// (<language>)" and the texts of the form. The sections of every family are filled here from
// the result set's ResultRows; the graphs are asked of the graphs object given, which draws
// them for the certificate's graph pages. The generator dialog shows, prints and saves what is
// made; the remote export writes it without a dialog.
class CertificateMaker
{
    // The texts keep the translations made for them when the generator dialog filled the
    // certificates itself.
    Q_DECLARE_TR_FUNCTIONS(DialogCertificateGenerator)

public:
    // One certificate made: the filled template (owned by the maker), its asset and result set
    // and the dates read for it.
    struct Page
    {
        CertificateTemplate* certificate;
        int assetId;
        int resultSetId;
        QDate testDate;
        QDate retestDate;
        // The asset's name and the instrument family's folder, which name the certificate to
        // the user.
        QString assetName;
        QString family;
    };

    // The graphs object must outlive the maker. Today's date is the day the maker is made.
    explicit CertificateMaker(CertificateGraphs& graphs);
    ~CertificateMaker();
    CertificateMaker(const CertificateMaker&) = delete;
    CertificateMaker& operator=(const CertificateMaker&) = delete;

    void setForm(const CertificateForm& form) { m_form = form; }
    const CertificateForm& form() const { return m_form; }
    QDate todaysDate() const { return m_todaysDate; }

    // Makes the certificates of the assets anew, in order: the result set given (the asset's
    // latest when 0 or less) of each, one certificate per instrument family whose template
    // file exists in the template folder. progress sees the fraction done after each; when
    // stopped says so after an asset, the assets after it get none (stoppedEarly() then tells).
    using Progress = std::function<void(float fraction)>;
    using Stopped = std::function<bool()>;
    void make(const QList<int>& assetIds, int resultSetId, const QString& templateFolder,
              const Progress& progress = Progress(), const Stopped& stopped = Stopped());
    // True when the last make was stopped before its last asset, or its certificates were cut
    // to their first (keepFirst).
    bool stoppedEarly() const { return m_stoppedEarly; }
    // Keeps the first certificates made and deletes the others.
    void keepFirst(int count);
    // Deletes the certificates made and lets go of their graphs.
    void clear();

    int count() const { return m_pages.size(); }
    const QList<Page>& pages() const { return m_pages; }
    CertificateTemplate* certificate(int index) const;
    int assetId(int index) const;
    // The certificate as the user knows it: the asset's name and the instrument family.
    QString pageName(int index) const;
    // The names of the certificates from the index given to the last, as pageName gives them.
    QStringList pageNamesFrom(int first) const;

    // Sets the text into the top-level field of every certificate made.
    void setText(const QString& marker, const QString& text);
    // Writes each certificate's test or retest date, or today's date, in the format given.
    void setTestDateFormat(const QString& format);
    void setRetestDateFormat(const QString& format);
    void setTodaysDateFormat(const QString& format);

    // What the last make could not make: each instrument family without the template, with the
    // assets it leaves without a certificate and where its template file belongs; and, when
    // noTemplates (there is no template at all), where templates belong. Empty when every
    // certificate found its template.
    QString missingTemplatesText(bool noTemplates) const;
    // Stored results the fills since the last make could not read and left out.
    QStringList leftOutResults() const { return m_leftOutResults; }
    // The assets of the last make no longer stored (another copy of the program deleted them
    // after they were chosen), which got no certificate; and the sentence that tells so, empty
    // when there are none.
    QList<int> goneAssets() const { return m_goneAssets; }
    QString goneAssetsText() const;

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
    // The newer defibrillator analyser's rows, numbered from 1, three graphs a page; a row whose
    // stored bytes cannot be rebuilt is left out and named.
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
    // Graph rows: the section's test field names the figure, and a graph titled with it is
    // asked for; figure moves on for every graph. Skipped rows ask for none and take no figure.
    void fillPowerGraphTest(CertificateTemplate* certificate, QString modeText, const ResultRow& row, int* figure);
    void fillPowerGraphTestP2P(CertificateTemplate* certificate, QString modeText, const ResultRow& row, int* figure);
    void fillCurrentGraphTestP2P(CertificateTemplate* certificate, QString modeText, const ResultRow& row,
                                 int* figure);
    // The older defibrillator analyser's energy rows: the first counted row of a certificate
    // fills the TESTRESULT_DEXTAN block, each later one a copy after the one before; each row
    // asks for its pulse waveform as figure "Fig. n", n the counted results so far.
    void fillDefibEnergyTest(CertificateTemplate* certificate, const ResultRow& row, int& count);
    // Infusion rows: a copy of the section right after its prototype, and the row's graphs
    // asked for. count is shared with the other counted rows and left as it is.
    void fillFlowVolumeTest(CertificateTemplate* certificate, const ResultRow& row, int& count);
    void fillOcclusionTest(CertificateTemplate* certificate, const ResultRow& row, int& count);
    void fillPcaTest(CertificateTemplate* certificate, const ResultRow& row, int& count);
    // "mmHg", "PSI", "kPa" or "Bar"; empty for another unit.
    static QString pressureUnitName(int unit);

    // The electrosurgical mode words of the stored sequence step at the position of the result
    // set (" - [ Cut," or " - [ Coag," then " Monopolar ]" or " Bipolar ]"); empty when the
    // step says neither.
    QString esuModeText(int resultSetId, int position) const;

    int latestResultSetId(int assetId) const;
    // Tester type of the result set to print; 0 when there is none.
    int testerType() const;
    // A limit or result value of the test written by the application locale without group
    // separators: empty for a test that has no numeric value, else with the test's decimals (by
    // magnitude for the user test and for an id the test table lacks); infinite and NaN values
    // as the locale writes them.
    QString formatResultValue(int testId, double value) const;
    static bool isNamedWithoutUnits(const QString& name, const QString& units);
    // The image file as typed when it exists, else the blank image of the program's folder.
    static QString imagePath(const QString& path);

    // The result set the next fill prints; 0 stands for the asset's latest.
    int resultSetId() const { return m_resultSetId; }
    void setResultSetId(int resultSetId) { m_resultSetId = resultSetId; }
    // The dates read by the latest fill.
    QDate testDate() const { return m_testDate; }
    QDate retestDate() const { return m_retestDate; }

private:
    struct MissingTemplate
    {
        int assetId;
        QString assetName;
        QString family;
    };

    static QString formattedDate(const QDate& date, const QString& format);
    // Sets the location, site and client texts to where the asset is now.
    void currentPlaces();
    // A copy of the section prototype named after the row, placed among the root's children;
    // null when the template has no such section. graph picks the graph sections' anchor for
    // instruments other than the electrosurgical analysers.
    CertificateTemplateNode* placeSectionCopy(CertificateTemplate* certificate, const QString& section, int rowId,
                                              bool graph);
    // Places a copy of the section for the row and sets its test, status and data fields (the
    // endings after the section name with their markup); a Skipped row shows "-" in each.
    void fillEsuSection(CertificateTemplate* certificate, const QString& section, const QString& testText,
                        const ResultRow& row, const QList<QPair<QString, QString>>& fields, bool logStatus);
    // One electrosurgical graph row of the kind (a CertificateGraphs::Kind).
    void fillEsuGraph(CertificateTemplate* certificate, int kind, const QString& section, const QString& testText,
                      const ResultRow& row, int* figure);
    // Places a copy of the infusion section right after its prototype (when the template has
    // it) and reads the row's Data into data; the copy when there was Data to read, else null.
    CertificateTemplateNode* placeInfusionCopy(CertificateTemplate* certificate, const QString& section,
                                               const ResultRow& row, IrvenaResultData& data);

    CertificateGraphs& m_graphs;
    CertificateForm m_form;
    QDate m_todaysDate;
    QList<Page> m_pages;
    // The fill state of the certificate being filled.
    int m_resultSetId = 0;
    QString m_lastResultName;
    CertificateTemplateNode* m_lastResultSection = nullptr;
    CertificateTemplateNode* m_lastGraphSection = nullptr;
    QDate m_testDate;
    QDate m_retestDate;
    // The asset filled last.
    QString m_assetName;
    QString m_locationName;
    QString m_siteName;
    QString m_clientName;
    QStringList m_leftOutResults;
    QList<int> m_goneAssets;
    // The template folder of the last make and the certificates it could not make for want of
    // a template file.
    QString m_templateFolder;
    QList<MissingTemplate> m_missingTemplates;
    bool m_stoppedEarly = false;
};
