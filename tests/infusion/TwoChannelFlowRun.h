/*
 * Supplies the fixed inputs and the fixed outcome of one scripted run, as inline functions that
 * keep no state. The asset rows go in first, and placeStatements then ties them to a client, a
 * site and a location. leftRecord and midRecord build the analyser's readings from the elapsed
 * second alone. After the run, storedRows dumps the database as text in the shape and order of
 * expectedRows, and expectedSent holds the bytes of the line, so both outcomes can be compared by
 * plain equality. A changed input has to be carried into these literals by hand.
 */
#pragma once

// A run of flow and volume tests on two channels of the infusion analyser, the same for the
// remote-control window and for the run session without a window: its assets, the analyser's
// records, the rows it leaves in the database and every byte the program sends on the line.
//
//   channel 1 ("Left", asset 1): 100 ml/h against -12.7 mmHg for 15 minutes, instant flow
//     within 10 %, sequence name "Pump check"; three records, then the analyser's stop.
//   channel 2 ("Mid", asset 2): 50 ml/h against 2.5 kPa for 15 minutes, a 10 s window,
//     average flow within 5 %; three records, then Stop, answered Yes (stopped by the user).
//   channel 1 again, for asset 2: one record, then twenty silent seconds: the time-out, OK,
//     and Yes to storing the incomplete data.
// The clock starts at 2024-05-06 10:00:00 and moves a second before every record, the stop,
// the Stop button and each of the twenty resends.

#include "IrvenaAnalyser.h"
#include "SchemaFixture.h"

#include <QStringList>

