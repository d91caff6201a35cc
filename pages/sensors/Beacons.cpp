#include "Beacons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStandardItemModel>

#include <algorithm>
#include <cstring>
#include <optional>

#include "blebeaconrecord.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "translatedlist.h"
#include "ui_Beacons.h"
#include "useredits.h"

namespace {

constexpr int kAdvertisingPeriodsMs[] = {100, 200, 300, 400, 500, 1000, 1500, 2000};

constexpr uint8_t kModeGps = 1;
constexpr uint8_t kLocationSingle = 0;
constexpr uint8_t kLocationMulti = 1;
constexpr int kMacSize = 6;
constexpr int kFilterSize = 2;
constexpr int kPasswordSize = 6;
constexpr int kBeaconCount = 3;

const char *const kAlarmStyle = "QLabel { background-color: rgb(%1); padding: 5px; border-radius: 5px;}";

// The formats a scan for several beacons at once can follow.
bool followsSeveral(qint64 beaconType)
{
    return beaconType == BEACON_NORQ || beaconType == BEACON_IBEACON || beaconType == BEACON_ALL_TYPES;
}

// The selected item's data as one byte; 0 with nothing selected.
uint8_t selectedByte(const QComboBox *box)
{
    return uint8_t(currentItemData(box).value_or(0));
}

// Bytes as upper-case hexadecimal pairs joined by `separator` (none when null).
QString hexPairs(const uint8_t *bytes, int count, QChar separator = QChar())
{
    QStringList pairs;
    for (int i = 0; i < count; ++i)
        pairs << QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
    return separator.isNull() ? pairs.join(QString()) : pairs.join(separator);
}

// A parameter's first `count` bytes, or null when its record is shorter.
uint8_t *fieldStart(uint16_t id, int count)
{
    return parameterSize(id) >= count ? parameterBytes(id) : nullptr;
}

QString macText(uint16_t id)
{
    const uint8_t *bytes = fieldStart(id, kMacSize);
    return bytes ? hexPairs(bytes, kMacSize, u':') : QString();
}

// The bytes of hexadecimal text in `count` parts split by `separator`, one
// byte a part and an empty part 0; nothing unless every part is empty or a
// whole byte. A part of one digit is a byte half typed: paired with a 0 it
// would go out as a byte nobody typed.
std::optional<QByteArray> partBytes(const QString &text, QChar separator, int count)
{
    static const QRegularExpression wholeByte(QStringLiteral("\\A[0-9A-Fa-f]{2}\\z"));
    const QStringList parts = text.split(separator, Qt::KeepEmptyParts);
    if (parts.size() != count)
        return std::nullopt;
    QByteArray bytes;
    for (const QString &part : parts) {
        if (part.isEmpty())
            bytes.append('\0');
        else if (wholeByte.match(part).hasMatch())
            bytes.append(char(part.toUInt(nullptr, 16)));
        else
            return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> macBytes(const QString &text)
{
    return partBytes(text, u':', kMacSize);
}

std::optional<QByteArray> filterBytes(const QString &text)
{
    return partBytes(text, u' ', kFilterSize);
}

// A control or format character, or a line or paragraph separator, in a
// password is hidden by the bullets (a line break, a tab or a zero-width
// space pasted with it): the device would take it as part of it, and nobody
// can type it when connecting. Checked by code point, so one outside the
// Basic Multilingual Plane counts as well.
bool holdsControlOrFormatCharacter(const QString &text)
{
    const QList<uint> codePoints = text.toUcs4();
    return std::any_of(codePoints.cbegin(), codePoints.cend(), [](uint c) {
        switch (QChar::category(char32_t(c))) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph: return true;
        default: return false;
        }
    });
}

// The six bytes the device stores for a password; nothing for any other text.
std::optional<QByteArray> passwordBytes(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() != kPasswordSize || holdsControlOrFormatCharacter(text))
        return std::nullopt;
    return bytes;
}

// Latitude and longitude in millionths of a degree, in the shortest form
// that reads back the same.
QString coordinateText(qint64 millionths)
{
    return QString::number(double(millionths) / 1000000.0, 'g', QLocale::FloatingPointShortest);
}

void setLabel(const QWidget *group, const QString &name, const QString &text)
{
    if (auto *label = group->findChild<QLabel *>(name))
        label->setText(text);
}

// An alarm beacon's MAC edit and the setting it shows.
struct AlarmMac {
    QLineEdit *Ui::Beacons::*edit;
    uint16_t id;
};

constexpr AlarmMac kAlarmMacs[] = {{&Ui::Beacons::GT2_alarm_mac_1, Param::ALARM_MAC_1},
                                   {&Ui::Beacons::GT2_alarm_mac_2, Param::ALARM_MAC_2},
                                   {&Ui::Beacons::GT2_alarm_mac_3, Param::ALARM_MAC_3}};

} // namespace

