#pragma once

#include <QObject>

#include <map>

class Download;

// Makes the download for an instrument-type bit. The downloads of this library are registered
// by the factory itself; those of the libraries above it (the newer defibrillator analyser's,
// the infusion analyser's) are made by the application's download command, which asks the
// factory for every other type. One factory serves the whole process.
class DownloadFactory : public QObject
{
public:
    // A new download, owned by the caller.
    typedef Download* (*Creator)();

    static DownloadFactory& instance();
    ~DownloadFactory() override;

    // A new download for the type, or null when the type has none. Registration and lookup are
    // exact on the value: a value with several bits set never matches.
    Download* create(int instrumentType) const;
    // Adds the creator of a type, replacing any earlier one.
    void registerCreator(int instrumentType, Creator creator);

private:
    DownloadFactory();

    std::map<int, Creator> m_creators;
};
