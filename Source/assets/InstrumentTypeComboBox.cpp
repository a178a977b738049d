#include "assets/InstrumentTypeComboBox.h"

#include "assets/InstrumentTypeModel.h"

InstrumentTypeComboBox::InstrumentTypeComboBox(QWidget* parent)
    : ComboBox(parent)
    , m_types(new InstrumentTypeModel(this))
{
    // Setting the model makes row 0 current before this box listens, so nothing is reported.
    setModel(m_types);
    // The row of a stored type comes and goes with what is shown: the box takes the width of
    // its longest row each time, so that "Halvern TX8+ (as stored)" is read whole.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &InstrumentTypeComboBox::indexChanged);
    setCurrentIndex(0);
}

int InstrumentTypeComboBox::instrumentType() const
{
    const int row = currentIndex();
    if (row < 0)
        return 0;
    return model()->data(model()->index(row, 0), Qt::UserRole).toInt();
}

void InstrumentTypeComboBox::setInstrumentType(int type)
{
    switch (type) {
    case 1: case 2: case 4: case 8: case 16: case 32: case 64: case 128: case 256: case 512: case 1024:
    case 8192:
        setCurrentIndex(findData(type, Qt::UserRole, Qt::MatchExactly));
        break;
    default:
        break;
    }
}

void InstrumentTypeComboBox::setStoredInstrumentType(int type)
{
    m_types->setHeldType(type);
    setCurrentIndex(findData(type, Qt::UserRole, Qt::MatchExactly));
}

void InstrumentTypeComboBox::indexChanged(int /*index*/)
{
    emit instrumentChanged(static_cast<Zv::InstrumentType>(instrumentType()));
}
