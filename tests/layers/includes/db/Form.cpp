#include "ui_Form.h"
