#include <QApplication>
#include <QDebug>

#include "mainwindow.h"
#include "startup.h"

int main(int argc, char *argv[])
{
    // Installed before the application object so that nothing is ever printed.
    qInstallMessageHandler(dummyOutput);
    qSetMessagePattern(QString::fromLatin1(kMessagePattern));
    qDebug() << "-----------------Run program------------------";

    startFontConfigWarmUp();
    QApplication app(argc, argv);
    prepareApplication(app);

    int result = 0;
    {
        MainWindow window;
        window.show();
        armStartupMarker(&window);
        result = app.exec();
    }
    return result;
}
