/*
 * Ties the parts editor to one asset id: load and newAssetCreated set the id, apply stores the
 * editor's rows under it, and the editor's modified signal marks the tab as changed.
 */
#include "assets/AppliedPartsTab.h"

#include "assets/AppliedPartsModel.h"
#include "assets/AppliedPartsWidget.h"

#include <QVBoxLayout>

AppliedPartsTab::AppliedPartsTab(QWidget* parent)
    : AssetTabBase(AppliedPartsTabFlag, parent)
    , m_widget(new AppliedPartsWidget(this))
{
    m_widget->setObjectName(QStringLiteral("appliedPartsWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_widget);
    m_widget->setReadOnly(false);
    connect(m_widget, &AppliedPartsWidget::modified, this, &AssetTabBase::setModified);
}

void AppliedPartsTab::load(int assetId)
{
    m_widget->load(assetId);
    m_currentAssetId = assetId;
}

bool AppliedPartsTab::apply()
{
    const bool saved = m_widget->save(m_currentAssetId);
    const AppliedPartsModel* model = m_widget->model();
    // Without a model, save returns true with nothing stored, and that counts as Stored; after a
    // refused save the outcome comes from the model.
    setAppliedOutcome(saved || !model ? Database::EditOutcome::Stored : model->saveOutcome());
    return saved;
}

AppliedPartsWidget* AppliedPartsTab::appliedPartsWidget() const
{
    return m_widget;
}

void AppliedPartsTab::newAssetCreated(int assetId)
{
    m_currentAssetId = assetId;
}
