#pragma once

#include "results/ResultRowStatus.h"

#include <QFrame>

#include <functional>

struct ResultRow;
class TestResultBase;

namespace Ui {
class TestResult;
}

// One test of a result set in the result viewer: a status icon, the test's caption and a
// button that opens the detail widget made for the test element id. Several consecutive
// results of one leakage test are loaded into the same row.
class TestResult : public QFrame, public ResultRowStatus
{
    Q_OBJECT
public:
    // Detail widgets of libraries above this one are registered by test element id at start-up.
    using DetailsMaker = std::function<TestResultBase*(QWidget* parent)>;
    static void setDetailsMaker(int testId, DetailsMaker maker);
    // The detail widget for a test element id, or null for an id that has none.
    static TestResultBase* createDetails(int testId, QWidget* parent);

    // esuMode 0 cut, 1 coag; esuPolarity 0 monopolar, 1 bipolar; -1 for none. The caption
    // carries them when neither is -1.
    TestResult(int testId, int esuMode, int esuPolarity, QWidget* parent);
    ~TestResult() override;

    // Shows the Result row; true when the detail widget reports that the user cancelled its
    // loading.
    bool loadResult(const ResultRow& row);

    // 1 pass, 2 fail, 3 skipped (the details can no longer be opened), 4 info, 5 alert; any
    // other status changes nothing. Info shows only in place of no icon or the pass flag: a
    // detail widget that finds no limits does not hide a fail, skipped or alert status.
    void setStatusIcon(int status) override;

    // The status whose icon is shown; 0 while none is.
    int shownStatus() const { return m_status; }
    int testId() const { return m_testId; }
    QString caption() const;
    TestResultBase* resultWidget() const { return m_resultWidget; }

    // "image: url(<icon>)" of a status, small or large (the overall result of a set); empty for
    // a status without an icon.
    static QString statusStyleSheet(int status, bool large);

public slots:
    // Shows the details while the button is on.
    void showResultFields();

private:
    Ui::TestResult* m_ui;
    int m_testId;
    int m_status = 0;
    TestResultBase* m_resultWidget;
};
