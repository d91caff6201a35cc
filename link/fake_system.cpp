#include "fake_system.h"

#include <array>
#include <initializer_list>

uint8_t LoRaWANSettings[LORAWAN_SETTINGS_SIZE];
uint8_t DeviceSettings[DEVICE_SETTINGS_SIZE];
uint8_t DeviceState[DEVICE_STATE_SIZE];

uint8_t CurrentDeviceType = 0;

// A reference bound to a static array element is constant-initialised, so it
// is valid before any dynamic initialiser in another translation unit runs.
uint8_t &fragmentedTransmission = DeviceState[FRAGMENTED_TRANSMISSION_OFFSET];

// The order of this table is part of the wire and file formats: the write-all
// block and the settings file list their records in exactly this order.
// Every entry is an address constant, so the table is constant-initialised.
const SettingStateRecord SettingsStateTable[SETTINGS_STATE_COUNT] = {
    {1, LoRaWANSettings + 0, 1, TYPE_SETTING}, // FREQUENCY_PLAN
    {2, LoRaWANSettings + 5, 69, TYPE_SETTING}, // CUSTOM_FREQUENCY_PLAN
    {3, LoRaWANSettings + 74, 1, TYPE_SETTING}, // ACTIVATION_TYPE
    {4, LoRaWANSettings + 75, 1, TYPE_SETTING}, // CONFIRMATION
    {5, LoRaWANSettings + 76, 1, TYPE_SETTING}, // ADR
    {6, LoRaWANSettings + 77, 1, TYPE_SETTING}, // RX1_DELAY
    {7, LoRaWANSettings + 78, 1, TYPE_SETTING}, // JOIN1_DELAY
    {8, LoRaWANSettings + 79, 1, TYPE_SETTING}, // NUMBER_RETRANS
    {9, LoRaWANSettings + 80, 1, TYPE_SETTING}, // TX_POWER
    {10, LoRaWANSettings + 81, 1, TYPE_SETTING}, // DATARATE
    {11, LoRaWANSettings + 82, 2, TYPE_SETTING}, // CHANNEL_MASK
    {16, DeviceSettings + 60, 1, TYPE_SETTING}, // TRANS_PERIOD
    {17, DeviceSettings + 64, 1, TYPE_SETTING}, // OUTPUT1_MODE
    {18, DeviceSettings + 65, 1, TYPE_SETTING}, // OUTPUT2_MODE
    {19, DeviceSettings + 66, 1, TYPE_SETTING}, // PLUGGED_DEVICE
    {20, DeviceSettings + 67, 1, TYPE_SETTING}, // INTERFACE_SPEED
    {21, DeviceSettings + 111, 2, TYPE_SETTING}, // INTERFACE_ANS_TIMEOUT
    {22, DeviceSettings + 71, 4, TYPE_SETTING}, // DEVICE_ADDRESS
    {23, DeviceSettings + 75, 4, TYPE_SETTING}, // DEVICE2_ADDRESS
    {24, DeviceSettings + 79, 4, TYPE_SETTING}, // DEVICE3_ADDRESS
    {25, DeviceSettings + 83, 4, TYPE_SETTING}, // DEVICE4_ADDRESS
    {26, DeviceSettings + 87, 4, TYPE_SETTING}, // DEVICE5_ADDRESS
    {27, DeviceSettings + 91, 4, TYPE_SETTING}, // DEVICE6_ADDRESS
    {28, DeviceSettings + 95, 4, TYPE_SETTING}, // DEVICE7_ADDRESS
    {29, DeviceSettings + 99, 4, TYPE_SETTING}, // DEVICE8_ADDRESS
    {30, DeviceSettings + 103, 4, TYPE_SETTING}, // DEVICE9_ADDRESS
    {31, DeviceSettings + 107, 4, TYPE_SETTING}, // DEVICE10_ADDRESS
    {32, DeviceSettings + 113, 1, TYPE_SETTING}, // MBUS_INTERFACE_SPEED
    {33, DeviceSettings + 114, 1, TYPE_SETTING}, // MBUS_DEVICE_TYPE
    {34, DeviceSettings + 69, 1, TYPE_SETTING}, // INTERFACE_DATABITS
    {37, DeviceSettings + 68, 1, TYPE_SETTING}, // INTERFACE_PARITY
    {35, DeviceSettings + 70, 1, TYPE_SETTING}, // INTERFACE_STOPBITS
    {42, DeviceSettings + 115, 1, TYPE_SETTING}, // TEMP_SENSOR_TYPE
    {43, DeviceSettings + 116, 1, TYPE_SETTING}, // ALARM_THRESHOLD
    {44, DeviceSettings + 117, 1, TYPE_SETTING}, // SENSOR_SENSIVITY
    {45, DeviceSettings + 118, 1, TYPE_SETTING}, // OPW_TRANS_PERIOD
    {46, DeviceSettings + 120, 1, TYPE_SETTING}, // OPW_MONTH_DAY
    {47, DeviceSettings + 119, 1, TYPE_SETTING}, // OPW_WEEK_DAY
    {48, DeviceSettings + 121, 1, TYPE_SETTING}, // ZP_HEAT_TIME
    {49, DeviceSettings + 62, 1, TYPE_SETTING}, // COLLECTION_PERIOD
    {55, DeviceSettings + 126, 2, TYPE_SETTING}, // TIMEZONE
    {56, DeviceSettings + 122, 4, TYPE_SETTING}, // START_READINGS
    {57, DeviceSettings + 0, 8, TYPE_SETTING}, // MODIFIED_APPEUI
    {58, DeviceSettings + 8, 16, TYPE_SETTING}, // MODIFIED_APPKEY
    {59, DeviceSettings + 24, 16, TYPE_SETTING}, // MODIFIED_NWKSKEY
    {60, DeviceSettings + 40, 16, TYPE_SETTING}, // MODIFIED_APPSKEY
    {61, DeviceSettings + 56, 4, TYPE_SETTING}, // MODIFIED_DEVADDR
    {62, DeviceSettings + 63, 1, TYPE_SETTING}, // GT_MOVE_COLLECTION_PERIOD
    {63, DeviceSettings + 61, 1, TYPE_SETTING}, // GT_MOVE_TRANS_PERIOD
    {64, DeviceSettings + 128, 1, TYPE_SETTING}, // GSM_TX_TECHNOLOGY
    {65, DeviceSettings + 129, 1, TYPE_SETTING}, // GSM_NETWORK_MODE
    {66, DeviceSettings + 130, 51, TYPE_SETTING}, // GSM_HOST_IP
    {67, DeviceSettings + 181, 7, TYPE_SETTING}, // GSM_HOST_PORT
    {68, DeviceSettings + 188, 51, TYPE_SETTING}, // GSM_TOPIC_NAME
    {69, DeviceSettings + 239, 51, TYPE_SETTING}, // GSM_CLIENT_ID
    {70, DeviceSettings + 290, 1, TYPE_SETTING}, // GAS_DECIMAL_COUNT
    {71, DeviceSettings + 291, 1, TYPE_SETTING}, // GT_MOVE_ALARM
    {73, DeviceSettings + 292, 1, TYPE_SETTING}, // GNSS_MODULE
    {74, DeviceSettings + 294, 40, TYPE_SETTING}, // GSM_CONNECT_APN
    {75, DeviceSettings + 334, 30, TYPE_SETTING}, // GSM_CONNECT_USERNAME
    {76, DeviceSettings + 364, 30, TYPE_SETTING}, // GSM_CONNECT_PASSWORD
    {77, DeviceSettings + 293, 1, TYPE_SETTING}, // GSM_CONNECT_PROTOCOL
    {80, DeviceSettings + 396, 1, TYPE_SETTING}, // TEMPERATURE_LIMIT_LOW
    {81, DeviceSettings + 397, 1, TYPE_SETTING}, // TEMPERATURE_LIMIT_HIGH
    {88, DeviceSettings + 394, 1, TYPE_SETTING}, // HUMID_LIMIT_LOW
    {89, DeviceSettings + 395, 1, TYPE_SETTING}, // HUMID_LIMIT_HIGH
    {78, DeviceSettings + 398, 1, TYPE_SETTING}, // ALARM_COLLECTION_PERIOD
    {79, DeviceSettings + 399, 1, TYPE_SETTING}, // INSTANT_SEND
    {90, DeviceSettings + 2359, 1, TYPE_SETTING}, // MODBUS_ONEWIRE_SWITCH
    {91, DeviceSettings + 2362, 1, TYPE_SETTING}, // MODBUS_SLAVE_ID
    {92, DeviceSettings + 400, 1, TYPE_SETTING}, // MODBUS_SPEED
    {93, DeviceSettings + 2363, 40, TYPE_SETTING}, // MODBUS_SETUP
    {94, DeviceSettings + 496, 1, TYPE_SETTING}, // GSM_BAND_CONFIG
    {85, DeviceSettings + 497, 2, TYPE_SETTING}, // LIMIT_LOW
    {86, DeviceSettings + 499, 2, TYPE_SETTING}, // LIMIT_HIGH
    {95, DeviceSettings + 501, 1, TYPE_SETTING}, // AUTONOMOUS_TRANS_PERIOD
    {96, DeviceSettings + 502, 1, TYPE_SETTING}, // ALARM_TRANS_PERIOD
    {97, DeviceSettings + 503, 1, TYPE_SETTING}, // ALARM_TILT_ANGLE
    {98, DeviceSettings + 504, 1, TYPE_SETTING}, // START_CALIBRATION
    {99, DeviceSettings + 505, 1, TYPE_SETTING}, // DUTYCYCLE
    {108, DeviceSettings + 511, 1, TYPE_SETTING}, // MODBUS_ENABLE
    {109, DeviceSettings + 507, 1, TYPE_SETTING}, // MODBUS_DATABITS
    {110, DeviceSettings + 508, 1, TYPE_SETTING}, // MODBUS_STOPBITS
    {111, DeviceSettings + 506, 1, TYPE_SETTING}, // MODBUS_PARITY
    {112, DeviceSettings + 509, 2, TYPE_SETTING}, // MODBUS_ANS_TIMEOUT
    {113, DeviceSettings + 401, 30, TYPE_SETTING}, // MODBUS_SETUP_KV33
    {121, DeviceSettings + 512, 1, TYPE_SETTING}, // MODBUS_SENSOR_TYPE
    {122, DeviceSettings + 431, 65, TYPE_SETTING}, // USER_DATA
    {124, DeviceSettings + 513, 1, TYPE_SETTING}, // AUTOARMING_MESSAGE_ENABLE
    {125, DeviceSettings + 514, 1, TYPE_SETTING}, // SENSORS_POLL_PERIOD
    {115, DeviceSettings + 524, 1, TYPE_SETTING}, // NOISE_THRESHOLD_LOW
    {116, DeviceSettings + 523, 1, TYPE_SETTING}, // NOISE_THRESHOLD_HI
    {117, DeviceSettings + 521, 2, TYPE_SETTING}, // LIGHT_THRESHOLD_LOW
    {118, DeviceSettings + 519, 2, TYPE_SETTING}, // LIGHT_THRESHOLD_HI
    {119, DeviceSettings + 517, 2, TYPE_SETTING}, // CO2_THRESHOLD_LOW
    {120, DeviceSettings + 515, 2, TYPE_SETTING}, // CO2_THRESHOLD_HI
    {127, DeviceSettings + 525, 1, TYPE_SETTING}, // ACCELEROMETER_DISABLE
    {129, DeviceSettings + 526, 1, TYPE_SETTING}, // GNSS_ENABLED
    {130, DeviceSettings + 527, 1, TYPE_SETTING}, // GUARD_MODE_ENABLED
    {131, DeviceSettings + 528, 1, TYPE_SETTING}, // VOLTAGE_DELTA
    {138, DeviceSettings + 529, 32, TYPE_SETTING}, // PLUG_DEVICE_ADDRESS
    {139, DeviceSettings + 561, 32, TYPE_SETTING}, // PLUG_DEVICE2_ADDRESS
    {140, DeviceSettings + 593, 32, TYPE_SETTING}, // PLUG_DEVICE3_ADDRESS
    {141, DeviceSettings + 625, 32, TYPE_SETTING}, // PLUG_DEVICE4_ADDRESS
    {142, DeviceSettings + 657, 32, TYPE_SETTING}, // PLUG_DEVICE5_ADDRESS
    {143, DeviceSettings + 689, 32, TYPE_SETTING}, // PLUG_DEVICE6_ADDRESS
    {144, DeviceSettings + 721, 200, TYPE_SETTING}, // KV33_FRAMES0
    {145, DeviceSettings + 921, 200, TYPE_SETTING}, // KV33_FRAMES1
    {146, DeviceSettings + 1121, 200, TYPE_SETTING}, // KV33_FRAMES2
    {147, DeviceSettings + 1321, 200, TYPE_SETTING}, // KV33_FRAMES3
    {148, DeviceSettings + 1521, 200, TYPE_SETTING}, // KV33_FRAMES4
    {149, DeviceSettings + 1721, 200, TYPE_SETTING}, // KV33_FRAMES5
    {153, DeviceSettings + 1921, 4, TYPE_SETTING}, // GT1_PACKET_QUANTITY_RESET
    {171, DeviceSettings + 1925, 2, TYPE_SETTING}, // THRESHOLD_FOG_MIN
    {172, DeviceSettings + 1927, 2, TYPE_SETTING}, // THRESHOLD_FOG_MAX
    {173, DeviceSettings + 1929, 2, TYPE_SETTING}, // THRESHOLD_CURRENT_MIN
    {174, DeviceSettings + 1931, 2, TYPE_SETTING}, // THRESHOLD_CURRENT_MAX
    {175, DeviceSettings + 1933, 1, TYPE_SETTING}, // CALIB_BATTERY_1
    {176, DeviceSettings + 1934, 1, TYPE_SETTING}, // CALIB_BATTERY_2
    {177, DeviceSettings + 1935, 2, TYPE_SETTING}, // PERIOD_BATTERY_SELECT_1
    {178, DeviceSettings + 1937, 2, TYPE_SETTING}, // PERIOD_BATTERY_SELECT_2
    {179, DeviceSettings + 1939, 2, TYPE_SETTING}, // PERIOD_BATTERY_CHECK
    {180, DeviceSettings + 1941, 1, TYPE_SETTING}, // PERIOD_BATTERY_TEST
    {181, DeviceSettings + 1942, 2, TYPE_SETTING}, // PERIOD_BUZZER_INTERVAL
    {182, DeviceSettings + 1944, 2, TYPE_SETTING}, // PERIOD_BUZZER_PERIODIC
    {183, DeviceSettings + 1946, 1, TYPE_SETTING}, // PERIOD_SMOKE_MESSURE
    {184, DeviceSettings + 1947, 2, TYPE_SETTING}, // PERIOD_GUARD_FIRST
    {185, DeviceSettings + 1949, 2, TYPE_SETTING}, // PERIOD_GUARD_AUTO
    {186, DeviceSettings + 1951, 1, TYPE_SETTING}, // PERIOD_INDICATION
    {187, DeviceSettings + 1952, 2, TYPE_SETTING}, // USER_CALIB_VALUE
    {191, DeviceSettings + 1954, 50, TYPE_SETTING}, // MBUS_METER_TYPE
    {192, DeviceSettings + 2004, 250, TYPE_SETTING}, // MBUS_COMMAND
    {193, DeviceSettings + 2254, 1, TYPE_SETTING}, // MBUS_UNIVERSAL_POLL_EN
    {126, DeviceSettings + 2255, 1, TYPE_SETTING}, // TRANS_PERIOD_BY_DAY
    {217, DeviceSettings + 2256, 51, TYPE_SETTING}, // GSM_MQTT_USERNAME
    {218, DeviceSettings + 2307, 51, TYPE_SETTING}, // GSM_MQTT_PASSWORD
    {219, DeviceSettings + 2358, 1, TYPE_SETTING}, // GSM_MQTT_CONFIG
    {151, DeviceSettings + 2360, 1, TYPE_SETTING}, // MODBUS_CONFIG
    {150, DeviceSettings + 2403, 10, TYPE_SETTING}, // MODBUS_FORMAT
    {152, DeviceSettings + 2361, 1, TYPE_SETTING}, // MODBUS_HEAT_TIME
    {224, DeviceSettings + 2429, 1, TYPE_SETTING}, // POLLING_PERIOD
    {229, DeviceSettings + 2430, 5, TYPE_SETTING}, // KV_PLUGGED_DEVICE_1
    {230, DeviceSettings + 2435, 5, TYPE_SETTING}, // KV_PLUGGED_DEVICE_2
    {231, DeviceSettings + 2440, 5, TYPE_SETTING}, // KV_PLUGGED_DEVICE_3
    {232, DeviceSettings + 2445, 5, TYPE_SETTING}, // KV_PLUGGED_DEVICE_4
    {233, DeviceSettings + 2450, 5, TYPE_SETTING}, // KV_PLUGGED_DEVICE_5
    {234, DeviceSettings + 2455, 5, TYPE_SETTING}, // KV_PLUGGED_DEVICE_6
    {235, DeviceSettings + 2462, 1, TYPE_SETTING}, // KV_POLLING_MODE
    {236, DeviceSettings + 2463, 1, TYPE_SETTING}, // TIMESTAMP_IN_TR_CHANNEL
    {252, DeviceSettings + 2464, 2, TYPE_SETTING}, // GPS_DETERMINATION_TIME
    {253, DeviceSettings + 2466, 1, TYPE_SETTING}, // BLE_SCAN_TIME
    {254, DeviceSettings + 2467, 1, TYPE_SETTING}, // GT_DEVICE_MODE
    {50, DeviceSettings + 2468, 3, TYPE_SETTING}, // ELECTRO_INFO_PACKET_PERIOD
    {52, DeviceSettings + 2471, 3, TYPE_SETTING}, // ELECTRO_ENERGY_PACKET_PERIOD
    {53, DeviceSettings + 2474, 1, TYPE_SETTING}, // ELECTRO_ENABLE_POWER_PROFILE
    {314, DeviceSettings + 2475, 1, TYPE_SETTING}, // ELECTRO_DAILY_PACKET_PERIOD
    {72, DeviceSettings + 2476, 1, TYPE_SETTING}, // ELECTRO_ENABLE_SEND_EVENTS
    {154, DeviceSettings + 2413, 4, TYPE_SETTING}, // PULSE_FILTER1
    {155, DeviceSettings + 2417, 4, TYPE_SETTING}, // PULSE_FILTER2
    {156, DeviceSettings + 2421, 4, TYPE_SETTING}, // PULSE_FILTER3
    {157, DeviceSettings + 2425, 4, TYPE_SETTING}, // PULSE_FILTER4
    {12, DeviceSettings + 2477, 1, TYPE_SETTING}, // INPUT1_MODE
    {13, DeviceSettings + 2478, 1, TYPE_SETTING}, // INPUT2_MODE
    {14, DeviceSettings + 2479, 1, TYPE_SETTING}, // INPUT3_MODE
    {15, DeviceSettings + 2480, 1, TYPE_SETTING}, // INPUT4_MODE
    {38, DeviceSettings + 2525, 1, TYPE_SETTING}, // INPUT1_GUARD_MODE
    {39, DeviceSettings + 2526, 1, TYPE_SETTING}, // INPUT2_GUARD_MODE
    {40, DeviceSettings + 2527, 1, TYPE_SETTING}, // INPUT3_GUARD_MODE
    {41, DeviceSettings + 2528, 1, TYPE_SETTING}, // INPUT4_GUARD_MODE
    {242, DeviceSettings + 2481, 11, TYPE_SETTING}, // PULSE_LIMIT1
    {243, DeviceSettings + 2492, 11, TYPE_SETTING}, // PULSE_LIMIT2
    {244, DeviceSettings + 2503, 11, TYPE_SETTING}, // PULSE_LIMIT3
    {245, DeviceSettings + 2514, 11, TYPE_SETTING}, // PULSE_LIMIT4
    {105, DeviceSettings + 3010, 1, TYPE_SETTING}, // GUARD_HALL_SENSOR_MODE
    {134, DeviceSettings + 3011, 1, TYPE_SETTING}, // RESIST_ALARM_CONFIG
    {132, DeviceSettings + 3012, 2, TYPE_SETTING}, // RAI_THRESHOLD
    {133, DeviceSettings + 3014, 2, TYPE_SETTING}, // RBI_THRESHOLD
    {258, DeviceSettings + 2529, 110, TYPE_SETTING}, // OUTPUT_SCENARIOS
    {259, DeviceSettings + 2639, 1, TYPE_SETTING}, // OUTPUT1_NORMAL_STATE
    {260, DeviceSettings + 2640, 1, TYPE_SETTING}, // OUTPUT2_NORMAL_STATE
    {261, DeviceSettings + 2641, 2, TYPE_SETTING}, // BEACON
    {262, DeviceSettings + 2643, 2, TYPE_SETTING}, // PROTOCOL_VERSION
    {263, DeviceSettings + 2645, 2, TYPE_SETTING}, // CONFIGURATOR_TIMEOUT
    {271, DeviceSettings + 2648, 1, TYPE_SETTING}, // BLE_TX_POWER_ADV
    {272, DeviceSettings + 2649, 1, TYPE_SETTING}, // BLE_TX_POWER_SCAN
    {273, DeviceSettings + 2650, 1, TYPE_SETTING}, // BLE_TX_POWER_CONN
    {274, DeviceSettings + 2651, 2, TYPE_SETTING}, // TEMP_LIMIT_LOW_1
    {275, DeviceSettings + 2655, 2, TYPE_SETTING}, // TEMP_LIMIT_HIGH_1
    {276, DeviceSettings + 2653, 2, TYPE_SETTING}, // TEMP_LIMIT_LOW_2
    {277, DeviceSettings + 2657, 2, TYPE_SETTING}, // TEMP_LIMIT_HIGH_2
    {278, DeviceSettings + 2659, 1, TYPE_SETTING}, // TEMPERATURE_SENSOR_TYPE_1
    {279, DeviceSettings + 2660, 1, TYPE_SETTING}, // TEMPERATURE_SENSOR_TYPE_2
    {292, DeviceSettings + 2661, 1, TYPE_SETTING}, // BREAKING_SENSOR
    {286, DeviceSettings + 2662, 2, TYPE_SETTING}, // BLE_ADV_INTERVAL_FAST
    {293, DeviceSettings + 2664, 1, TYPE_SETTING}, // SOUND
    {294, DeviceSettings + 2665, 1, TYPE_SETTING}, // START_LOGOTYPE
    {295, DeviceSettings + 2666, 1, TYPE_SETTING}, // SHUTDOWN_TIMEOUT
    {296, DeviceSettings + 2669, 4, TYPE_SETTING}, // REQUEST_CYCLE
    {297, DeviceSettings + 2667, 1, TYPE_SETTING}, // LANG
    {298, DeviceSettings + 2668, 1, TYPE_SETTING}, // GNSS_ENABLE
    {299, DeviceSettings + 2460, 2, TYPE_SETTING}, // EXTRA_POLL
    {300, DeviceSettings + 2673, 1, TYPE_SETTING}, // SEND_PACKET_IMMEDIATELY
    {301, DeviceSettings + 2674, 1, TYPE_SETTING}, // SLEEP_AFTER_DISCONNECT
    {302, DeviceSettings + 2676, 6, TYPE_SETTING}, // ALARM_MAC_1
    {303, DeviceSettings + 2705, 6, TYPE_SETTING}, // ALARM_MAC_2
    {304, DeviceSettings + 2734, 6, TYPE_SETTING}, // ALARM_MAC_3
    {305, DeviceSettings + 2762, 1, TYPE_SETTING}, // NOTIFICATION_MODE
    {307, DeviceSettings + 2763, 36, TYPE_SETTING}, // DMLS_PASSWD
    {306, DeviceSettings + 2799, 2, TYPE_SETTING}, // DMLS_PHY_ADDRESS
    {308, DeviceSettings + 2801, 2, TYPE_SETTING}, // DMLS_DEVICES_ON_LINE
    {280, DeviceSettings + 2803, 1, TYPE_SETTING}, // DLMS_BITFIELD
    {309, DeviceSettings + 2804, 2, TYPE_SETTING}, // OFFSET_COLLECTION_PERIOD
    {211, DeviceSettings + 2941, 13, TYPE_SETTING}, // SCHEDULE_COLLECTION
    {310, DeviceSettings + 2957, 2, TYPE_SETTING}, // BEACON_FILTER
    {251, DeviceSettings + 2806, 1, TYPE_SETTING}, // ONEWIRE_CONFIG
    {255, DeviceSettings + 2927, 1, TYPE_SETTING}, // ONEWIRE_POLLPERIOD
    {250, DeviceSettings + 2807, 120, TYPE_SETTING}, // ONEWIRE_LIMIT
    {285, DeviceSettings + 2959, 1, TYPE_SETTING}, // BLE_REF_RSSI
    {316, DeviceSettings + 2960, 1, TYPE_SETTING}, // MINIMUM_RSSI
    {317, DeviceSettings + 2961, 6, TYPE_SETTING}, // CONNECTION_PW
    {319, DeviceSettings + 2967, 14, TYPE_SETTING}, // GSM_NOTIFY_TEL_1
    {320, DeviceSettings + 2981, 14, TYPE_SETTING}, // GSM_NOTIFY_TEL_2
    {321, DeviceSettings + 2995, 14, TYPE_SETTING}, // GSM_NOTIFY_TEL_3
    {322, DeviceSettings + 3009, 1, TYPE_SETTING}, // GSM_NOTIFY_METHOD
    {333, DeviceSettings + 3018, 1, TYPE_SETTING}, // COUNT_CURRENT_MEASURMENT
    {1001, DeviceState + 1, 8, TYPE_STATE}, // DEVEUI
    {1002, DeviceState + 9, 8, TYPE_STATE}, // APPEUI
    {1003, DeviceState + 17, 16, TYPE_STATE}, // APPKEY
    {1005, DeviceState + 33, 16, TYPE_STATE}, // NWSKEY
    {1006, DeviceState + 49, 16, TYPE_STATE}, // APPSKEY
    {1004, DeviceState + 73, 4, TYPE_STATE}, // DEVADDR
    {1029, DeviceState + 77, 4, TYPE_STATE}, // OTAA_DEVADDR
    {1028, DeviceState + 81, 1, TYPE_STATE}, // LORAWAN_CLASS
    {1007, DeviceState + 0, 1, TYPE_STATE}, // DEVTYPE
    {1008, DeviceState + 102, 4, TYPE_STATE}, // DEVUTC
    {1009, DeviceState + 110, 20, TYPE_STATE}, // FIRMWARE_VERSION
    {1105, DeviceState + 130, 4, TYPE_STATE}, // PROTOCOL_VERSION
    {1010, DeviceState + 82, 1, TYPE_STATE}, // JOIN_STATUS
    {1011, DeviceState + 83, 4, TYPE_STATE}, // JOIN_CH1_FREQ
    {1012, DeviceState + 87, 4, TYPE_STATE}, // JOIN_CH2_FREQ
    {1013, DeviceState + 91, 4, TYPE_STATE}, // JOIN_CH3_FREQ
    {1014, DeviceState + 95, 4, TYPE_STATE}, // RX2_FREQ
    {1015, DeviceState + 99, 1, TYPE_STATE}, // RX2_DATARATE
    {1016, DeviceState + 100, 1, TYPE_STATE}, // MARGIN
    {1017, DeviceState + 101, 1, TYPE_STATE}, // GW_COUNT
    {1018, DeviceState + 134, 1, TYPE_STATE}, // TEMPERATURE
    {1019, DeviceState + 135, 1, TYPE_STATE}, // BATTERY_CHARGE
    {1020, DeviceState + 139, 4, TYPE_STATE}, // PULSE1_COUNT
    {1021, DeviceState + 143, 4, TYPE_STATE}, // PULSE2_COUNT
    {1022, DeviceState + 147, 4, TYPE_STATE}, // PULSE3_COUNT
    {1023, DeviceState + 151, 4, TYPE_STATE}, // PULSE4_COUNT
    {1024, DeviceState + 155, 1, TYPE_STATE}, // GUARD_INPUT1_STATE
    {1025, DeviceState + 156, 1, TYPE_STATE}, // GUARD_INPUT2_STATE
    {1026, DeviceState + 157, 1, TYPE_STATE}, // GUARD_INPUT3_STATE
    {1027, DeviceState + 158, 1, TYPE_STATE}, // GUARD_INPUT4_STATE
    {1030, DeviceState + 159, 4, TYPE_STATE}, // PACKET_COUNTER
    {1031, DeviceState + 163, 8, TYPE_STATE}, // OPW_ROTATION_COUNT
    {1032, DeviceState + 171, 1, TYPE_STATE}, // OPW_METER_TYPE
    {1033, DeviceState + 172, 4, TYPE_STATE}, // AVALIABLE_FREQ_PLANS
    {1034, DeviceState + 176, 8, TYPE_STATE}, // GAS_ROTATION_COUNT
    {1035, DeviceState + 184, 1, TYPE_STATE}, // MODEM_STATE
    {1036, DeviceState + 185, 1, TYPE_STATE}, // MODEM_SIGNAL_QUALITY
    {1037, DeviceState + 186, 2, TYPE_STATE}, // ADC1_DATA
    {1038, DeviceState + 188, 2, TYPE_STATE}, // ADC2_DATA
    {1039, DeviceState + 190, 20, TYPE_STATE}, // ONE_WIRE_TEMPERATURE
    {1040, DeviceState + 210, 1, TYPE_STATE}, // ONE_WIRE_AUTOADD_MODE
    {1041, DeviceState + 607, 2, TYPE_STATE}, // GT_ANGLE
    {1042, DeviceState + 611, 4, TYPE_STATE}, // GT_LAT
    {1043, DeviceState + 615, 4, TYPE_STATE}, // GT_LON
    {1044, DeviceState + 609, 1, TYPE_STATE}, // GT_IN_MOVE
    {1045, DeviceState + 619, 1, TYPE_STATE}, // GT_SAT_VISIBLE
    {1046, DeviceState + 620, 1, TYPE_STATE}, // GT_SAT_USED
    {1047, DeviceState + 610, 1, TYPE_STATE}, // GT_GNSS_ON
    {1048, DeviceState + 621, 1, TYPE_STATE}, // FACTORY_TEST_RESULT
    {1049, DeviceState + 623, 1, TYPE_STATE}, // HALL1
    {1050, DeviceState + 624, 1, TYPE_STATE}, // HALL2
    {1068, DeviceState + 933, 1, TYPE_STATE}, // HALL_SENSOR
    {1051, DeviceState + 622, 1, TYPE_STATE}, // TILT_ANGLE
    {1052, DeviceState + 134, 1, TYPE_STATE}, // EXT_TEMPERATURE
    {1053, DeviceState + 625, 1, TYPE_STATE}, // EXT_HUMIDITY
    {1054, DeviceState + 547, 20, TYPE_STATE}, // MODBUS_DATA
    {1060, DeviceState + 628, 1, TYPE_STATE}, // POWER_STATUS
    {1055, DeviceState + 626, 2, TYPE_STATE}, // IN_220_VOLTS
    {1056, DeviceState + 630, 2, TYPE_STATE}, // IN_48_VOLTS
    {1057, DeviceState + 632, 2, TYPE_STATE}, // IN_48_CURRENT
    {1058, DeviceState + 629, 1, TYPE_STATE}, // PERCENT_OF_WORKING_LEDS
    {1059, DeviceState + 634, 1, TYPE_STATE}, // AFTER_RELAY_POWER
    {1061, DeviceState + 635, 1, TYPE_STATE}, // DEVICE_STATE
    {1062, DeviceState + 636, 1, TYPE_STATE}, // IS_CALIBRATE
    {1091, DeviceState + 567, 40, TYPE_STATE}, // MODBUS_DATA_KV33
    {1092, DeviceState + 637, 1, TYPE_STATE}, // DEVICE_UNLOCKED
    {1093, DeviceState + 641, 2, TYPE_STATE}, // CO2_CONCENTRATION
    {1094, DeviceState + 640, 1, TYPE_STATE}, // NOISE_LEVEL
    {1095, DeviceState + 638, 2, TYPE_STATE}, // LIGHT_LEVEL
    {1099, DeviceState + 643, 4, TYPE_STATE}, // FACTORY_SERIAL_NUMBER
    {1100, DeviceState + 647, 3, TYPE_STATE}, // INSPECTION_DATE
    {1104, DeviceState + 650, 1, TYPE_STATE}, // LORA_BUTT_ON
    {1067, DeviceState + 136, 2, TYPE_STATE}, // SYPPLY_VOLTAGE
    {1107, DeviceState + 662, 1, TYPE_STATE}, // BATTERY_CHARGE_2
    {1109, DeviceState + 663, 1, TYPE_STATE}, // BATTERY_SELECT_2
    {1110, DeviceState + 653, 1, TYPE_STATE}, // BATTERY_PRESENT_1
    {1111, DeviceState + 664, 1, TYPE_STATE}, // BATTERY_PRESENT_2
    {1112, DeviceState + 654, 2, TYPE_STATE}, // BATTERY_VOLTAGE_1
    {1113, DeviceState + 665, 2, TYPE_STATE}, // BATTERY_VOLTAGE_2
    {1114, DeviceState + 656, 2, TYPE_STATE}, // BATTERY_DROPDOWN_1
    {1115, DeviceState + 667, 2, TYPE_STATE}, // BATTERY_DROPDOWN_2
    {1116, DeviceState + 658, 2, TYPE_STATE}, // BATTERY_VOLTAGE_TEST_1
    {1117, DeviceState + 669, 2, TYPE_STATE}, // BATTERY_VOLTAGE_TEST_2
    {1118, DeviceState + 660, 1, TYPE_STATE}, // BATTERY_LOW_CHARGE_1
    {1119, DeviceState + 671, 1, TYPE_STATE}, // BATTERY_LOW_CHARGE_2
    {1120, DeviceState + 661, 1, TYPE_STATE}, // BATTERY_LOW_VOLTAGE_1
    {1121, DeviceState + 672, 1, TYPE_STATE}, // BATTERY_LOW_VOLTAGE_2
    {1122, DeviceState + 673, 1, TYPE_STATE}, // STATUS_FOG
    {1123, DeviceState + 674, 1, TYPE_STATE}, // STATUS_FIRE
    {1124, DeviceState + 675, 1, TYPE_STATE}, // STATUS_TEST
    {1125, DeviceState + 676, 1, TYPE_STATE}, // STATUS_GUARD
    {1126, DeviceState + 677, 1, TYPE_STATE}, // STATUS_FAULT
    {1127, DeviceState + 678, 1, TYPE_STATE}, // STATUS_ALARM
    {1128, DeviceState + 679, 1, TYPE_STATE}, // STATUS_DETACH
    {1129, DeviceState + 680, 1, TYPE_STATE}, // STATUS_COMMON
    {1130, DeviceState + 681, 2, TYPE_STATE}, // MESSURE_IR_VOLTAGE
    {1131, DeviceState + 683, 2, TYPE_STATE}, // MESSURE_IR_CURRENT
    {1132, DeviceState + 685, 2, TYPE_STATE}, // MESSURE_REFERENCE_V
    {1133, DeviceState + 687, 2, TYPE_STATE}, // MESSURE_TEMPERATURE
    {1140, DeviceState + 689, 1, TYPE_STATE}, // MODE_CALIBRATION
    {1141, DeviceState + 690, 2, TYPE_STATE}, // MESSURE_CALIBRATED
    {1142, DeviceState + 692, 2, TYPE_STATE}, // MESSURE_CLEAR_CAMERA
    {1143, DeviceState + 694, 2, TYPE_STATE}, // ADAPTIVE_TRESHOLD
    {1088, DeviceState + 696, 2, TYPE_STATE}, // MODEM_RSSI
    {1147, DeviceState + 698, 2, TYPE_STATE}, // IN_SPEED
    {1148, DeviceState + 700, 2, TYPE_STATE}, // OUT_SPEED
    {1149, DeviceState + 702, 1, TYPE_STATE}, // FSK_EXCHANGE
    {1150, DeviceState + 703, 8, TYPE_STATE}, // FSK_KEY
    {1103, DeviceState + 711, 80, TYPE_STATE}, // MODBUS_DATA_EXT
    {1078, DeviceState + 791, 4, TYPE_STATE}, // TOTAL_BLACK_BOX_MESSAGES
    {1152, DeviceState + 65, 8, TYPE_STATE}, // FSK_CONNECTION_KEY
    {1153, DeviceState + 211, 60, TYPE_STATE}, // ONE_WIRE_TEMPERATURE_EXT
    {1154, DeviceState + 271, 30, TYPE_STATE}, // ONE_WIRE_INDEX
    {1155, DeviceState + 795, 1, TYPE_STATE}, // FUNCTIONALITY
    {1151, DeviceState + 106, 4, TYPE_STATE}, // PRODUCTION_DATE
    {1156, DeviceState + 797, 87, TYPE_STATE}, // BLE_BEACONS
    {1157, DeviceState + 884, 6, TYPE_STATE}, // BLE_MAC_ADDR
    {1158, DeviceState + 890, 4, TYPE_STATE}, // PULSES_FLOOR_1
    {1159, DeviceState + 894, 4, TYPE_STATE}, // PULSES_FLOOR_2
    {1160, DeviceState + 898, 4, TYPE_STATE}, // PULSES_FLOOR_3
    {1161, DeviceState + 902, 4, TYPE_STATE}, // PULSES_FLOOR_4
    {1162, DeviceState + 906, 4, TYPE_STATE}, // PULSES_CEIL_1
    {1163, DeviceState + 910, 4, TYPE_STATE}, // PULSES_CEIL_2
    {1164, DeviceState + 914, 4, TYPE_STATE}, // PULSES_CEIL_3
    {1165, DeviceState + 918, 4, TYPE_STATE}, // PULSES_CEIL_4
    {1108, DeviceState + 922, 1, TYPE_STATE}, // BATTERY_SELECT_1
    {1166, DeviceState + 923, 2, TYPE_STATE}, // TEMPERATURE_SENSOR_1
    {1167, DeviceState + 925, 2, TYPE_STATE}, // TEMPERATURE_SENSOR_2
    {1106, DeviceState + 138, 1, TYPE_STATE}, // BATTERY_CHARGE_1
    {1168, DeviceSettings + 2703, 1, TYPE_STATE}, // ALARM_MAC_1
    {1169, DeviceSettings + 2732, 1, TYPE_STATE}, // ALARM_MAC_2
    {1170, DeviceSettings + 2761, 1, TYPE_STATE}, // ALARM_MAC_3
    {1171, DeviceState + 932, 1, TYPE_STATE}, // TAMPER
    {1172, DeviceState + 931, 1, TYPE_STATE}, // MAGNETIC_SEAL
    {1173, DeviceState + 927, 4, TYPE_STATE}, // GAS_VOLUME
    {1074, DeviceState + 541, 2, TYPE_STATE}, // RESISTANCE_A1
    {1075, DeviceState + 543, 1, TYPE_STATE}, // RESISTANCE_A2
    {1076, DeviceState + 544, 2, TYPE_STATE}, // RESISTANCE_B1
    {1077, DeviceState + 546, 1, TYPE_STATE}, // RESISTANCE_B2
};

