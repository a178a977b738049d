/*
 * Makes the certificates of the chosen assets and keeps them as pages, whose CertificateTemplate
 * objects the maker deletes. make() clears the previous run, then for each asset picks a result
 * set, loads each family's template, fills it and appends a page. The text and date setters change
 * finished pages in place, without filling them again. Assets and templates found missing are
 * collected during make() and put into words by goneAssetsText() and missingTemplatesText(). A
 * pointer from certificate() lasts only until its page is dropped by make(), clear() or
 * keepFirst().
 */
#include "certificates/CertificateMaker.h"

#include "certificates/CertificateFamilies.h"
#include "certificates/CertificateGraphs.h"
#include "certificates/CertificateMarkers.h"
#include "certificates/CertificateTemplate.h"
#include "core/Accessors.h"
#include "database/CertificateRows.h"
#include "database/Database.h"
#include "results/EsuStepMode.h"
#include "testerdata/PnqSequenceElements.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QHash>

// The graphs object is kept by reference and must outlive the maker, because the destructor calls
// clear(), which calls release() on it.
CertificateMaker::CertificateMaker(CertificateGraphs& graphs)
    : m_graphs(graphs)
    , m_todaysDate(QDate::currentDate())
    , m_lastResultName(CertificateMarker::TESTRESULT)
{
}

CertificateMaker::~CertificateMaker()
{
    clear();
}

void CertificateMaker::clear()
{
    // The pages hold plain pointers, so emptying the list alone would leak the certificates.
    for (const Page& page : qAsConst(m_pages))
        delete page.certificate;
    m_pages.clear();
    m_graphs.release();
}

CertificateTemplate* CertificateMaker::certificate(int index) const
{
    return m_pages.value(index).certificate;
}

int CertificateMaker::assetId(int index) const
{
    return m_pages.value(index).assetId;
}

// The two-argument arg() fills both places in one pass, so a %2 inside an asset's name is not
// taken for the family. Asset 12 without a name, in family F, gives: asset 12 (F).
QString CertificateMaker::pageName(int index) const
{
    const Page page = m_pages.value(index);
    const QString asset = page.assetName.isEmpty()
                              //: A certificate's asset known by its number only; %1 the number
                              ? tr("asset %1").arg(page.assetId)
                              : QStringLiteral("\"%1\"").arg(page.assetName);
    //: A certificate named to the user: %1 its asset, %2 the instrument family
    return page.family.isEmpty() ? asset : tr("%1 (%2)").arg(asset, page.family);
}

// For a count that keepFirst() acts on, pageNamesFrom(count) names just the pages keepFirst(count)
// would delete, so it has to be called before it.
QStringList CertificateMaker::pageNamesFrom(int first) const
{
    QStringList names;
    for (int index = first; index < m_pages.size(); ++index)
        names << pageName(index);
    return names;
}

