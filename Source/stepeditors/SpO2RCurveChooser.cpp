/*
 * Keeps a monitor box and a step's R-curve record in agreement, writing the record through a
 * pointer it does not own. load() must come first because it sets the box the other methods use.
 * settle() relies on the box's change signal leading to choose(), which copies the library's
 * record into the step.
 */
#include "stepeditors/SpO2RCurveChooser.h"

#include "assets/ComboBox.h"
#include "results/RCurveRecord.h"
#include "stepeditors/SpO2MonitorList.h"
#include "stepeditors/StepEditorNumbers.h"
#include "testerdata/RCurveRecord.h"

#include <QStandardItemModel>

#include <cstring>

namespace {

// Both record types share one byte layout, so a plain copy converts between them; the assertion
// stops the build if their sizes differ.
RCurveLibraryRecord spO2RCurveChooserLibraryForm(const RCurveRecord& record)
{
    RCurveLibraryRecord library;
    static_assert(sizeof(RCurveRecord) == RCurveLibraryRecord::Size, "one record layout");
    std::memcpy(library.bytes.data(), &record, RCurveLibraryRecord::Size);
    return library;
}

} // namespace

SpO2RCurveChooser::SpO2RCurveChooser(RCurveRecord* record)
    : m_record(record)
{
}

QString SpO2RCurveChooser::curveName() const
{
    return spO2RCurveChooserLibraryForm(*m_record).name();
}

QStringList SpO2RCurveChooser::load(ComboBox* box)
{
    m_box = box;
    // A combo box keeps its items in a standard item model unless given another.
    return m_manager.loadRCurves(qobject_cast<QStandardItemModel*>(m_box->model()));
}

void SpO2RCurveChooser::showCurveName()
{
    const QString name = curveName();
    m_box->setCurrentIndex(name.isEmpty() ? -1 : m_box->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void SpO2RCurveChooser::settle()
{
    const QString name = curveName();
    if (name.isEmpty()) {
        // Setting an index that is already current emits no change, so entry 0 is then chosen by a
        // direct call.
        if (m_box->currentIndex() == 0)
            choose(0);
        else
            m_box->setCurrentIndex(0);
        return;
    }
    const int entry = m_box->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry >= 0 && !m_manager.differs(entry, spO2RCurveChooserLibraryForm(*m_record)))
        return;
    m_box->addItem(name);
    // Set before the entry becomes current, so that choose(), run by that change, recognises the
    // own entry and leaves the record alone.
    m_ownEntry = m_box->count() - 1;
    m_box->setCurrentIndex(m_ownEntry);
}

bool SpO2RCurveChooser::choose(int index)
{
    if (stepEditorTurnsBack(m_box))
        return false;
    if (m_ownEntry >= 0 && index == m_ownEntry)
        return false;
    // The own entry is no library curve: only the entries before it are looked at.
    const int chosen = SpO2MonitorList::usableIndex(m_box, index, m_ownEntry >= 0 ? m_ownEntry : -1);
    if (chosen >= 0 && chosen != index) {
        // The box shows the entry taken; its own change does the work.
        m_box->setCurrentIndex(chosen);
        return false;
    }
    RCurveLibraryRecord library;
    if (chosen >= 0 && m_manager.rCurve(chosen, &library)) {
        std::memcpy(m_record, library.bytes.data(), RCurveLibraryRecord::Size);
        if (m_ownEntry >= 0) {
            // Cleared before the removal, so a change signalled by removeItem() finds no own
            // entry. As the last entry, it shifts no other index when it goes.
            const int own = m_ownEntry;
            m_ownEntry = -1;
            m_box->removeItem(own);
        }
    }
    return true;
}
