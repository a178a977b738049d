#include "certificates/DialogCertificateGenerator.h"

#include "certificates/CertificateFamilies.h"
#include "certificates/CertificateFormRecord.h"
#include "certificates/CertificateMarkers.h"
#include "certificates/CertificateTemplate.h"
#include "certificates/HtmlPrinter.h"
#include "core/Accessors.h"
#include "core/CertificateTemplateCategories.h"
#include "database/CertificateRows.h"
#include "database/Database.h"
#include "results/EsuStepMode.h"
#include "support/DialogFile.h"
#include "support/Settings.h"
#include "testerdata/PnqSequenceElements.h"
#include "transfer/DialogProgress.h"
#include "ui_DialogCertificateGenerator.h"

#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

namespace {
const char* const certificateFormKey = "win/Certificates";
}

static DialogCertificateGenerator::ProgressObserver& dialogCertificateGeneratorProgressObserver()
{
    static DialogCertificateGenerator::ProgressObserver observer;
    return observer;
}

void DialogCertificateGenerator::setProgressObserver(ProgressObserver observer)
{
    dialogCertificateGeneratorProgressObserver() = std::move(observer);
}

DialogCertificateGenerator::DialogCertificateGenerator(int assetId, int resultSetId, QWidget* parent)
    : QDialog(parent)
{
    initialise(QList<int>{assetId}, resultSetId > 0 ? resultSetId : 0);
}

DialogCertificateGenerator::DialogCertificateGenerator(const QList<int>& assetIds, QWidget* parent)
    : QDialog(parent)
{
    initialise(assetIds, 0);
}

