// Replays files through a fuzz target's entry point: the build without libFuzzer links this
// main() instead, and runs it as a test over the target's seed corpus and crash reproducers.
//
//   fuzz_<target> --corpus <folder> [--crashes <folder>] [file...]
//
// Fails when the corpus folder holds no file; a missing crashes folder is no reproducer. A
// reader fault ends the program through the sanitizers or FUZZ_CHECK.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

QStringList filesIn(const QString& folder)
{
    QStringList files;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (!entry.fileName().startsWith(QLatin1Char('.')) && entry.fileName() != QLatin1String("README"))
            files << entry.filePath();
    }
    return files;
}

bool replay(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    // A copy of its own, so that a reader overrunning the input is caught by the sanitizers.
    const QByteArray data = file.readAll();
    auto* copy = new uint8_t[size_t(data.size())];
    std::copy(data.constBegin(), data.constEnd(), copy);
    std::fprintf(stderr, "replaying %s (%d bytes)\n", qPrintable(path), data.size());
    LLVMFuzzerTestOneInput(copy, size_t(data.size()));
    delete[] copy;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList files;
    int corpusFiles = 0;
    bool corpusGiven = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if ((arg == QLatin1String("--corpus") || arg == QLatin1String("--crashes")) && i + 1 < argc) {
            const QStringList found = filesIn(QString::fromLocal8Bit(argv[++i]));
            if (arg == QLatin1String("--corpus")) {
                corpusGiven = true;
                corpusFiles += found.size();
            }
            files += found;
        } else {
            files << arg;
        }
    }
    if (corpusGiven && corpusFiles == 0) {
        std::fprintf(stderr, "the seed corpus is empty\n");
        return 1;
    }
    for (const QString& path : files) {
        if (!replay(path))
            return 1;
    }
    std::fprintf(stderr, "%d inputs replayed\n", int(files.size()));
    return 0;
}
