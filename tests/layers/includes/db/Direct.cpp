// Compiles in a library without widgets (Qt5::Core's include folder holds QtWidgets/): refused.
#include <QtWidgets/QMessageBox>
