// The peer of the start-up benchmark: the smallest widgets program that shows a window with a
// line of text, run to its event loop. With the argument "raster" its widgets ask for plain
// raster windows, so that no OpenGL driver is loaded for them.
#include <QApplication>
#include <QLabel>

#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "raster") == 0)
        QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("A bare widgets program"));
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
