#include "results/DialogTestResults.h"

#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "database/Database.h"
#include "database/ResultRows.h"
#include "database/ResultSetRows.h"
#include "results/EsuStepMode.h"
#include "results/ResultResources.h"
#include "results/ResultSetComments.h"
#include "results/TestResult.h"
#include "testerdata/InstrumentTypeString.h"
#include "testerdata/PnqSequenceElements.h"
#include "testerdata/TestModeString.h"

#include "support/TitleWidth.h"
#include "support/WindowGeometry.h"
#include "ui_DialogTestResults.h"

#include <QDateTime>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>

#include <memory>

static DialogTestResults::CertificatePrinter& dialogTestResultsPrinter()
{
    static DialogTestResults::CertificatePrinter printer;
    return printer;
}

void DialogTestResults::setCertificatePrinter(CertificatePrinter printer)
{
    dialogTestResultsPrinter() = std::move(printer);
}

DialogTestResults::DialogTestResults(int resultSetId, bool* cancelled, QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::DialogTestResults)
    , m_resultSetId(resultSetId)
{
    initResultResources();
    m_ui->setupUi(this);
    // No icon until the set's overall result is known.
    m_ui->status->setStyleSheet(QString());
    m_ui->printCertificateBtn->setEnabled(bool(dialogTestResultsPrinter()));

    if (!loadHeader() || !loadResults()) {
        if (cancelled)
            *cancelled = true;
    }
    stackDetailsWhenNarrow();
    m_ui->testResultsListLayout->addSpacerItem(new QSpacerItem(10, 1000, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // The results take the room the dialog gains; the comments keep their share.
    m_ui->splitter->setStretchFactor(0, 1);
    m_ui->splitter->setStretchFactor(1, 0);

    connect(m_ui->printCertificateBtn, &QPushButton::clicked, this, &DialogTestResults::printCertificateBtnClicked);
    connect(m_ui->comments, &QPlainTextEdit::textChanged, this, &DialogTestResults::onCommentsChanged);
}

DialogTestResults::~DialogTestResults()
{
    delete m_ui;
}

void DialogTestResults::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_splitterPlaced || event->spontaneous())
        return;
    // Once laid out: four parts of the height to the results, one to the comments.
    m_splitterPlaced = true;
    const int total = m_ui->splitter->height();
    m_ui->splitter->setSizes({total * 4 / 5, total - total * 4 / 5});
}

void DialogTestResults::stackDetailsWhenNarrow()
{
    if (!Zv::widerThanScreen(this, minimumSizeHint().width()))
        return;
    auto* grid = static_cast<QGridLayout*>(m_ui->groupBox->layout());
    // The right-hand pairs go below the left-hand ones.
    const QList<QPair<QWidget*, QWidget*>> right{{m_ui->label_15, m_ui->testerName}, {m_ui->label_14, m_ui->testMode}};
    int row = grid->rowCount();
    for (const auto& pair : right) {
        grid->removeWidget(pair.first);
        grid->removeWidget(pair.second);
        grid->addWidget(pair.first, row, 0);
        grid->addWidget(pair.second, row, 1);
        ++row;
    }
}

bool DialogTestResults::loadHeader()
{
    Database* database = currentDatabase();
    if (!database)
        return false;
    ResultSetRows::Header header;
    if (!ResultSetRows::header(database->connection(), m_resultSetId, header))
        return false;
    m_assetId = header.assetId;
    const QString format = mainWindow() ? mainWindow()->dateFormat() : QStringLiteral("dd/MM/yyyy");
    m_ui->testDate->setText(header.date.toString(format + QStringLiteral(" hh:mm:ss")));
    m_ui->testerType->setText(Zv::InstrumentTypeString::distinctName(header.testerType));
    m_ui->testerSerialNo->setText(header.testerSerialNo);
    m_ui->testMode->setText(Zv::TestModeString::toString(header.testMode));
    m_ui->testerName->setText(header.userName);
    // The values show whole: two sets of one day differ only in their time.
    for (QLineEdit* value : {m_ui->testDate, m_ui->testerType, m_ui->testerSerialNo, m_ui->testMode, m_ui->testerName})
        Zv::fitWidthToText(value);
    m_ui->comments->setPlainText(header.comments);
    m_ui->status->setStyleSheet(TestResult::statusStyleSheet(header.overallResult, true));
    return true;
}

