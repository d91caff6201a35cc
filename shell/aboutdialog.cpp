#include "aboutdialog.h"
#include "ui_aboutdialog.h"

#include <QDate>
#include <QLibraryInfo>

AboutDialog::AboutDialog(const QString &version, const QString &buildDate, QWidget *parent)
    : QDialog(parent), ui(new Ui::AboutDialog)
{
    ui->setupUi(this);
    ui->label->setText(
        tr("<h2>Norq LoRaWAN configurator</h2>"
           "<p>Version: %1<br>Build date: %2</p>"
           "<h4>Support</h4>"
           "<p>+7 800 000-00-00<br>+7 000 000-00-00</p>"
           "<p><a href=\"mailto:support@norq-tessel.example\">support@norq-tessel.example</a><br>"
           "<a href=\"https://forum.norq-tessel.example\">forum.norq-tessel.example</a></p>"
           "<h4>Developer</h4>"
           "<p>Norq Tessel<br>"
           "<a href=\"https://norq-tessel.example\">norq-tessel.example</a><br>"
           "<a href=\"https://iot.norq-tessel.example\">iot.norq-tessel.example</a></p>"
           "<h4>Norq Tessel %3</h4>")
            .arg(version, buildDate + QLatin1Char(' ') + QString::fromUtf8(QLibraryInfo::build()),
                 QDate::currentDate().toString(QStringLiteral("yyyy"))));
    // The layout's own minimum leaves out how tall the wrapped text grows
    // when narrow, and cut off the last lines; the hint has room for all of
    // them in either language.
    ensurePolished();
    setMinimumSize(sizeHint());
}

AboutDialog::~AboutDialog()
{
    delete ui;
}
