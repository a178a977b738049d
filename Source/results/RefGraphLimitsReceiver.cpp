/*
 * Gives the interface's virtual destructor its single out-of-line definition.
 */
#include "results/RefGraphLimitsReceiver.h"

RefGraphLimitsReceiver::~RefGraphLimitsReceiver() = default;
