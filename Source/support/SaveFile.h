#pragma once

#include <QCoreApplication>
#include <QSaveFile>
#include <QString>

#include <memory>

class QIODevice;
class QTextStream;
class WholeWriteDevice;

namespace Zv {

// A file the program writes for the user, written whole or not at all. The bytes go to a
// temporary file beside the target; commit() puts it in place of the target only when the work
// that wrote it ended well and no write failed. Otherwise the temporary file is removed, an
// earlier file of that name stays as it was, and the user is told.
//
//     Zv::SaveFile file(path);
//     if (!file.open())
//         return;                      // reported
//     *file.textStream() << text;      // or file.device()->write(bytes)
//     file.commit(workEndedWell);      // reported unless written
//
// Without a commit the destructor discards the file silently.
class SaveFile
{
    Q_DECLARE_TR_FUNCTIONS(Zv::SaveFile)

public:
    explicit SaveFile(const QString& fileName);
    ~SaveFile();

    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    QString fileName() const;

    // Starts writing; false (reported) when the file cannot be written there.
    bool open();
    // What to write to, for bytes. Each write is whole or fails: one the disk cut short (it
    // filled up) is carried on until the system says why it cannot (WholeWriteDevice).
    QIODevice* device();
    // A UTF-8 text stream on the device, made on first use.
    QTextStream* textStream();

    // Ends the writing: the file takes the target's place when the work ended well and every
    // write succeeded, otherwise it is discarded and the user told why. True when written.
    bool commit(bool workEndedWell);
    // Ends the writing without a file and without a report (the user chose to stop).
    void discard();

    // Why the last open, write or commit failed, as the system said it (the reason of a failed
    // write survives the discarding of the unfinished file).
    QString errorString() const;
    // What the user is told of a file a failed write kept from being saved, after its name:
    // the reason, and that an earlier file of that name is unchanged where there is one ("No space
    // left on device. An earlier file of that name is unchanged."; "No space left on device."
    // where there is none).
    QString failureText() const;
    // The same for a reason given by the caller, of the file of that name.
    static QString failureText(const QString& reason, const QString& fileName);
    // The whole report of the last failure, naming the file, its folder with it, and the system's
    // reason: what is reported when failures are reported here ("The file /media/usb/ward.pnq
    // was not saved: No space left on device. An earlier file of that name is unchanged."). Empty
    // while nothing failed.
    QString failureReport() const;

    // False: failures are not reported here; the caller reports them in its own words, with
    // errorString() as the reason. True by default.
    void setReportsFailures(bool reports);

private:
    void report(const QString& text);

    QSaveFile m_file;
    std::unique_ptr<WholeWriteDevice> m_device;
    std::unique_ptr<QTextStream> m_stream;
    QString m_failure;
    QString m_report;
    bool m_open;
    bool m_reportsFailures;
};

} // namespace Zv
