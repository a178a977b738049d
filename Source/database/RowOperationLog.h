#pragma once

class Database;

// The two log lines of a logged row operation: its name at trace level (code 0) when it
// starts, and "<name> : status=<0|1>" at debug level (code 1) with the database's SQL status
// when it ends (when this scope object goes).
class RowOperationLog
{
public:
    RowOperationLog(const Database* database, const char* name, const char* file, int line);
    ~RowOperationLog();

    RowOperationLog(const RowOperationLog&) = delete;
    RowOperationLog& operator=(const RowOperationLog&) = delete;

private:
    const Database* m_database;
    const char* m_name;
    const char* m_file;
    int m_line;
};

#define ROW_OPERATION_LOG(name) RowOperationLog rowOperationLog(this, name, __FILE__, __LINE__)
