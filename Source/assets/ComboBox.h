#pragma once

#include <QComboBox>

#include "database/PlaceRow.h"

#include <QStringList>
#include <QVector>

class Database;

// A combo box that can be made read-only while it stays enabled: in that mode every change of
// the current index, by the user or by code, is turned back to the last index it accepted.
// The first change is accepted even while read-only when no index was accepted yet, so callers
// set the value first and switch the mode on after it.
class ComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    explicit ComboBox(QWidget* parent = nullptr);

    bool isReadOnly() const;
    // Only stores the mode: the accepted index, the enabled state and the look stay as they are.
    void setReadOnly(bool readOnly);

protected:
    // A list of the data layer (EquipmentRows::manufacturers and its like).
    using TextList = QStringList (*)(Database&);
    using KeyedTextList = QStringList (*)(Database&, const QString&);

    // The lookups of the derived boxes, on the current database. Texts and ids match exactly
    // and case-sensitively.

    // Selects the listed text; otherwise replaces the entries by the list's texts and selects
    // the text there, leaving no entry current without it.
    void showText(const QString& text, TextList list);
    // A list that depends on a key (the models of a manufacturer): selects the text when the
    // key is the listed one and the text is listed; otherwise lists the rows of the key's list,
    // remembers the key, and selects the text, or the first entry without it.
    void showKeyedText(QString& listedKey, const QString& key, const QString& text, KeyedTextList list);
    // Appends one entry per place (its name, its id as user-role data), making the place of
    // the given id current as it is added.
    void appendIdEntries(const QVector<PlaceRow>& places, int selectId);

protected slots:
    // The read-only guard; runs before the slot of the same name of a derived box.
    void indexChanged(int index);

private:
    bool m_readOnly = false;
    int m_storedIndex = -1;
};
