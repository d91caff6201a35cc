// The least a Qt widget program does before it is idle on screen: the same
// message handler and style as the configurator, and one empty main window.
#include <QApplication>
#include <QMainWindow>
#include <QStyleFactory>

#include "startup.h"

int main(int argc, char *argv[])
{
    startupMark("main");
    qInstallMessageHandler(dummyOutput);
    qSetMessagePattern(QString::fromLatin1(kMessagePattern));
    QApplication app(argc, argv);
    startupMark("application object");
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QMainWindow window;
    startupMark("main window built");
    window.show();
    startupMark("shown");
    armStartupMarker(&window);
    return app.exec();
}
