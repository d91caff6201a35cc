/*
 * Fills both packet-period lists from the page's own code table. It binds the first byte of each
 * packet period, the power-profile and events toggles and the transmission period. Each state
 * update shows the LoRaWAN class.
 */
#include "SPBZiP.h"

#include "pagelists.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "ui_SPBZiP.h"
#include "translatedlist.h"

namespace {

// The packet periods have codes of their own: 1 to 4 match the shared
// period codes, 5 to 9 do not.
struct PacketPeriod {
    const char *text;
    int code;
};

// The list runs by duration, not by code, so its codes go 7, 8, 9 and then 1 to 6.
constexpr PacketPeriod kPacketPeriods[] = {
    {QT_TRANSLATE_NOOP("SPBZiP", "5 minutes"), 7}, {QT_TRANSLATE_NOOP("SPBZiP", "15 minutes"), 8},
    {QT_TRANSLATE_NOOP("SPBZiP", "30 minutes"), 9}, {QT_TRANSLATE_NOOP("SPBZiP", "1 hour"), 1},
    {QT_TRANSLATE_NOOP("SPBZiP", "6 hours"), 2},    {QT_TRANSLATE_NOOP("SPBZiP", "12 hours"), 3},
    {QT_TRANSLATE_NOOP("SPBZiP", "24 hours"), 4},   {QT_TRANSLATE_NOOP("SPBZiP", "1 week"), 5},
    {QT_TRANSLATE_NOOP("SPBZiP", "1 month"), 6},
};

} // namespace

SPBZiP::SPBZiP(DevicesInterface *) : FormPage(DEV_SPBZIP)
{
    initializeComboBoxes(this);
    // Both boxes get the same nine items, each carrying its packet-period code.
    for (QComboBox *box : {ui->ElectroInfoPacketCol, ui->ElectroEnergyPacketCol}) {
        for (const PacketPeriod &period : kPacketPeriods)
            TranslatedList::append(box, "SPBZiP", {{period.text, period.code}});
    }

    // Only the first byte of each packet period is the page's; the device
    // keeps the other two.
    bindings.combo(ui->ElectroInfoPacketCol, field(Param::ELECTRO_INFO_PACKET_PERIOD).at(0, 1))
        .combo(ui->ElectroEnergyPacketCol, field(Param::ELECTRO_ENERGY_PACKET_PERIOD).at(0, 1))
        .toggle(ui->ElectroEnablePowerProfile, field(Param::ELECTRO_ENABLE_POWER_PROFILE))
        .toggle(ui->ElectroEnableSendEvents, field(Param::ELECTRO_ENABLE_SEND_EVENTS))
        .combo(ui->Electro_TransmissionPeriod, field(Param::TRANS_PERIOD));
}

void SPBZiP::updateState(int)
{
    updateStatesLabels(this);
    // The firmware level is not used; the class text comes from the shared page lists.
    ui->ElectroCurrentClass->setText(PageLists::loraWanClassText());
}

namespace {
// The factory ignores the device type it gets and creates the page with no parent.
const PageRegistration registration{PageFamily{
    "SPBZiP",
    {{DEV_SPBZIP, 46, QT_TRANSLATE_NOOP("MainWindow", "SpBZIP 272x")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new SPBZiP(nullptr); }}};
} // namespace
