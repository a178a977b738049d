#pragma once

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CertificateTemplate;
struct CertificateTemplateNode;
class QSqlQuery;

namespace Ui {
class DialogCertificateGenerator;
}

// Turns stored result sets into certificates: one filled template per asset and instrument
// family of the asset's result set. The form holds the texts every certificate shares (title,
// testing company, client, date formats, logo and signature images).
class DialogCertificateGenerator : public QDialog
{
    Q_OBJECT
public:
    // One asset with the result set to print; 0 or less prints the asset's latest set.
    DialogCertificateGenerator(int assetId, int resultSetId, QWidget* parent);
    // Every asset with its latest result set.
    DialogCertificateGenerator(const QList<int>& assetIds, QWidget* parent);
    ~DialogCertificateGenerator() override;

    // The newer defibrillator analyser's certificate maker, registered by its library: fills
    // its sections for one stored result row (the columns of the certificate's result
    // statement) as result number resultNumber; true when it filled the result. It throws
    // std::exception when the stored bytes cannot be rebuilt.
    using Dx7ResultFiller =
        std::function<bool(CertificateTemplate* certificate, const QSqlQuery& row, int resultNumber)>;
    static void setDx7ResultFiller(Dx7ResultFiller filler);

    // Filling one certificate (the template is loaded): the header from the form, then the
    // asset, its place, applied parts and results of the result set to print.
    void fillCertificate(CertificateTemplate* certificate, int assetId);
    void fillHeader(CertificateTemplate* certificate);
    void fillAssetDetails(CertificateTemplate* certificate);
    void fillAppliedParts(CertificateTemplate* certificate, const QByteArray& appliedParts);
    void fillResults(CertificateTemplate* certificate);
    // Hands each row of the executed result statement to the filler of its test kind.
    void fillResult(CertificateTemplate* certificate, QSqlQuery& query);
    void fillDx7Results(CertificateTemplate* certificate, QSqlQuery& query);
    // One electrical-safety row as a copy of the TESTRESULT block; count is shared with the
    // defibrillator and infusion sections of the certificate.
    void fillElectricalSafetyResult(CertificateTemplate* certificate, const QSqlQuery& row, int& count);

    int latestResultSetId(int assetId) const;
    // Tester type of the result set to print; 0 when there is none.
    int testerType() const;
    // A limit or result value of the test written by the application locale: empty for a test
    // that has no numeric value, else with the test's decimals (by magnitude for the user test
    // and for an id the test table lacks).
    QString formatResultValue(int testId, double value) const;
    static bool isNamedWithoutUnits(const QString& name, const QString& units);

    // Stored results the last fills could not read and left out ("date: test"), for the one
    // message after a generation.
    QStringList leftOutResults() const { return m_leftOutResults; }

    int resultSetId() const { return m_resultSetId; }
    void setResultSetId(int resultSetId) { m_resultSetId = resultSetId; }
    QDate testDate() const { return m_testDate; }
    QDate retestDate() const { return m_retestDate; }

private:
    void initialise(const QList<int>& assetIds, int resultSetId);
    // Sets the location, site and client texts to where the asset is now.
    void currentPlaces();
    QString imagePath(const QString& path) const;
    QString formattedDate(const QDate& date, const QString& format) const;

    QString m_lastResultName;
    std::unique_ptr<Ui::DialogCertificateGenerator> m_form;
    QList<int> m_assetIds;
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
    int m_resultSetId = 0;
    CertificateTemplateNode* m_lastResultSection = nullptr;
    CertificateTemplateNode* m_lastGraphSection = nullptr;
    QStringList m_leftOutResults;
};
