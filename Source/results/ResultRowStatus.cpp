/*
 * Gives the interface's virtual destructor its single out-of-line definition.
 */
#include "results/ResultRowStatus.h"

ResultRowStatus::~ResultRowStatus() = default;
