#include "transfer/DialogTestInstruments.h"

#include "ui_TestInstruments.h"

#include "assets/InstrumentTypeDelegate.h"
#include "database/Database.h"
#include "database/InstrumentListModel.h"
#include "database/InstrumentRows.h"
#include "support/ApplyChangesQuestion.h"
#include "support/ReentrancyGuard.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLayout>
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

// Shows the number in the box with the list's entry of it current, none when the list has none.
void showNumber(QComboBox* box, int number)
{
    const QString text = QString::number(number);
    box->setCurrentIndex(box->findText(text));
    box->setEditText(text);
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
    // A number typed into an editable box is an edit as a chosen one is.
    for (QComboBox* box : {m_ui->baudRate, m_ui->dataBits})
        connect(box, &QComboBox::editTextChanged, this,
                QOverload<const QString&>::of(&DialogTestInstruments::setModified));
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
    selectRow(0);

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
    QPushButton* apply = m_ui->buttonBox->button(QDialogButtonBox::Apply);
    apply->setEnabled(modified);
    // Enter applies the edits, and closes the dialog only when there are none.
    apply->setDefault(modified);
    m_ui->buttonBox->button(QDialogButtonBox::Close)->setDefault(!modified);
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
    QTableView* table = m_ui->instrumentTable;
    // Reading the list again gives the columns their first widths.
    const bool shown = m_model->columnCount() > 2;
    const int widths[] = {shown ? table->columnWidth(1) : 0, shown ? table->columnWidth(2) : 0};
    m_model->refresh(*database);
    //: Test instruments dialog: heading of the instrument type column
    m_model->setHeaderData(1, Qt::Horizontal, tr("Instrument"));
    //: Test instruments dialog: heading of the serial number column
    m_model->setHeaderData(2, Qt::Horizontal, tr("Serial Number"));
    QAbstractItemDelegate* old = table->itemDelegateForColumn(1);
    table->setItemDelegateForColumn(1, new InstrumentTypeDelegate(table));
    delete old;
    table->hideColumn(0);
    // Names and serial numbers whole.
    table->resizeColumnsToContents();
    for (int column : {1, 2})
        table->setColumnWidth(column, qMax(table->columnWidth(column), widths[column - 1]));
    if (selectId > 0) {
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (idOfRow(row) == selectId) {
                selectRow(row);
                return;
            }
        }
    }
    m_ui->removeBtn->setEnabled(!m_selection->selectedRows().isEmpty());
}

void DialogTestInstruments::selectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_selection->setCurrentIndex(m_model->index(row, 1),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QMessageBox::StandardButton DialogTestInstruments::askToApply()
{
    //: Question when another instrument is chosen or the dialog is closed while the shown
    //: instrument has unapplied changes
    return Zv::askToApplyChanges(this, tr("The instrument has been modified. Would you like to apply the changes?"));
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
        const QMessageBox::StandardButton answer = askToApply();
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
        showNumber(m_ui->baudRate, instrument->baudRate);
        showNumber(m_ui->dataBits, instrument->dataBits);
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

bool DialogTestInstruments::refuseDuplicateSerialNo(int exceptId)
{
    if (currentDatabase()->instrumentCountWithSerialNo(m_ui->serialNo->text(), exceptId) <= 0)
        return false;
    QMessageBox::warning(this, windowTitle(),
                         //: Warning when an instrument is added or changed to a serial number already listed
                         tr("An instrument already exists with the same serial number. Please choose a "
                            "different serial number."),
                         QMessageBox::Ok);
    return true;
}

bool DialogTestInstruments::addInstrument()
{
    if (refuseDuplicateSerialNo(0))
        return false;
    Database* database = currentDatabase();
    if (!database)
        return false;
    const int id = database->createNewInstrument(
        m_ui->instrumentType->instrumentType(), m_ui->serialNo->text(), QDate(), QStringLiteral(""),
        m_ui->baudRate->currentText().toInt(), m_ui->dataBits->currentText().toInt(), m_ui->parity->currentIndex(),
        m_ui->stopBits->currentIndex());
    if (id < 1)
        return false;
    setModified(false);
    refreshInstruments(id);
    return true;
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

void DialogTestInstruments::reject()
{
    if (m_modified) {
        switch (askToApply()) {
        case QMessageBox::Yes: {
            // Onto the instrument shown; edits made with none shown are a new one.
            const QModelIndexList rows = m_selection->selectedRows();
            const int id = rows.isEmpty() ? 0 : idOfRow(rows.first().row());
            const bool stored = id == 0 ? addInstrument() : updateInstrument(id, id);
            if (!stored)
                return;
            break;
        }
        case QMessageBox::No:
            setModified(false);
            break;
        default:
            return;
        }
    }
    QDialog::reject();
}
