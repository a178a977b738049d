/*
 * Shows the model's graphs in a table and passes each click back to the model, which keeps the
 * choice; OK hands that same model to the receiver once its selection is complete.
 */
#include "results/DialogChooseReferenceGraphLimits.h"

#include "results/RefGraphLimitsChooserModel.h"
#include "results/RefGraphLimitsReceiver.h"

#include "ui_DialogChooseReferenceGraphLimits.h"

#include <QHeaderView>
#include <QMessageBox>

DialogChooseReferenceGraphLimits::DialogChooseReferenceGraphLimits(RefGraphLimitsChooserModel* model,
                                                                   RefGraphLimitsReceiver* receiver)
    : ReadDialog(nullptr)
    , m_ui(new Ui::DialogChooseReferenceGraphLimits)
    , m_model(model)
    , m_receiver(receiver)
{
    m_ui->setupUi(this);
    // Graphs that could not be read are no list to choose from.
    setRead(!model || !model->readRefused());
    m_ui->tableView->setModel(model);
    // Clicks are still signalled without a selection, so the choice lives in the model alone.
    m_ui->tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_ui->tableView->horizontalHeader()->setStretchLastSection(true);
    // The view accepts a null model, but connect needs a real receiver.
    if (model)
        connect(m_ui->tableView, &QTableView::clicked, model, &RefGraphLimitsChooserModel::cellClicked);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &DialogChooseReferenceGraphLimits::storeLimits);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &DialogChooseReferenceGraphLimits::reject);
}

DialogChooseReferenceGraphLimits::~DialogChooseReferenceGraphLimits()
{
    delete m_ui;
}

void DialogChooseReferenceGraphLimits::storeLimits()
{
    // A null model or receiver ends in the same message as an incomplete choice, and the dialog is
    // not accepted.
    if (m_model && m_receiver && m_model->selectionComplete()) {
        // Runs before accept(), so the receiver has the limits by the time the dialog closes.
        m_receiver->setReferenceGraphLimits(m_model);
        accept();
        return;
    }
    QMessageBox box;
    //: Message when OK is pressed before an upper and a lower reference graph are chosen
    box.setText(tr("You must select a upper and lower data points"));
    box.exec();
}
