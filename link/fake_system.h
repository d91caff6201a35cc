#pragma once
// Parameter model: the three little-endian storage images, the parameter
// dictionary that places every parameter id in them, and the factory defaults.

#include <cstdint>

enum SettingStateType : uint8_t {
    TYPE_SETTING = 1,
    TYPE_STATE = 2,
};

struct SettingStateRecord {
    uint16_t id;
    uint8_t *storage;
    uint8_t size;
    uint8_t type; // SettingStateType
};

constexpr int LORAWAN_SETTINGS_SIZE = 84;
constexpr int DEVICE_SETTINGS_SIZE = 3019;
constexpr int DEVICE_STATE_SIZE = 934;
constexpr int SETTINGS_STATE_COUNT = 364;
// Byte of DeviceState that holds fragmentedTransmission (no parameter id).
constexpr int FRAGMENTED_TRANSMISSION_OFFSET = 796;

extern uint8_t LoRaWANSettings[LORAWAN_SETTINGS_SIZE];
extern uint8_t DeviceSettings[DEVICE_SETTINGS_SIZE];
extern uint8_t DeviceState[DEVICE_STATE_SIZE];

// Code of the connected device's type (EDeviceType), or of the device-list
// row selected while nothing is connected.
extern uint8_t CurrentDeviceType;
// Alias of DeviceState[FRAGMENTED_TRANSMISSION_OFFSET]: 1 for type codes with bit 7 set.
extern uint8_t &fragmentedTransmission;

extern const SettingStateRecord SettingsStateTable[SETTINGS_STATE_COUNT];

// Index of the record with this id; 0 when none has it (0 is also id 1's index).
uint16_t FindSettingState(uint16_t id);
// Past the end (index > 363): null storage, size 0, id 0.
uint8_t *GetSettingStatePtr(uint16_t index);
uint8_t GetSettingStateSize(uint16_t index);
uint8_t GetSettingStateType(uint16_t index);
uint16_t GetSettingStateId(uint16_t index);
const SettingStateRecord *GetSettingsStateTable();

// The record of this id, or null: use this instead of FindSettingState so a
// missing id can never be mistaken for FREQUENCY_PLAN.
const SettingStateRecord *FindSettingRecord(uint16_t id);

// Writes the factory defaults into the three images.
void set_default_settings();
