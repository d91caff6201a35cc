#include "FactoryDeviceConstructor.h"

#include <QAction>

#include "DevicesInterface.h"
#include "deviceexchanger.h"
#include "fake_system.h"
#include "mainwindow.h"

#include "Beacons.h"
#include "Betar.h"
#include "BQ0707.h"
#include "DW.h"
#include "DX0707.h"
#include "FY0707.h"
#include "HLTQ4.h"
#include "JZ0707.h"
#include "KSEL.h"
#include "KV31.h"
#include "KV32.h"
#include "KV33.h"
#include "KV33v2.h"
#include "KV41_42.h"
#include "LW0707.h"
#include "LW0708.h"
#include "MBus.h"
#include "NK0707.h"
#include "NorqDLMS.h"
#include "OneWireBundle.h"
#include "PT0707.h"
#include "RMHLTR.h"
#include "RV4.h"
#include "SPBZiP.h"
#include "ZL71.h"
#include "ZN72.h"
#include "ZP71.h"
#include "ZT71.h"
#include "ZT81.h"

FactoryDeviceConstructor::FactoryDeviceConstructor(MainWindow *mainWindow) : m_mainWindow(mainWindow) {}

namespace {

// The 1-Wire pages ask the window to order their sensors and share its
// "Clear logs" entry.
template <class Page>
void wireOneWirePage(Page *page, MainWindow *window, QAction *clearLogs)
{
    QObject::connect(page, &Page::buttonEditOneWairePressed, window, &MainWindow::editOneWireSensorIndexes);
    QObject::connect(clearLogs, &QAction::triggered, page, &Page::clearOutput);
}

} // namespace

DevicesInterface *FactoryDeviceConstructor::createDevice()
{
    const auto type = static_cast<EDeviceType>(CurrentDeviceType);
    DevicesInterface *page = nullptr;

    switch (type) {
    case DEV_KV31:
    case DEV_KV31_V2:
    case DEV_KV31_PQ:
        page = new KV31(type, nullptr);
        break;
    case DEV_KV32:
    case DEV_KV32R:
    case DEV_KV32_V2:
        page = new KV32(type, nullptr);
        break;
    case DEV_KV33:
    case DEV_KV33_232:
        page = new KV33(type, nullptr);
        break;
    case DEV_KV33_V2:
    case DEV_KV33_V2_HIDDEN:
    case DEV_KV43:
        page = new KV33v2(type, nullptr);
        break;
    case DEV_KV41:
    case DEV_KV42:
        page = new KV41_42(type, nullptr);
        break;
    case DEV_ZT71:
        page = new ZT71(nullptr);
        break;
    case DEV_ZT71_V2:
    case DEV_ZT81:
        page = new ZT81(type, nullptr);
        break;
    case DEV_ZP71:
        page = new ZP71(nullptr);
        break;
    case DEV_ZL71:
    case DEV_ZL71_V2:
        page = new ZL71(nullptr);
        break;
    case DEV_ZN72:
        page = new ZN72(nullptr);
        break;
    case DEV_WQ1:
    case DEV_WQ2:
        // Both editions share one page variant.
        page = new MBus(DEV_WQ1, nullptr);
        break;
    case DEV_DW1:
    case DEV_DW2:
    case DEV_DW2_V2:
        page = new DW(type, nullptr);
        break;
    case DEV_ONEWIRE_CABLE:
        page = new OneWireBundle(nullptr);
        break;
    case DEV_KSEL:
        page = new KSEL(nullptr);
        break;
    case DEV_GT1:
    case DEV_GT410:
    case DEV_GT411:
    case DEV_SMART_PENDO:
    case DEV_SMART_KIVU:
        page = new Beacons(type, nullptr);
        break;
    case DEV_BQ0707:
        page = new BQ0707(nullptr);
        break;
    case DEV_DX0707:
        page = new DX0707(nullptr);
        break;
    case DEV_FY0707:
        page = new FY0707(nullptr);
        break;
    case DEV_JZ0707:
        page = new JZ0707(nullptr);
        break;
    case DEV_LW0707:
        page = new LW0707(nullptr);
        break;
    case DEV_LW0708:
        page = new LW0708(nullptr);
        break;
    case DEV_NK0707:
    case DEV_NK0707_V2:
    case DEV_SMART_OVRA:
        page = new NK0707(type, nullptr);
        break;
    case DEV_PT0707:
        page = new PT0707(nullptr);
        break;
    case DEV_RV4:
        page = new RV4(nullptr);
        break;
    case DEV_HLTQ4:
        page = new HLTQ4(nullptr);
        break;
    case DEV_OPW:
    case DEV_OPW_V2:
        page = new Betar(type, nullptr);
        break;
    case DEV_RMHLTR:
        page = new RMHLTR(nullptr);
        break;
    case DEV_SPBZIP:
        page = new SPBZiP(nullptr);
        break;
    case DEV_DLMS:
        page = new NorqDLMS(nullptr);
        break;
    default:
        return nullptr;
    }

    if (type == DEV_OPW || type == DEV_OPW_V2)
        m_mainWindow->showMeterModuleService(type == DEV_OPW_V2, true);

    page->resize(1280, 800);

    QAction *clearLogs = m_mainWindow->clearLogsAction();
    switch (type) {
    case DEV_DW2:
    case DEV_DW2_V2:
        wireOneWirePage(static_cast<DW *>(page), m_mainWindow, clearLogs);
        break;
    case DEV_KSEL:
        wireOneWirePage(static_cast<KSEL *>(page), m_mainWindow, clearLogs);
        break;
    case DEV_ONEWIRE_CABLE: {
        auto *bundle = static_cast<OneWireBundle *>(page);
        wireOneWirePage(bundle, m_mainWindow, clearLogs);
        QObject::connect(bundle, &OneWireBundle::updateFirmware, m_mainWindow, &MainWindow::updateFirmware);
        QObject::connect(bundle, &OneWireBundle::checkFirmwareUpdates, m_mainWindow,
                         &MainWindow::checkFirmwareUpdates);
        break;
    }
    default:
        break;
    }

    QObject::connect(page, &DevicesInterface::showDialog, m_mainWindow, &MainWindow::showDialogWindow);
    QObject::connect(page, &DevicesInterface::sendCommandToDevice, m_mainWindow->exchanger(),
                     &DeviceExchanger::SendCommand);
    return page;
}
