#pragma once

#include <QDialog>

#include <memory>

class Ui_DialogTestResults;

namespace DX7 {

// One stored result set of the newer defibrillator analyser: the header (date, instrument type
// and serial number, overall result), one collapsible frame per stored result with its values
// and pulse plot, and the set's comments, which the user may edit (at most 126 characters),
// save with OK and print a certificate from. The caller loads the set, then its results, and
// shows the dialog only when both succeed.
class DX7DialogTestResults : public QDialog
{
    Q_OBJECT
public:
    DX7DialogTestResults(int resultSetId, QWidget* parent);
    ~DX7DialogTestResults() override;

    // The header and the comments; false when the set is not found.
    bool loadResultSet();
    // One frame per stored result the factory knows; a row that cannot be rebuilt or decoded
    // is named in a "Runtime Error" box and left out. True when at least one result was shown.
    bool loadResults();

    int assetId() const { return m_assetId; }
    bool commentsEdited() const { return m_commentsChanged; }

public slots:
    // Saves edited comments, then closes with acceptance.
    void accept() override;

protected slots:
    // Offers to save edited comments, then opens the certificate dialog of the set.
    void printCertificateBtnClicked();
    // Cuts the comments to 126 characters with one warning and marks them edited.
    void commentsChanged();

private:
    // Stores the comments; false when they were not stored: refused by the database (reported;
    // the comments stay changed for another OK) or their result set gone (told; no longer changed).
    bool saveComments();

    std::unique_ptr<Ui_DialogTestResults> ui;
    int m_assetId = 0;
    int m_resultSetId;
    bool m_commentsChanged = false;
};

} // namespace DX7
