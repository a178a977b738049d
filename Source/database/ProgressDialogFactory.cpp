#include "database/ProgressDialogFactory.h"

#include <QDialog>

namespace {
ProgressDialogFactory& factoryInstance()
{
    static ProgressDialogFactory factory;
    return factory;
}
} // namespace

void setProgressDialogFactory(ProgressDialogFactory factory)
{
    factoryInstance() = std::move(factory);
}

QDialog* createProgressDialog(const QString& title, QWidget* parent)
{
    return factoryInstance() ? factoryInstance()(title, parent) : nullptr;
}
