/*
 * Shows a form for the certificates' texts beside a print preview, and makes, previews and prints
 * the certificates. A new template or language makes them all anew, while an edited field is
 * pushed into the maker and the preview follows after a short wait. Both ways pass through
 * fillPrinter, which renders the maker's pages into the printer object that paints the preview.
 * The work runs in the window's own thread, so progress steps process events, m_generating holds
 * back redraws, and a null m_progress tells the next step of an abort. The form is read from the
 * settings at the start and stored on destruction.
 */
#include "certificates/DialogCertificateGenerator.h"

#include "certificates/CertificateFormRecord.h"
#include "certificates/CertificateMarkers.h"
#include "certificates/CertificatePrinter.h"
#include "certificates/CertificateTemplate.h"
#include "certificates/HtmlPrinter.h"
#include "core/Accessors.h"
#include "core/CertificateTemplateCategories.h"
#include "support/DialogFile.h"
#include "support/JobReport.h"
#include "support/Settings.h"
#include "support/ShowDrawn.h"
#include "support/WindowGeometry.h"
#include "transfer/DialogProgress.h"
#include "ui_DialogCertificateGenerator.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsView>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolBar>

// Outside any namespace, as the resource macro requires.
static void certificateIconsRegister()
{
    // The static local makes the registration run once, however many of these windows are opened.
    static const bool registered = []() {
        Q_INIT_RESOURCE(certificateicons);
        return true;
    }();
    Q_UNUSED(registered)
}

// One observer is shared by all windows of this class. As a function's static it is made at first
// use, so it can be set before any window exists.
static DialogCertificateGenerator::ProgressObserver& dialogCertificateGeneratorProgressObserver()
{
    static DialogCertificateGenerator::ProgressObserver observer;
    return observer;
}

// An empty observer turns the reports off again, because reportProgress tests it before the call.
void DialogCertificateGenerator::setProgressObserver(ProgressObserver observer)
{
    dialogCertificateGeneratorProgressObserver() = std::move(observer);
}

// For a single asset. A result set id of zero or below counts as no particular set and is passed
// on as 0.
DialogCertificateGenerator::DialogCertificateGenerator(int assetId, int resultSetId, QWidget* parent)
    : QDialog(parent)
    , m_plots(this)
    , m_maker(m_plots)
{
    initialise(QList<int>{assetId}, resultSetId > 0 ? resultSetId : 0);
}

// With several assets no result set can be named, hence the 0.
DialogCertificateGenerator::DialogCertificateGenerator(const QList<int>& assetIds, QWidget* parent)
    : QDialog(parent)
    , m_plots(this)
    , m_maker(m_plots)
{
    initialise(assetIds, 0);
}

