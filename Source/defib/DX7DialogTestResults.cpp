/*
 * Shows a stored result set in steps: the constructor builds the widgets, loadResultSet() fills
 * the header and comments, and loadResults() rebuilds the stored rows as result objects. Each
 * object goes through two visitors, first the decoder that fills it, then the printer that adds it
 * to the list. After loading, m_commentsChanged ties the editor to the buttons: commentsChanged()
 * sets it, saveComments() clears it, and accept() and printCertificateBtnClicked() read it to
 * decide whether a save is due.
 */
#include "defib/DX7DialogTestResults.h"

#include "certificates/DialogCertificateGenerator.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "database/Database.h"
#include "database/ResultRows.h"
#include "database/ResultSetRows.h"
#include "defib/DX7CmdResultData.h"
#include "defib/DX7Result.h"
#include "defib/DX7ResultDecoder.h"
#include "defib/DX7ResultFactory.h"
#include "defib/DX7ResultPrinter.h"
#include "results/ResultResources.h"
#include "results/ResultSetComments.h"
#include "testerdata/InstrumentTypeString.h"

#include "ui_DialogTestResults.h"

#include <QDateTime>
#include <QMessageBox>
#include <QVariant>

#include <exception>

namespace DX7 {

DX7DialogTestResults::DX7DialogTestResults(int resultSetId, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_DialogTestResults)
    , m_resultSetId(resultSetId)
{
    initResultResources();
    ui->setupUi(this);
    connect(ui->printCertificateBtn, &QPushButton::clicked, this, &DX7DialogTestResults::printCertificateBtnClicked);
}

DX7DialogTestResults::~DX7DialogTestResults() = default;

bool DX7DialogTestResults::loadResultSet()
{
    ResultSetRows::Header header;
    if (!ResultSetRows::header(currentDatabase()->connection(), m_resultSetId, header))
        return false;

    // Kept for the certificate dialog; it stays 0 until a header has been read.
    m_assetId = header.assetId;
    // Without a main window to give a format, the pattern becomes "dd/MM/yyyy hh:mm:ss".
    const QString dateFormat = mainWindow() ? mainWindow()->dateFormat() : QStringLiteral("dd/MM/yyyy");
    ui->testDate->setText(
        header.date.toString(QStringLiteral("%1 %2").arg(dateFormat, QStringLiteral("hh:mm:ss"))));
    ui->testerType->setText(Zv::InstrumentTypeString::distinctName(header.testerType));
    ui->testerSerialNo->setText(header.testerSerialNo);
    // The analyser records neither a test mode nor a user.
    ui->testMode->hide();
    ui->label_14->hide();
    ui->label_15->hide();
    ui->testerName->hide();
    ui->comments->setPlainText(header.comments);

    QString icon;
    // A status outside 1 to 4 still gets an icon, the error one.
    switch (header.overallResult) {
    case 1:
        icon = QStringLiteral("flag_green_large");
        break;
    case 2:
        icon = QStringLiteral("cross_large");
        break;
    case 3:
    case 4:
        icon = QStringLiteral("information_large");
        break;
    default:
        icon = QStringLiteral("error_large");
        break;
    }
    ui->status->setStyleSheet(QStringLiteral("image: url(:/icons/icons/%1.png);").arg(icon));

    // Connected only now: the loaded text is no edit.
    connect(ui->comments, &QPlainTextEdit::textChanged, this, &DX7DialogTestResults::commentsChanged);
    return true;
}

bool DX7DialogTestResults::loadResults()
{
    const ResultRows::SetTests set = ResultRows::testsOfSet(currentDatabase()->connection(), m_resultSetId);
    // Leaves before anything is added to the layout, the spacer included.
    if (!set.ran)
        return false;
    // One decoder and one printer serve all rows of the set.
    DX7ResultDecoder decoder;
    DX7ResultPrinter printer(ui->testResultsListLayout, this);
    bool shown = false;
    for (const ResultRows::StoredTest& test : set.tests) {
        const QByteArray& bytes = test.data;
        if (bytes.isEmpty())
            continue;
        // The try block sits inside the loop, so a row that throws is reported and the rows after
        // it are still shown.
        try {
            const DX7CmdResultData stored(bytes);
            // Declared before the result built from it, so it is destroyed after that result.
            std::unique_ptr<DX7Result> result = DX7ResultFactory::instance().create(stored);
            if (!result)
                continue;
            // The printer shows what the decoder read, even when the decoder declined.
            const bool decoded = result->accept(decoder);
            const bool printed = result->accept(printer);
            // One row decoded or printed is enough for success; a row that throws does not reach
            // this line and leaves the flag as it was.
            shown = shown || decoded || printed;
        } catch (const std::exception& error) {
            // Reverses the local 8-bit conversion that throwError() applies to its text.
            QMessageBox::critical(nullptr, tr("Runtime Error"), QString::fromLocal8Bit(error.what()), QMessageBox::Ok);
        }
    }
    // Added after the results, so that the expanding height takes up the spare room below them.
    ui->testResultsListLayout->addItem(new QSpacerItem(10, 1000, QSizePolicy::Minimum, QSizePolicy::Expanding));
    return shown;
}

void DX7DialogTestResults::commentsChanged()
{
    ResultSetComments::keepWithinLimit(ui->comments, this);
    m_commentsChanged = true;
}

bool DX7DialogTestResults::saveComments()
{
    const Database::EditOutcome stored =
        ResultSetRows::saveComments(*currentDatabase(), m_resultSetId, ui->comments->toPlainText());
    if (stored == Database::EditOutcome::Failed)
        return false;
    // Cleared for a missing set as well as a stored one. A refusal has already returned with the
    // flag still set, and accept() tells the two failures apart by that.
    m_commentsChanged = false;
    if (stored == Database::EditOutcome::Stored)
        return true;
    ResultSetComments::tellGone(this);
    return false;
}

void DX7DialogTestResults::accept()
{
    // Comments the database refused stay in the open dialog for another OK or a Cancel; results
    // another copy of the program deleted are told, and the dialog closes with nothing stored.
    if (m_commentsChanged && !saveComments()) {
        // A cleared flag after a failed save means that the set is gone, so another OK could not
        // store anything; a flag still set keeps the dialog open.
        if (!m_commentsChanged)
            QDialog::reject();
        return;
    }
    QDialog::accept();
}

void DX7DialogTestResults::printCertificateBtnClicked()
{
    // Answering No goes on to the certificate with the flag still set, so a later OK still saves
    // the comments.
    if (m_commentsChanged) {
        QMessageBox box(QMessageBox::Warning, tr("Comments Changed"),
                        tr("You have changed the comments. Would you like to save these before printing the "
                           "certificate?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        // Comments refused (reported) or of results another copy of the program deleted (told)
        // are not on a certificate: the user prints once they are stored, or answers No.
        if (box.exec() == QMessageBox::Yes && !saveComments())
            return;
    }
    DialogCertificateGenerator certificates(m_assetId, m_resultSetId, mainWindow());
    certificates.exec();
}

} // namespace DX7
