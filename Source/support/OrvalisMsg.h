#pragma once

#include "support/Message.h"

#include <QLockFile>

#include <memory>

class QFile;
class QTextStream;

// The product's one logger: writes every report as a row of "debug_output.html" in the data
// folder and supplies the texts of the product's message codes. While another running copy of
// the program writes that log, this one writes "debug_output_2.html" (and so on) beside it.
class OrvalisMsg : public Zv::Message
{
    Q_OBJECT
public:
    static OrvalisMsg* instance();

    QString codeText(int code) const override;

    // Full path of the log file this logger writes.
    QString logFilePath() const;

    ~OrvalisMsg() override;

private:
    OrvalisMsg();

    QFile* m_logFile;
    QTextStream* m_logStream;
    std::unique_ptr<QLockFile> m_logLock;
};
