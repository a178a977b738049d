#include "transfer/DialogTestInstruments.h"

#include "ui_TestInstruments.h"

#include "assets/InstrumentTypeDelegate.h"
#include "database/Database.h"
#include "database/InstrumentListModel.h"
#include "database/InstrumentRows.h"
#include "support/ReentrancyGuard.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Instruments the list shows whole at the dialog's default size, and the least it keeps room for
// when the dialog is made smaller.
const int DefaultListedRows = 10;
const int LeastListedRows = 3;

// The height of the list that shows the rows whole below its header.
int listHeight(const QTableView* table, int rows)
{
    return table->horizontalHeader()->sizeHint().height() + rows * table->verticalHeader()->defaultSectionSize()
        + 2 * table->frameWidth();
}

} // namespace

DialogTestInstruments::DialogTestInstruments(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::TestInstruments)
    , m_model(new InstrumentListModel(this))
    , m_selection(new QItemSelectionModel(m_model, this))
    , m_modified(false)
    , m_loading(false)
{
    m_ui->setupUi(this);
    m_ui->instrumentType->setCurrentIndex(-1);
    m_ui->buttonBox->button(QDialogButtonBox::Apply)->setEnabled(false);

    connect(m_ui->buttonBox, &QDialogButtonBox::clicked, this, &DialogTestInstruments::standardButtonClicked);
    for (QComboBox* box : {static_cast<QComboBox*>(m_ui->instrumentType), m_ui->baudRate, m_ui->dataBits,
                           m_ui->parity, m_ui->stopBits})
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                QOverload<int>::of(&DialogTestInstruments::setModified));
    connect(m_ui->serialNo, &QLineEdit::textChanged, this,
            QOverload<const QString&>::of(&DialogTestInstruments::setModified));
    connect(m_ui->addBtn, &QAbstractButton::pressed, this, &DialogTestInstruments::addInstrument);
    connect(m_ui->removeBtn, &QAbstractButton::pressed, this, &DialogTestInstruments::removeInstrument);
    connect(m_selection, &QItemSelectionModel::selectionChanged, this, &DialogTestInstruments::selectionChanged);

    m_ui->instrumentTable->setModel(m_model);
    m_ui->instrumentTable->setSelectionModel(m_selection);
    m_ui->instrumentTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui->instrumentTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ui->instrumentTable->horizontalHeader()->setStretchLastSection(true);
    refreshInstruments(0);

    // The default size gives the list room for its rows; the user may make it smaller.
    m_ui->instrumentTable->setMinimumHeight(listHeight(m_ui->instrumentTable, DefaultListedRows));
    resize(size().expandedTo(layout()->totalMinimumSize()));
    m_ui->instrumentTable->setMinimumHeight(listHeight(m_ui->instrumentTable, LeastListedRows));
}

DialogTestInstruments::~DialogTestInstruments()
{
    delete m_ui;
}

bool DialogTestInstruments::isModified() const
{
    return m_modified;
}

void DialogTestInstruments::setModified(bool modified)
{
    if (m_loading)
        return;
    m_modified = modified;
    m_ui->buttonBox->button(QDialogButtonBox::Apply)->setEnabled(modified);
    m_ui->addBtn->setEnabled(modified);
}

void DialogTestInstruments::setModified(int)
{
    setModified(true);
}

void DialogTestInstruments::setModified(const QString&)
{
    setModified(true);
}

int DialogTestInstruments::idOfRow(int row) const
{
    return m_model->data(m_model->index(row, 0)).toInt();
}

void DialogTestInstruments::refreshInstruments(int selectId)
{
    Database* database = currentDatabase();
    if (!database)
        return;
    m_model->refresh(*database);
    //: Test instruments dialog: heading of the instrument type column
    m_model->setHeaderData(1, Qt::Horizontal, tr("Instrument"));
    QAbstractItemDelegate* old = m_ui->instrumentTable->itemDelegateForColumn(1);
    m_ui->instrumentTable->setItemDelegateForColumn(1, new InstrumentTypeDelegate(m_ui->instrumentTable));
    delete old;
    m_ui->instrumentTable->hideColumn(0);
    // Names and serial numbers whole.
    m_ui->instrumentTable->resizeColumnsToContents();
    if (selectId > 0) {
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (idOfRow(row) == selectId) {
                m_selection->select(QItemSelection(m_model->index(row, 0), m_model->index(row, 2)),
                                    QItemSelectionModel::ClearAndSelect);
                return;
            }
        }
    }
    m_ui->removeBtn->setEnabled(!m_selection->selectedRows().isEmpty());
}

