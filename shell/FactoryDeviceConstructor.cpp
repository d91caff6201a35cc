/*
 * Builds the page for the code in CurrentDeviceType from its registry family, gives it the main
 * window as host and a 1280 x 800 size, lets the family add its own wiring, then connects the
 * dialog and command signals to the main window and its exchanger.
 */
#include "FactoryDeviceConstructor.h"

#include "DevicesInterface.h"
#include "deviceexchanger.h"
#include "fake_system.h"
#include "mainwindow.h"
#include "pageregistry.h"

FactoryDeviceConstructor::FactoryDeviceConstructor(MainWindow *mainWindow) : m_mainWindow(mainWindow) {}

DevicesInterface *FactoryDeviceConstructor::createDevice()
{
    const uint8_t code = CurrentDeviceType;
    const PageFamily *family = PageRegistry::instance().family(code);
    // No family, no builder or a builder returning null all yield null.
    if (!family || !family->build)
        return nullptr;
    DevicesInterface *page = family->build(EDeviceType(code));
    if (!page)
        return nullptr;

    page->setHost(m_mainWindow);
    page->resize(1280, 800);
    if (family->wire)
        family->wire(page, EDeviceType(code), *m_mainWindow);
    QObject::connect(page, &DevicesInterface::showDialog, m_mainWindow, &MainWindow::showDialogWindow);
    QObject::connect(page, &DevicesInterface::sendCommandToDevice, m_mainWindow->exchanger(),
                     &DeviceExchanger::SendCommand);
    return page;
}