void CertificateMaker::make(const QList<int>& assetIds, int resultSetId, const QString& templateFolder,
                            const Progress& progress, const Stopped& stopped)
{
    const QString pattern =
        dataFolderPath() + QStringLiteral("/Certificates/Templates/%1/") + templateFolder + QStringLiteral("/template.html");
    m_lastResultName = CertificateMarker::TESTRESULT;
    m_lastResultSection = nullptr;
    m_lastGraphSection = nullptr;
    clear();
    m_leftOutResults.clear();
    m_goneAssets.clear();
    m_templateFolder = templateFolder;
    m_missingTemplates.clear();
    m_stoppedEarly = false;
    // Progress counts assets, not certificates: the second of four assets reports 0.5 once for
    // each of its families. With an empty list the loop below does not run, so nothing is divided
    // by zero.
    auto report = [&](int done) {
        if (progress)
            progress(float(done) / assetIds.size());
    };
    for (int i = 0; i < assetIds.size(); ++i) {
        const int assetId = assetIds.at(i);
        // A positive resultSetId serves every asset; otherwise each asset takes its own latest
        // set.
        m_resultSetId = resultSetId > 0 ? resultSetId : latestResultSetId(assetId);
        const int mask = testerType();
        // An asset with no results to certify may be one another copy of the program deleted.
        if (CertificateFamilies::familyCount(mask) == 0
            && currentDatabase()->assetStanding(assetId) == Database::EditOutcome::Gone) {
            m_goneAssets << assetId;
            report(i + 1);
        }
        // One pass for each set bit: mask 12 has two, k = 1 taking the folder of bit 4 and k = 2
        // that of bit 8.
        for (int k = 1; k <= CertificateFamilies::familyCount(mask); ++k) {
            // A certificate without its template file would come out blank: none is made, and
            // the family and the place of its template are named instead.
            const QString family = CertificateFamilies::familyFolder(mask, k);
            const QString path = pattern.arg(family);
            if (family.isEmpty() || !QFileInfo(path).isFile()) {
                // fillCertificate() is not run for this family, so the asset's name is read from
                // the result set here. If it is empty, missingTemplatesText() gives the asset's
                // number instead.
                CertificateRows::AssetDetails details;
                CertificateRows::assetDetails(currentDatabase()->connection(), m_resultSetId, details);
                m_missingTemplates.append({assetId, details.name, family});
                report(i + 1);
                continue;
            }
            auto certificate = new CertificateTemplate;
            certificate->load(path);
            fillCertificate(certificate, assetId);
            // The page takes its own copy of the dates, so that a later change of date format can
            // rewrite each certificate from the dates it was made with.
            m_pages.append({certificate, assetId, m_resultSetId, m_testDate, m_retestDate, m_assetName, family});
            report(i + 1);
        }
        m_resultSetId = resultSetId > 0 ? resultSetId : 0;
        // Asked only between assets, so one asset's certificates are not cut short, and not after
        // the last asset, where stopping would leave nothing out.
        if (i + 1 < assetIds.size() && stopped && stopped()) {
            m_stoppedEarly = true;
            break;
        }
    }
}

void CertificateMaker::keepFirst(int count)
{
    // A count that drops nothing returns before m_stoppedEarly is set. Of five pages, keepFirst(3)
    // deletes the fifth and then the fourth; keepFirst(0) deletes them all.
    if (count < 0 || count >= m_pages.size())
        return;
    while (m_pages.size() > count)
        delete m_pages.takeLast().certificate;
    m_stoppedEarly = true;
}

void CertificateMaker::setText(const QString& marker, const QString& text)
{
    for (const Page& page : qAsConst(m_pages))
        page.certificate->setText(marker, text);
}

void CertificateMaker::setTestDateFormat(const QString& format)
{
    m_form.testDateFormat = format;
    // The test date differs from page to page, so setText() with one text for all would not do.
    for (const Page& page : qAsConst(m_pages))
        page.certificate->setText(CertificateMarker::TEST_DATE, formattedDate(page.testDate, format));
}

void CertificateMaker::setRetestDateFormat(const QString& format)
{
    m_form.retestDateFormat = format;
    for (const Page& page : qAsConst(m_pages))
        page.certificate->setText(CertificateMarker::RETEST_DATE, formattedDate(page.retestDate, format));
}

void CertificateMaker::setTodaysDateFormat(const QString& format)
{
    m_form.todaysDateFormat = format;
    // One date serves every page: the day the constructor read, not the day of this call.
    setText(CertificateMarker::TESTER_SIGNATURE_DATE, formattedDate(m_todaysDate, format));
}

QString CertificateMaker::goneAssetsText() const
{
    if (m_goneAssets.isEmpty())
        return QString();
    QStringList names;
    for (int id : m_goneAssets)
        names << tr("asset %1").arg(id);
    return m_goneAssets.size() == 1
        //: Shown in the certificate window when a chosen asset was deleted by another copy of the program before
        //: its certificate was made; %1 names it by its number
        ? tr("No certificate is made for %1: it is no longer in the database, another copy of the program has "
             "deleted it.")
              .arg(names.first())
        //: The same for more than one asset; %1 lists them by their numbers
        : tr("No certificate is made for %1: they are no longer in the database, another copy of the program has "
             "deleted them.")
              .arg(names.join(QStringLiteral(", ")));
}