Beacons::Beacons(EDeviceType type, DevicesInterface *) : FormPage(type)
{
    initializeComboBoxes(this);
    ui->gt1resetsettings->hide();
    ui->gt1ResetAfterEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ui->gt1ResetAfterEdit));
    ui->gtBlePass->setCursor(Qt::WhatsThisCursor);

    switch (type) {
    case DEV_GT1: currentDevIsGt1(); break;
    case DEV_GT411: currentDevIsGt2(); break;
    case DEV_GT410: currentDevIsGt410(); break;
    case DEV_SMART_PENDO: currentDevIsPendo(); break;
    case DEV_SMART_KIVU: currentDevIsKivu(); break;
    default: break;
    }

    fillOwnLists();
    // Tied together only now, so the list rules first act on a change of
    // selection, never while the page is built.
    connect(ui->beaconType, &QComboBox::currentIndexChanged, this, &Beacons::setCurrentBeaconType);
    connect(ui->beaconLocation, &QComboBox::currentIndexChanged, this, &Beacons::setCurrentLocation);
    connect(ui->GT2_Mode, &QComboBox::currentIndexChanged, this, &Beacons::setGT2Mode);

    declareBindings();
}

void Beacons::currentDevIsGt1()
{
    ui->gt1CommonSettingsGroup->hide();
    ui->gt1BlePacketGroup->hide();
    ui->gt1BleAlarmGroup->hide();
    ui->sendPacketImm->hide();
    ui->sleepAfterDisconnect->hide();
    ui->pulloffSensorControl->hide();
}

void Beacons::currentDevIsGt2()
{
    ui->GT1_AccelDisableCheckBox->hide();
    ui->pulloffSensorControl->hide();
    ui->gt1BleAlarmGroup->hide();
}

void Beacons::currentDevIsGt410()
{
    currentDevIsGt2();
}

void Beacons::currentDevIsPendo()
{
    ui->GT1_AccelDisableCheckBox->hide();
    ui->pulloffSensorControl->hide();
}

void Beacons::currentDevIsKivu()
{
    ui->GT1_AccelDisableCheckBox->hide();
    ui->sleepAfterDisconnect->hide();
    ui->gt1BleAlarmGroup->hide();
}

