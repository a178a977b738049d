#pragma once

#include "database/Database.h"

#include <QByteArray>
#include <QVector>

// Whether a stored result set holds the results of an asset record of a data file, whichever
// program stored the set (the remote window, the data-file import, an older version of either)
// and whichever program wrote the file. What a data file carries of the set's infusion tests is
// compared with what it carries of the record's: a set uploaded to a file and imported back is
// found however its results were laid out, and another value, sample or setting makes a new set.
namespace IrvenaHeldRecord {

// Whether two stored results of a measured test (the Data of test id 235, 236 or 237) carry the
// same to a data file: the settings the file carries, the samples and boluses at the file's
// precision, and the values of the final measurement record that the import keeps in every
// sample. The layout (version marker, kind number, the result header after the fields) is not
// compared, nor what the file does not carry of a stored result: the expected volume, the
// pressure unit shown, the duration type and the volume to infuse, the pump pressure, and the
// mean bolus the analyser reported (the import works it out from the boluses).
bool sameMeasuredResult(int testId, const QByteArray& held, const QByteArray& given);

// Whether the set holds the tests that an asset record with the status becomes
// (IrvenaCompatibility::testRows): the status the set's verdict gives in a file is the status,
// and the set's infusion tests (those a file carries: 253, 235, 236, 237) are the tests in
// order, a user test by its value, name and units (no text and the empty text alike), a
// measured test by sameMeasuredResult. Each test's own status is not compared: a file carries
// only the set's verdict.
bool holds(const Database::HeldResultSet& set, int status, const QVector<Database::HeldTest>& tests);

} // namespace IrvenaHeldRecord
