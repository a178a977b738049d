#pragma once

// Reading a top-level window's title over the X protocol, for the programs that watch windows
// on an X server of their own. Header only: its user links xcb.

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

// The atom of the name, XCB_ATOM_NONE when the server gives none.
inline xcb_atom_t internXAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

// The window's title as its _NET_WM_NAME holds it (UTF-8); empty when it has none.
class XWindowTitle
{
public:
    explicit XWindowTitle(xcb_connection_t* connection)
        : m_connection(connection)
        , m_netWmName(internXAtom(connection, "_NET_WM_NAME"))
        , m_utf8(internXAtom(connection, "UTF8_STRING"))
    {
    }

    QByteArray of(xcb_window_t window) const
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, m_netWmName, m_utf8, 0, 1024), nullptr);
        QByteArray text;
        if (reply)
            text = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
        std::free(reply);
        return text;
    }

private:
    xcb_connection_t* m_connection;
    xcb_atom_t m_netWmName;
    xcb_atom_t m_utf8;
};
