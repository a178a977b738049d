/*
 * Hands back through data() the bytes last given to init(), ignoring the other two arguments.
 */
#include "assets/SequenceBlobHolder.h"

SequenceBlobHolder::SequenceBlobHolder(QWidget* parent)
    : QWidget(parent)
{
}

void SequenceBlobHolder::init(QByteArray data, Zv::InstrumentType, Zv::EquipmentClass)
{
    m_data = data;
}

QByteArray SequenceBlobHolder::data()
{
    return m_data;
}