// Shared by both constructors, and its order matters. The form is filled before the change signals
// are connected, and the preview and its printer exist before loadTemplates needs them.
void DialogCertificateGenerator::initialise(const QList<int>& assetIds, int resultSetId)
{
    m_resultSetId = resultSetId;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_previewDirty = true;
    m_assetIds = assetIds;
    m_form.reset(new Ui::DialogCertificateGenerator);
    m_form->setupUi(this);
    // Comes before the stored form is restored, which looks up the template and language in these
    // boxes.
    loadTemplateNames();
    m_form->exportButton->hide();

    // The buttons act on pressed, so the work starts as the button goes down and not on its
    // release.
    connect(m_form->pageSetupBtn, &QPushButton::pressed, this, &DialogCertificateGenerator::pageSetup);
    connect(m_form->saveBtn, &QPushButton::pressed, this, &DialogCertificateGenerator::save);
    connect(m_form->printBtn, &QPushButton::pressed, this, &DialogCertificateGenerator::print);
    connect(m_form->exportButton, &QPushButton::pressed, this, &DialogCertificateGenerator::exportCorvane);
    connect(m_form->cancelBtn, &QPushButton::pressed, this, &DialogCertificateGenerator::reject);
    connect(m_form->browseLogoBtn, &QPushButton::pressed, this, &DialogCertificateGenerator::browseLogo);
    connect(m_form->browseSignatureBtn, &QPushButton::pressed, this, &DialogCertificateGenerator::browseSignature);
    connect(m_form->dataFormatsHelpBtn, &QPushButton::pressed, this, &DialogCertificateGenerator::showDataFormatsHelp);

    // A fresh form's texts, then those the form kept last.
    showForm(CertificateForm());
    const QVariant stored = Zv::Settings().value(CertificateFormRecord::settingsKey());
    // With nothing stored yet, the fresh form's texts remain.
    if (stored.isValid() && !stored.isNull())
        restoreFormRecord(stored.toByteArray());

    // Connected after the stored choice is selected; otherwise each selection would start
    // loadTemplates while there is no printer yet.
    connect(m_form->templateFolderName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DialogCertificateGenerator::templateNameChangedInt);
    connect(m_form->templateFolderLang, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DialogCertificateGenerator::templateLangChangedInt);
    // Pairs each line edit with its slot. editingFinished comes on Return or loss of focus, so a
    // text is pushed once per edit and not at each key.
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
    QSizePolicy previewPolicy = m_preview->sizePolicy();
    // drawPreview hides the preview while it draws; with its room kept, the layout does not jump.
    previewPolicy.setRetainSizeWhenHidden(true);
    m_preview->setSizePolicy(previewPolicy);
    m_form->previewLayout->addWidget(m_preview);

    m_printer = CertificatePrinter::newPrinter();
    // The preview has no content of its own: whenever it needs pages, the printer object draws its
    // documents on the QPrinter handed over with the signal.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, m_printer.get(), &HtmlPrinter::print);
    // A paint, whoever asked for it, settles one that was put off while the window was hidden.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this]() { m_previewUnpainted = false; });
    // Newly made certificates are shown from the top of the first page, however the preview
    // fits the pages to its width (at some screen resolutions it scrolls into the page), until
    // the user scrolls.
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, [this]() {
        if (m_previewAtTop)
            scrollPreviewToTop();
    });
    // The preview widget gives no direct access to its scroll bars, so its inner graphics view is
    // looked up. If none is found, the user's scrolling is just not tracked.
    if (auto* view = m_preview->findChild<QGraphicsView*>()) {
        // actionTriggered comes from the user's handling of a bar and not from setValue, so
        // scrollPreviewToTop does not clear the flag by its own scrolling.
        for (QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
            connect(bar, &QAbstractSlider::actionTriggered, this, [this]() { m_previewAtTop = false; });
        // The pages dragged by the hand.
        view->viewport()->installEventFilter(this);
    }

    // Must precede the actions below, whose icons are read from the registered resource.
    certificateIconsRegister();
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

    // A single shot that modified starts again, so a burst of edits ends in one redraw.
    m_previewTimer.setSingleShot(true);
    connect(&m_previewTimer, &QTimer::timeout, this, &DialogCertificateGenerator::redrawPreview);

    // The window is not visible yet, so this makes the certificates and leaves m_undrawn set;
    // setVisible draws them later.
    loadTemplates(templateFolderName());
    // While the window is hidden this renders the pages into the printer and notes in
    // m_previewUnpainted that the preview still has to paint them.
    redrawPreview();
    QApplication::restoreOverrideCursor();
}

// The form is stored here and not in a button's slot, so its texts are kept also when the window
// is left with Cancel.
DialogCertificateGenerator::~DialogCertificateGenerator()
{
    Zv::Settings().setValue(CertificateFormRecord::settingsKey(), formRecord());
    closeProgress();
    m_maker.clear();
    m_printer.reset();
}

// Export replaces the page setup, save and print buttons by one button. Leaving the mode also
// forgets the path.
void DialogCertificateGenerator::setExportMode(bool on, const QString& path)
{
    m_form->exportButton->setVisible(on);
    m_form->pageSetupBtn->setVisible(!on);
    m_form->saveBtn->setVisible(!on);
    m_form->printBtn->setVisible(!on);
    m_exportPath = on ? path : QString();
}