void Beacons::fillOwnLists()
{
    TranslatedList::fill(ui->GT2_AccelSens, "Beacons",
                         {{1, QT_TRANSLATE_NOOP("Beacons", "Low")},
                          {2, QT_TRANSLATE_NOOP("Beacons", "Medium")},
                          {3, QT_TRANSLATE_NOOP("Beacons", "High")},
                          {4, QT_TRANSLATE_NOOP("Beacons", "Disable")}});
    TranslatedList::fill(ui->GT2_Mode, "Beacons",
                         {{kModeGps, QT_TRANSLATE_NOOP("Beacons", "GPS")},
                          {2, QT_TRANSLATE_NOOP("Beacons", "BLE")},
                          {3, QT_TRANSLATE_NOOP("Beacons", "BLE+GPS")}});
    TranslatedList::fill(ui->beaconLocation, "Beacons",
                         {{kLocationSingle, QT_TRANSLATE_NOOP("Beacons", "Single")},
                          {kLocationMulti, QT_TRANSLATE_NOOP("Beacons", "Multi")}});
    TranslatedList::fill(ui->beaconType, "Beacons",
                         {{BEACON_NORQ, QT_TRANSLATE_NOOP("Beacons", "Norq")},
                          {BEACON_IBEACON, QT_TRANSLATE_NOOP("Beacons", "iBeacon")},
                          {BEACON_ALTBEACON, QT_TRANSLATE_NOOP("Beacons", "AltBeacon")},
                          {BEACON_EDDYSTONE, QT_TRANSLATE_NOOP("Beacons", "Eddystone")},
                          {BEACON_ALL_TYPES, QT_TRANSLATE_NOOP("Beacons", "All supported types")}});
    // The number as it stands, the unit in the user's language.
    for (int ms : kAdvertisingPeriodsMs) {
        const QByteArray number = QByteArray::number(ms);
        TranslatedList::append(ui->bleAdvPeriod, "Beacons", {{QT_TRANSLATE_NOOP("Beacons", " ms"), ms, number.constData()}});
    }
}

void Beacons::declareBindings()
{
    // The device keeps seconds; the page shows whole minutes.
    const ValueMapping minutes{[](qint64 seconds) { return seconds / 60; },
                               [](qint64 shown) { return shown * 60; }};
    // Every model but the first scans for beacons and advertises.
    const auto ble = {DEV_GT411, DEV_GT410, DEV_SMART_PENDO, DEV_SMART_KIVU};
    // The page fills and collects every field, hidden ones too, whatever its
    // model exchanges: a field the model lacks stays in the image only. Every
    // box is an on/off flag (any value but 0 is on); spin boxes give back a
    // value they can only show repaired (90 s of GPS time shown as 1 minute)
    // until they are edited.
    bindings.combo(ui->GT1_CollectionPeriod, field(Param::COLLECTION_PERIOD))
        .combo(ui->GT1_TransmissionPeriod, field(Param::TRANS_PERIOD))
        .combo(ui->GT1_MovementCollectionPeriod, field(Param::GT_MOVE_COLLECTION_PERIOD))
        .combo(ui->GT1_MovementTransmissionPeriod, field(Param::GT_MOVE_TRANS_PERIOD))
        .flag(ui->GT1_AccelDisableCheckBox, field(Param::ACCELEROMETER_DISABLE)).imageOnlyUnless({DEV_GT1})
        .flag(ui->GT1_GenerateAlarmOnMovement, field(Param::GT_MOVE_ALARM))
        .number(ui->gt1ResetAfterEdit, field(Param::GT1_PACKET_QUANTITY_RESET)).imageOnly()
        .spin(ui->GT2_GPSTime, field(Param::GPS_DETERMINATION_TIME), minutes).imageOnlyUnless(ble)
        .spin(ui->GT2_bleScanTime, field(Param::BLE_SCAN_TIME)).imageOnlyUnless(ble)
        .combo(ui->GT2_AccelSens, field(Param::SENSOR_SENSIVITY)).imageOnlyUnless(ble)
        // The mode before the location, the location before the type: each
        // change of selection applies its list rule in this order.
        .combo(ui->GT2_Mode, field(Param::GT_DEVICE_MODE)).imageOnlyUnless(ble)
        .combo(ui->beaconLocation, field(Param::BEACON).at(0, 1)).imageOnlyUnless(ble)
        .combo(ui->beaconType, field(Param::BEACON).at(1, 1)).imageOnlyUnless(ble)
        .combo(ui->gt2AdvSignalStr, field(Param::BLE_TX_POWER_ADV)).imageOnlyUnless(ble)
        .combo(ui->gt2ScanSignalStr, field(Param::BLE_TX_POWER_SCAN)).imageOnlyUnless(ble)
        .flag(ui->sendPacketImm, field(Param::SEND_PACKET_IMMEDIATELY)).imageOnlyUnless(ble)
        .flag(ui->sleepAfterDisconnect, field(Param::SLEEP_AFTER_DISCONNECT)).imageOnlyUnless(ble)
        // Only the model with the sensor has the setting; the others keep the byte.
        .flag(ui->pulloffSensorControl, field(Param::BREAKING_SENSOR)).forTypes({DEV_SMART_KIVU})
        .combo(ui->bleAdvPeriod, field(Param::BLE_ADV_INTERVAL_FAST)).imageOnlyUnless(ble)
        // Only the MAC of each alarm record: the record's verdict byte is the
        // device's own state. A MAC and the filter show whatever their bytes hold.
        .editor(ui->gt1BleAlarmGroup, {{Param::ALARM_MAC_1}, {Param::ALARM_MAC_2}, {Param::ALARM_MAC_3}},
                [this] { fillMacs(); }, [this] { collectMacs(); })
        .imageOnlyUnless({DEV_SMART_PENDO})
        .namesSettings([this](uint16_t id) { return alarmMacCaption(id); })
        .editor(ui->beaconFilterContainer, {{Param::BEACON_FILTER}}, [this] { fillFilter(); },
                [this] { collectFilter(); })
        .imageOnlyUnless(ble)
        .spin(ui->gtRssiReference, field(Param::BLE_REF_RSSI).signedValue()).imageOnlyUnless(ble)
        .editor(ui->gtMinRssiLevelCheckBox, {{Param::MINIMUM_RSSI}}, [this] { fillMinimumRssi(); },
                [this] { collectMinimumRssi(); })
        .imageOnlyUnless(ble)
        .reportsValuesNotShown([this] {
            return NotShownFields(ui->gtMinRssiLevelCheckBox)
                .look(ui->gtMinRssiLevelCheckBox, ui->gtMinRssiLevel, field(Param::MINIMUM_RSSI).signedValue())
                .found();
        })
        .editor(ui->gtBlePass, {{Param::CONNECTION_PW}}, [this] { fillPassword(); }, [this] { collectPassword(); })
        .imageOnlyUnless(ble)
        .reportsValuesNotShown([this] { return textNotShown(ui->gtBlePass, field(Param::CONNECTION_PW)); })
        // A new mode or location may move the type to one the scan can follow.
        .tie(ui->GT2_Mode, ui->beaconType)
        .tie(ui->beaconLocation, ui->beaconType);

    // What takes input follows the boxes as they are shown, edited or filled.
    connect(ui->GT1_AccelDisableCheckBox, &QAbstractButton::toggled, this, &Beacons::enableAlarmOnMovement);
    connect(ui->gtMinRssiLevelCheckBox, &QAbstractButton::toggled, ui->gtMinRssiLevel, &QWidget::setEnabled);
    recordUserEdits();
}

