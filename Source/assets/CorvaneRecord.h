#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class Database;

// The upload record the remote export (Corvane) hands to its companion program: tagged lines
// read from an asset's latest result set, then the certificate's bytes as hexadecimal text.
namespace CorvaneRecord {

// The record's lines before the certificate's bytes: eight tagged lines and "FILEC:", in
// ISO 8859-1 with CR LF line ends; a line break inside a value becomes a blank.
QByteArray head(const QString& assetName, const QDateTime& date, const QString& testerSerialNo,
                const QString& comments, int overallResult, const QString& userName);

// The head for the asset's latest result set (a set without a stored verdict is sent as status
// 0); false when the asset points at no set or the set cannot be read.
bool latestSetHead(Database& database, int assetId, QByteArray& head);

} // namespace CorvaneRecord
