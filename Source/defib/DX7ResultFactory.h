#pragma once

#include <QCoreApplication>

#include <memory>

namespace DX7 {

class DX7CmdResultData;
class DX7Result;

// Makes the result object of the class for the test type in a result's criteria segment.
class DX7ResultFactory
{
    Q_DECLARE_TR_FUNCTIONS(DX7ResultFactory)

public:
    static DX7ResultFactory& instance();

    // A new result with `source` as its source (which must outlive it); null when the test
    // type is none of the ten, or there is none. Throws "Failed to read a data Tag when
    // searching for the test type" when the criteria segment cannot be walked to it.
    std::unique_ptr<DX7Result> create(const DX7CmdResultData& source) const;

    // The test type (tag 6) of a criteria segment, 0 without one; throws as create() does.
    static quint8 testTypeOf(const QByteArray& criteria);

private:
    DX7ResultFactory() = default;
};

} // namespace DX7