void Beacons::recordUserEdits()
{
    // Each edit of the page's own forms is the user's, whatever it leaves
    // shown: a level set back to the one shown, or filtering ticked again
    // over a stored level the box can only show at its end, writes what is
    // shown.
    for (const AlarmMac &mac : kAlarmMacs)
        UserEdits::recordOn(ui->*mac.edit, &QLineEdit::textChanged, ui->gt1BleAlarmGroup, mac.id, 0, kMacSize);
    UserEdits::recordOn(ui->beaconFilter, &QLineEdit::textChanged, ui->beaconFilterContainer, Param::BEACON_FILTER,
                        0, kFilterSize);
    UserEdits::recordOn(ui->gtMinRssiLevelCheckBox, &QAbstractButton::toggled, ui->gtMinRssiLevelCheckBox,
                        Param::MINIMUM_RSSI, 0, 1);
    UserEdits::recordOn(ui->gtMinRssiLevel, &QSpinBox::valueChanged, ui->gtMinRssiLevelCheckBox,
                        Param::MINIMUM_RSSI, 0, 1);
    UserEdits::recordOn(ui->gtBlePass, &QLineEdit::textChanged, ui->gtBlePass, Param::CONNECTION_PW, 0,
                        kPasswordSize);
}

QString Beacons::ownSettingsProblem()
{
    // What the user typed that the device cannot store as shown; what nobody
    // edited goes back as read, whatever it holds.
    QStringList problems;
    const auto halfTyped = [&problems](const QLineEdit *edit) {
        problems << tr("\"%1\" shows a byte of one digit only. Type both digits of each byte (0A for A), or clear "
                       "the byte. Correct it, then try again.")
                        .arg(FieldProblems::caption(edit));
    };
    for (const AlarmMac &mac : kAlarmMacs) {
        const QLineEdit *edit = ui->*mac.edit;
        if (UserEdits::isSet(ui->gt1BleAlarmGroup, mac.id, 0, kMacSize) && !macBytes(edit->text()))
            halfTyped(edit);
    }
    if (UserEdits::isSet(ui->beaconFilterContainer, Param::BEACON_FILTER, 0, kFilterSize)
        && !filterBytes(ui->beaconFilter->text()))
        halfTyped(ui->beaconFilter);
    // Only a password of exactly six bytes can be stored; any other would
    // leave the device's password as it is while Apply reported it applied.
    const QString password = ui->gtBlePass->text();
    if (UserEdits::isSet(ui->gtBlePass, Param::CONNECTION_PW, 0, kPasswordSize)) {
        if (password.toUtf8().size() != kPasswordSize)
            problems << tr("Password for connecting to device: the password must be exactly 6 characters long (a "
                           "letter outside the Latin alphabet counts as two). Correct it, then try again.");
        if (holdsControlOrFormatCharacter(password))
            problems << tr("Password for connecting to device: the password holds a control or format character "
                           "(such as a line break, a tab or a zero-width space), which the device would take as "
                           "part of it and nobody can type when connecting. Correct it, then try again.");
    }
    return problems.join(QLatin1String("\n\n"));
}

