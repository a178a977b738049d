#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// Keeps what the user types, pastes or drops into a line edit within a number of characters,
// where the line edit's own maximum length would also cut every text the program sets (a name
// stored longer by the tree, an import or a download). A text set by the program is shown whole;
// the user may shorten it, never lengthen it past both its length before the edit and the limit.
// Where the record the text is filed in carries more than the limit, a text the program set up to
// that length may also be changed within its length (a 26-character name a download filed stays
// 26 characters through End, Backspace and a letter, and the next download finds it again).
class TypedLengthLimit : public QObject
{
    Q_OBJECT
public:
    // The characters a user may type into a test sequence's name: one less than the 26 bytes of
    // a tester record's name field, which a download may fill.
    static const int SequenceNameLength = 25;
    static const int SequenceNameRecordLength = 26;

    // Owned by the line edit. carried: the longest text the record carries (no more than limit
    // when 0).
    static TypedLengthLimit* install(QLineEdit* edit, int limit, int carried = 0);

private:
    TypedLengthLimit(QLineEdit* edit, int limit, int carried);
    void edited(const QString& text);

    QLineEdit* m_edit;
    int m_limit;
    int m_carried;
    // The text before the edit under way: every change that stood, typed or set.
    QString m_kept;
    // The length of the text the program last set.
    int m_setLength = 0;
    // Whether the change under way is the user's.
    bool m_typing = false;
};
