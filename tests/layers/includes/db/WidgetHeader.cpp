// A widgets library's header that includes nothing from QtWidgets: refused all the same.
#include "view/Window.h"
