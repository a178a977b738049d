#pragma once

#include <QDialog>
#include <QVector>

#include <functional>

struct ResultRow;

namespace Ui {
class DialogTestResults;
}

// One stored result set of an asset: the header (date, tester, instrument, test mode, overall
// result), one row per test with its details, and the set's comments, which the user may edit
// (at most 126 characters), save with OK and print a certificate from.
class DialogTestResults : public QDialog
{
    Q_OBJECT
public:
    // The certificate generator sits above this library; the shell registers it at start-up.
    // Without it the print button is disabled.
    using CertificatePrinter = std::function<void(QWidget* parent, int assetId, int resultSetId)>;
    static void setCertificatePrinter(CertificatePrinter printer);

    static const int MaxCommentsLength = 126;

    // Loads everything. Sets *cancelled when the result set does not exist or a detail widget
    // reports that the user cancelled its loading; the caller then destroys the dialog without
    // showing it. The caller clears the flag first.
    DialogTestResults(int resultSetId, bool* cancelled, QWidget* parent);
    ~DialogTestResults() override;

    int assetId() const { return m_assetId; }
    bool commentsChanged() const { return m_commentsChanged; }

    // The electrosurgical mode (0 cut, 1 coag) and polarity (0 monopolar, 1 bipolar) of the
    // step at the position in the result set's stored sequence; -1 each when it does not say.
    static void esuModeForTest(int resultSetId, int rowIndex, int* esuMode, int* esuPolarity);

public slots:
    // Saves changed comments, then closes with acceptance.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void printCertificateBtnClicked();
    void onCommentsChanged();

private:
    bool loadHeader();
    bool loadResults();
    // Where the details' two columns of values side by side would make the dialog wider than
    // the screen (a large desktop font), one value a row.
    void stackDetailsWhenNarrow();
    // A row per test of the results read; false when a detail widget reports that the user
    // cancelled its loading.
    bool showResults(const QVector<ResultRow>& results);
    // Stores the comments; false when they were not stored: refused by the database (reported;
    // the comments stay changed for another OK) or their result set gone (told; no longer changed).
    bool saveComments();

    Ui::DialogTestResults* m_ui;
    int m_resultSetId;
    int m_assetId = -1;
    bool m_commentsChanged = false;
    bool m_splitterPlaced = false;
};
