#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The columns of a global test sequence an edit of the sequence editor sets: a stored sequence
// gets only those set, so that what the user left as it was keeps whatever a download or another
// copy of the program stored meanwhile; a new one gets every column (an unset one empty). The
// name is stored in its key form (RowKey).
struct GlobalSequenceEdit
{
    std::optional<QString> name;
    std::optional<int> instrumentType;
    std::optional<int> equipmentClass;
    std::optional<QByteArray> data;
};