void Beacons::enableAlarmOnMovement()
{
    // A stored value other than 0 shows the accelerometer off.
    ui->GT1_GenerateAlarmOnMovement->setEnabled(!ui->GT1_AccelDisableCheckBox->isChecked());
}

void Beacons::fillCurrentDevSettings()
{
    FormPage::fillCurrentDevSettings();
    enableAlarmOnMovement();
}

void Beacons::collectNewDevSettings()
{
    FormPage::collectNewDevSettings();
    enableAlarmOnMovement();
}

FieldProblems::Caption Beacons::alarmMacCaption(uint16_t id) const
{
    for (const AlarmMac &mac : kAlarmMacs) {
        if (mac.id == id)
            return {FieldProblems::shownCaption(ui->*mac.edit).text, ui->*mac.edit};
    }
    return {};
}

void Beacons::fillMacs()
{
    for (const AlarmMac &mac : kAlarmMacs)
        (ui->*mac.edit)->setText(macText(mac.id));
}

void Beacons::collectMacs()
{
    // Only the MAC of each alarm record: the record's verdict byte is the
    // device's own state. A MAC half typed stays as stored, as the filter.
    for (const AlarmMac &mac : kAlarmMacs) {
        QLineEdit *edit = ui->*mac.edit;
        uint8_t *stored = fieldStart(mac.id, kMacSize);
        if (!stored)
            continue;
        if (const std::optional<QByteArray> bytes = macBytes(edit->text()))
            std::memcpy(stored, bytes->constData(), kMacSize);
    }
}

void Beacons::fillFilter()
{
    if (const uint8_t *stored = fieldStart(Param::BEACON_FILTER, kFilterSize))
        ui->beaconFilter->setText(hexPairs(stored, kFilterSize));
}

void Beacons::collectFilter()
{
    // A filter half typed stays as stored: Apply and Export refuse it
    // (settingsProblem), so this keeps it only for a collect nobody sends.
    uint8_t *stored = fieldStart(Param::BEACON_FILTER, kFilterSize);
    if (!stored)
        return;
    if (const std::optional<QByteArray> bytes = filterBytes(ui->beaconFilter->text()))
        std::memcpy(stored, bytes->constData(), kFilterSize);
}

