#pragma once

#include <QDialog>

#include <memory>

class AppliedPartsWidget;

namespace Ui {
class DialogAppliedParts;
}

// Shows, read-only, the applied parts stored with one result set. Nothing is ever stored.
class DialogAppliedParts : public QDialog
{
    Q_OBJECT
public:
    explicit DialogAppliedParts(int resultSetId, QWidget* parent = nullptr);
    ~DialogAppliedParts() override;

    AppliedPartsWidget* appliedPartsWidget() const;

private:
    std::unique_ptr<Ui::DialogAppliedParts> m_ui;
};
