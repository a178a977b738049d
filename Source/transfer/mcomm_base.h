#pragma once

#include <string>

// A byte-stream port: the operations the older defibrillator analyser's link needs of a line.
class mcomm_base
{
public:
    virtual ~mcomm_base();

    virtual bool write(const void* data, int count) = 0;
    virtual bool read(void* data, int count) = 0;
    // write() of one byte.
    virtual bool writeByte(int byte);
    // read() of one byte: the byte (0..255), or -1 when nothing could be read.
    virtual int readByte();
    // Reads what the port holds now, at most maxCount bytes, waiting no longer than a read of
    // one byte would: the number read, 0 when nothing came, -1 when the read failed.
    virtual int readWaiting(void* data, int maxCount);
    // Reads at most size - 1 bytes up to the terminator (not stored) and NUL-terminates them.
    // False when the port is closed, the size is 0 or a read failed before the terminator.
    virtual bool readLine(char* buffer, int size, char terminator);
    // write() of the text's characters, without a terminator.
    virtual bool writeString(std::string text);
    virtual bool isOpen() = 0;
    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool flush() = 0;
    virtual bool purgeReceive() = 0;
};
