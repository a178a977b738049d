#pragma once

#include <QCoreApplication>
#include <QString>

// The placeholders of saved certificates' file names: "$(NUM)", "$(NAME)", "$(SERIAL)",
// "$(DESC)", "$(DATE)", "$(TESTER)", "$(STATUS)", "$(CLIENT)", "$(SITE)" and "$(LOC)", kinds
// 0 to 9 in this order.
class MacroMarker
{
    Q_DECLARE_TR_FUNCTIONS(MacroMarker)

public:
    enum { KindCount = 10 };
    // The placeholder of the kind; "?" outside 0 to 9.
    static QString marker(int kind);
    static QString description(int kind);

    // Replaces the placeholders in the text: the certificate's position in the run (index from
    // 0, shown from 1), the asset's name, serial number, description and place, and the date,
    // status and tester of the result set the certificate shows. Values from the database are
    // cleaned: characters file names forbid become "-", and so does a value that is "." or "..".
    // A missing place or result set gives empty text, the status then "Deleted".
    static void expand(QString& text, int assetId, int resultSetId, int index);

    // A value as it may stand in a file or folder name.
    static QString cleaned(const QString& value);
};
