#pragma once
// Where the value each setting holds in the images came from, for the
// device connected now. Apply asks before it writes a value nobody gave for
// this device, and Export leaves out the placeholders a Get could not fill.
//
// Connecting a device or choosing another model forgets what a device gave,
// which is no other device's; what a settings file or the user gave stays
// theirs, and a placeholder a Get could not fill stays one. A Get, a
// settings file, an edit on screen and an Apply the device took each mark
// what they gave, setting by setting.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>

enum class SettingOrigin : uint8_t {
    None,   // page defaults, another device's or model's value
    Unread, // a Get asked for it and got no value: the image holds a placeholder
    Device, // read from this device, or written to it and taken
    File,   // given by a settings file
    User,   // set by the user on screen
};

class SettingOrigins
{
public:
    void reset();
    // A device connected, or another model chosen by hand: what the
    // previous device gave holds for none other, and its own reads replace
    // it. What a settings file or the user gave is still theirs (a file's
    // value no editor shows stays named until someone gives the setting),
    // and a placeholder a Get could not fill stays one.
    void forgetGiven();
    void mark(int id, SettingOrigin origin);
    void mark(const QList<int> &ids, SettingOrigin origin);
    SettingOrigin of(int id) const { return m_origins.value(id, SettingOrigin::None); }
    // Told of every setting the device or a file gives, as its value lands
    // in the images.
    void setGivenListener(std::function<void(int id)> listener) { m_givenListener = std::move(listener); }
    // A placeholder a Get of a device connected before could not fill (no
    // Get of this device has marked it since).
    bool unreadBeforeThisDevice(int id) const { return m_unreadBefore.contains(id); }

    // A Get completed, a settings file was loaded or the device took an
    // Apply since the reset: the screen holds settings someone gave.
    bool settingsGiven() const { return m_given; }
    void setSettingsGiven() { m_given = true; }

    // Of `ids`, in their order, those whose origin is `origin`.
    QList<int> withOrigin(const QList<int> &ids, SettingOrigin origin) const;
    // Of `ids`, in their order, those nobody gave for this device.
    QList<int> notGiven(const QList<int> &ids) const;

    // The settings as a message names them (SettingNames), the first
    // `shown` of a long list followed by how many more there are.
    static QString names(const QList<int> &ids, int shown = 12);

private:
    QHash<int, SettingOrigin> m_origins;
    QSet<int> m_unreadBefore;
    bool m_given = false;
    std::function<void(int)> m_givenListener;
};
