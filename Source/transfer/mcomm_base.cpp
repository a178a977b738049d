/*
 * Builds the byte, line and string operations on the pure virtual read() and write(), so a port
 * has to supply only those and inherits their time limits.
 */
#include "transfer/mcomm_base.h"

mcomm_base::~mcomm_base() = default;

bool mcomm_base::writeByte(int byte)
{
    const unsigned char value = static_cast<unsigned char>(byte);
    return write(&value, 1);
}

int mcomm_base::readByte()
{
    unsigned char value = 0;
    if (!read(&value, 1))
        return -1;
    // Held unsigned, so a received 0xFF comes back as 255 and cannot be taken for the -1 of a
    // failure.
    return value;
}

int mcomm_base::readWaiting(void* data, int maxCount)
{
    if (!data || maxCount <= 0)
        return 0;
    const int byte = readByte();
    if (byte < 0)
        return 0;
    *static_cast<unsigned char*>(data) = static_cast<unsigned char>(byte);
    return 1;
}

bool mcomm_base::readLine(char* buffer, int size, char terminator)
{
    if (!isOpen() || size <= 0 || !buffer)
        return false;
    int length = 0;
    // The last place is kept for the NUL. A full buffer also returns true, with the terminator
    // still unread; on a failed read the bytes so far stay in the buffer, terminated.
    while (length < size - 1) {
        const int byte = readByte();
        if (byte < 0) {
            buffer[length] = '\0';
            return false;
        }
        if (static_cast<char>(byte) == terminator)
            break;
        buffer[length++] = static_cast<char>(byte);
    }
    buffer[length] = '\0';
    return true;
}

bool mcomm_base::writeString(std::string text)
{
    return write(text.data(), static_cast<int>(text.size()));
}