// Clearing and filling the boxes changes their current index, so initialise calls this before the
// change slots are connected.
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

// Both choices form one folder name: "Basic" with "English" gives "Basic (English)".
QString DialogCertificateGenerator::templateFolderName() const
{
    return QStringLiteral("%1 (%2)").arg(m_form->templateFolderName->currentText(),
                                         m_form->templateFolderLang->currentText());
}

// Moves the bar, lets events through during a run and tells the observer of changes. An abort can
// arrive inside this call and leave m_progress null, so callers that can stop must look at it
// afterwards.
void DialogCertificateGenerator::reportProgress(float fraction)
{
    // A fraction reported again moves nothing.
    const bool moved = fraction != m_reportedFraction;
    // openProgress sets this to -1, so the first report of a run counts as moved even when it is
    // 0.
    m_reportedFraction = fraction;
    if (m_progress) {
        if (moved)
            m_progress->updateProgress(fraction);
        // Certificates are made and drawn in this thread: the bar is drawn, and Abort heard, at
        // each step.
        if (m_generating)
            QCoreApplication::processEvents();
    }
    // The observer hears of a move also when no progress window is open.
    if (moved && dialogCertificateGeneratorProgressObserver())
        dialogCertificateGeneratorProgressObserver()(fraction);
}

// An earlier progress window is closed first, so there is at most one. An empty title stands for
// the making of certificates.
void DialogCertificateGenerator::openProgress(const QString& title)
{
    closeProgress();
    m_reportedFraction = -1;
    m_progress = new DialogProgress(title.isEmpty() ? tr("Generating Certificates...") : title, this);
    // Modal, so that the events processed during a run reach Abort but no click in the form
    // behind, which could start a second run.
    m_progress->setModal(true);
    connect(m_progress, &DialogProgress::progressAbortRequest, this, &DialogCertificateGenerator::abortSave);
    Zv::showDrawn(m_progress);
}

void DialogCertificateGenerator::closeProgress()
{
    if (!m_progress)
        return;
    // The member is cleared before accept is called: null is the sign of an abort for the running
    // steps, and a nested call then finds nothing left to close.
    DialogProgress* progress = m_progress;
    m_progress = nullptr;
    progress->accept();
    // Deleted later, because an abort comes from a signal of this very window, which must survive
    // its own handler.
    progress->deleteLater();
}

// First phase of a run: makes the certificates for the folder anew, then draws them or, in a
// hidden window, leaves that to setVisible.
void DialogCertificateGenerator::loadTemplates(const QString& templateFolder)
{
    // No redraw of the preview while the certificates are made anew: it follows them. The bar
    // counts the making as its share of the run, the drawing into the preview the rest: drawn at
    // once when the window is shown, else when it is first shown.
    m_previewTimer.stop();
    // Set before the first report, so that each report processes events and redrawPreview keeps
    // away from the printer.
    m_generating = true;
    openProgress();
    reportProgress(0.0f);
    // The maker works from the texts as they stand in the form now, so they have to be handed over
    // before make.
    m_maker.setForm(form());
    // The first callback scales the maker's fraction to this phase's part of the bar: if
    // makingShare were 0.6, a half-done making would show 0.3. The second asks for a stop as soon
    // as the progress window is gone.
    m_maker.make(
        m_assetIds, m_resultSetId, templateFolder, [this](float fraction) { reportProgress(fraction * makingShare); },
        [this]() { return m_progress == nullptr; });
    m_generating = false;
    // New certificates start at the top again, wherever the user had scrolled in the former ones.
    m_previewAtTop = true;
    updateTemplateNotice();
    // Two separate debts: m_previewDirty says that the printer's documents are out of date,
    // m_undrawn that a drawing with progress is still owed. drawPreview settles both.
    m_previewDirty = true;
    m_undrawn = true;
    if (isVisible())
        drawPreview();
    else
        closeProgress();
    // Told last, when both branches above have closed the progress window, so the message does not
    // compete with another modal window.
    if (!m_maker.leftOutResults().isEmpty()) {
        QMessageBox::warning(this, windowTitle(),
                             tr("These stored results could not be read and are left out of the certificates:\n%1")
                                 .arg(m_maker.leftOutResults().join(QLatin1Char('\n'))));
    }
}

