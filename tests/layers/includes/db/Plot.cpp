#include <qwt_plot.h>
