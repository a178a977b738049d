#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace Sq {
struct Element;
}

// A version-1 sequence collected for one target asset, its steps in row order.
class V1TestSequence
{
public:
    V1TestSequence(int assetId, const QString& name, int equipmentClass);
    ~V1TestSequence();

    void append(std::unique_ptr<Sq::Element> element);

    int assetId() const;
    int stepCount() const;

    // The stored form: the blob size (2 bytes, low first), the name in 26 bytes, the equipment
    // class byte, the step records and the end marker 02 FE.
    QByteArray blob() const;

private:
    int m_assetId;
    QString m_name;
    int m_equipmentClass;
    std::vector<std::unique_ptr<Sq::Element>> m_elements;
};
