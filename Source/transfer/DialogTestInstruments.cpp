#include "transfer/DialogTestInstruments.h"

#include "ui_TestInstruments.h"

#include "assets/InstrumentTypeDelegate.h"
#include "database/Database.h"
#include "database/InstrumentListModel.h"
#include "database/InstrumentRows.h"
#include "database/WindowRead.h"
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

// The positive whole number the box shows (blanks around it ignored); none for any other text.
std::optional<int> shownNumber(const QComboBox* box)
{
    const QString text = box->currentText().trimmed();
    bool ok = !text.isEmpty();
    for (const QChar c : text)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const int number = ok ? text.toInt(&ok) : 0;
    return ok && number > 0 ? std::optional<int>(number) : std::nullopt;
}

} // namespace

DialogTestInstruments::DialogTestInstruments(QWidget* parent)
    : ReadDialog(parent)
    , m_ui(new Ui::TestInstruments)
    , m_model(new InstrumentListModel(this))
    , m_selection(new QItemSelectionModel(m_model, this))
    , m_modified(false)
    , m_loading(false)
{
    m_ui->setupUi(this);
    m_ui->instrumentType->setCurrentIndex(-1);
    // What the form shows for a new instrument: no type, no serial number, the first settings.
    m_blankForm.baudRate = m_ui->baudRate->currentText().toInt();
    m_blankForm.dataBits = m_ui->dataBits->currentText().toInt();
    m_blankForm.parity = m_ui->parity->currentIndex();
    m_blankForm.stopBits = m_ui->stopBits->currentIndex();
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
    m_ui->instrumentTable->installEventFilter(this);
    m_ui->instrumentTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui->instrumentTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ui->instrumentTable->horizontalHeader()->setStretchLastSection(true);
    // The list and the first instrument's form as one read of the file.
    if (Database* database = currentDatabase()) {
        const WindowRead::Outcome read =
            //: What could not be read when another program holds the database
            WindowRead::run(database->connection(), tr("the test instruments"), [this]() {
                if (!refreshInstruments(0))
                    return false;
                selectRow(0);
                return true;
            });
        setRead(read != WindowRead::Refused);
    }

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

bool DialogTestInstruments::refreshInstruments(int selectId)
{
    Database* database = currentDatabase();
    if (!database)
        return false;
    QTableView* table = m_ui->instrumentTable;
    // Reading the list again gives the columns their first widths.
    const bool shown = m_model->columnCount() > 2;
    const int widths[] = {shown ? table->columnWidth(1) : 0, shown ? table->columnWidth(2) : 0};
    if (!m_model->refresh(*database))
        return false;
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
    // The list read again clears its selection without a word: the instrument selected again is
    // shown as stored.
    m_shownId = 0;
    const int selectedRow = rowOfId(selectId);
    if (selectedRow >= 0) {
        selectRow(selectedRow);
        return true;
    }
    m_ui->removeBtn->setEnabled(!m_selection->selectedRows().isEmpty());
    return true;
}

void DialogTestInstruments::selectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_selection->setCurrentIndex(m_model->index(row, 1),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // An instrument chosen by the program (one just added, the next after a removal) is shown.
    m_ui->instrumentTable->scrollTo(m_model->index(row, 1));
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
    // Selections made while the former row is being chosen again are no choice of the user's.
    if (!guard.isFirst() || m_restoring)
        return;
    const QModelIndexList rows = m_selection->selectedRows();
    if (rows.isEmpty()) {
        // With none selected the form is no instrument's: its edits are a new one.
        m_shownId = 0;
        m_ui->removeBtn->setEnabled(false);
        return;
    }
    m_ui->removeBtn->setEnabled(true);
    const int id = idOfRow(rows.first().row());
    // The instrument shown chosen again (its row selected anew) leaves nothing.
    if (id == m_shownId)
        return;

    if (m_modified) {
        // Read before the question, whose own event loop ends the key press's note.
        const bool byKey = m_keyPressed;
        const QMessageBox::StandardButton answer = askToApply();
        const bool saved = answer == QMessageBox::Yes && !deselected.isEmpty() && m_shownId != 0
            && updateInstrument(m_shownId, id);
        if (answer == QMessageBox::No) {
            setModified(false);
        } else if (!saved) {
            // Cancel, Yes without an instrument that was being edited (there is nothing to save
            // onto) or Yes with a serial number another instrument has: the former selection
            // and current row come back (by the keyboard too) and the edits stay in the form.
            const int formerRow = deselected.isEmpty() ? -1 : deselected.indexes().first().row();
            chooseRowAgain(formerRow);
            // A move by a key selects its row once more after this returns: the former row is
            // chosen again once the key press is over, and nothing is asked in between.
            if (byKey) {
                m_restoring = true;
                QMetaObject::invokeMethod(
                    this,
                    [this, formerRow]() {
                        chooseRowAgain(formerRow);
                        m_restoring = false;
                    },
                    Qt::QueuedConnection);
            }
            return;
        }
    }
    // An instrument that could not be read is not shown: the one the form shows stays chosen.
    if (!loadInstrument(id))
        chooseRowAgain(rowOfId(m_shownId));
}

bool DialogTestInstruments::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->instrumentTable && event->type() == QEvent::KeyPress && !m_keyPressed) {
        m_keyPressed = true;
        QMetaObject::invokeMethod(this, [this]() { m_keyPressed = false; }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

void DialogTestInstruments::chooseRowAgain(int row)
{
    Zv::ReentrancyGuard guard(QStringLiteral("DialogTestInstruments"));
    if (row >= 0 && row < m_model->rowCount())
        m_selection->setCurrentIndex(m_model->index(row, 1),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        m_selection->clearSelection();
    m_ui->removeBtn->setEnabled(!m_selection->selectedRows().isEmpty());
}

void DialogTestInstruments::standardButtonClicked(QAbstractButton* button)
{
    if (!m_modified || m_ui->buttonBox->standardButton(button) != QDialogButtonBox::Apply)
        return;
    applyForm();
}

bool DialogTestInstruments::applyForm()
{
    // Onto the instrument shown; edits made with none shown are a new one.
    const int id = shownInstrumentId();
    return id == 0 ? addInstrument() : updateInstrument(id, id);
}

int DialogTestInstruments::shownInstrumentId() const
{
    const QModelIndexList rows = m_selection->selectedRows();
    return rows.isEmpty() ? 0 : idOfRow(rows.first().row());
}

bool DialogTestInstruments::loadInstrument(int id)
{
    Database* database = currentDatabase();
    if (!database)
        return false;
    std::optional<InstrumentSettings> instrument;
    //: What could not be read when another program holds the database
    WindowRead::run(database->connection(), tr("the instrument"), [&instrument, database, id]() {
        instrument = InstrumentRows::settings(*database, id);
        return instrument.has_value();
    });
    if (!instrument)
        return false;
    showForm(*instrument);
    m_shownId = id;
    return true;
}

int DialogTestInstruments::rowOfId(int id) const
{
    for (int row = 0; id > 0 && row < m_model->rowCount(); ++row)
        if (idOfRow(row) == id)
            return row;
    return -1;
}

void DialogTestInstruments::showForm(const InstrumentSettings& instrument)
{
    m_shownId = 0;
    m_loading = true;
    // A type the box has no entry of its own for (as downloads store 2, 2048 and 4096) is shown
    // and kept: Apply stores it again unless the user chooses another.
    if (instrument.instrumentType == 0)
        m_ui->instrumentType->setCurrentIndex(-1);
    else
        m_ui->instrumentType->setStoredInstrumentType(instrument.instrumentType);
    m_ui->serialNo->setText(instrument.serialNo);
    showNumber(m_ui->baudRate, instrument.baudRate);
    showNumber(m_ui->dataBits, instrument.dataBits);
    m_ui->parity->setCurrentIndex(instrument.parity);
    m_ui->stopBits->setCurrentIndex(instrument.stopBits);
    m_shownForm = formAsShown();
    m_loading = false;
}

InstrumentSettings DialogTestInstruments::formAsShown() const
{
    InstrumentSettings form;
    form.instrumentType = m_ui->instrumentType->instrumentType();
    form.serialNo = m_ui->serialNo->text();
    form.baudRate = shownNumber(m_ui->baudRate).value_or(0);
    form.dataBits = shownNumber(m_ui->dataBits).value_or(0);
    form.parity = m_ui->parity->currentIndex();
    form.stopBits = m_ui->stopBits->currentIndex();
    return form;
}

bool DialogTestInstruments::updateInstrument(int id, int selectId)
{
    const std::optional<InstrumentSettings> form = checkedForm(id);
    if (!form)
        return false;
    // Only what the user changed of the form shown is written: the rest keeps what a download or
    // another copy of the program stored meanwhile.
    const Database::EditOutcome stored = currentDatabase()->updateInstrumentSettings(id, m_shownForm, *form);
    if (stored == Database::EditOutcome::Gone) {
        dropGoneInstrument(id, selectId);
        return true;
    }
    if (stored != Database::EditOutcome::Stored)
        return false;
    m_shownForm = *form;
    setModified(false);
    // The list shows what is stored.
    refreshInstruments(selectId);
    return true;
}

void DialogTestInstruments::dropGoneInstrument(int goneId, int selectId)
{
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    //: Told when an instrument edited in the test instruments dialog was deleted by another copy of
                    //: the program before Apply
                    tr("This instrument is no longer in the database: another copy of the program has deleted it. "
                       "Your changes were not stored."),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("instrumentGone"));
    box.exec();
    setModified(false);
    // A list that could not be read again stays as it was, and so does the form.
    if (!refreshInstruments(selectId == goneId ? 0 : selectId) || selectId != goneId)
        return;
    if (m_model->rowCount() > 0)
        selectRow(0);
    else
        showForm(m_blankForm);
}

void DialogTestInstruments::warn(const QString& text)
{
    QMessageBox::warning(this, windowTitle(), text, QMessageBox::Ok);
}

std::optional<InstrumentSettings> DialogTestInstruments::checkedForm(int instrumentId)
{
    InstrumentSettings form = formAsShown();
    const std::optional<int> baudRate = shownNumber(m_ui->baudRate);
    if (!baudRate) {
        //: Warning when an instrument is added or changed with a baud rate that is not a number
        warn(tr("The baud rate must be a whole number, such as 9600."));
        return std::nullopt;
    }
    const std::optional<int> dataBits = shownNumber(m_ui->dataBits);
    if (!dataBits) {
        //: Warning when an instrument is added or changed with data bits that are not a number
        warn(tr("The data bits must be a whole number, such as 8."));
        return std::nullopt;
    }
    form.baudRate = *baudRate;
    form.dataBits = *dataBits;
    Database* database = currentDatabase();
    const int clash = database ? InstrumentRows::serialNoClash(*database, instrumentId, form.instrumentType,
                                                               form.serialNo)
                               : -1;
    if (clash < 0)
        return std::nullopt;
    if (clash > 0) {
        //: Warning when an instrument is added or changed to the type and serial number of another: instruments
        //: are told apart by the two together
        warn(tr("An instrument already exists with the same type and serial number. Instruments of different "
                "types may share a serial number; please choose a different serial number or type."));
        return std::nullopt;
    }
    return form;
}

bool DialogTestInstruments::addInstrument()
{
    const std::optional<InstrumentSettings> form = checkedForm(0);
    if (!form)
        return false;
    // Always a new row: another instrument found by the same type and serial number (none
    // without a serial number) was refused above.
    const int id = currentDatabase()->insertInstrument(form->instrumentType, form->serialNo, QDate(),
                                                       QStringLiteral(""), form->baudRate, form->dataBits,
                                                       form->parity, form->stopBits);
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
    const int row = rows.first().row();
    const int id = idOfRow(row);
    if (id < 1)
        return;
    // Refused (reported): the instrument and the form stay as they were.
    if (!currentDatabase()->deleteInstrument(id))
        return;
    setModified(false);
    // A list that could not be read again stays as it was, and so does the form.
    if (!refreshInstruments(0))
        return;
    // The instrument that took the removed one's place is shown (the one before it when the last
    // was removed); with none left the form is a new instrument's.
    if (m_model->rowCount() > 0)
        selectRow(qMin(row, m_model->rowCount() - 1));
    else
        showForm(m_blankForm);
}

void DialogTestInstruments::reject()
{
    if (m_modified) {
        switch (askToApply()) {
        case QMessageBox::Yes:
            if (!applyForm())
                return;
            break;
        case QMessageBox::No:
            setModified(false);
            break;
        default:
            return;
        }
    }
    QDialog::reject();
}
