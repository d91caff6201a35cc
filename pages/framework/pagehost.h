#pragma once
// What a device page may ask of the window that shows it. The main window
// implements it; pages never include a shell header, and tests hand pages a
// recording host of their own.

#include <cstdint>

class PageHost
{
public:
    // Runs the custom frequency plan dialog, which stores the plan itself.
    virtual void editCustomFrequencyPlan() = 0;
    // Runs the 1-Wire sensor order dialog for this many sensor rows.
    virtual void editOneWireSensorOrder(int sensorCount) = 0;
    // Asks for a firmware file and starts the update with it.
    virtual void startFirmwareFileUpdate() = 0;
    // Looks for newer firmware in the catalogue, answering even when there is none.
    virtual void checkFirmwareUpdates() = 0;
    // The meter modules' rows of the device information tab: the state rows
    // and the serial-number and inspection-date buttons.
    virtual void showMeterModuleService(bool statesShown, bool buttonsShown) = 0;
    // Hands the device the password that unlocks its protected commands.
    virtual void sendPassword(uint16_t password) = 0;

protected:
    ~PageHost() = default;
};
