#pragma once
// Device types, the per-type parameter id lists, the key texts of the
// parameter ids, and the small enums shared by the device link, the shell
// and the pages.

#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QString>

#include <array>
#include <cstdint>
#include <utility>

// One-byte device type code, as the device reports it in DEVTYPE (1007).
// Codes with bit 7 set belong to the second generation (fragmented transfer).
// Some codes exist only for the label tables and have no parameter lists.
enum EDeviceType : uint8_t {
    DEV_NONE = 0,
    DEV_KV31 = 1,
    DEV_KV32 = 2,
    DEV_KV33_232 = 3,
    DEV_KV33 = 4,
    DEV_KV31_PQ = 5,
    DEV_WQ1 = 6,
    DEV_ZT71 = 7,
    DEV_DX0707 = 8,
    DEV_ZP71 = 9,
    DEV_KV41 = 10,
    DEV_BQ0707 = 11,
    DEV_FY0707 = 12,
    DEV_LW0707 = 13,
    DEV_WQ2 = 14,
    DEV_ZN71 = 15,
    DEV_OPW = 16,
    DEV_DX0707_SELVO = 17,
    DEV_RV4 = 18,
    DEV_GT1 = 19,
    DEV_QOTR = 20,
    DEV_DW1 = 21,
    DEV_CODE_22 = 22,
    DEV_HR1 = 23,
    DEV_ZL71 = 24,
    DEV_KV42 = 26,
    DEV_JZ0707 = 27,
    DEV_RMHLTR = 28,
    DEV_DW2 = 29,
    DEV_MRQ1 = 30,
    DEV_ZT_TRIMOX = 31,
    DEV_CODE_32 = 32,
    DEV_CODE_33 = 33,
    DEV_CODE_34 = 34,
    DEV_CODE_35 = 35,
    DEV_HR1_DOT = 36,
    DEV_NK0707 = 37,
    DEV_CODE_38 = 38,
    DEV_CODE_39 = 39,
    DEV_QOTR_MERCURY206 = 40,
    DEV_QOTR_MERCURY20002 = 41,
    DEV_QOTR_TOPAZ10X = 42,
    DEV_QOTR_MERCURY208 = 43,
    DEV_QOTR_MERCURY238 = 44,
    DEV_KV31_SELVO = 46,
    DEV_HR2 = 47,
    DEV_CODE_48 = 48,
    DEV_KV32R = 49,
    DEV_OPW_V2 = 50,
    DEV_QOTR_MERCURY234 = 52,
    DEV_JZ0707_SERIAL = 54,
    DEV_LW0708 = 55,
    DEV_CODE_56 = 56,
    DEV_FSK_DONGLE = 57,
    DEV_NX1 = 58,
    DEV_GT411 = 59,
    DEV_KV33_V2_HIDDEN = 62,
    DEV_KV31_V2 = 129,
    DEV_KV32_V2 = 130,
    DEV_DW2_V2 = 157,
    DEV_NK0707_V2 = 165,
    DEV_SPBZIP = 173,
    DEV_KV33_V2 = 179,
    DEV_PT0707 = 181,
    DEV_DLMS = 188,
    DEV_KV43 = 191,
    DEV_GT410 = 192,
    DEV_SMART_PENDO = 193,
    DEV_SMART_KIVU = 194,
    DEV_ZT81 = 195,
    DEV_ZT71_V2 = 196,
    DEV_ZN72 = 197,
    DEV_HLTQ4 = 199,
    DEV_SMART_OVRA = 200,
    DEV_KSEL = 201,
    DEV_ZL71_V2 = 202,
    DEV_ONEWIRE_CABLE = 203,
};