void DialogCertificateGenerator::initialise(const QList<int>& assetIds, int resultSetId)
{
    m_resultSetId = resultSetId;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_previewDirty = true;
    m_todaysDate = QDate::currentDate();
    m_assetIds = assetIds;
    m_form.reset(new Ui::DialogCertificateGenerator);
    m_form->setupUi(this);
    loadTemplateNames();
    m_form->exportButton->hide();
    m_lastResultName = CertificateMarker::TESTRESULT;

    connect(m_form->pageSetupBtn, &QPushButton::pressed, this, &DialogCertificateGenerator::pageSetup);
    connect(m_form->saveBtn, &QPushButton::pressed, this, &DialogCertificateGenerator::save);
    connect(m_form->printBtn, &QPushButton::pressed, this, &DialogCertificateGenerator::print);
    connect(m_form->exportButton, &QPushButton::pressed, this, &DialogCertificateGenerator::exportCorvane);
    connect(m_form->cancelBtn, &QPushButton::pressed, this, &DialogCertificateGenerator::reject);
    connect(m_form->browseLogoBtn, &QPushButton::pressed, this, &DialogCertificateGenerator::browseLogo);
    connect(m_form->browseSignatureBtn, &QPushButton::pressed, this, &DialogCertificateGenerator::browseSignature);
    connect(m_form->dataFormatsHelpBtn, &QPushButton::pressed, this, &DialogCertificateGenerator::showDataFormatsHelp);

    const QVariant stored = Zv::Settings().value(QLatin1String(certificateFormKey));
    if (stored.isValid() && !stored.isNull())
        restoreFormRecord(stored.toByteArray());

    connect(m_form->templateFolderName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DialogCertificateGenerator::templateNameChangedInt);
    connect(m_form->templateFolderLang, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DialogCertificateGenerator::templateLangChangedInt);
    const QList<QPair<QLineEdit*, void (DialogCertificateGenerator::*)()>> fields = {
        {m_form->headerTitle, &DialogCertificateGenerator::headerTitleChanged},
        {m_form->testCompanyName, &DialogCertificateGenerator::testCompanyNameChanged},
        {m_form->testCompanyAddress1, &DialogCertificateGenerator::testCompanyAddress1Changed},
        {m_form->testCompanyAddress2, &DialogCertificateGenerator::testCompanyAddress2Changed},
        {m_form->testCompanyAddress3, &DialogCertificateGenerator::testCompanyAddress3Changed},
        {m_form->testCompanyPostCode, &DialogCertificateGenerator::testCompanyPostCodeChanged},
        {m_form->testCompanyLogo, &DialogCertificateGenerator::testCompanyLogoChanged},
        {m_form->clientDetailsName, &DialogCertificateGenerator::clientDetailsNameChanged},
        {m_form->clientDetailsAddress1, &DialogCertificateGenerator::clientDetailsAddress1Changed},
        {m_form->clientDetailsAddress2, &DialogCertificateGenerator::clientDetailsAddress2Changed},
        {m_form->clientDetailsAddress3, &DialogCertificateGenerator::clientDetailsAddress3Changed},
        {m_form->clientDetailsPostCode, &DialogCertificateGenerator::clientDetailsPostCodeChanged},
        {m_form->testDateFormat, &DialogCertificateGenerator::testDateFormatChanged},
        {m_form->retestDateFormat, &DialogCertificateGenerator::retestDateFormatChanged},
        {m_form->todaysDateFormat, &DialogCertificateGenerator::todaysDateFormatChanged},
        {m_form->signatureImage, &DialogCertificateGenerator::signatureImageChanged},
    };
    for (const auto& field : fields)
        connect(field.first, &QLineEdit::editingFinished, this, field.second);

    m_preview = new QPrintPreviewWidget(m_form->preview);
    m_form->previewLayout->addWidget(m_preview);

    m_printer.reset(new HtmlPrinter);
    m_printer->setHeaderHeight(0);
    m_printer->setFooterHeight(10);
    m_printer->setDateFormat(QStringLiteral("MM-dd-yyyy"));
    m_printer->setFooter(
        QStringLiteral("<table width=\"100%\" style=\"font-family: Arial; font-size: 8pt; color: #000000;\"><tr>"
                       "<td align=\"left\" valign=\"top\"><img src=\"ResourceFiles/halvern.jpg\" height=\"20\"></td>"
                       "<td align=\"center\" valign=\"top\">%1</td>"
                       "<td align=\"right\" valign=\"top\">%2 &page;</td></tr></table>")
            .arg(tr("Certificate generated by Orvalis", "Message added to the footer of every certificate page"),
                 tr("Page", "Word shown before the page number on certificates")));
    connect(m_preview, &QPrintPreviewWidget::paintRequested, m_printer.get(), &HtmlPrinter::print);

    auto toolBar = new QToolBar(m_form->preview);
    toolBar->setOrientation(Qt::Vertical);
    QAction* zoomInAction = toolBar->addAction(QIcon(QStringLiteral(":/icons/icons/zoom_in.png")),
                                               tr("Zoom In", "Increases the size of the certificate preview"));
    QAction* zoomOutAction = toolBar->addAction(QIcon(QStringLiteral(":/icons/icons/zoom_out.png")),
                                                tr("Zoom Out", "Decreases the size of the certificate preview"));
    QAction* fitAction = toolBar->addAction(QIcon(QStringLiteral(":/icons/icons/zoom_fit.png")),
                                            tr("Fit in View", "Sets the size of the certificate preview to the window size"));
    connect(zoomInAction, &QAction::triggered, this, &DialogCertificateGenerator::zoomIn);
    connect(zoomOutAction, &QAction::triggered, this, &DialogCertificateGenerator::zoomOut);
    connect(fitAction, &QAction::triggered, this, &DialogCertificateGenerator::fitInView);
    m_form->previewLayout->addWidget(toolBar);

    m_previewTimer.setSingleShot(true);
    connect(&m_previewTimer, &QTimer::timeout, this, &DialogCertificateGenerator::redrawPreview);

    loadTemplates(templateFolderName());
    redrawPreview();
    QApplication::restoreOverrideCursor();
}

DialogCertificateGenerator::~DialogCertificateGenerator()
{
    Zv::Settings().setValue(QLatin1String(certificateFormKey), formRecord());
    closeProgress();
    clearCertificates();
    m_printer.reset();
}

void DialogCertificateGenerator::clearCertificates()
{
    for (const Certificate& entry : qAsConst(m_certificates))
        delete entry.certificate;
    m_certificates.clear();
}

CertificateTemplate* DialogCertificateGenerator::certificate(int index) const
{
    return m_certificates.value(index).certificate;
}

int DialogCertificateGenerator::certificateAssetId(int index) const
{
    return m_certificates.value(index).assetId;
}

