#pragma once
// A project header that includes a widget header: refused, and so is whoever includes it.
#include <QWidget>
