// Without widgets: Core and Gui headers, project headers without widgets, and widget headers only
// in comments. #include <QWidget>
#include "db/Model.h"
#include <QString>
#include <QtGui/QImage>
/* #include <QDialog>
   #include "view/Window.h" */
