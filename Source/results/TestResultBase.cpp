#include "results/TestResultBase.h"

TestResultBase::TestResultBase(QWidget* parent)
    : QWidget(parent)
{
}
