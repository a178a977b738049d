#pragma once

#include "testerdata/PnqTestElementInfo.h"

#include <QMap>
#include <QObject>

namespace Zv {

// The process-wide table of what the system knows about each test element id. Used from the
// GUI thread only.
class PnqTestElementDetails : public QObject
{
    Q_OBJECT
public:
    // The table, built on first use with the translator then installed.
    static PnqTestElementDetails* instance();
    // Deletes the table; the next instance() builds a fresh one.
    static void release();

    // The entry of the id, or null when the table has none.
    const PnqTestElementInfo* details(quint8 id) const;

    // Every entry by key, in ascending key order.
    const QMap<quint8, PnqTestElementInfo*>& entries() const { return m_entries; }

    ~PnqTestElementDetails() override;

private:
    PnqTestElementDetails();

    QMap<quint8, PnqTestElementInfo*> m_entries;
};

// The unit of insulation results, megaohm, as every view, certificate and export writes it:
// "MΩ" with the Greek capital omega (U+03A9), translated.
QString megohmUnit();

// Translated test name of a test element id; empty for an id without an entry.
QString testName(int id);

} // namespace Zv
