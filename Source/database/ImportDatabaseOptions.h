#pragma once

class Database;
class QWidget;

// What a version-1 import reads, where it writes and which parts it carries over.
struct ImportDatabaseOptions
{
    QWidget* owner = nullptr;
    // The attached version-1 database.
    Database* source = nullptr;
    // The database that receives the rows: the current one.
    Database* target = nullptr;
    bool importAssets = true;
    bool importResults = true;
    bool importTestSequences = false;
};