bool DialogTestResults::loadResults()
{
    return showResults(ResultRows::shownWith(*currentDatabase(), m_resultSetId));
}

bool DialogTestResults::showResults(const QVector<ResultRow>& results)
{
    int previousTestId = -1;
    int rowsCreated = 0;
    TestResult* row = nullptr;
    for (const ResultRow& result : results) {
        const int testId = result.testId;
        switch (testId) {
        case 48: case 64: case 69: case 70: case 80: case 83: case 96: case 112:
            // Consecutive results of one leakage test share a row.
            if (testId == previousTestId && row)
                break;
            Q_FALLTHROUGH();
        default: {
            int esuMode = -1;
            int esuPolarity = -1;
            esuModeForTest(m_resultSetId, rowsCreated, &esuMode, &esuPolarity);
            row = new TestResult(testId, esuMode, esuPolarity, this);
            m_ui->testResultsListLayout->addWidget(row);
            ++rowsCreated;
            break;
        }
        }
        if (row->loadResult(result))
            return false;
        previousTestId = testId;
    }
    return true;
}

void DialogTestResults::esuModeForTest(int resultSetId, int rowIndex, int* esuMode, int* esuPolarity)
{
    *esuMode = -1;
    *esuPolarity = -1;
    Database* database = currentDatabase();
    if (!database)
        return;
    // The sequence the set was tested with, not the asset's sequence as edited since.
    QString name;
    int testerType = 0;
    int equipmentClass = 0;
    const QByteArray data = database->resultSetTestSequence(resultSetId, name, testerType, equipmentClass);
    if (data.isEmpty())
        return;
    Zv::PnqSequenceElementList elements;
    QDataStream stream(data);
    stream.setByteOrder(QDataStream::LittleEndian);
    Zv::readSequenceElements(stream, elements);
    const std::unique_ptr<Zv::PnqTestSequenceElement> element(rowIndex >= 0 && rowIndex < elements.size()
                                                                  ? elements.takeAt(rowIndex)
                                                                  : nullptr);
    qDeleteAll(elements);
    EsuStepMode::modeOfStep(element.get(), *esuMode, *esuPolarity);
}

void DialogTestResults::onCommentsChanged()
{
    ResultSetComments::keepWithinLimit(m_ui->comments, this);
    m_commentsChanged = true;
}

bool DialogTestResults::saveComments()
{
    const Database::EditOutcome stored =
        ResultSetRows::saveComments(*currentDatabase(), m_resultSetId, m_ui->comments->toPlainText());
    if (stored == Database::EditOutcome::Failed)
        return false;
    m_commentsChanged = false;
    if (stored == Database::EditOutcome::Stored)
        return true;
    ResultSetComments::tellGone(this);
    return false;
}

void DialogTestResults::accept()
{
    // Comments the database refused stay in the open dialog for another OK or a Cancel; results
    // another copy of the program deleted are told, and the dialog closes with nothing stored.
    if (m_commentsChanged && !saveComments()) {
        if (!m_commentsChanged)
            QDialog::reject();
        return;
    }
    QDialog::accept();
}

void DialogTestResults::printCertificateBtnClicked()
{
    const CertificatePrinter& printer = dialogTestResultsPrinter();
    if (!printer)
        return;
    if (m_commentsChanged) {
        const int answer = QMessageBox::warning(
            this,
            //: Title of the question whether to save edited comments before printing
            tr("Comments Changed"),
            tr("You have changed the comments. Would you like to save these before printing the certificate?"),
            QMessageBox::Yes | QMessageBox::No);
        // Comments refused (reported) or of results another copy of the program deleted (told)
        // are not on a certificate: the user prints once they are stored, or answers No.
        if (answer == QMessageBox::Yes && !saveComments())
            return;
    }
    printer(mainWindow(), m_assetId, m_resultSetId);
}
