#pragma once

#include "database/ReadDialog.h"

class RefGraphLimitsChooserModel;
class RefGraphLimitsReceiver;

namespace Ui {
class DialogChooseReferenceGraphLimits;
}

// Lets the user tick one reference graph as the upper and one as the lower limit curve of a
// graph test step; OK hands both to the step editor that opened it, or says that both must be
// chosen and stays open.
class DialogChooseReferenceGraphLimits : public ReadDialog
{
    Q_OBJECT
public:
    // Neither the model nor the receiver is owned. The dialog has no parent.
    DialogChooseReferenceGraphLimits(RefGraphLimitsChooserModel* model, RefGraphLimitsReceiver* receiver);
    ~DialogChooseReferenceGraphLimits() override;

private slots:
    void storeLimits();

private:
    Ui::DialogChooseReferenceGraphLimits* m_ui;
    RefGraphLimitsChooserModel* m_model;
    RefGraphLimitsReceiver* m_receiver;
};
