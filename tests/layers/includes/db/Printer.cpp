#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
