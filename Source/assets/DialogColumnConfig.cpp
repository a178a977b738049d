/*
 * Turns a column mask into check boxes and the boxes back into a mask. The constructor sets each
 * box from the two masks, the buttons change the checks, and updateFlags ends the dialog with the
 * checked bits joined. Both directions walk the list from boxes(), so its order fixes which bit a
 * box stands for.
 */
#include "assets/DialogColumnConfig.h"

#include "ui_DialogColumnConfig.h"

#include <QLayout>

DialogColumnConfig::DialogColumnConfig(int visibleColumns, int disabledColumns, QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::DialogColumnConfig)
{
    m_ui->setupUi(this);
    // No title-bar buttons: the dialog is left through "Update and Close" only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    // As large as its check boxes need, whole under any desktop font, and no larger: fixed at
    // once to the size its layout gives it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();

    connect(m_ui->pb_UpdateColumns, &QPushButton::clicked, this, &DialogColumnConfig::updateFlags);
    connect(m_ui->pb_selectAll, &QPushButton::clicked, this, &DialogColumnConfig::updateSA);
    connect(m_ui->pb_selectNone, &QPushButton::clicked, this, &DialogColumnConfig::updateSN);

    const QList<QCheckBox*> columnBoxes = boxes();
    // Columns count from 1, so bit 0 is unused: a visible mask of 10 (2 + 8) checks the boxes of
    // columns 1 and 3.
    for (int i = 1; i <= columnBoxes.size(); ++i) {
        QCheckBox* box = columnBoxes.at(i - 1);
        box->setChecked(visibleColumns & (1 << i));
        box->setEnabled(!(disabledColumns & (1 << i)));
    }
}

DialogColumnConfig::~DialogColumnConfig() = default;

QList<QCheckBox*> DialogColumnConfig::boxes() const
{
    return {m_ui->cb_ShowStatus,       m_ui->cb_ShowColumn,  m_ui->cb_ShowDescription, m_ui->cb_ShowLastTest,
            m_ui->cb_ShowRetest,       m_ui->cb_ShowClient,  m_ui->cb_ShowSite,        m_ui->cb_ShowLocation,
            m_ui->cb_ShowManufacturer, m_ui->cb_ShowModel,   m_ui->cb_ShowSerial,      m_ui->cb_ShowService,
            m_ui->cb_ShowDeletedLocation};
}

// QDialog sends Escape and close requests here; the empty body keeps the dialog open.
void DialogColumnConfig::reject()
{
}

void DialogColumnConfig::updateFlags()
{
    int mask = 0;
    const QList<QCheckBox*> columnBoxes = boxes();
    for (int i = 1; i <= columnBoxes.size(); ++i) {
        if (columnBoxes.at(i - 1)->isChecked())
            mask |= 1 << i;
    }
    // With nothing checked the result is 0, the same number as QDialog::Rejected.
    done(mask);
}

void DialogColumnConfig::updateSA()
{
    for (QCheckBox* box : boxes())
        box->setChecked(box->isEnabled());
}

void DialogColumnConfig::updateSN()
{
    for (QCheckBox* box : boxes()) {
        if (box->isEnabled())
            box->setChecked(false);
    }
}
