/*
 * Builds one result row from a test type and status, then keeps its details hidden until the
 * toggle button is checked. Caption clicks are forwarded to that button, so its checked state
 * alone decides whether the details show.
 */
#include "defib/DX7TestResultFrame.h"

#include "defib/DX7Result.h"
#include "results/ResultResources.h"

#include "ui_TestResult.h"

namespace DX7 {

DX7TestResultFrame::DX7TestResultFrame(quint8 testType, int status, QWidget* parent)
    : QFrame(parent)
    , m_ui(new Ui::TestResult)
{
    initResultResources();
    m_ui->setupUi(this);
    switch (status) {
    case 1:
        m_ui->status->setStyleSheet(QStringLiteral("image: url(:/icons/icons/flag_green.png)"));
        break;
    case 2:
        m_ui->status->setStyleSheet(QStringLiteral("image: url(:/icons/icons/cross.png)"));
        break;
    default:
        m_ui->status->setStyleSheet(QStringLiteral("image: url(:/icons/icons/information.png)"));
        // A disabled widget gets no mouse clicks, so the caption cannot press the hidden button
        // either.
        m_ui->testLabel->setEnabled(false);
        m_ui->detailsBtn->hide();
        break;
    }
    m_ui->testLabel->setText(DX7Result::testTypeText(testType));

    m_resultFields = new QWidget(this);
    // Hidden explicitly, otherwise showing the frame would show this child too.
    m_resultFields->hide();
    m_ui->resultDetails->addWidget(m_resultFields);

    connect(m_ui->detailsBtn, &QToolButton::clicked, this, &DX7TestResultFrame::showResultFields);
    // click() toggles a checkable button before clicked is emitted, so showResultFields() reads
    // the new state.
    connect(m_ui->testLabel, &ClickableLabel::clicked, m_ui->detailsBtn, &QToolButton::click);
}

DX7TestResultFrame::~DX7TestResultFrame() = default;

void DX7TestResultFrame::showResultFields()
{
    if (m_resultFields)
        m_resultFields->setVisible(m_ui->detailsBtn->isChecked());
}

} // namespace DX7
