#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// Keeps what the user types, pastes or drops into a line edit within a number of characters,
// where the line edit's own maximum length would also cut every text the program sets (a name
// stored longer by the tree, an import or a download). A text set by the program is shown whole;
// the user may shorten it or change it within the length of the text the program last set (a
// 26-character name a download filed stays 26 characters through End, Backspace and a letter),
// never lengthen it past both that length and the limit.
class TypedLengthLimit : public QObject
{
    Q_OBJECT
public:
    // The characters a user may type into a test sequence's name: one less than the 26 bytes of
    // a tester record's name field, which a download may fill.
    static const int SequenceNameLength = 25;

    // Owned by the line edit.
    static TypedLengthLimit* install(QLineEdit* edit, int limit);

private:
    TypedLengthLimit(QLineEdit* edit, int limit);
    void edited(const QString& text);

    QLineEdit* m_edit;
    int m_limit;
    // The length of the text the program last set.
    int m_setLength = 0;
    // Whether the change under way is the user's.
    bool m_typing = false;
};
