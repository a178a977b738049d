/*
 * Shows the stored sequences in a table and hands the user's choice back through the caller's
 * string and int, which are held by reference and so have to outlive the dialog. Selecting a row
 * copies its name into the edit field; onSelected then takes the row, the typed name or neither,
 * and writes the caller's variables just before accept(). The model and the selection belong to
 * this class, not to the table, which sets the order of the teardown.
 */
#include "remote/IrvenaGTSSelector.h"

#include "infusion/GTSQueryModel.h"
#include "infusion/GTSTableView.h"
#include "remote/IrvenaPickerParts.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

IrvenaGTSSelector::IrvenaGTSSelector(bool exportMode, QString& name, int& id, QWidget* parent)
    : QDialog(parent)
    , m_exportMode(exportMode)
    , m_name(name)
    , m_id(id)
    , m_model(new GTSQueryModel)
    , m_selection(nullptr)
    , m_table(nullptr)
    , m_editName(nullptr)
{
    IrvenaPickerParts::setUpWindow(*this, QStringLiteral("IrvenaGTSSelectWindow"),
                                   tr("Global Test Sequence Selection"));
    auto* layout = new QVBoxLayout(this);
    m_table = new GTSTableView(this);
    IrvenaPickerParts::setUpTable(*m_table, QStringLiteral("gtsIrvTableView"));
    layout->addWidget(m_table, 1);

    m_editName = new QLineEdit(this);
    m_editName->setObjectName(QStringLiteral("editName"));
    layout->addWidget(m_editName);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    //: Button of the global test sequence picker: import the chosen sequence, or export under the name
    QPushButton* buttonSelect = IrvenaPickerParts::button(this, QStringLiteral("buttonSelect"),
                                                          exportMode ? tr("Export") : tr("Import"));
    QPushButton* buttonCancel = IrvenaPickerParts::button(this, QStringLiteral("buttonCancel"), tr("Cancel"));
    buttonRow->addWidget(buttonSelect);
    buttonRow->addWidget(buttonCancel);
    layout->addLayout(buttonRow);
    connect(buttonSelect, &QPushButton::pressed, this, &IrvenaGTSSelector::onSelected);
    connect(buttonCancel, &QPushButton::pressed, this, &IrvenaGTSSelector::onCancelled);

    m_editName->setEnabled(exportMode);
    m_editName->setVisible(exportMode);
    if (exportMode)
        m_editName->setText(name);

    m_table->setQueryModel(m_model);
    // The selection is installed once the table has its model, and connected before the rows are
    // loaded.
    m_selection = IrvenaPickerParts::installSelection(*m_table, m_model, this);
    connect(m_selection, &QItemSelectionModel::selectionChanged, this, &IrvenaGTSSelector::selectionChanged);
    m_table->show();
    m_table->loadSequences();
    IrvenaPickerParts::keepLayoutMinimum(*this);
}

IrvenaGTSSelector::~IrvenaGTSSelector()
{
    // The table goes before the model it shows.
    m_table->setQueryModel(nullptr);
    // The selection model refers to the query model, so it has to go before it.
    delete m_selection;
    delete m_model;
}

void IrvenaGTSSelector::selectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    // The argument holds just the newly selected ranges. A change that merely deselects arrives
    // with size 0 and empties the name field.
    if (selected.size() == 1)
        m_editName->setText(m_model->index(m_selection->currentIndex().row(), 1).data().toString());
    else
        m_editName->clear();
}

void IrvenaGTSSelector::onSelected()
{
    // A selected row may contribute several cells; the set folds them, so three selected cells of
    // row 4 count as one row.
    QSet<int> rows;
    for (const QModelIndex& index : m_selection->selectedIndexes())
        rows.insert(index.row());
    if (rows.size() == 1) {
        const int row = *rows.cbegin();
        m_id = m_table->idOfRow(row);
        m_name = m_model->index(row, 1).data().toString();
        accept();
        return;
    }
    if (!m_exportMode) {
        //: Warning of the global test sequence picker when no single sequence is selected for import
        refuse(tr("Invalid Selection"), tr("Please select a single global test sequence."));
        return;
    }
    // Reached in export mode with no row or with several rows selected. The typed name is then the
    // result and m_id keeps the caller's value.
    const QString typed = m_editName->text();
    if (typed.isEmpty()) {
        //: Warning of the global test sequence picker when an export has no name
        refuse(tr("Invalid Sequence Name"), tr("Please enter a sequence name to save."));
        return;
    }
    m_name = typed;
    accept();
}

void IrvenaGTSSelector::onCancelled()
{
    reject();
}

void IrvenaGTSSelector::refuse(const QString& text, const QString& informativeText)
{
    QMessageBox box;
    box.setText(text);
    box.setInformativeText(informativeText);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // The refusal also ends the picker, so a new attempt means opening it again.
    reject();
}