void Beacons::fillMinimumRssi()
{
    const qint64 level = readField(field(Param::MINIMUM_RSSI).signedValue()).value_or(0);
    ui->gtMinRssiLevelCheckBox->setChecked(level != 0);
    ui->gtMinRssiLevel->setValue(int(qBound(qint64(ui->gtMinRssiLevel->minimum()), level,
                                            qint64(ui->gtMinRssiLevel->maximum()))));
    ui->gtMinRssiLevel->setEnabled(level != 0);
}

void Beacons::collectMinimumRssi()
{
    // 0 means no filtering.
    const bool filtering = ui->gtMinRssiLevelCheckBox->isChecked();
    ui->gtMinRssiLevel->setEnabled(filtering);
    writeField(field(Param::MINIMUM_RSSI).signedValue(), filtering ? ui->gtMinRssiLevel->value() : 0);
}

void Beacons::fillPassword()
{
    const char *stored = reinterpret_cast<const char *>(fieldStart(Param::CONNECTION_PW, kPasswordSize));
    ui->gtBlePass->setText(stored ? QString::fromUtf8(stored, qsizetype(strnlen(stored, kPasswordSize))) : QString());
}

void Beacons::collectPassword()
{
    // Stored only as exactly six UTF-8 bytes with no control or format
    // character; Apply and Export refuse any other the user typed
    // (settingsProblem), so this keeps the stored one only for a collect
    // nobody sends.
    uint8_t *stored = fieldStart(Param::CONNECTION_PW, kPasswordSize);
    if (!stored)
        return;
    const std::optional<QByteArray> bytes = passwordBytes(ui->gtBlePass->text());
    if (!bytes)
        return;
    std::memset(stored, 0, size_t(parameterSize(Param::CONNECTION_PW)));
    std::memcpy(stored, bytes->constData(), kPasswordSize);
}

void Beacons::setGT2Mode(int)
{
    const bool gpsOnly = selectedByte(ui->GT2_Mode) == kModeGps;
    ui->beaconLocation->setEnabled(!gpsOnly);
    ui->beaconType->setEnabled(!gpsOnly);
    setCurrentLocation(ui->beaconLocation->currentIndex());
}

void Beacons::setCurrentLocation(int)
{
    const uint8_t location = selectedByte(ui->beaconLocation);
    if (location != kLocationSingle && location != kLocationMulti)
        return;
    if (auto *items = qobject_cast<QStandardItemModel *>(ui->beaconType->model())) {
        for (int row = 0; row < items->rowCount(); ++row) {
            const bool offered = location == kLocationSingle ||
                                 followsSeveral(ui->beaconType->itemData(row).toLongLong());
            items->item(row)->setEnabled(offered);
        }
    }
    // The page's rule moves the type, not the user: over a setting nobody
    // gave, Apply asks before the type goes out.
    if (location == kLocationMulti && !followsSeveral(selectedByte(ui->beaconType))) {
        const UserEdits::RuleMove move;
        ui->beaconType->setCurrentIndex(0);
    }
}

void Beacons::setCurrentBeaconType(int)
{
    const uint8_t beaconType = selectedByte(ui->beaconType);
    ui->beaconFilterContainer->setVisible(beaconType == BEACON_IBEACON || beaconType == BEACON_ALL_TYPES);
    ui->refRssiContainer->setVisible(beaconType == BEACON_IBEACON || beaconType == BEACON_NORQ ||
                                     beaconType == BEACON_ALL_TYPES);
}

namespace {

QString beaconTypeText(uint8_t beaconType)
{
    switch (beaconType) {
    case BEACON_EMPTY: return Beacons::tr("empty");
    case BEACON_IBEACON: return Beacons::tr("iBeacon");
    case BEACON_EDDYSTONE: return Beacons::tr("Eddystone");
    case BEACON_ALTBEACON: return Beacons::tr("AltBeacon");
    case BEACON_NORQ: return Beacons::tr("Norq");
    default: return Beacons::tr("unknown");
    }
}

} // namespace

