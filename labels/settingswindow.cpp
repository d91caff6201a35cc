/*
 * Edits a copy of the program settings for one device type. The setup button takes the printer
 * from the system print dialog and sets the label printer's paper from the type, and the test
 * button prints two sample labels on that printer. Save accepts the dialog so the opener can read
 * the edited copy; Cancel rejects it.
 */
#include "settingswindow.h"

#include <QPrintDialog>
#include <QPrinter>

#include "labelprinter.h"
#include "ui_settingswindow.h"
#include "uiprompts.h"
#include "logcategories.h"

namespace {

const char *const sampleDevEui = "1234567890123456";
// Sample values for the test print only; no device uses them.
const char *const sampleAppEui = "70B3D57ED0000001";
const char *const sampleAppKey = "00CF3BA3E3CC6CC2887CA4115725F521";

} // namespace

SettingsWindow::SettingsWindow(TProgrammSettings settings, EDeviceType type, QWidget *parent)
    : QDialog(parent)
    , m_settings(std::move(settings))
    , m_type(type)
    , ui(new Ui_settingswindow)
{
    // setupUi also connects on_printLabel_clicked by its name; the button that triggers that slot
    // starts hidden.
    ui->setupUi(this);
    connect(ui->Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->SaveSettings, &QPushButton::clicked, this, &SettingsWindow::SaveSettings);
    connect(ui->BigPrinterSettings, &QPushButton::clicked, this, &SettingsWindow::BigPrinterSetup);
    connect(ui->BigPrinterTest, &QPushButton::clicked, this, &SettingsWindow::BigPrinterTest);
    ui->printLabel->hide();
}

SettingsWindow::~SettingsWindow()
{
    delete ui;
}

QSizeF SettingsWindow::pageSizeFor(EDeviceType type)
{
    switch (type) {
    // Cases are numeric device type codes. Example: code 14 gives 49 x 29, and any code not listed
    // gives 31 x 31.
    case 8: case 11: case 12: case 13: case 15: case 17: case 27: case 37:
        return {29, 20};
    case 6: case 9:
        return {42, 14};
    case 14:
        return {49, 29};
    default:
        return {31, 31};
    }
}

void SettingsWindow::SaveSettings()
{
    accept();
}

void SettingsWindow::BigPrinterSetup()
{
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog dialog(&printer);
    // A cancelled dialog leaves the stored printer exactly as it was.
    if (UiPrompts::exec(&dialog) != QDialog::Accepted)
        return;
    TPrinterSettings &big = m_settings.bigPrinter;
    big.printerName = printer.printerName();
    // The margins are reset rather than read from the dialog, and the paper follows the device
    // type, not the page chosen for the printer.
    big.marginTop = 0;
    big.marginBottom = 0;
    big.marginLeft = 0;
    big.marginRight = 0;
    big.pageSize = pageSizeFor(m_type);
}

void SettingsWindow::BigPrinterTest()
{
    // Without a printer name no label is attempted; only the error box appears.
    if (m_settings.bigPrinter.printerName.isEmpty()) {
        qCDebug(lcLabels) << "Big printer settings empty";
        UiPrompts::message(this, QMessageBox::Critical, tr("Ошибка"),
                           tr("Не заданы настройки принтера для печати этикеток"), QMessageBox::Ok);
        return;
    }
    const QString devEui = QString::fromLatin1(sampleDevEui);
    // The same sample DevEui fills both texts of the front label and the first line of the keys
    // text, which has one key per CRLF-ended line.
    const QString keys = QStringLiteral("DevEui=%1\r\nAppEui=%2\r\nAppKey=%3\r\n")
                             .arg(devEui, QString::fromLatin1(sampleAppEui),
                                  QString::fromLatin1(sampleAppKey));
    LabelPrinter printer(m_settings.bigPrinter);
    qCDebug(lcLabels) << int(m_type);
    const PrintOutcome front = printer.PrintFrontLabel(devEui, devEui, 600, m_type);
    const PrintOutcome devinfo =
        printer.PrintDevinfoLabel(keys, 600, m_type, QStringLiteral("NORQ Test firmware 0.5"));

    // A printer removed since setup or a label that could not be drawn is
    // said, not left to a blank page.
    QStringList failures;
    // Each distinct reason is listed once, so two labels failing for the same cause give a single
    // line.
    for (const PrintOutcome *outcome : {&front, &devinfo}) {
        if (!outcome->printed && !failures.contains(outcome->reason))
            failures.append(outcome->reason);
    }
    if (!failures.isEmpty())
        UiPrompts::message(this, QMessageBox::Critical, tr("Ошибка"), failures.join(QLatin1Char('\n')),
                           QMessageBox::Ok);
}

void SettingsWindow::on_printLabel_clicked()
{
    qCDebug(lcLabels) << "signal emitted";
    // The window prints nothing itself here; whoever connected to the signal does the printing.
    emit forceLabelPrint();
}
