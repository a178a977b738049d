#pragma once

#include "remote/IrvenaTestWidget.h"

class CW_QDoubleSpinBox;
class ComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

// A check the analyser does not measure (test id 253), run only as a step of a channel's
// sequence: the user names it, may give units and then a value, and answers whether it passed.
// Nothing is sent to the analyser and the channel never becomes active; the window stores the
// name, units and value in the result row's own columns.
class Irvena_User : public IrvenaTestWidget
{
    Q_OBJECT
public:
    Irvena_User(IrvenaManager* window, QWidget* page, QTabWidget* channelTabs, int channel);
    ~Irvena_User() override;

    Kind kind() const override { return User; }
    QWidget* frame() override;
    Zv::PnqTestSequenceElement* sequenceElement() const override;

    // The name, units and value taken when the step started; the value follows the field.
    QString testName() const override { return m_testName; }
    QString testUnits() const override { return m_testUnits; }
    double testResult() const override { return m_testResult; }

public slots:
    // Yes: stored as passed and the sequence goes on with the same asset.
    void nextSequence() override;
    // No: stored as failed and the sequence ends here.
    void stopSequence() override;
    void changedTestResult(double value);

protected:
    QStringList controlNames() const override;
    QTabWidget* formTabs() const override;
    int contextMenuKind() const override { return 0; }
    void startStep() override;

private:
    void buildForm();
    // Hides the question and the value field.
    void hideQuestion();

    QFrame* m_frame;
    QTabWidget* m_tabs;
    QLineEdit* m_name;
    ComboBox* m_units;
    CW_QDoubleSpinBox* m_result;
    QLabel* m_labelResult;
    QGroupBox* m_question;

    QString m_testName;
    QString m_testUnits;
    double m_testResult;
};
