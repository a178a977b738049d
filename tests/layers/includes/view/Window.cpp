#include "view/Window.h"
#include <QWidget>
