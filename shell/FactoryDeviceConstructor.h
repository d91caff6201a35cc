#pragma once

class DevicesInterface;
class MainWindow;

// Builds the page of the current device type (CurrentDeviceType) from the page
// registry, sized and wired to the main window; the caller owns the page.
class FactoryDeviceConstructor
{
public:
    explicit FactoryDeviceConstructor(MainWindow *mainWindow);

    // Null for a code that has no page.
    DevicesInterface *createDevice();

private:
    MainWindow *m_mainWindow;
};
