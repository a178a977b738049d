#pragma once

#include <QString>

#include <functional>
#include <memory>

class Database;

// Makes a version-1 data file (.mdf) readable as a database for the version-1 import, and
// gives it back afterwards. The program's own attacher is the SQL Server back end, which
// attaches the file to the local SQL Server Express instance; another source can be
// registered in its place.
class MdfFileAttacher
{
public:
    using Factory = std::function<MdfFileAttacher*()>;

    virtual ~MdfFileAttacher();

    // 0 when the file can be read through attachedDatabase(); any failure is reported here.
    virtual int attachMdfFile(const QString& path) = 0;
    virtual void detachMdfFile() = 0;
    // The database the import reads; owned by the attacher.
    virtual Database* attachedDatabase() = 0;

    // A new attacher from the registered factory, or the SQL Server back end.
    static std::unique_ptr<MdfFileAttacher> create();
    // An empty factory restores the SQL Server back end.
    static void setFactory(Factory factory);
};