namespace {

constexpr int16_t kNoRecord = -1;

// Table index of every possible id, built once: ids come from files and
// devices by the hundred thousand, and a walk over the table for each
// would make hostile input slow.
const std::array<int16_t, 65536> &indexById()
{
    static const std::array<int16_t, 65536> index = [] {
        std::array<int16_t, 65536> byId{};
        byId.fill(kNoRecord);
        // Backwards, so that of two records with one id the first wins.
        for (int i = SETTINGS_STATE_COUNT - 1; i >= 0; --i)
            byId[SettingsStateTable[i].id] = int16_t(i);
        return byId;
    }();
    return index;
}

} // namespace

uint16_t FindSettingState(uint16_t id)
{
    const int16_t index = indexById()[id];
    return index == kNoRecord ? 0 : uint16_t(index);
}

const SettingStateRecord *FindSettingRecord(uint16_t id)
{
    const int16_t index = indexById()[id];
    return index == kNoRecord ? nullptr : &SettingsStateTable[index];
}

uint8_t *GetSettingStatePtr(uint16_t index)
{
    return index < SETTINGS_STATE_COUNT ? SettingsStateTable[index].storage : nullptr;
}

uint8_t GetSettingStateSize(uint16_t index)
{
    return index < SETTINGS_STATE_COUNT ? SettingsStateTable[index].size : 0;
}

