/*
 * Declares a result that adds a text to what its base class holds; the text is empty until
 * setDescription() is called, and readers get a copy.
 */
#pragma once

#include "defib/DX7Result.h"

namespace DX7 {

// A general observation: the operator's description.
class DX7GeneralObservationTest : public DX7Result
{
public:
    enum { TestType = 1 };

    explicit DX7GeneralObservationTest(const DX7CmdResultData& source);
    ~DX7GeneralObservationTest() override;
    bool accept(DX7ResultVisitor& visitor) override;

    QString description() const { return m_description; }
    void setDescription(const QString& value) { m_description = value; }

private:
    QString m_description;
};

} // namespace DX7