// Second phase of a run: renders the pages, lets the preview paint them under the progress bar
// and, after an abort, cuts the certificates down to those painted.
void DialogCertificateGenerator::drawPreview()
{
    m_previewTimer.stop();
    m_generating = true;
    // Still open when loadTemplates goes straight on to the drawing, but closed when the window is
    // first shown later.
    if (!m_progress)
        openProgress();
    reportProgress(makingShare);
    fillPrinter();
    const int count = m_printer->documentCount();
    // Taken as complete from the start; an abort in the step below lowers it.
    int drawn = count;
    // Asked before each certificate is drawn, and after the last: the bar moves, Abort is heard.
    // The preview's setting out of the pages drawn is the last step.
    m_printer->setDocumentStep([this, count, &drawn](int index) {
        reportProgress(makingShare + (1.0f - makingShare) * float(index) / float(count + 1));
        if (m_progress)
            return true;
        // The step comes before certificate number index is drawn, counted from 0, so index is
        // also the number already drawn. Returning false stops the printer there.
        drawn = index;
        return false;
    });
    // The preview's former pages are let go of as the new are drawn, while the bar's steps give
    // the window system its turn: a preview on the screen is hidden until the new pages are in,
    // its room kept.
    const bool previewShown = m_preview->isVisible();
    if (previewShown)
        m_preview->hide();
    // updatePreview emits paintRequested and returns after the painting, so drawn has its final
    // value below.
    m_preview->updatePreview();
    if (previewShown)
        m_preview->show();
    // The step refers to the local variable drawn and must be gone before this method returns.
    m_printer->setDocumentStep(nullptr);
    // Aborted: the certificates the preview shows are those kept, printed and saved.
    if (drawn < count) {
        m_maker.keepFirst(drawn);
        // Filled again from the shortened list, so that a later print counts and names the same
        // certificates as the maker.
        fillPrinter();
        updateTemplateNotice();
    }
    m_undrawn = false;
    m_previewDirty = false;
    m_previewUnpainted = false;
    // Cleared before the last report, which therefore moves the bar without letting further events
    // in.
    m_generating = false;
    reportProgress(1.0f);
    closeProgress();
}

// m_undrawn makes this happen once for each making, and m_generating prevents a second drawing
// from starting inside a running one.
void DialogCertificateGenerator::setVisible(bool visible)
{
    // Certificates made while the window was hidden are drawn into the preview before it shows.
    if (visible && m_undrawn && !m_generating)
        drawPreview();
    QDialog::setVisible(visible);
}

// Replaces the printer's documents by fresh renderings in the maker's order. The printer gets
// finished HTML, so a later change to a certificate does not show until this runs again.
void DialogCertificateGenerator::fillPrinter()
{
    m_printer->clearPages();
    for (const CertificateMaker::Page& page : m_maker.pages())
        m_printer->addPage(page.certificate->render(), page.certificate->graphs(), page.certificate->graphsPerPage());
}

QString DialogCertificateGenerator::missingTemplatesText() const
{
    return m_maker.missingTemplatesText(m_form->templateFolderName->count() == 0);
}

// Builds one text from up to three parts, starting with the last: the abort notice stands on top,
// then the assets that are gone, then the missing templates, with a blank line between them. The
// label is hidden when there is nothing to tell.
void DialogCertificateGenerator::updateTemplateNotice()
{
    QString text = missingTemplatesText();
    const QString gone = m_maker.goneAssetsText();
    if (!gone.isEmpty())
        text = text.isEmpty() ? gone : gone + QStringLiteral("\n\n") + text;
    if (m_maker.stoppedEarly()) {
        const QString stopped = tr("Making the certificates was aborted: only those made until then are shown, "
                                   "printed and saved.");
        text = text.isEmpty() ? stopped : stopped + QStringLiteral("\n\n") + text;
    }
    m_form->templateNotice->setText(text);
    m_form->templateNotice->setVisible(!text.isEmpty());
}

