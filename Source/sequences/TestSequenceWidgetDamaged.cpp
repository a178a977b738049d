#include "sequences/TestSequenceWidgetDamaged.h"

#include "core/Accessors.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

TestSequenceWidgetDamaged::Unread::Unread(const QByteArray& kept)
    : PnqTestSequenceElement(0, 0)
    , bytes(kept)
{
}

void TestSequenceWidgetDamaged::Unread::write(QDataStream& stream, bool)
{
    stream.writeRawData(bytes.constData(), bytes.size());
}

void TestSequenceWidgetDamaged::Unread::read(QDataStream&, bool)
{
}

TestSequenceWidgetDamaged::TestSequenceWidgetDamaged(const QByteArray& bytes, int step, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(bytes)
{
    setObjectName(QStringLiteral("TestSequenceWidgetDamaged"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("damagedText"));
    text->setWordWrap(true);
    //: Sequence editor: the settings of the frame standing for the part of a stored sequence that
    //: cannot be read; %1 the number of the first step not read, %2 the number of bytes kept
    text->setText(tr("The stored sequence is damaged from step %1 on: its last %2 bytes cannot be read as steps, so "
                     "those steps are not shown. They are kept as they were stored and written back unchanged; "
                     "delete this entry to remove them.")
                      .arg(applicationLocale()->toString(step), applicationLocale()->toString(bytes.size())));
    layout->addWidget(text);
}

Zv::PnqTestSequenceElement* TestSequenceWidgetDamaged::element()
{
    return &m_element;
}

QString TestSequenceWidgetDamaged::title(int step)
{
    //: Sequence editor: the title of the frame standing for the part of a stored sequence that cannot
    //: be read; %1 the number of the first step not read
    return tr("Damaged steps from step %1 on (kept as stored)").arg(applicationLocale()->toString(step));
}
