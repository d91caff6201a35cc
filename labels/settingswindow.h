#pragma once
// Chooses the label printer and its paper for one device type, and prints
// a test front label and device-information label on it.

#include <QDialog>

#include "device_types.h"
#include "programmsettings.h"

class Ui_settingswindow;

class SettingsWindow : public QDialog
{
    Q_OBJECT
public:
    SettingsWindow(TProgrammSettings settings, EDeviceType type, QWidget *parent = nullptr);
    ~SettingsWindow() override;

    // The window's copy, as edited; the opener takes it after Accepted.
    TProgrammSettings programmSettings() const { return m_settings; }

    // Paper of the label printer for a device type code, millimetres.
    static QSizeF pageSizeFor(EDeviceType type);

signals:
    void forceLabelPrint();

private slots:
    void SaveSettings();
    void BigPrinterSetup();
    void BigPrinterTest();
    void on_printLabel_clicked();

private:
    TProgrammSettings m_settings;
    EDeviceType m_type;
    Ui_settingswindow *ui;
};