// Counterpart of formRecord. It selects entries in the boxes, so initialise runs it while their
// signals are still unconnected.
void DialogCertificateGenerator::restoreFormRecord(const QByteArray& record)
{
    const CertificateFormRecord::Contents contents = CertificateFormRecord::contents(CertificateFormRecord::read(record));
    auto select = [](QComboBox* box, const QString& text) {
        // The name must match in full, case included. One that is no longer offered falls back to
        // the first entry; in an empty box that selects nothing.
        const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        box->setCurrentIndex(index < 0 ? 0 : index);
    };
    select(m_form->templateFolderName, contents.templateName);
    showForm(contents.form);
    // The choosers' paths are kept apart from the fields' texts: a path typed into a field does
    // not change where the chooser opens.
    m_logoPath = contents.logoChooserPath;
    m_signaturePath = contents.signatureChooserPath;
    select(m_form->templateFolderLang, contents.templateLanguage);
}

// Setting texts from the program does not emit editingFinished, so this fills the fields without
// touching the certificates.
void DialogCertificateGenerator::showForm(const CertificateForm& form)
{
    // Each field shows the beginning of its text, also a text longer than the field.
    const auto show = [](QLineEdit* field, const QString& text) {
        field->setText(text);
        field->setCursorPosition(0);
    };
    show(m_form->headerTitle, form.headerTitle);
    show(m_form->testCompanyName, form.testCompanyName);
    show(m_form->testCompanyAddress1, form.testCompanyAddress1);
    show(m_form->testCompanyAddress2, form.testCompanyAddress2);
    show(m_form->testCompanyAddress3, form.testCompanyAddress3);
    show(m_form->testCompanyPostCode, form.testCompanyPostCode);
    show(m_form->testCompanyLogo, form.testCompanyLogo);
    show(m_form->clientDetailsName, form.clientDetailsName);
    show(m_form->clientDetailsAddress1, form.clientDetailsAddress1);
    show(m_form->clientDetailsAddress2, form.clientDetailsAddress2);
    show(m_form->clientDetailsAddress3, form.clientDetailsAddress3);
    show(m_form->clientDetailsPostCode, form.clientDetailsPostCode);
    show(m_form->testDateFormat, form.testDateFormat);
    show(m_form->retestDateFormat, form.retestDateFormat);
    show(m_form->todaysDateFormat, form.todaysDateFormat);
    show(m_form->signatureImage, form.signatureImage);
}

QByteArray DialogCertificateGenerator::formRecord() const
{
    auto selected = [](const QComboBox* box) { return box->count() == 0 ? QString() : box->currentText(); };
    // The braces are filled by position: template name, language, form, logo path, signature path.
    return CertificateFormRecord::write(CertificateFormRecord::strings(
        {selected(m_form->templateFolderName), selected(m_form->templateFolderLang), form(), m_logoPath, m_signaturePath}));
}

// A snapshot of the fields as they stand. Each field read here is also set in showForm; a new one
// has to be added to both, or it is lost between two openings of the window.
CertificateForm DialogCertificateGenerator::form() const
{
    CertificateForm form;
    form.headerTitle = m_form->headerTitle->text();
    form.testCompanyName = m_form->testCompanyName->text();
    form.testCompanyAddress1 = m_form->testCompanyAddress1->text();
    form.testCompanyAddress2 = m_form->testCompanyAddress2->text();
    form.testCompanyAddress3 = m_form->testCompanyAddress3->text();
    form.testCompanyPostCode = m_form->testCompanyPostCode->text();
    form.testCompanyLogo = m_form->testCompanyLogo->text();
    form.clientDetailsName = m_form->clientDetailsName->text();
    form.clientDetailsAddress1 = m_form->clientDetailsAddress1->text();
    form.clientDetailsAddress2 = m_form->clientDetailsAddress2->text();
    form.clientDetailsAddress3 = m_form->clientDetailsAddress3->text();
    form.clientDetailsPostCode = m_form->clientDetailsPostCode->text();
    form.testDateFormat = m_form->testDateFormat->text();
    form.retestDateFormat = m_form->retestDateFormat->text();
    form.todaysDateFormat = m_form->todaysDateFormat->text();
    form.signatureImage = m_form->signatureImage->text();
    return form;
}

