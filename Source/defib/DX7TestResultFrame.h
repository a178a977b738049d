#pragma once

#include <QFrame>

#include <memory>

namespace Ui {
class TestResult;
}

namespace DX7 {

// One result of the analyser in the results dialog: the status icon, the test's name as a
// caption that opens and closes the details, and the details area in which the printer builds
// the result's form. A result without a verdict (status neither 1 nor 2) shows the information
// icon and a greyed caption, and its details cannot be opened.
class DX7TestResultFrame : public QFrame
{
    Q_OBJECT
public:
    // status 1 pass, 2 fail, anything else no verdict.
    DX7TestResultFrame(quint8 testType, int status, QWidget* parent);
    ~DX7TestResultFrame() override;

    QWidget* resultFields() const { return m_resultFields; }

protected slots:
    // Shows the details while the toggle button is on.
    void showResultFields();

private:
    std::unique_ptr<Ui::TestResult> m_ui;
    QWidget* m_resultFields = nullptr;
};

} // namespace DX7
