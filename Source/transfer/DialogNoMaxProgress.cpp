/*
 * A click on Abort ends exec() with Rejected, on which DextanSerialDownload::start() cancels its
 * session; counts only change the label.
 */
#include "transfer/DialogNoMaxProgress.h"

#include "ui_DialogNoMaxProgress.h"

DialogNoMaxProgress::DialogNoMaxProgress(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::DialogNoMaxProgress)
{
    m_ui->setupUi(this);
    connect(m_ui->abortButton, &QPushButton::clicked, this, &QDialog::reject);
}

DialogNoMaxProgress::~DialogNoMaxProgress()
{
    // The Ui struct has no QObject parent; the widgets go with the dialog.
    delete m_ui;
}

QString DialogNoMaxProgress::resultsText() const
{
    return m_ui->results_label->text();
}

void DialogNoMaxProgress::updateProgress(int results)
{
    // Nothing is added up here, so results must be the total so far.
    m_ui->results_label->setText(QStringLiteral("%1 results downloaded ...").arg(results));
}
