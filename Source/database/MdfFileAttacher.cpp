/*
 * Creates the attacher for version-1 files from a replaceable factory, falling back to
 * MsSqlDatabase while none is registered.
 */
#include "database/MdfFileAttacher.h"

#include "database/MsSqlDatabase.h"

namespace {
MdfFileAttacher::Factory& registeredFactory()
{
    // A function-local static is ready at its first use, even during static initialisation.
    static MdfFileAttacher::Factory factory;
    return factory;
}
} // namespace

MdfFileAttacher::~MdfFileAttacher() = default;

std::unique_ptr<MdfFileAttacher> MdfFileAttacher::create()
{
    if (registeredFactory())
        return std::unique_ptr<MdfFileAttacher>(registeredFactory()());
    return std::unique_ptr<MdfFileAttacher>(new MsSqlDatabase);
}

void MdfFileAttacher::setFactory(Factory factory)
{
    registeredFactory() = std::move(factory);
}
