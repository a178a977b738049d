#pragma once

#include <Qt>

class QObject;

// Connects by signature (SIGNAL() and SLOT() texts) when the sender declares the signal and the
// receiver the slot or signal; otherwise connects nothing and says nothing. For connections to
// objects whose class may or may not offer that member, such as an asset tab that the program
// shows as an empty page until it has one of its own.
bool connectDeclared(const QObject* sender, const char* signal, const QObject* receiver, const char* method,
                     Qt::ConnectionType type = Qt::AutoConnection);
