/*
 * Shows two stored resistances side by side, each with a caption above its box and an ohm sign
 * beside it. The constructor builds both sides with one lambda and keeps the boxes in m_up and
 * m_down. loadResult reads the stored element and writes its two words into them.
 */
#include "results/TestResultREM.h"

#include "testerdata/PnqTestResultElementESAREMTest.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TestResultREM::TestResultREM(QWidget* parent)
    : TestResultBase(parent)
{
    setObjectName(QStringLiteral("TestResultREM"));
    resize(321, 66);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    const QString ohm(QChar(0x03A9));
    // The up result on the left, the down result on the right; each box with its unit.
    auto addSide = [&](int column, const QString& name, const QString& caption) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(name + QStringLiteral("_label"));
        grid->addWidget(label, 0, column);
        auto* box = new QLineEdit(this);
        box->setObjectName(name + QStringLiteral("_value"));
        box->setReadOnly(true);
        grid->addWidget(box, 1, column);
        auto* unit = new QLabel(ohm, this);
        unit->setObjectName(name + QStringLiteral("_units"));
        grid->addWidget(unit, 1, column + 1);
        return box;
    };
    // Each side takes two grid columns, the box at the given column and the unit at the next, so
    // the sides start at 0 and 2.
    m_up = addSide(0, QStringLiteral("rem_up"), tr("UP Result:", "Name of the user test"));
    m_down = addSide(2, QStringLiteral("rem_down"), tr("DOWN Result:", "The user result"));
    setTabOrder(m_up, m_down);
}

TestResultREM::~TestResultREM() = default;

bool TestResultREM::loadResult(const ResultRow& row)
{
    Zv::PnqTestResultElementESAREMTest record;
    // Without a readable element both boxes keep their previous text.
    if (readStoredElement(row, &record)) {
        m_up->setText(wordText(record.UpResult));
        m_down->setText(wordText(record.DownResult));
    }
    return false;
}
