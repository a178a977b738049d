#pragma once

#include "transfer/mcomm_base.h"

// An RS-232 port; adds nothing to the byte-stream port.
class mcomm_rs232 : public mcomm_base
{
};
