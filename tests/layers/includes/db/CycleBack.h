#pragma once
#include "db/Cycle.h"