namespace TwoChannelFlowRun {

inline QStringList descriptions()
{
    // The position is the channel number less one: "Left" at index 0 is channel 1, "Mid" at index
    // 1 is channel 2. The two channels without a test still take a place, with a null text. The
    // names come back in TesterSerialNo of expectedRows, as in '[IRV-0042][Left]', so a renaming
    // here has to be made there too.
    return {QStringLiteral("Left"), QStringLiteral("Mid"), QString(), QString()};
}

// The two assets in a place of their own, after "(Id,Name,Description,RetestPeriod)" rows
// (1,'Pump 1','volumetric',12) and (2,'Pump 2','syringe',12).
inline QStringList placeStatements()
{
    // Each row refers to the one before it, so the order has to run from client to site to
    // location. The UPDATE has no WHERE clause: it moves every asset present to location 100, and
    // does nothing if the asset rows are not there yet. In SQLite || joins texts, so asset 1 gets
    // the serial number 'P1' and asset 2 'P2'. The three names turn up again in expectedRows as
    // ClientName, SiteName and LocationName of each result set.
    return {QStringLiteral("INSERT INTO Client (Id,Name) VALUES (1,'Acme')"),
            QStringLiteral("INSERT INTO Site (Id,ClientId,Name) VALUES (10,1,'Main')"),
            QStringLiteral("INSERT INTO Location (Id,SiteId,Name) VALUES (100,10,'Ward A')"),
            QStringLiteral("UPDATE Asset SET LocationId=100, SerialNo='P' || Id")};
}

inline QString assetValues()
{
    // Location and serial number are left to placeStatements. The period of 12 goes with a stored
    // RetestDate one year after the asset's latest result: for asset 1, 2024-05-06T10:00:04 leads
    // to 2025-05-06T10:00:04.
    return QStringLiteral("(1,'Pump 1','volumetric',12),(2,'Pump 2','syringe',12)");
}

// The record of the first channel's test at the elapsed second.
inline IrvenaAnalyser::Record leftRecord(quint64 elapsed)
{
    // Nothing is carried over between calls, so the same second gives the same record again in a
    // later run on this channel. Second 1 gives volume 0.5, instant flow 100, peak 102 and minimum
    // 98; second 3 gives 1.5, 102, 104 and 96.
    IrvenaAnalyser::Record r;
    r.elapsedSeconds = elapsed;
    r.volume = 0.5f * float(elapsed);
    // This is the flow the test judges. The three records give 100, 101 and 102, inside the 90 to
    // 110 that 10 % of 100 ml/h allows. The formula reaches 110 at second 11, so later records
    // would leave the band.
    r.instantFlow = 99.0f + float(elapsed);
    r.averageFlow = 100.0f;
    // Stays 2 above the instant flow, while the minimum falls by 1 a second, so the instant flow
    // lies between the two.
    r.peakFlow = 101.0f + float(elapsed);
    r.minimumFlow = 99.0f - float(elapsed);
    r.pressure = -12;
    r.peakPressure = 5;
    r.backOffPressure = 3;
    return r;
}

// The record of the second channel's test at the elapsed second.
inline IrvenaAnalyser::Record midRecord(quint64 elapsed)
{
    // Other readings move here than in leftRecord: instant, peak and minimum flow stand still
    // while average flow and pressure climb, so swapped channels give different data. Second 1
    // gives volume 0.25, average 50 and pressure 16; second 3 gives 0.75, 51 and 18.
    // backOffPressure is not set, so it keeps the value Record starts with.
    IrvenaAnalyser::Record r;
    r.elapsedSeconds = elapsed;
    r.volume = 0.25f * float(elapsed);
    r.instantFlow = 50.0f;
    // The average is what this test judges, within 5 % of 50 ml/h, which is 47.5 to 52.5. The
    // three records give 50, 50.5 and 51. The formula reaches 52.5 at second 6, where it also
    // passes the fixed peak of 52, so a longer run needs other numbers.
    r.averageFlow = 49.5f + 0.5f * float(elapsed);
    r.peakFlow = 52.0f;
    r.minimumFlow = 48.0f;
    // The sum is worked out as quint64, the type of elapsed, and the cast narrows it to 16 bits;
    // it fits up to second 32752. The readings 16, 17 and 18 stay under the fixed peak of 20,
    // which they would equal at second 5.
    r.pressure = qint16(15 + elapsed);
    r.peakPressure = 20;
    return r;
}

// Every row of the tables the run writes (Asset, ResultSet, Result, TestSequence), one line per
// column: "Table Id Column=value", the value as SQLite quotes it (NULL, a number, a text in
// quotes, a blob as X'hex').
inline QStringList storedRows(SchemaFixture& schema, const QString& file)
{
    QStringList lines;
    // The table order is the one expectedRows is written in. Another order would give the same
    // lines at other positions, and the two lists would no longer be equal.
    for (const QString& table : {QStringLiteral("Asset"), QStringLiteral("ResultSet"), QStringLiteral("Result"),
                                 QStringLiteral("TestSequence")}) {
        // The columns are asked for rather than listed here, so a column added to or moved in the
        // schema changes the dump, and expectedRows has to follow. Their order also ties the steps
        // below together: value i of a row belongs to columns.at(i).
        const QStringList columns = schema.columns(file, table);
        // SQLite's quote() keeps apart values that look alike as plain text: a missing comment is
        // NULL while an empty asset description is '', and the real 0.0 of ResultLimit differs
        // from the integer 0 of ResultACDC. Blobs turn into upper-case hex, so the expected blobs
        // must be written that way.
        QStringList quoted;
        for (const QString& column : columns)
            quoted << QStringLiteral("quote(%1)").arg(column);
        // Without ORDER BY, SQL promises no row order, and the list could not be compared by
        // position.
        const QString statement = QStringLiteral("SELECT %1 FROM %2 ORDER BY Id");
        // One arg call with both texts fills %1 and %2 in a single pass, so nothing inside the
        // column list can be taken for a marker.
        const QList<QVariantList> rows = schema.rows(file, statement.arg(quoted.join(QLatin1Char(',')), table));
        for (const QVariantList& row : rows) {
            // value(0) serves as the row's label because Id is the first column in all four
            // tables; with another first column the lines would carry the wrong label. The second
            // column of asset 1 gives "Asset 1 Name='Pump 1'". The single arg call again matters:
            // a percent sign and digit in an earlier text are left alone.
            for (int i = 0; i < columns.size(); ++i)
                lines << QStringLiteral("%1 %2 %3=%4").arg(table, row.value(0).toString(), columns.at(i),
                                                           row.value(i).toString());
        }
    }
    // quote() leaves line breaks as they are, so a comment of two lines is still one element of
    // this list.
    return lines;
}

// The rows the remote-control window stored for the run.
inline QStringList expectedRows()
{
    // Three tests leave three ResultSet rows with one Result row each, but only two TestSequence
    // rows, one per asset. The times count the clock's steps: three rounds of records, each round
    // one step for both channels, and the analyser's stop give 10:00:04; the Stop button gives
    // 10:00:05; one record and twenty resends add 21, giving 10:00:26. Asset 2 has two result
    // sets, so its LatestResultSetId and RetestDate follow the later one, set 3. Sets 1 and 3 both
    // carry [Left], as both ran on channel 1.
    return {
            QStringLiteral("Asset 1 Id=1"),
            QStringLiteral("Asset 1 Name='Pump 1'"),
            QStringLiteral("Asset 1 Description='volumetric'"),
            QStringLiteral("Asset 1 ServiceCode=NULL"),
            QStringLiteral("Asset 1 SerialNo='P1'"),
            QStringLiteral("Asset 1 LocationId=100"),
            QStringLiteral("Asset 1 EquipmentId=NULL"),
            QStringLiteral("Asset 1 LatestResultSetId=1"),
            QStringLiteral("Asset 1 RetestPeriod=12"),
            QStringLiteral("Asset 1 RetestDate='2025-05-06T10:00:04'"),
            QStringLiteral("Asset 1 DeletedLocation=NULL"),
            QStringLiteral("Asset 2 Id=2"),
            QStringLiteral("Asset 2 Name='Pump 2'"),
            QStringLiteral("Asset 2 Description='syringe'"),
            QStringLiteral("Asset 2 ServiceCode=NULL"),
            QStringLiteral("Asset 2 SerialNo='P2'"),
            QStringLiteral("Asset 2 LocationId=100"),
            QStringLiteral("Asset 2 EquipmentId=NULL"),
            QStringLiteral("Asset 2 LatestResultSetId=3"),
            QStringLiteral("Asset 2 RetestPeriod=12"),
            QStringLiteral("Asset 2 RetestDate='2025-05-06T10:00:26'"),
            QStringLiteral("Asset 2 DeletedLocation=NULL"),
            QStringLiteral("ResultSet 1 Id=1"),
            QStringLiteral("ResultSet 1 OverallResult=1"),
            QStringLiteral("ResultSet 1 Date='2024-05-06T10:00:04'"),
            QStringLiteral("ResultSet 1 RetestPeriod=0"),
            QStringLiteral("ResultSet 1 TestType=0"),
            QStringLiteral("ResultSet 1 TestMode=1"),
            QStringLiteral("ResultSet 1 AssetId=1"),
            QStringLiteral("ResultSet 1 SiteName='Main'"),
            QStringLiteral("ResultSet 1 UserName=NULL"),
            QStringLiteral("ResultSet 1 TestCode=NULL"),
            QStringLiteral("ResultSet 1 ServiceCode=NULL"),
            QStringLiteral("ResultSet 1 LocationName='Ward A'"),
            QStringLiteral("ResultSet 1 AssetMake='Halvern Irvena Make'"),
            QStringLiteral("ResultSet 1 AssetModel='Halvern Irvena Model'"),
            QStringLiteral("ResultSet 1 AssetDescription=''"),
            QStringLiteral("ResultSet 1 AssetSerialNo='P1'"),
            QStringLiteral("ResultSet 1 ClientName='Acme'"),
            QStringLiteral("ResultSet 1 Comments=NULL"),
            QStringLiteral("ResultSet 1 APModulesData=NULL"),
            QStringLiteral("ResultSet 1 TestSequenceName='Irvena Test Import'"),
            QStringLiteral("ResultSet 1 TestSequenceData=X'3EEB12000000540065007300740020004E0061006D006500000000000"
                           "0BCE940000000000000594000000060666629C0000000001E0000000A0000000A00000000000000010000000"
                           "000000000004E40000000000F000000000000000000000000003940'"),
            QStringLiteral("ResultSet 1 TesterType=512"),
            QStringLiteral("ResultSet 1 TesterSerialNo='[IRV-0042][Left]'"),
            QStringLiteral("ResultSet 1 CalibrationDate=NULL"),
            QStringLiteral("ResultSet 1 FirmwareVersion=NULL"),
            QStringLiteral("ResultSet 1 BaudRate=921600"),
            QStringLiteral("ResultSet 1 DataBits=0"),
            QStringLiteral("ResultSet 1 Parity=0"),
            QStringLiteral("ResultSet 1 StopBits=0"),
            QStringLiteral("ResultSet 2 Id=2"),
            QStringLiteral("ResultSet 2 OverallResult=1"),
            QStringLiteral("ResultSet 2 Date='2024-05-06T10:00:05'"),
            QStringLiteral("ResultSet 2 RetestPeriod=0"),
            QStringLiteral("ResultSet 2 TestType=0"),
            QStringLiteral("ResultSet 2 TestMode=1"),
            QStringLiteral("ResultSet 2 AssetId=2"),
            QStringLiteral("ResultSet 2 SiteName='Main'"),
            QStringLiteral("ResultSet 2 UserName=NULL"),
            QStringLiteral("ResultSet 2 TestCode=NULL"),
            QStringLiteral("ResultSet 2 ServiceCode=NULL"),
            QStringLiteral("ResultSet 2 LocationName='Ward A'"),
            QStringLiteral("ResultSet 2 AssetMake='Halvern Irvena Make'"),
            QStringLiteral("ResultSet 2 AssetModel='Halvern Irvena Model'"),
            QStringLiteral("ResultSet 2 AssetDescription=''"),
            QStringLiteral("ResultSet 2 AssetSerialNo='P2'"),
            QStringLiteral("ResultSet 2 ClientName='Acme'"),
            QStringLiteral("ResultSet 2 Comments='User stopped test.\nWARNING : Incomplete data.'"),
            QStringLiteral("ResultSet 2 APModulesData=NULL"),
            QStringLiteral("ResultSet 2 TestSequenceName='Irvena Test Import'"),
            QStringLiteral("ResultSet 2 TestSequenceData=X'3EEB12000000540065007300740020004E0061006D006500000000000"
                           "0BCE94000000000000049400000000065C03240020000000A000000050000000500000001000000010000000"
                           "000000000004E40000000000F000000000000000000000000002940'"),
            QStringLiteral("ResultSet 2 TesterType=512"),
            QStringLiteral("ResultSet 2 TesterSerialNo='[IRV-0042][Mid]'"),
            QStringLiteral("ResultSet 2 CalibrationDate=NULL"),
            QStringLiteral("ResultSet 2 FirmwareVersion=NULL"),
            QStringLiteral("ResultSet 2 BaudRate=921600"),
            QStringLiteral("ResultSet 2 DataBits=0"),
            QStringLiteral("ResultSet 2 Parity=0"),
            QStringLiteral("ResultSet 2 StopBits=0"),
            QStringLiteral("ResultSet 3 Id=3"),
            QStringLiteral("ResultSet 3 OverallResult=2"),
            QStringLiteral("ResultSet 3 Date='2024-05-06T10:00:26'"),
            QStringLiteral("ResultSet 3 RetestPeriod=0"),
            QStringLiteral("ResultSet 3 TestType=0"),
            QStringLiteral("ResultSet 3 TestMode=1"),
            QStringLiteral("ResultSet 3 AssetId=2"),
            QStringLiteral("ResultSet 3 SiteName='Main'"),
            QStringLiteral("ResultSet 3 UserName=NULL"),
            QStringLiteral("ResultSet 3 TestCode=NULL"),
            QStringLiteral("ResultSet 3 ServiceCode=NULL"),
            QStringLiteral("ResultSet 3 LocationName='Ward A'"),
            QStringLiteral("ResultSet 3 AssetMake='Halvern Irvena Make'"),
            QStringLiteral("ResultSet 3 AssetModel='Halvern Irvena Model'"),
            QStringLiteral("ResultSet 3 AssetDescription=''"),
            QStringLiteral("ResultSet 3 AssetSerialNo='P2'"),
            QStringLiteral("ResultSet 3 ClientName='Acme'"),
            QStringLiteral("ResultSet 3 Comments='Comms Port Error : A timeout error occurred during remote control "
                           "mode.\nWARNING : Incomplete data.'"),
            QStringLiteral("ResultSet 3 APModulesData=NULL"),
            QStringLiteral("ResultSet 3 TestSequenceName='Irvena Test Import'"),
            QStringLiteral("ResultSet 3 TestSequenceData=X'3EEB12000000540065007300740020004E0061006D006500000000000"
                           "0BCE940000000000000594000000060666629C0000000001E0000000A0000000A00000000000000010000000"
                           "000000000004E40000000000F0000000000000000000000000039403EEB12000000540065007300740020004"
                           "E0061006D0065000000000000BCE940000000000000594000000060666629C0000000001E0000000A0000000"
                           "A00000000000000010000000000000000004E40000000000F000000000000000000000000003940'"),
            QStringLiteral("ResultSet 3 TesterType=512"),
            QStringLiteral("ResultSet 3 TesterSerialNo='[IRV-0042][Left]'"),
            QStringLiteral("ResultSet 3 CalibrationDate=NULL"),
            QStringLiteral("ResultSet 3 FirmwareVersion=NULL"),
            QStringLiteral("ResultSet 3 BaudRate=921600"),
            QStringLiteral("ResultSet 3 DataBits=0"),
            QStringLiteral("ResultSet 3 Parity=0"),
            QStringLiteral("ResultSet 3 StopBits=0"),
            QStringLiteral("Result 1 Id=1"),
            QStringLiteral("Result 1 ResultSetId=1"),
            QStringLiteral("Result 1 TestId=235"),
            QStringLiteral("Result 1 Status=1"),
            QStringLiteral("Result 1 ResultLimit=0.0"),
            QStringLiteral("Result 1 Result=0.0"),
            QStringLiteral("Result 1 ResultACDC=0"),
            QStringLiteral("Result 1 ResultGreaterThan=-1"),
            QStringLiteral("Result 1 SingleFaultCondition=0"),
            QStringLiteral("Result 1 MainsPolarity=0"),
            QStringLiteral("Result 1 PatientConnection=0"),
            QStringLiteral("Result 1 PatientAuxConnection=0"),
            QStringLiteral("Result 1 CustomName=NULL"),
            QStringLiteral("Result 1 CustomUnits=NULL"),
            QStringLiteral("Result 1 Data=X'0000000040E9BC00000000004059000000000000C029666660000000000000000000001E"
                           "00000001404E000000000000000000000000000F000000000000000A0000000A000000004039000000000000"
                           "00000003000000013FE000000000000000000000000000004059000000000000405900000000000040598000"
                           "000000004058800000000000C02800000000000040140000000000004008000000000000000000023FF00000"
                           "000000000000000000000000405940000000000040590000000000004059C000000000004058400000000000"
                           "C02800000000000040140000000000004008000000000000000000033FF80000000000000000000000000000"
                           "40598000000000004059000000000000405A0000000000004058000000000000C02800000000000040140000"
                           "000000004008000000000000'"),
            QStringLiteral("Result 2 Id=2"),
            QStringLiteral("Result 2 ResultSetId=2"),
            QStringLiteral("Result 2 TestId=235"),
            QStringLiteral("Result 2 Status=1"),
            QStringLiteral("Result 2 ResultLimit=0.0"),
            QStringLiteral("Result 2 Result=0.0"),
            QStringLiteral("Result 2 ResultACDC=0"),
            QStringLiteral("Result 2 ResultGreaterThan=-1"),
            QStringLiteral("Result 2 SingleFaultCondition=0"),
            QStringLiteral("Result 2 MainsPolarity=0"),
            QStringLiteral("Result 2 PatientConnection=0"),
            QStringLiteral("Result 2 PatientAuxConnection=0"),
            QStringLiteral("Result 2 CustomName=NULL"),
            QStringLiteral("Result 2 CustomUnits=NULL"),
            QStringLiteral("Result 2 Data=X'0000000040E9BC000000000040490000000000004032C06500000000000000020000000A"
                           "00000001404E000000000000000000000000000F000000000000000500000005000000014029000000000000"
                           "00000003000000013FD0000000000000000000000000000040490000000000004049000000000000404A0000"
                           "000000004048000000000000403000000000000040340000000000000000000000000000000000023FE00000"
                           "00000000000000000000000040490000000000004049400000000000404A0000000000004048000000000000"
                           "403100000000000040340000000000000000000000000000000000033FE80000000000000000000000000000"
                           "40490000000000004049800000000000404A0000000000004048000000000000403200000000000040340000"
                           "000000000000000000000000'"),
            QStringLiteral("Result 3 Id=3"),
            QStringLiteral("Result 3 ResultSetId=3"),
            QStringLiteral("Result 3 TestId=235"),
            QStringLiteral("Result 3 Status=2"),
            QStringLiteral("Result 3 ResultLimit=0.0"),
            QStringLiteral("Result 3 Result=0.0"),
            QStringLiteral("Result 3 ResultACDC=0"),
            QStringLiteral("Result 3 ResultGreaterThan=-1"),
            QStringLiteral("Result 3 SingleFaultCondition=0"),
            QStringLiteral("Result 3 MainsPolarity=0"),
            QStringLiteral("Result 3 PatientConnection=0"),
            QStringLiteral("Result 3 PatientAuxConnection=0"),
            QStringLiteral("Result 3 CustomName=NULL"),
            QStringLiteral("Result 3 CustomUnits=NULL"),
            QStringLiteral("Result 3 Data=X'0000000040E9BC00000000004059000000000000C029666660000000000000000000001E"
                           "00000001404E000000000000000000000000000F000000000000000A0000000A000000004039000000000000"
                           "00000001000000013FE000000000000000000000000000004059000000000000405900000000000040598000"
                           "000000004058800000000000C02800000000000040140000000000004008000000000000'"),
            QStringLiteral("TestSequence 1 Id=1"),
            QStringLiteral("TestSequence 1 Name='Pump check'"),
            QStringLiteral("TestSequence 1 AssetId=1"),
            QStringLiteral("TestSequence 1 Data=X'3EEB12000000540065007300740020004E0061006D0065000000000000BCE94000"
                           "0000000000594000000060666629C0000000001E0000000A0000000A00000000000000010000000000000000"
                           "004E40000000000F000000000000000000000000003940'"),
            QStringLiteral("TestSequence 1 InstrumentType=512"),
            QStringLiteral("TestSequence 2 Id=2"),
            QStringLiteral("TestSequence 2 Name='Pump check'"),
            QStringLiteral("TestSequence 2 AssetId=2"),
            QStringLiteral("TestSequence 2 Data=X'3EEB12000000540065007300740020004E0061006D0065000000000000BCE94000"
                           "0000000000594000000060666629C0000000001E0000000A0000000A00000000000000010000000000000000"
                           "004E40000000000F0000000000000000000000000039403EEB12000000540065007300740020004E0061006D"
                           "0065000000000000BCE940000000000000594000000060666629C0000000001E0000000A0000000A00000000"
                           "000000010000000000000000004E40000000000F000000000000000000000000003940'"),
            QStringLiteral("TestSequence 2 InstrumentType=512")};
}

// Everything the program sent on the line, the connection's four requests first.
inline QByteArray expectedSent()
{
    // The literals join into one string before decoding, and their breaks fall wherever the line
    // is full, even inside a packet, so an edit has to count digits over the whole text. fromHex
    // skips characters that are not hex digits and reports no error, so a lost digit shifts the
    // pairing instead of failing. At the end one 19-byte group stands twenty times in a row, as
    // many times as there are silent seconds; a different length of silence needs a different
    // number of repeats.
    return QByteArray::fromHex(
        "2628010000000d00000005000000014518010000000d00000005000000026408010000000d00000005000000038378010000000d"
        "0000000500000004597d010000001f0000000200000001000000000c000000c842f4ff1e0084030000cba2010000001f00000002"
        "00000002000000000c000000484212000a0084030000d93101000000110000000100000000ffffffff889b010000001100000001"
        "00000001ffffffffa2de0100000011000000010000000001000000f3740100000011000000010000000101000000a2de01000000"
        "11000000010000000001000000f374010000001100000001000000010100000058740200000011000000010000000002000000eb"
        "ce030000001100000001000000010200000058740200000011000000010000000002000000ebce03000000110000000100000001"
        "02000000a060040000001100000001000000000300000013da0500000011000000010000000103000000a0600400000011000000"
        "01000000000300000013da050000001100000001000000010300000013da0500000011000000010000000103000000c0d5010000"
        "000d0000000300000002597d010000001f0000000200000001000000000c000000c842f4ff1e0084030000d93101000000110000"
        "000100000000ffffffffa2de0100000011000000010000000001000000a2de0100000011000000010000000001000000a2de0100"
        "000011000000010000000001000000a2de0100000011000000010000000001000000a2de01000000110000000100000000010000"
        "00a2de0100000011000000010000000001000000a2de0100000011000000010000000001000000a2de0100000011000000010000"
        "000001000000a2de0100000011000000010000000001000000a2de0100000011000000010000000001000000a2de010000001100"
        "0000010000000001000000a2de0100000011000000010000000001000000a2de0100000011000000010000000001000000a2de01"
        "00000011000000010000000001000000a2de0100000011000000010000000001000000a2de010000001100000001000000000100"
        "0000a2de0100000011000000010000000001000000a2de0100000011000000010000000001000000a2de01000000110000000100"
        "00000001000000a2de0100000011000000010000000001000000");
}

} // namespace TwoChannelFlowRun
