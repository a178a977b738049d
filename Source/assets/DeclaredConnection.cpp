#include "assets/DeclaredConnection.h"

#include <QMetaObject>
#include <QObject>

namespace {
// The member's index in the object's meta-object, from a SIGNAL() or SLOT() text (a code digit
// before the signature); -1 when it is not declared.
int memberIndex(const QObject* object, const char* member, bool signalOnly)
{
    if (!object || !member || !*member)
        return -1;
    const QByteArray signature = QMetaObject::normalizedSignature(member + 1);
    const QMetaObject* meta = object->metaObject();
    if (signalOnly)
        return meta->indexOfSignal(signature.constData());
    const int slot = meta->indexOfSlot(signature.constData());
    return slot >= 0 ? slot : meta->indexOfSignal(signature.constData());
}
} // namespace

bool connectDeclared(const QObject* sender, const char* signal, const QObject* receiver, const char* method,
                     Qt::ConnectionType type)
{
    if (memberIndex(sender, signal, true) < 0 || memberIndex(receiver, method, false) < 0)
        return false;
    return QObject::connect(sender, signal, receiver, method, type);
}
