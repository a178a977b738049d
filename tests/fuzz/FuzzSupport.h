#pragma once

#include <QByteArray>
#include <QDataStream>

#include <cstddef>
#include <cstdint>

// What the fuzz targets share. A target defines
//     extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
// and returns 0; a fault it finds itself (a broken promise of the reader) ends the process
// through FUZZ_CHECK, as a sanitizer's finding does.
namespace Fuzz {

// The input as a byte array that shares the fuzzer's buffer (valid during the call only).
inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
}

// Streams set up as stored and exchanged data use them.
inline void setUp(QDataStream& stream, QDataStream::ByteOrder order)
{
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(order);
}

// Drops Qt's debug, info and warning messages: readers log what they pass over, and printing
// it would slow the fuzzer down by orders of magnitude. Set ORVALIS_FUZZ_VERBOSE to keep them.
// Cheap to call on every input.
void quietMessages();

// A core application for the targets that need one (called once, before any use).
void coreApplication();
// A widget application on the offscreen platform, with home, settings and data folders in a
// temporary folder of its own. Defined in orvalis_fuzzsupport_widgets (FuzzGuiApplication.cpp),
// which a target whose libraries reach widgets links.
void guiApplication();

// For the functions that make the application: false when there is one already; otherwise the
// home is isolated, messages are quieted, and argc and argv are what to make it with.
bool prepareApplication(int*& argc, char**& argv);

[[noreturn]] void fail(const char* file, int line, const char* what);

} // namespace Fuzz

#define FUZZ_CHECK(condition)                                                                           \
    do {                                                                                                \
        if (!(condition))                                                                               \
            Fuzz::fail(__FILE__, __LINE__, #condition);                                                 \
    } while (false)