QString CertificateMaker::missingTemplatesText(bool noTemplates) const
{
    const QString root = dataFolderPath() + QStringLiteral("/Certificates/Templates");
    QStringList paragraphs;
    if (noTemplates) {
        //: Shown when no certificate template exists; %1 is the folder where templates belong
        paragraphs << tr("There is no certificate template. Templates belong in the folder %1: in it one folder "
                         "for each instrument family, in that one folder for each template and language, such as "
                         "\"Standard (English)\", holding the file template.html.")
                          .arg(QDir::toNativeSeparators(root));
    }
    // One paragraph per family, in the order met, naming the assets it leaves without a
    // certificate.
    QStringList families;
    // The hash has no fixed order, so the list beside it keeps the families as they were met.
    // Names are compared as shown, so an asset recorded twice for a family is named once.
    QHash<QString, QStringList> assets;
    for (const MissingTemplate& missing : m_missingTemplates) {
        if (!families.contains(missing.family))
            families << missing.family;
        const QString name =
            missing.assetName.isEmpty() ? tr("asset %1").arg(missing.assetId) : QStringLiteral("\"%1\"").arg(missing.assetName);
        if (!assets[missing.family].contains(name))
            assets[missing.family] << name;
    }
    // Without any template the starting template's folder stands as the example.
    const QString variant = noTemplates ? QStringLiteral("Standard (English)") : m_templateFolder;
    for (const QString& family : qAsConst(families)) {
        const QString names = assets.value(family).join(QStringLiteral(", "));
        if (family.isEmpty()) {
            //: %1 lists the assets
            paragraphs << tr("No certificate is made for %1: the instrument type of its results has no template "
                             "folder.")
                              .arg(names);
            continue;
        }
        // Has to be put together as the pattern in make() is, or the user is told a place where no
        // template is looked for.
        const QString path = root + QLatin1Char('/') + family + QLatin1Char('/') + variant + QStringLiteral("/template.html");
        //: %1 the instrument family, %2 the template ("Standard (English)"), %3 the assets, %4 the file
        paragraphs << tr("The instrument family %1 has no template \"%2\", so no certificate is made for %3. Its "
                         "template belongs in %4.")
                          .arg(family, variant, names, QDir::toNativeSeparators(path));
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

QString CertificateMaker::esuModeText(int resultSetId, int position) const
{
    // -1 adds no text below, so without a database, with an empty sequence or with a position
    // outside it the result is an empty string.
    int mode = -1;
    int polarity = -1;
    Database* database = currentDatabase();
    if (database) {
        QString name;
        int testerType = 0;
        int equipmentClass = 0;
        const QByteArray sequence = database->resultSetTestSequence(resultSetId, name, testerType, equipmentClass);
        if (!sequence.isEmpty()) {
            QDataStream stream(sequence);
            // QDataStream reads big-endian unless told otherwise, so the order is set before the
            // first read.
            stream.setByteOrder(QDataStream::LittleEndian);
            Zv::PnqSequenceElementList elements;
            Zv::readSequenceElements(stream, elements);
            if (position >= 0 && position < elements.size())
                EsuStepMode::modeOfStep(elements.at(position), mode, polarity);
            // The list holds plain pointers and would not delete the elements itself; mode and
            // polarity have been copied out by now.
            qDeleteAll(elements);
        }
    }
    // The mode opens the bracket and the polarity closes it: mode 0 with polarity 1 gives " - [
    // Cut, Bipolar ]".
    QString text;
    if (mode == 0)
        text += tr(" - [ Cut,");
    else if (mode == 1)
        text += tr(" - [ Coag,");
    if (polarity == 0)
        text += tr(" Monopolar ]");
    else if (polarity == 1)
        text += tr(" Bipolar ]");
    return text;
}