// The index is not needed, because the folder name is built from the current texts of both boxes.
void DialogCertificateGenerator::templateNameChangedInt(int)
{
    loadTemplates(templateFolderName());
}

// Another language is another folder, so the certificates are made anew just as for another name.
void DialogCertificateGenerator::templateLangChangedInt(int)
{
    loadTemplates(templateFolderName());
}

// Common way of an edited text: the maker gets the whole form, then the text for this marker, and
// the redraw is scheduled. Nothing is made anew, so an edit costs far less than a change of
// template.
void DialogCertificateGenerator::pushText(const QString& marker, const QString& text)
{
    m_maker.setForm(form());
    m_maker.setText(marker, text);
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
    // The marker gets the path as imagePath returns it, while form() hands over the text as typed.
    // The signature is treated alike.
    pushText(CertificateMarker::TEST_COMPANY_LOGO, CertificateMaker::imagePath(m_form->testCompanyLogo->text()));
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

// Hands over the format and not a finished text, so pushText does not fit; the order of steps is
// the same.
void DialogCertificateGenerator::testDateFormatChanged()
{
    m_maker.setForm(form());
    m_maker.setTestDateFormat(m_form->testDateFormat->text());
    modified(true);
}

void DialogCertificateGenerator::retestDateFormatChanged()
{
    m_maker.setForm(form());
    m_maker.setRetestDateFormat(m_form->retestDateFormat->text());
    modified(true);
}

void DialogCertificateGenerator::todaysDateFormatChanged()
{
    m_maker.setForm(form());
    m_maker.setTodaysDateFormat(m_form->todaysDateFormat->text());
    modified(true);
}

void DialogCertificateGenerator::signatureImageChanged()
{
    pushText(CertificateMarker::TESTER_SIGNATURE_IMAGE, CertificateMaker::imagePath(m_form->signatureImage->text()));
}

void DialogCertificateGenerator::showDataFormatsHelp()
{
    // The codes stay outside tr, since a date format needs these very letters in each language;
    // the explanations are translated.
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
    // Each line is a code padded to four characters, the length of the longest one, then a tab and
    // its meaning.
    QStringList lines;
    for (const auto& code : codes)
        lines << code.first.leftJustified(4, QLatin1Char(' ')) + QLatin1Char('\t') + code.second;
    QMessageBox box(QMessageBox::Information, tr("Date Formats Explained", "Date format help window title"),
                    lines.join(QLatin1Char('\n')), QMessageBox::Ok, this);
    box.exec();
}

// Each call starts the wait of 1000 ms again: edits at 0 ms and 700 ms give one redraw at 1700 ms.
// The argument has no effect.
void DialogCertificateGenerator::modified(bool)
{
    m_previewDirty = true;
    m_previewTimer.start(1000);
}

// Brings the printer up to date after edits, without a progress window. During a run it returns
// with the dirty flag still set, because the documents must not change while they are being drawn
// or printed.
void DialogCertificateGenerator::redrawPreview()
{
    if (!m_previewDirty || m_generating)
        return;
    m_previewDirty = false;
    m_previewTimer.stop();
    fillPrinter();
    // In a hidden window the printer is filled now and the painting is left to showEvent.
    m_previewUnpainted = !isVisible();
    if (!m_previewUnpainted)
        m_preview->updatePreview();
}

void DialogCertificateGenerator::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Sized once, at the first showing by the program. Spontaneous events come from the window
    // system, for example when a minimised window is restored, and must not change the size the
    // user gave it.
    if (!m_fittedIntoScreen && !event->spontaneous()) {
        m_fittedIntoScreen = true;
        // As large as its form and preview ask, where the screen has room (a large desktop font
        // asks for more than the default size): the fields show their texts whole.
        resize(size().expandedTo(sizeHint()));
        Zv::fitShownWindowIntoScreen(this);
    }
    // Pays for a redraw that took place while the window was hidden. After a drawing in setVisible
    // the flag is already clear, so the pages are not painted twice.
    if (m_previewUnpainted) {
        m_previewUnpainted = false;
        m_preview->updatePreview();
    }
}