int DialogCertificateGenerator::familyCount(int mask)
{
    return CertificateFamilies::familyCount(mask);
}

QString DialogCertificateGenerator::familyFolder(int mask, int n)
{
    return CertificateFamilies::familyFolder(mask, n);
}

void DialogCertificateGenerator::setExportMode(bool on, const QString& path)
{
    m_form->exportButton->setVisible(on);
    m_form->pageSetupBtn->setVisible(!on);
    m_form->saveBtn->setVisible(!on);
    m_form->printBtn->setVisible(!on);
    m_exportPath = on ? path : QString();
}

void DialogCertificateGenerator::loadTemplateNames()
{
    QStringList names;
    QStringList languages;
    certificateTemplateCategories(names, languages);
    m_form->templateFolderName->clear();
    m_form->templateFolderLang->clear();
    qDebug() << "Adding Cert Names";
    qDebug() << names;
    qDebug() << languages;
    m_form->templateFolderName->addItems(names);
    m_form->templateFolderLang->addItems(languages);
}

QString DialogCertificateGenerator::templateFolderName() const
{
    return QStringLiteral("%1 (%2)").arg(m_form->templateFolderName->currentText(),
                                         m_form->templateFolderLang->currentText());
}

void DialogCertificateGenerator::reportProgress(float fraction)
{
    if (m_progress)
        m_progress->updateProgress(fraction);
    if (dialogCertificateGeneratorProgressObserver())
        dialogCertificateGeneratorProgressObserver()(fraction);
}

void DialogCertificateGenerator::openProgress()
{
    closeProgress();
    m_progress = new DialogProgress(tr("Generating Certificates..."), this);
    m_progress->setModal(true);
    m_progress->show();
    connect(m_progress, &DialogProgress::progressAbortRequest, this, &DialogCertificateGenerator::abortSave);
}

void DialogCertificateGenerator::closeProgress()
{
    if (!m_progress)
        return;
    DialogProgress* progress = m_progress;
    m_progress = nullptr;
    progress->accept();
    progress->deleteLater();
}

void DialogCertificateGenerator::loadTemplates(const QString& templateFolder)
{
    const QString pattern =
        dataFolderPath() + QStringLiteral("/Certificates/Templates/%1/") + templateFolder + QStringLiteral("/template.html");
    m_lastResultName = CertificateMarker::TESTRESULT;
    m_lastResultSection = nullptr;
    m_lastGraphSection = nullptr;
    clearCertificates();
    releaseInfusionGraphs();
    m_leftOutResults.clear();
    m_templateFolder = templateFolder;
    m_missingTemplates.clear();
    openProgress();
    for (int i = 0; i < m_assetIds.size(); ++i) {
        const int assetId = m_assetIds.at(i);
        const int chosen = m_resultSetId;
        if (m_resultSetId <= 0)
            m_resultSetId = latestResultSetId(assetId);
        const int mask = testerType();
        for (int k = 1; k <= familyCount(mask); ++k) {
            // A certificate without its template file would come out blank: none is made, and
            // the family and the place of its template are named instead.
            const QString family = familyFolder(mask, k);
            const QString path = pattern.arg(family);
            if (family.isEmpty() || !QFileInfo(path).isFile()) {
                CertificateRows::AssetDetails details;
                CertificateRows::assetDetails(currentDatabase()->connection(), m_resultSetId, details);
                m_missingTemplates.append({assetId, details.name, family});
                reportProgress(float(i + 1) / m_assetIds.size());
                continue;
            }
            auto certificate = new CertificateTemplate;
            certificate->load(path);
            fillCertificate(certificate, assetId);
            m_certificates.append({certificate, assetId, m_resultSetId, m_testDate, m_retestDate});
            reportProgress(float(i + 1) / m_assetIds.size());
        }
        m_resultSetId = chosen;
    }
    closeProgress();
    updateTemplateNotice();
    if (!m_leftOutResults.isEmpty()) {
        QMessageBox::warning(this, windowTitle(),
                             tr("These stored results could not be read and are left out of the certificates:\n%1")
                                 .arg(m_leftOutResults.join(QLatin1Char('\n'))));
    }
    modified(true);
}

