#pragma once

#include <QStringList>

class QComboBox;

// The pulse-oximeter monitors an SpO2 simulator imitates, in the order their steps number them
// (the names are not translated), and the rule that picks a usable entry of a monitor box: an
// entry is usable when its item flags include the enabled flag; an entry without flags of its
// own is usable.
namespace SpO2MonitorList {

QStringList names();
void fill(QComboBox* box);
bool isUsable(const QComboBox* box, int index);
// The entry to take for the index the box reported, among its first `entries` entries (all
// when negative): -1 counts as 0, an unusable entry gives way to the first usable one. -1, and
// the box disabled, when none is usable.
int usableIndex(QComboBox* box, int index, int entries = -1);
// The slot of a monitor box whose step names the monitor: the usable entry for the index
// reported, its text and position into name and monitor index; nothing stored (and the box
// disabled) when no entry is usable.
void storeChoice(QComboBox* box, int index, QString* name, quint8* monitorIndex);

} // namespace SpO2MonitorList