// Watches the preview's viewport. A mouse press or a turn of the wheel there means that the user
// moves the pages, which ends the return to the top; the event itself goes on its normal way.
bool DialogCertificateGenerator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel)
        m_previewAtTop = false;
    return QDialog::eventFilter(watched, event);
}

void DialogCertificateGenerator::scrollPreviewToTop()
{
    if (auto* view = m_preview->findChild<QGraphicsView*>()) {
        // The bars' own minimum is used, as a graphics view's range need not begin at 0.
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
    }
}

// Uses the same factor as zoomOut, so one step out takes back one step in.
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
    // The page setup dialog needs a native printer, and an earlier print to a file can have left
    // another format set.
    m_printer->printer()->setOutputFormat(QPrinter::NativeFormat);
    QPageSetupDialog dialog(m_printer->printer(), this);
    // New paper changes the layout but not the certificates, so the preview paints again without
    // the printer being refilled.
    if (dialog.exec() == QDialog::Accepted)
        m_preview->updatePreview();
}

// Goes through three stages: count the pages under a progress window, ask with the print dialog,
// print under a second progress window. m_generating is set throughout and has to be cleared on
// each way out.
void DialogCertificateGenerator::print()
{
    // An edit still waiting for the timer is rendered now; otherwise the print would carry the
    // former text.
    redrawPreview();
    const int count = m_printer->documentCount();
    // Here the printer object handles the request alone, without this window's progress and
    // closing report.
    if (count == 0 || m_generating) {
        m_printer->printWithDialog();
        return;
    }
    // The progress shows from the start: the page range of the print dialog needs every
    // certificate laid out first, which takes seconds for hundreds. An Abort there prints
    // nothing; during the print it keeps the certificates printed until then. No redraw of the
    // preview meanwhile: it would change the printer's documents under the print.
    m_generating = true;
    openProgress(tr("Printing Certificates..."));
    // Serves the counting and the printing, which differ in the line they show. At index 2 of 5
    // the line speaks of certificate 3 and the bar stands at two fifths; at index 5 the bar is
    // full and no new line is set.
    const auto step = [this, count](const QString& line, int index) {
        if (m_progress && index < count)
            m_progress->setInfo(1, line.arg(index + 1).arg(count));
        reportProgress(float(index) / float(count));
        // Read after reportProgress, because an abort is heard while that call processes events.
        return m_progress != nullptr;
    };
    //: Progress line while the pages of the certificates are counted for the print dialog
    const QString counting = tr("Counting the pages of certificate %1 of %2");
    m_printer->setDocumentStep([&](int index) { return step(counting, index); });
    const int lastPage = m_printer->pageRangeEnd();
    m_printer->setDocumentStep(nullptr);
    // Closed before the print dialog opens, so that no second modal window stands in its way.
    closeProgress();
    if (lastPage < 0) {
        m_generating = false;
        // Nothing reached, together with the abort flag, gives the message that no certificate was
        // printed.
        tellPrinted(0, false, true);
        return;
    }
    // Cancelling the print dialog is not an abort of a print, so it ends without a report.
    if (!m_printer->execPrintDialog(lastPage)) {
        m_generating = false;
        return;
    }
    openProgress(tr("Printing Certificates..."));
    //: Progress line while the certificates are printed
    const QString printing = tr("Printing certificate %1 of %2");
    int reached = count;
    m_printer->setDocumentStep([&](int index) {
        if (step(printing, index))
            return true;
        // The step comes before the certificate is printed, so index is the number finished by
        // then.
        reached = index;
        return false;
    });
    const bool printed = m_printer->printOnOwnPrinter();
    m_printer->setDocumentStep(nullptr);
    closeProgress();
    m_generating = false;
    // An abort shows in reached falling short of count. One heard at the closing step, where index
    // equals count, leaves both equal and is reported as a finished print.
    tellPrinted(reached, printed, reached < count);
}