// One-byte device command code carried by the command request.
enum kv_cmd_e : uint8_t {
    CMD_JOIN_NETWORK = 0,
    CMD_LINK_CHECK = 1,
    CMD_FIRMWARE_UPDATE = 2,
    CMD_RESERVED_3 = 3,
    CMD_RESET_PULSE_COUNTER_1 = 4,
    CMD_RESET_PULSE_COUNTER_2 = 5,
    CMD_RESET_PULSE_COUNTER_3 = 6,
    CMD_RESET_PULSE_COUNTER_4 = 7,
    CMD_RESET_CURRENT_READINGS = 8,
    CMD_RESET_KEYS = 9,
    CMD_ONEWIRE_AUTOADD_MODE = 10,
    CMD_ONEWIRE_DELETE_ALL = 11,
    CMD_METER_CALIBRATION_MODE = 13,
    CMD_COMMAND_PREFIX = 14,
    CMD_POLL_SUFFIX = 15,
    CMD_POLL_CONNECTED_METERS = 16,
    CMD_ADD_DATA_TO_BLACK_BOX = 17,
    CMD_RESET_MEASURED_DATA = 18,
    CMD_POLL_MODBUS_DEVICES = 21,
    CMD_STORAGE_MODE = 22,
    CMD_START_SELF_TESTS = 23,
    CMD_CLEAR_BLACK_BOX = 24,
    CMD_SMOKE_CALIBRATION = 25,
    CMD_RESET_ALARM = 26,
    CMD_SAVE_CALIBRATION = 27,
    CMD_CALIBRATION_MODE = 28,
    CMD_CALIBRATE = 29,
    CMD_TEST = 30,
    CMD_RESET_TO_DEFAULT = 31,
    CMD_ARM = 32,
    CMD_DISARM = 33,
    CMD_DISCONNECT_FSK = 34,
    CMD_ONEWIRE_ADD_ALL = 37,
};

// One-byte result of a device command; anything but 0 is a failure code of
// the device.
enum kv_cmd_result_e : uint8_t {
    CMD_RESULT_SUCCESS = 0,
};

// Kind of a message shown to the user; selects icon and title.
enum EDialogType {
    DIALOG_NONE = 0,
    DIALOG_INFORMATION = 1,
    DIALOG_WARNING = 2,
    DIALOG_ERROR = 3,
};

// Kind of a queued device request.
// Value of the frequency plan setting (FREQUENCY_PLAN).
enum FreqPlanCode : uint8_t {
    PLAN_EU868 = 1,
    PLAN_RU868 = 2,
    PLAN_CUSTOM = 3, // frequencies from CUSTOM_FREQUENCY_PLAN
    PLAN_AU915_LOW = 4,
    PLAN_AU915_HIGH = 5,
    PLAN_AS923 = 6,
    PLAN_KR920 = 7,
    PLAN_IN865 = 8,
    PLAN_US915 = 10,
    PLAN_US915_HYBRID = 11,
    PLAN_KZ865 = 12,
    PLAN_UZ923 = 13,
};

enum TRequestType : int {
    ReadParam = 0,
    SendDeviceCommand = 1,
    WriteAllSettings = 2,
    WriteParam = 3,
    PasswordRequest = 4,
    FileTransfer = 5,
};

// Request queue entry: the key is a parameter id, command code, password,
// transfer phase or one of the markers below.
using TRequest = std::pair<unsigned short, TRequestType>;

// Parameter ids that the link, the shell and the simulated device name in
// their own code (the dictionary holds every id; these are the ones code
// refers to by name).
constexpr uint16_t ID_KEYS_FIRST = 57; // MODIFIED_APPEUI: first of the five device keys
constexpr uint16_t ID_KEYS_LAST = 61;  // MODIFIED_DEVADDR: last of the five device keys
constexpr uint16_t ID_DEVEUI = 1001;
constexpr uint16_t ID_APPEUI = 1002;
constexpr uint16_t ID_APPKEY = 1003;
constexpr uint16_t ID_DEVADDR = 1004;
constexpr uint16_t ID_NWSKEY = 1005;
constexpr uint16_t ID_APPSKEY = 1006;
constexpr uint16_t ID_DEVTYPE = 1007;
constexpr uint16_t ID_DEVUTC = 1008;
constexpr uint16_t ID_FIRMWARE_VERSION = 1009;
constexpr uint16_t ID_JOIN_STATUS = 1010;
constexpr uint16_t ID_MARGIN = 1016;
constexpr uint16_t ID_GW_COUNT = 1017;
constexpr uint16_t ID_OTAA_DEVADDR = 1029;
constexpr uint16_t ID_PACKET_COUNTER = 1030;
constexpr uint16_t ID_FREQ_PLANS = 1033; // AVALIABLE_FREQ_PLANS
constexpr uint16_t ID_MODEM_RSSI = 1088;
constexpr uint16_t ID_FACTORY_SERIAL_NUMBER = 1099;
constexpr uint16_t ID_INSPECTION_DATE = 1100;
constexpr uint16_t ID_PROTOCOL_VERSION = 1105;
constexpr uint16_t ID_IN_SPEED = 1147;
constexpr uint16_t ID_OUT_SPEED = 1148;
constexpr uint16_t ID_FSK_EXCHANGE = 1149;
constexpr uint16_t ID_FSK_KEY = 1150;
constexpr uint16_t ID_PRODUCTION_DATE = 1151;
constexpr uint16_t ID_FSK_CONNECTION_KEY = 1152;
constexpr uint16_t ID_ONE_WIRE_INDEX = 1154;

