#pragma once

#include "database/InstrumentSettings.h"
#include "database/ReadDialog.h"

#include <QItemSelection>
#include <QMessageBox>

#include <optional>

class QAbstractButton;
class QItemSelectionModel;
class InstrumentListModel;

namespace Ui {
class TestInstruments;
}

// The editor of the test instruments the database knows: type, serial number and the serial
// settings of each. Downloads add instruments by themselves; here the user looks at them,
// corrects them, adds instruments by hand and removes them. It opens on the first instrument.
// Every change of the form is an edit (a number typed into a box too): Apply (the default
// button while there are edits, so Enter applies) stores it, and leaving the instrument or
// closing the dialog asks first whether to apply it, once, by the mouse or the keyboard. The
// serial number is stored in its key form, and an instrument is refused only where a download
// would find another one by its type and serial number. Add always stores a new instrument or
// says why not; after Remove the instrument that took its place is shown, or with none left a
// new one's form, which Apply adds. A baud rate or data bits that are not a whole number are
// refused with a message. The list and the first instrument's form are one read of the database:
// refused (another program held it; the user was told), the dialog does not open (ReadDialog),
// and a list read again that is refused keeps showing the list as it was.
class DialogTestInstruments : public ReadDialog
{
    Q_OBJECT
public:
    explicit DialogTestInstruments(QWidget* parent = nullptr);
    ~DialogTestInstruments() override;

    bool isModified() const;

public slots:
    // Asks first when there are unapplied edits: Yes stores them (and closes unless they are
    // refused), No drops them, Cancel stays.
    void reject() override;

protected:
    // Notes a key pressed in the list, until the press is over.
    bool eventFilter(QObject* watched, QEvent* event) override;

protected slots:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void standardButtonClicked(QAbstractButton* button);
    void setModified(int);
    void setModified(const QString&);
    // Adds the form as a new instrument; false when refused or not stored.
    bool addInstrument();
    void removeInstrument();

private:
    // Ignored while an instrument is being loaded into the form.
    void setModified(bool modified);
    // Reads the list again and selects the row of the id (none for 0 or an id not listed). The
    // columns keep their widths, widened where a text needs more. False when it could not be
    // read: the list shown stays as it was.
    bool refreshInstruments(int selectId);
    void selectRow(int row);
    // Selects the row again (none for -1) and makes it current, asking nothing: the row left
    // when leaving it was cancelled or refused.
    void chooseRowAgain(int row);
    // The question about unapplied edits.
    QMessageBox::StandardButton askToApply();
    // The form to store on the instrument (0 for a new one), or none, with a warning, when a
    // number is not a whole number or another instrument has the form's type and serial number
    // (InstrumentRows::serialNoClash).
    std::optional<InstrumentSettings> checkedForm(int instrumentId);
    void warn(const QString& text);
    // Stores the form on the instrument shown, or as a new one when none is shown; false when
    // refused or not stored.
    bool applyForm();
    // The id of the selected instrument, 0 when none is selected.
    int shownInstrumentId() const;
    // Shows the instrument in the form; false, the form left as it was, when it could not be read
    // (told) or is no longer stored.
    bool loadInstrument(int id);
    void showForm(const InstrumentSettings& instrument);
    // The form as it shows now (a number that is not a whole number as 0).
    InstrumentSettings formAsShown() const;
    // Stores the form on the instrument and shows the list as stored, with the instrument
    // selectId selected; false when refused. An instrument another copy of the program deleted
    // takes nothing: the user is told, the edits go and the list is read again (true: the form
    // is settled).
    bool updateInstrument(int id, int selectId);
    // Tells that the instrument shown was deleted by another copy of the program and shows the
    // list as stored, the instrument selectId selected (the first when it is the one gone).
    void dropGoneInstrument(int goneId, int selectId);
    int idOfRow(int row) const;
    // The row of the instrument, -1 for none (or 0).
    int rowOfId(int id) const;

    Ui::TestInstruments* m_ui;
    InstrumentListModel* m_model;
    QItemSelectionModel* m_selection;
    InstrumentSettings m_blankForm;
    // The form as showForm showed the instrument (or the last apply stored it): an apply writes
    // only what differs from it.
    InstrumentSettings m_shownForm;
    // The instrument the form shows, 0 for none (a new one's form).
    int m_shownId = 0;
    bool m_restoring = false;
    bool m_keyPressed = false;
    bool m_modified;
    bool m_loading;
};
