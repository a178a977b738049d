/*
 * Hands one result set to the form's applied-parts widget, which does the loading and display; the
 * dialog itself keeps only the form.
 */
#include "assets/DialogAppliedParts.h"

#include "assets/AppliedPartsWidget.h"

#include "ui_DialogAppliedParts.h"

DialogAppliedParts::DialogAppliedParts(int resultSetId, QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::DialogAppliedParts)
{
    m_ui->setupUi(this);
    m_ui->apWidget->setReadOnly(true);
    m_ui->apWidget->loadResultSet(resultSetId);
}

DialogAppliedParts::~DialogAppliedParts() = default;

// The widget stays the dialog's; the pointer ends with it.
AppliedPartsWidget* DialogAppliedParts::appliedPartsWidget() const
{
    return m_ui->apWidget;
}