// Queue markers; no parameter has these ids, so they are never stored.
constexpr unsigned short MARKER_STATE_END = 201;
constexpr unsigned short MARKER_SETTINGS_END = 202;
constexpr unsigned short MARKER_WRITE_ALL = 203;

// Error byte of an in-band file-transfer answer.
enum error_codes : uint8_t {
    ERR_NOERROR = 0,
    ERR_OUT_OF_RANGE = 1,
    ERR_FLASH_ERASE_ERROR = 2,
    ERR_DATA_CORRUPT = 3,
    ERR_FLASH_WRITE_ERROR = 4,
    ERR_LENGHT_ERROR = 5,
    ERR_UNKNOWN_DATA = 6,
    ERR_UNKNOWN_PARAMETER = 7,
};

// The enumerator name of a file-transfer error code ("ERR_DATA_CORRUPT"),
// or null for a code outside 0..7.
const char *ErrorCodeName(uint8_t code);

// The per-type id lists and the key texts are built on first use inside a
// function-local static. The global names below are handles with a constexpr
// constructor, so they are constant-initialised: any code, even another
// translation unit's static initialiser, may use them, and the tables are
// always complete when reached. They mirror the read-only part of the Qt
// container they wrap; map() gives the container itself.

// Ids of one device type's settings or states. values(type) gives them newest
// first, which is the reverse of the listed order and the order in which the
// link requests them. A code without a list gives an empty list.
class DeviceTypeIdLists
{
public:
    using Map = QMultiMap<uint8_t, int>;

    constexpr explicit DeviceTypeIdLists(const Map &(*table)()) : m_table(table) {}

    const Map &map() const { return m_table(); }
    QList<int> values(uint8_t type) const { return m_table().values(type); }
    bool contains(uint8_t type, int id) const { return m_table().contains(type, id); }
    bool contains(uint8_t type) const { return m_table().contains(type); }
    qsizetype count(uint8_t type) const { return m_table().count(type); }
    qsizetype size() const { return m_table().size(); }
    QList<uint8_t> uniqueKeys() const { return m_table().uniqueKeys(); }

private:
    const Map &(*m_table)();
};

extern const DeviceTypeIdLists DeviceTypesSettings;
extern const DeviceTypeIdLists DeviceTypesStates;

// The settings of `type` in their listed order, as messages name them.
QList<int> settingIdsInOrder(uint8_t type);
// `ids` in the listed order of `type`'s settings; ids the type lacks follow
// in their own order.
QList<int> inTypeOrder(const QList<int> &ids, uint8_t type);

// Key text of every parameter id of the dictionary ("TX_POWER"); an empty
// text for an id without a record.
class ParameterKeyTexts
{
public:
    using Map = QMap<int, QString>;

    constexpr explicit ParameterKeyTexts(const Map &(*table)()) : m_table(table) {}

    const Map &map() const { return m_table(); }
    QString value(int id) const { return m_table().value(id); }
    QString operator[](int id) const { return m_table().value(id); }
    bool contains(int id) const { return m_table().contains(id); }
    qsizetype size() const { return m_table().size(); }

private:
    const Map &(*m_table)();
};

extern const ParameterKeyTexts TextIDs;

// The ids by their key texts, in the given order and separated by ", ", as
// the log view names parameters (messages name them by SettingNames); an id
// without a key text appears as its number.
QString keyTextsOf(const QList<int> &ids);

// States polled from the FSK dongle, in request order.
inline constexpr std::array<uint16_t, 5> FskStates = {
    1007, // DEVTYPE
    1088, // MODEM_RSSI
    1147, // IN_SPEED
    1148, // OUT_SPEED
    1149, // FSK_EXCHANGE
};