uint8_t GetSettingStateType(uint16_t index)
{
    return index < SETTINGS_STATE_COUNT ? SettingsStateTable[index].type : 0;
}

uint16_t GetSettingStateId(uint16_t index)
{
    return index < SETTINGS_STATE_COUNT ? SettingsStateTable[index].id : 0;
}

const SettingStateRecord *GetSettingsStateTable()
{
    return SettingsStateTable;
}

namespace {

struct DefaultValue {
    uint16_t id;
    int64_t value; // little-endian over the record's full size; bytes past 8 are 0
};

// Records written over their whole size, in table order.
constexpr DefaultValue kDefaults[] = {
    {1, 2}, // FREQUENCY_PLAN
    {2, 0}, // CUSTOM_FREQUENCY_PLAN
    {3, 1}, // ACTIVATION_TYPE
    {4, 2}, // CONFIRMATION
    {5, 1}, // ADR
    {6, 1}, // RX1_DELAY
    {7, 5}, // JOIN1_DELAY
    {8, 1}, // NUMBER_RETRANS
    {9, 1}, // TX_POWER
    {10, 0}, // DATARATE
    {11, 0xFFFF}, // CHANNEL_MASK
    {16, 4}, // TRANS_PERIOD
    {17, 1}, // OUTPUT1_MODE
    {18, 1}, // OUTPUT2_MODE
    {19, 0}, // PLUGGED_DEVICE
    {20, 2}, // INTERFACE_SPEED
    {21, 100}, // INTERFACE_ANS_TIMEOUT
    {32, 6}, // MBUS_INTERFACE_SPEED
    {33, 0}, // MBUS_DEVICE_TYPE
    {34, 2}, // INTERFACE_DATABITS
    {37, 1}, // INTERFACE_PARITY
    {35, 1}, // INTERFACE_STOPBITS
    {42, 2}, // TEMP_SENSOR_TYPE
    {43, 5}, // ALARM_THRESHOLD
    {44, 1}, // SENSOR_SENSIVITY
    {45, 4}, // OPW_TRANS_PERIOD
    {46, 1}, // OPW_MONTH_DAY
    {47, 1}, // OPW_WEEK_DAY
    {48, 5}, // ZP_HEAT_TIME
    {49, 4}, // COLLECTION_PERIOD
    {55, 0}, // TIMEZONE
    {56, 0}, // START_READINGS
    {57, 0}, // MODIFIED_APPEUI
    {58, 0}, // MODIFIED_APPKEY
    {59, 0}, // MODIFIED_NWKSKEY
    {60, 0}, // MODIFIED_APPSKEY
    {61, 0}, // MODIFIED_DEVADDR
    {62, 5}, // GT_MOVE_COLLECTION_PERIOD
    {63, 5}, // GT_MOVE_TRANS_PERIOD
    {64, 2}, // GSM_TX_TECHNOLOGY
    {65, 0}, // GSM_NETWORK_MODE
    {70, 3}, // GAS_DECIMAL_COUNT
    {71, 0}, // GT_MOVE_ALARM
    {80, -40}, // TEMPERATURE_LIMIT_LOW
    {81, 85}, // TEMPERATURE_LIMIT_HIGH
    {88, 0}, // HUMID_LIMIT_LOW
    {89, 100}, // HUMID_LIMIT_HIGH
    {78, 1}, // ALARM_COLLECTION_PERIOD
    {79, 0}, // INSTANT_SEND
    {90, 1}, // MODBUS_ONEWIRE_SWITCH
    {91, 0}, // MODBUS_SLAVE_ID
    {92, 7}, // MODBUS_SPEED
    {93, 0}, // MODBUS_SETUP
    {94, 26}, // GSM_BAND_CONFIG
    {95, 2}, // AUTONOMOUS_TRANS_PERIOD
    {96, 6}, // ALARM_TRANS_PERIOD
    {97, 30}, // ALARM_TILT_ANGLE
    {98, 0}, // START_CALIBRATION
    {109, 2}, // MODBUS_DATABITS
    {110, 1}, // MODBUS_STOPBITS
    {111, 1}, // MODBUS_PARITY
    {112, 100}, // MODBUS_ANS_TIMEOUT
    {121, 1}, // MODBUS_SENSOR_TYPE
    {125, 6}, // SENSORS_POLL_PERIOD
    {115, 40}, // NOISE_THRESHOLD_LOW
    {116, 110}, // NOISE_THRESHOLD_HI
    {117, 10}, // LIGHT_THRESHOLD_LOW
    {118, 10000}, // LIGHT_THRESHOLD_HI
    {119, 0}, // CO2_THRESHOLD_LOW
    {120, 2000}, // CO2_THRESHOLD_HI
    {127, 0}, // ACCELEROMETER_DISABLE
    {131, 0}, // VOLTAGE_DELTA
    {153, 0}, // GT1_PACKET_QUANTITY_RESET
    {224, 4}, // POLLING_PERIOD
    {252, 300}, // GPS_DETERMINATION_TIME
    {253, 10}, // BLE_SCAN_TIME
    {254, 1}, // GT_DEVICE_MODE
    {12, 1}, // INPUT1_MODE
    {13, 1}, // INPUT2_MODE
    {14, 1}, // INPUT3_MODE
    {15, 1}, // INPUT4_MODE
    {38, 1}, // INPUT1_GUARD_MODE
    {39, 1}, // INPUT2_GUARD_MODE
    {40, 1}, // INPUT3_GUARD_MODE
    {41, 1}, // INPUT4_GUARD_MODE
    {262, 0x0102}, // PROTOCOL_VERSION
    {286, 1000}, // BLE_ADV_INTERVAL_FAST
    {299, 0}, // EXTRA_POLL
    {1149, 0}, // FSK_EXCHANGE
};

void storeLittleEndian(uint8_t *at, int size, int64_t value)
{
    const auto bits = static_cast<uint64_t>(value);
    for (int i = 0; i < size; ++i)
        at[i] = i < 8 ? static_cast<uint8_t>(bits >> (8 * i)) : 0;
}

uint8_t *storageOf(uint16_t id)
{
    const SettingStateRecord *record = FindSettingRecord(id);
    return record ? record->storage : nullptr;
}

} // namespace

void set_default_settings()
{
    for (const DefaultValue &entry : kDefaults) {
        if (const SettingStateRecord *record = FindSettingRecord(entry.id))
            storeLittleEndian(record->storage, record->size, entry.value);
    }

    // The packet periods are edited through their first byte only; the other
    // two bytes are left as they are.
    for (uint16_t id : {uint16_t(50), uint16_t(52)}) { // ELECTRO_INFO/ENERGY_PACKET_PERIOD
        if (uint8_t *at = storageOf(id))
            at[0] = 1;
    }

    // Pulse limits: only the two period bytes get a default (24 hours); the
    // alarm flags and counts keep whatever they hold.
    for (uint16_t id = 242; id <= 245; ++id) { // PULSE_LIMIT1..4
        if (uint8_t *at = storageOf(id)) {
            at[1] = 4;
            at[6] = 4;
        }
    }

    fragmentedTransmission = 0;
}