QString DialogCertificateGenerator::missingTemplatesText() const
{
    const QString root = dataFolderPath() + QStringLiteral("/Certificates/Templates");
    QStringList paragraphs;
    if (m_form->templateFolderName->count() == 0) {
        //: Shown when no certificate template exists; %1 is the folder where templates belong
        paragraphs << tr("There is no certificate template. Templates belong in the folder %1: in it one folder "
                         "for each instrument family, in that one folder for each template and language, such as "
                         "\"Standard (English)\", holding the file template.html.")
                          .arg(QDir::toNativeSeparators(root));
    }
    // One paragraph per family, in the order met, naming the assets it leaves without a
    // certificate.
    QStringList families;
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
    const QString variant =
        m_form->templateFolderName->count() == 0 ? QStringLiteral("Standard (English)") : m_templateFolder;
    for (const QString& family : qAsConst(families)) {
        const QString names = assets.value(family).join(QStringLiteral(", "));
        if (family.isEmpty()) {
            //: %1 lists the assets
            paragraphs << tr("No certificate is made for %1: the instrument type of its results has no template "
                             "folder.")
                              .arg(names);
            continue;
        }
        const QString path = root + QLatin1Char('/') + family + QLatin1Char('/') + variant + QStringLiteral("/template.html");
        //: %1 the instrument family, %2 the template ("Standard (English)"), %3 the assets, %4 the file
        paragraphs << tr("The instrument family %1 has no template \"%2\", so no certificate is made for %3. Its "
                         "template belongs in %4.")
                          .arg(family, variant, names, QDir::toNativeSeparators(path));
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

void DialogCertificateGenerator::updateTemplateNotice()
{
    const QString text = missingTemplatesText();
    m_form->templateNotice->setText(text);
    m_form->templateNotice->setVisible(!text.isEmpty());
}

void DialogCertificateGenerator::restoreFormRecord(const QByteArray& record)
{
    const QStringList strings = CertificateFormRecord::read(record);
    auto select = [](QComboBox* box, const QString& text) {
        const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        box->setCurrentIndex(index < 0 ? 0 : index);
    };
    auto existingFile = [](QLineEdit* field, const QString& path) {
        if (QFileInfo(path).isFile())
            field->setText(path);
    };
    select(m_form->templateFolderName, strings.at(0));
    m_form->headerTitle->setText(strings.at(1));
    m_form->testCompanyName->setText(strings.at(2));
    m_form->testCompanyAddress1->setText(strings.at(3));
    m_form->testCompanyAddress2->setText(strings.at(4));
    m_form->testCompanyAddress3->setText(strings.at(5));
    m_form->testCompanyPostCode->setText(strings.at(6));
    existingFile(m_form->testCompanyLogo, strings.at(7));
    m_form->clientDetailsName->setText(strings.at(8));
    m_form->clientDetailsAddress1->setText(strings.at(9));
    m_form->clientDetailsAddress2->setText(strings.at(10));
    m_form->clientDetailsAddress3->setText(strings.at(11));
    m_form->clientDetailsPostCode->setText(strings.at(12));
    m_form->testDateFormat->setText(strings.at(13));
    m_form->retestDateFormat->setText(strings.at(14));
    existingFile(m_form->signatureImage, strings.at(15));
    m_logoPath = strings.at(16);
    m_signaturePath = strings.at(17);
    m_form->todaysDateFormat->setText(strings.at(18));
    select(m_form->templateFolderLang, strings.at(19));
}

QByteArray DialogCertificateGenerator::formRecord() const
{
    auto selected = [](const QComboBox* box) { return box->count() == 0 ? QString() : box->currentText(); };
    return CertificateFormRecord::write({
        selected(m_form->templateFolderName), m_form->headerTitle->text(), m_form->testCompanyName->text(),
        m_form->testCompanyAddress1->text(), m_form->testCompanyAddress2->text(), m_form->testCompanyAddress3->text(),
        m_form->testCompanyPostCode->text(), m_form->testCompanyLogo->text(), m_form->clientDetailsName->text(),
        m_form->clientDetailsAddress1->text(), m_form->clientDetailsAddress2->text(),
        m_form->clientDetailsAddress3->text(), m_form->clientDetailsPostCode->text(), m_form->testDateFormat->text(),
        m_form->retestDateFormat->text(), m_form->signatureImage->text(), m_logoPath, m_signaturePath,
        m_form->todaysDateFormat->text(), selected(m_form->templateFolderLang)});
}

void DialogCertificateGenerator::templateNameChangedInt(int)
{
    loadTemplates(templateFolderName());
}

void DialogCertificateGenerator::templateLangChangedInt(int)
{
    loadTemplates(templateFolderName());
}

void DialogCertificateGenerator::pushText(const QString& marker, const QString& text)
{
    for (const Certificate& entry : qAsConst(m_certificates))
        entry.certificate->setText(marker, text);
    modified(true);
}

void DialogCertificateGenerator::headerTitleChanged()
{
    pushText(CertificateMarker::HEADER_TITLE, m_form->headerTitle->text());
}

void DialogCertificateGenerator::testCompanyNameChanged()
{
    pushText(CertificateMarker::TEST_COMPANY_NAME, m_form->testCompanyName->text());
}

void DialogCertificateGenerator::testCompanyAddress1Changed()
{
    pushText(CertificateMarker::TEST_COMPANY_ADDRESS1, m_form->testCompanyAddress1->text());
}

void DialogCertificateGenerator::testCompanyAddress2Changed()
{
    pushText(CertificateMarker::TEST_COMPANY_ADDRESS2, m_form->testCompanyAddress2->text());
}

void DialogCertificateGenerator::testCompanyAddress3Changed()
{
    pushText(CertificateMarker::TEST_COMPANY_ADDRESS3, m_form->testCompanyAddress3->text());
}

void DialogCertificateGenerator::testCompanyPostCodeChanged()
{
    pushText(CertificateMarker::TEST_COMPANY_POSTCODE, m_form->testCompanyPostCode->text());
}

void DialogCertificateGenerator::testCompanyLogoChanged()
{
    pushText(CertificateMarker::TEST_COMPANY_LOGO, imagePath(m_form->testCompanyLogo->text()));
}

void DialogCertificateGenerator::clientDetailsNameChanged()
{
    pushText(CertificateMarker::CLIENT_DETAILS_NAME, m_form->clientDetailsName->text());
}

void DialogCertificateGenerator::clientDetailsAddress1Changed()
{
    pushText(CertificateMarker::CLIENT_DETAILS_ADDRESS1, m_form->clientDetailsAddress1->text());
}

void DialogCertificateGenerator::clientDetailsAddress2Changed()
{
    pushText(CertificateMarker::CLIENT_DETAILS_ADDRESS2, m_form->clientDetailsAddress2->text());
}

void DialogCertificateGenerator::clientDetailsAddress3Changed()
{
    pushText(CertificateMarker::CLIENT_DETAILS_ADDRESS3, m_form->clientDetailsAddress3->text());
}

void DialogCertificateGenerator::clientDetailsPostCodeChanged()
{
    pushText(CertificateMarker::CLIENT_DETAILS_POSTCODE, m_form->clientDetailsPostCode->text());
}

void DialogCertificateGenerator::testDateFormatChanged()
{
    for (const Certificate& entry : qAsConst(m_certificates))
        entry.certificate->setText(CertificateMarker::TEST_DATE,
                                   formattedDate(entry.testDate, m_form->testDateFormat->text()));
    modified(true);
}

void DialogCertificateGenerator::retestDateFormatChanged()
{
    for (const Certificate& entry : qAsConst(m_certificates))
        entry.certificate->setText(CertificateMarker::RETEST_DATE,
                                   formattedDate(entry.retestDate, m_form->retestDateFormat->text()));
    modified(true);
}

void DialogCertificateGenerator::todaysDateFormatChanged()
{
    pushText(CertificateMarker::TESTER_SIGNATURE_DATE, formattedDate(m_todaysDate, m_form->todaysDateFormat->text()));
}

void DialogCertificateGenerator::signatureImageChanged()
{
    pushText(CertificateMarker::TESTER_SIGNATURE_IMAGE, imagePath(m_form->signatureImage->text()));
}

void DialogCertificateGenerator::showDataFormatsHelp()
{
    const QList<QPair<QString, QString>> codes = {
        {QStringLiteral("d"), tr("The day as a number without a leading zero (1 to 31)")},
        {QStringLiteral("dd"), tr("The day as a number with a leading zero (01 to 31)")},
        {QStringLiteral("ddd"), tr("The abbreviated localized day name (e.g. 'Mon' to 'Sun')")},
        {QStringLiteral("dddd"), tr("The long localized day name (e.g. 'Monday' to 'Sunday')")},
        {QStringLiteral("M"), tr("The month as a number without a leading zero (1 to 12)")},
        {QStringLiteral("MM"), tr("The month as a number with a leading zero (01 to 12)")},
        {QStringLiteral("MMM"), tr("The abbreviated localized month name (e.g. 'Jan' to 'Dec')")},
        {QStringLiteral("MMMM"), tr("The long localized month name (e.g. 'January' to 'December')")},
        {QStringLiteral("yy"), tr("The year as a two digit number (00 to 99)")},
        {QStringLiteral("yyyy"), tr("The year as a four digit number")},
    };
    QStringList lines;
    for (const auto& code : codes)
        lines << code.first.leftJustified(4, QLatin1Char(' ')) + QLatin1Char('\t') + code.second;
    QMessageBox box(QMessageBox::Information, tr("Date Formats Explained", "Date format help window title"),
                    lines.join(QLatin1Char('\n')), QMessageBox::Ok, this);
    box.exec();
}

void DialogCertificateGenerator::modified(bool)
{
    m_previewDirty = true;
    m_previewTimer.start(1000);
}

void DialogCertificateGenerator::redrawPreview()
{
    if (!m_previewDirty)
        return;
    m_previewDirty = false;
    m_previewTimer.stop();
    m_printer->clearPages();
    for (const Certificate& entry : qAsConst(m_certificates))
        m_printer->addPage(entry.certificate->render(), entry.certificate->graphs(), entry.certificate->graphsPerPage());
    m_previewUnpainted = !isVisible();
    if (!m_previewUnpainted)
        m_preview->updatePreview();
}

void DialogCertificateGenerator::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_previewUnpainted) {
        m_previewUnpainted = false;
        m_preview->updatePreview();
    }
}

