#include "RV4.h"

#include <QLocale>

#include "pageregistry.h"
#include "parameterids.h"
#include "ui_RV4.h"
#include "translatedlist.h"

namespace {

// Contact change on which a guard input raises an alarm.
struct GuardItem {
    const char *text;
    int code;
};

constexpr GuardItem kGuardItems[] = {
    {QT_TRANSLATE_NOOP("RV4", "short"), 1},
    {QT_TRANSLATE_NOOP("RV4", "open"), 2},
    {QT_TRANSLATE_NOOP("RV4", "short and open"), 3},
};

// The start reading and the rotations count in hundredths of the meter's unit.
constexpr double kHundredths = 100.0;

} // namespace

RV4::RV4(DevicesInterface *) : FormPage(DEV_RV4)
{
    initializeComboBoxes(this);
    for (QComboBox *box : {ui->RV4_GuardInput1Setting, ui->RV4_GuardInput2Setting}) {
        for (const GuardItem &item : kGuardItems)
            TranslatedList::append(box, "RV4", {{item.text, item.code}});
    }
    for (int digits : {2, 3})
        ui->RV4_DecimalCount->addItem(QString::number(digits), digits);

    // Firmware before level 1 cannot change the transmission period: the
    // list shows the note and writes it as 0.
    bindings.levelNote("RV4", QT_TRANSLATE_NOOP("RV4", "Please, update device firmware"));
    bindings.combo(ui->RV4_GuardInput1Setting, field(Param::INPUT1_GUARD_MODE))
        .combo(ui->RV4_GuardInput2Setting, field(Param::INPUT2_GUARD_MODE))
        .combo(ui->RV4_TransmissionPeriod, field(Param::TRANS_PERIOD)).withheldBelow(1)
        .combo(ui->RV4_CollectionPeriod, field(Param::COLLECTION_PERIOD))
        .combo(ui->RV4_DecimalCount, field(Param::GAS_DECIMAL_COUNT))
        // Two decimals, as many as the hundredths stored: what the box shows goes out.
        .doubleSpin(ui->RV4_StartReadings, field(Param::START_READINGS), kHundredths)
        .combo(ui->RV4_TimeZone, field(Param::TIMEZONE).signedValue());

    connect(ui->RV4ResetReadings, &QPushButton::pressed, this, &RV4::resetCurrentReadings, Qt::DirectConnection);
    bindings.sends(ui->RV4ResetReadings, CMD_RESET_CURRENT_READINGS);
}

void RV4::updateState(int)
{
    updateStatesLabels(this);
    // The stored start reading (as last read or applied), not the box's edit.
    const double start = double(readField(field(Param::START_READINGS)).value_or(0));
    const double rotations = double(uint64_t(readField(field(Param::GAS_ROTATION_COUNT)).value_or(0)));
    ui->RV4CurrentReadings->setText(QString::number((start + rotations) / kHundredths, 'g',
                                                    QLocale::FloatingPointShortest));
}

void RV4::setFirmwareVersion(int firmwareLevel)
{
    // An unreadable version (-1) tells nothing about the firmware: the form
    // stays as it is.
    if (firmwareLevel >= 0)
        FormPage::setFirmwareVersion(firmwareLevel);
}

void RV4::resetCurrentReadings()
{
    emit sendCommandToDevice(CMD_RESET_CURRENT_READINGS);
}

namespace {
const PageRegistration registration{PageFamily{
    "RV4",
    {{DEV_RV4, 41, QT_TRANSLATE_NOOP("MainWindow", "Norq RV-4")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new RV4(nullptr); }}};
} // namespace
