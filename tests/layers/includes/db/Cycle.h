#pragma once
#include "db/CycleBack.h"
