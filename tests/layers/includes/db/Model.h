#pragma once
#include <QAbstractItemModel>
#include "Cycle.h"
