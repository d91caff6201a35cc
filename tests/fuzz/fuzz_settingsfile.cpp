// libFuzzer target for the settings-file loader.
//
// Beyond "no crash, no out-of-bounds access" it checks the loader's promises:
// a rejected file leaves all three images byte for byte as they were, an
// accepted one changes only bytes of setting records that are not device
// keys, and what was loaded saves and parses again.

#include "fake_system.h"
#include "settingsfile.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Snapshot {
    uint8_t lora[LORAWAN_SETTINGS_SIZE];
    uint8_t settings[DEVICE_SETTINGS_SIZE];
    uint8_t state[DEVICE_STATE_SIZE];

    void take()
    {
        std::memcpy(lora, LoRaWANSettings, sizeof lora);
        std::memcpy(settings, DeviceSettings, sizeof settings);
        std::memcpy(state, DeviceState, sizeof state);
    }
};

// Bytes a file may change: those of non-key setting records.
Snapshot writable;

void markWritable()
{
    std::memset(&writable, 0, sizeof writable);
    for (uint16_t i = 0; GetSettingStateSize(i) != 0; ++i) {
        const uint16_t id = GetSettingStateId(i);
        if (GetSettingStateType(i) != TYPE_SETTING || SettingsFile::isKeyId(id))
            continue;
        uint8_t *p = GetSettingStatePtr(i);
        for (int b = 0; b < GetSettingStateSize(i); ++b, ++p) {
            if (p >= LoRaWANSettings && p < LoRaWANSettings + LORAWAN_SETTINGS_SIZE)
                writable.lora[p - LoRaWANSettings] = 1;
            else if (p >= DeviceSettings && p < DeviceSettings + DEVICE_SETTINGS_SIZE)
                writable.settings[p - DeviceSettings] = 1;
            else
                writable.state[p - DeviceState] = 1;
        }
    }
}

void fail(const char *what)
{
    std::fprintf(stderr, "settings-file invariant broken: %s\n", what);
    std::abort();
}

void checkChanges(const uint8_t *before, const uint8_t *now, const uint8_t *mayChange, int size,
                  bool anyAllowed, const char *image)
{
    for (int i = 0; i < size; ++i) {
        if (before[i] != now[i] && !(anyAllowed && mayChange[i])) {
            std::fprintf(stderr, "%s +%d changed\n", image, i);
            fail("a byte outside the loadable settings changed");
        }
    }
}

void checkImages(const Snapshot &before, bool loaded)
{
    checkChanges(before.lora, LoRaWANSettings, writable.lora, LORAWAN_SETTINGS_SIZE, loaded,
                 "LoRaWANSettings");
    checkChanges(before.settings, DeviceSettings, writable.settings, DEVICE_SETTINGS_SIZE, loaded,
                 "DeviceSettings");
    checkChanges(before.state, DeviceState, writable.state, DEVICE_STATE_SIZE, loaded,
                 "DeviceState");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The loader's diagnostic lines would only slow the fuzzer down.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    set_default_settings();
    markWritable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    static Snapshot before;

    // The whole file.
    before.take();
    const SettingsFile::LoadResult result = SettingsFile::parse(input);
    checkImages(before, false); // parsing alone never writes
    if (result.ok() != SettingsFile::apply(result))
        fail("apply() disagrees with parse()");
    if (!result.ok() && result.errorText().isEmpty())
        fail("a rejected file without a message");
    checkImages(before, result.ok());

    if (result.ok()) {
        const SettingsFile::LoadResult again = SettingsFile::parse(SettingsFile::encode(result.deviceType));
        if (!again.ok() || again.deviceType != result.deviceType)
            fail("a saved file does not parse again");
    }

    // The same bytes as a bare record block.
    before.take();
    const bool applied = SettingsFile::loadSettingsToArray(input);
    checkImages(before, applied);
    return 0;
}