// Picks the message by testing the abort before the failure, since a print that was stopped can
// come back as not printed as well.
void DialogCertificateGenerator::tellPrinted(int reached, bool printed, bool aborted)
{
    const QPrinter* printer = m_printer->printer();
    const int count = m_printer->documentCount();
    // Takes the smaller of the two counts, so the report does not claim more than the printer did:
    // 5 reached with 3 printed gives 3.
    const int documents = qMin(reached, m_printer->printedDocuments());
    const int pages = m_printer->printedPages();
    // An output file name is set when the print goes to a file; its path is then named in place of
    // the printer.
    const QString where = printer->outputFileName().isEmpty()
                              //: Where certificates were printed: %1 the printer's name
                              ? tr("the printer %1").arg(printer->printerName())
                              //: Where certificates were printed: %1 the file's full path
                              : tr("the file %1").arg(QDir::toNativeSeparators(printer->outputFileName()));
    Zv::JobReport report;
    report.objectName = QStringLiteral("certificatesPrinted");
    report.title = windowTitle();
    report.parent = this;
    if (aborted && reached == 0)
        report.text = tr("Printing was aborted before any certificate was printed.");
    else if (aborted)
        //: %1 the certificates printed, %2 those to print, %3 the pages printed, %4 where ("the printer …")
        report.text = tr("Printing was aborted: %1 of %2 certificates (%3 pages) were printed to %4.")
                          .arg(documents)
                          .arg(count)
                          .arg(pages)
                          .arg(where);
    else if (!printed)
        //: %1 where ("the printer …"), %2 the certificates printed, %3 those to print
        report.text = tr("Printing to %1 failed: %2 of %3 certificates were printed.").arg(where).arg(documents).arg(count);
    else if (count == 1)
        //: %1 the pages printed, %2 where ("the printer …")
        report.text = tr("The certificate (%1 pages) was printed to %2.").arg(pages).arg(where);
    else
        //: %1 the certificates printed, %2 the pages printed, %3 where ("the printer …")
        report.text = tr("The %1 certificates (%2 pages) were printed to %3.").arg(documents).arg(pages).arg(where);
    if (aborted) {
        // Counted from 0, reached is the index of the first certificate that was not printed, so
        // the list begins with it.
        const QStringList left = m_maker.pageNamesFrom(reached);
        if (!left.isEmpty())
            report.lists.append({tr("Not printed:"), left});
    }
    // A failed print is marked incomplete too, although it lists no names.
    report.incomplete = aborted || !printed;
    Zv::tellJobDone(report);
}

// Shared by the logo and the signature. After a choice, startPath holds the chosen file, so the
// next chooser opens there; formRecord stores it as well.
bool DialogCertificateGenerator::browseImage(QLineEdit* field, QString& startPath, const QString& caption)
{
    const bool native = Zv::Settings().value(QStringLiteral("FileSettings/UseNativeFileDialogs"), true).toBool();
    const QString path = Zv::DialogFile::getOpenFileName(
        this, caption, startPath, tr("Images (*.jpg *.jpeg *.png *.bmp)", "Describes image types supported"), nullptr,
        native ? QFileDialog::Options() : QFileDialog::DontUseNativeDialog);
    // A cancelled chooser gives a null string, and both the field and the remembered path stay as
    // they were.
    if (path.isNull())
        return false;
    startPath = path;
    // setText does not emit editingFinished, so the caller has to run the field's slot itself,
    // which is what the true result is for.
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

// Every progress window opened by openProgress is connected to this, whether it shows making,
// drawing or printing.
void DialogCertificateGenerator::abortSave()
{
    // A save run stopped tells what it saved; a print or the making of the certificates sees the
    // progress gone at its next step.
    if (m_saveRunning)
        finishSave(true);
    else
        closeProgress();
}