void DialogCertificateGenerator::zoomIn()
{
    m_preview->zoomIn(1.2);
}

void DialogCertificateGenerator::zoomOut()
{
    m_preview->zoomOut(1.2);
}

void DialogCertificateGenerator::fitInView()
{
    m_preview->fitInView();
}

void DialogCertificateGenerator::pageSetup()
{
    m_printer->printer()->setOutputFormat(QPrinter::NativeFormat);
    QPageSetupDialog dialog(m_printer->printer(), this);
    if (dialog.exec() == QDialog::Accepted)
        m_preview->updatePreview();
}

void DialogCertificateGenerator::print()
{
    redrawPreview();
    m_printer->printWithDialog();
}

bool DialogCertificateGenerator::browseImage(QLineEdit* field, QString& startPath, const QString& caption)
{
    const bool native = Zv::Settings().value(QStringLiteral("FileSettings/UseNativeFileDialogs"), true).toBool();
    const QString path = Zv::DialogFile::getOpenFileName(
        this, caption, startPath, tr("Images (*.jpg *.jpeg *.png *.bmp)", "Describes image types supported"), nullptr,
        native ? QFileDialog::Options() : QFileDialog::DontUseNativeDialog);
    if (path.isNull())
        return false;
    startPath = path;
    field->setText(path);
    return true;
}

void DialogCertificateGenerator::browseLogo()
{
    if (browseImage(m_form->testCompanyLogo, m_logoPath, tr("Select Logo Image", "Title in open logo dialog")))
        testCompanyLogoChanged();
}

void DialogCertificateGenerator::browseSignature()
{
    if (browseImage(m_form->signatureImage, m_signaturePath,
                    tr("Select Signature Image", "Title in open signature dialog")))
        signatureImageChanged();
}

void DialogCertificateGenerator::abortSave()
{
    closeProgress();
}

QString DialogCertificateGenerator::esuModeText(int resultSetId, int position) const
{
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
            stream.setByteOrder(QDataStream::LittleEndian);
            Zv::PnqSequenceElementList elements;
            Zv::readSequenceElements(stream, elements);
            if (position >= 0 && position < elements.size())
                EsuStepMode::modeOfStep(elements.at(position), mode, polarity);
            qDeleteAll(elements);
        }
    }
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
