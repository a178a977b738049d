// A connection string as the user types it or the settings hold it: parsed, looked up, changed,
// written and parsed again. Writing what was read and reading it back keeps every property.

#include "FuzzSupport.h"

#include "support/ConnectionString.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    Zv::ConnectionString parsed(text);
    const Zv::ConnectionString again(parsed.toString());
    FUZZ_CHECK(again.properties() == parsed.properties());

    const QList<QStringList> keySets = {Zv::ConnectionString::providerKeys(), Zv::ConnectionString::serverKeys(),
                                        Zv::ConnectionString::databaseKeys(), Zv::ConnectionString::userKeys(),
                                        Zv::ConnectionString::passwordKeys(),
                                        Zv::ConnectionString::integratedSecurityKeys()};
    for (const QStringList& keys : keySets) {
        if (parsed.contains(keys))
            parsed.setValue(keys, parsed.value(keys) + text.left(8));
    }
    const Zv::ConnectionString changed(parsed.toString());
    FUZZ_CHECK(changed.properties() == parsed.properties());
    parsed.remove(Zv::ConnectionString::passwordKeys());
    FUZZ_CHECK(!Zv::ConnectionString(parsed.toString()).contains(Zv::ConnectionString::passwordKeys()));
    return 0;
}