void DialogTestInstruments::selectionChanged(const QItemSelection& /*selected*/, const QItemSelection& deselected)
{
    Zv::ReentrancyGuard guard(QStringLiteral("DialogTestInstruments"));
    if (!guard.isFirst())
        return;
    const QModelIndexList rows = m_selection->selectedRows();
    if (rows.isEmpty()) {
        m_ui->removeBtn->setEnabled(false);
        return;
    }
    m_ui->removeBtn->setEnabled(true);
    const int id = idOfRow(rows.first().row());

    if (m_modified) {
        const QMessageBox::StandardButton answer = QMessageBox::warning(
            this, windowTitle(),
            //: Question when another instrument is chosen while the shown one has unsaved changes
            tr("You have made changes to this instrument. Do you want to save these changes?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        const bool saved = answer == QMessageBox::Yes && !deselected.isEmpty()
            && updateInstrument(idOfRow(deselected.indexes().first().row()), id);
        if (answer == QMessageBox::No) {
            setModified(false);
        } else if (!saved) {
            // Cancel, Yes without an instrument that was being edited (there is nothing to save
            // onto) or Yes with a serial number another instrument has: the former selection
            // comes back and the edits stay in the form.
            m_selection->select(deselected, QItemSelectionModel::ClearAndSelect);
            m_ui->removeBtn->setEnabled(!deselected.isEmpty());
            return;
        }
    }
    loadInstrument(id);
}

void DialogTestInstruments::standardButtonClicked(QAbstractButton* button)
{
    if (!m_modified || m_ui->buttonBox->standardButton(button) != QDialogButtonBox::Apply)
        return;
    const QModelIndexList rows = m_selection->selectedRows();
    if (!rows.isEmpty()) {
        const int id = idOfRow(rows.first().row());
        updateInstrument(id, id);
    }
}

void DialogTestInstruments::loadInstrument(int id)
{
    m_loading = true;
    if (const std::optional<InstrumentSettings> instrument = InstrumentRows::settings(*currentDatabase(), id)) {
        // A type the box has no entry of its own for (as downloads store 2, 2048 and 4096) is
        // shown and kept: Apply stores it again unless the user chooses another.
        m_ui->instrumentType->setStoredInstrumentType(instrument->instrumentType);
        m_ui->serialNo->setText(instrument->serialNo);
        m_ui->baudRate->setEditText(QString::number(instrument->baudRate));
        m_ui->dataBits->setEditText(QString::number(instrument->dataBits));
        m_ui->parity->setCurrentIndex(instrument->parity);
        m_ui->stopBits->setCurrentIndex(instrument->stopBits);
    }
    m_loading = false;
}

bool DialogTestInstruments::updateInstrument(int id, int selectId)
{
    if (refuseDuplicateSerialNo(id))
        return false;
    if (!currentDatabase()->updateInstrumentSettings(
            id, m_ui->instrumentType->instrumentType(), m_ui->serialNo->text(), m_ui->baudRate->currentText().toInt(),
            m_ui->dataBits->currentText().toInt(), m_ui->parity->currentIndex(), m_ui->stopBits->currentIndex()))
        return false;
    setModified(false);
    // The list shows what is stored.
    refreshInstruments(selectId);
    return true;
}

int DialogTestInstruments::instrumentCountWithSerialNo(const QString& serialNo, int exceptId)
{
    return currentDatabase()->instrumentCountWithSerialNo(serialNo, exceptId);
}

bool DialogTestInstruments::refuseDuplicateSerialNo(int exceptId)
{
    if (instrumentCountWithSerialNo(m_ui->serialNo->text(), exceptId) <= 0)
        return false;
    QMessageBox::warning(this, windowTitle(),
                         //: Warning when an instrument is added or changed to a serial number already listed
                         tr("An instrument already exists with the same serial number. Please choose a "
                            "different serial number."),
                         QMessageBox::Ok);
    return true;
}

void DialogTestInstruments::addInstrument()
{
    const QString serialNo = m_ui->serialNo->text();
    if (refuseDuplicateSerialNo(0))
        return;
    Database* database = currentDatabase();
    if (!database)
        return;
    const int id = database->createNewInstrument(
        m_ui->instrumentType->instrumentType(), serialNo, QDate(), QStringLiteral(""),
        m_ui->baudRate->currentText().toInt(), m_ui->dataBits->currentText().toInt(), m_ui->parity->currentIndex(),
        m_ui->stopBits->currentIndex());
    if (id < 1)
        return;
    setModified(false);
    refreshInstruments(id);
}

void DialogTestInstruments::removeInstrument()
{
    const QModelIndexList rows = m_selection->selectedRows();
    if (rows.isEmpty())
        return;
    const int id = idOfRow(rows.first().row());
    if (id < 1)
        return;
    currentDatabase()->deleteInstrument(id);
    setModified(false);
    refreshInstruments(0);
}
