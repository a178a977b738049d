/*
 * Holds one factory function for the whole program, which setProgressDialogFactory() replaces and
 * createProgressDialog() calls when one is set.
 */
#include "database/ProgressDialogFactory.h"

#include <QObject>

namespace {
ProgressDialogFactory& factoryInstance()
{
    // Built on first use and empty until then, so a registration does not depend on the order of
    // static initialisation.
    static ProgressDialogFactory factory;
    return factory;
}
} // namespace

void setProgressDialogFactory(ProgressDialogFactory factory)
{
    factoryInstance() = std::move(factory);
}

QObject* createProgressDialog(const QString& title, QObject* parent)
{
    return factoryInstance() ? factoryInstance()(title, parent) : nullptr;
}
