#include <QApplication>
#include <QDebug>

#include "mainwindow.h"
#include "startup.h"

int main(int argc, char *argv[])
{
    startupMark("main");
    // Installed before anything else runs so that nothing is ever printed.
    qInstallMessageHandler(dummyOutput);
    // The work that start-up waits for longest begins first: the first
    // message below sets up the logging, which takes a millisecond.
    startFontConfigWarmUp();
    MainWindow::listPortsAhead();
    qSetMessagePattern(QString::fromLatin1(kMessagePattern));
    qDebug() << "-----------------Run program------------------";

    QApplication app(argc, argv);
    startupMark("application object");
    // The window registers the embedded fonts once the font configuration is
    // read, after the part of its construction that needs no text.
    prepareIdentity(app);
    startupMark("identity and style");

    int result = 0;
    {
        MainWindow window;
        startupMark("main window built");
        window.show();
        startupMark("shown");
        armStartupMarker(&window);
        result = app.exec();
    }
    return result;
}
