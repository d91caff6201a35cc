#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Norq LoRaWAN configurator 1.2.12"));
    window.show();
    return app.exec();
}