void Beacons::updateState(int)
{
    updateStatesLabels(this);
    ui->GT1_GNSSStatus->setText(readField(field(Param::GT_GNSS_ON)).value_or(0) ? tr("Enabled") : tr("Disabled"));
    ui->GT1_MovementStatus->setText(readField(field(Param::GT_IN_MOVE)).value_or(0) ? tr("Movement") : tr("Stop"));
    ui->GT1_Latitude->setText(coordinateText(readField(field(Param::GT_LAT)).value_or(0)));
    ui->GT1_Longitude->setText(coordinateText(readField(field(Param::GT_LON)).value_or(0)));
    ui->GT1_UsedSats->setText(QString::number(readField(field(Param::GT_SAT_USED)).value_or(0)));
    ui->GT1_VisibleSats->setText(QString::number(readField(field(Param::GT_SAT_VISIBLE)).value_or(0)));
    const float angle = float(readField(field(Param::GT_ANGLE)).value_or(0)) / 10.0f;
    ui->GT1_VerticalAngle->setText(QString::number(double(angle), 'f', 2));
    updateBeaconRows();
    ui->gt2Mac->setText(macText(Param::BLE_MAC_ADDR));
}

void Beacons::updateBeaconRows()
{
    const uint8_t *received = fieldStart(Param::BLE_BEACONS, kBeaconCount * int(sizeof(BleBeaconRecord)));
    const uint16_t verdictIds[] = {Param::ALARM_MAC_1_STATE, Param::ALARM_MAC_2_STATE, Param::ALARM_MAC_3_STATE};
    for (int n = 1; n <= kBeaconCount; ++n) {
        BleBeaconRecord record{};
        if (received)
            std::memcpy(&record, received + (n - 1) * sizeof(BleBeaconRecord), sizeof record);
        const QString number = QString::number(n);
        const QWidget *packets = ui->gt1BlePacketGroup;
        setLabel(packets, QStringLiteral("GT2_beacon_type_") + number, beaconTypeText(record.type));
        setLabel(packets, QStringLiteral("GT2_beacon_mac_") + number, hexPairs(record.mac, kMacSize, u':'));
        setLabel(packets, QStringLiteral("GT2_beacon_data_") + number,
                 hexPairs(record.data, int(sizeof record.data), u':'));
        setLabel(packets, QStringLiteral("GT2_beacon_rssi_") + number, QString::number(record.referenceRssi));
        setLabel(packets, QStringLiteral("GT2_beacon_rxrssi_") + number, QString::number(record.receivedRssi));

        // The alarm beacon's verdict: negative is the RSSI it is seen at,
        // positive means not seen, 0 no verdict yet.
        const qint64 verdict = readField(field(verdictIds[n - 1]).signedValue()).value_or(0);
        const QWidget *alarms = ui->gt1BleAlarmGroup;
        setLabel(alarms, QStringLiteral("GT2_alarm_rxrssi_") + number,
                 verdict < 0 ? QString::number(verdict) : QString());
        if (auto *state = alarms->findChild<QLabel *>(QStringLiteral("GT2_alarm_state_") + number)) {
            if (verdict == 0) {
                state->setText(tr("Unknown "));
                state->setStyleSheet(QString());
            } else if (verdict < 0) {
                state->setText(tr("Detected"));
                state->setStyleSheet(QString::fromLatin1(kAlarmStyle).arg(QLatin1String("0, 255, 127")));
            } else {
                state->setText(tr("Not detected"));
                state->setStyleSheet(QString::fromLatin1(kAlarmStyle).arg(QLatin1String("250, 128, 114")));
            }
        }
    }
}

namespace {
const PageRegistration registration{PageFamily{
    "Beacons",
    {{DEV_GT1, 26, QT_TRANSLATE_NOOP("MainWindow", "Norq GT-1")},
     {DEV_GT410, 27, QT_TRANSLATE_NOOP("MainWindow", "Norq GT-410")},
     {DEV_GT411, 28, QT_TRANSLATE_NOOP("MainWindow", "Norq GT-411")},
     {DEV_SMART_PENDO, 29, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart Pendo")},
     {DEV_SMART_KIVU, 30, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart Kivu")}},
    {},
    [](EDeviceType type) -> DevicesInterface * { return new Beacons(type, nullptr); }}};
} // namespace
