#pragma once
// Some shared editors write back a form of their own of what they loaded: a
// value clamped into a spin box, a repaired minimum/maximum pair, a code the
// list lacks written as 0. Wrapped here, a piece of a record that the editor
// would write exactly as it did right after loading keeps the bytes it was
// loaded from, so Apply changes only what the user changed.
//
//     guard.watch(Param::ONEWIRE_LIMIT, 4);            // one piece per sensor slot
//     table->updateUI(); guard.loaded([&] { table->updateSetting(); });
//     ...
//     guard.store([&] { table->updateSetting(); });    // instead of updateSetting()

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <functional>

class UntouchedRecords
{
public:
    // The record of `id`, compared in pieces of `pieceSize` bytes (0: whole).
    void watch(uint16_t id, int pieceSize = 0);
    // The records an InputsSettingsWidget of `count` inputs writes.
    void watchInputs(int count);
    // Call right after the editor loaded; `write` runs the editor's write.
    void loaded(const std::function<void()> &write);
    // Runs the editor's write, then puts back the pieces nobody changed.
    void store(const std::function<void()> &write) const;

private:
    struct Piece {
        uint8_t *at = nullptr;
        int size = 0;
        QByteArray found;   // the bytes the editor was loaded from
        QByteArray written; // what it wrote of them, untouched
    };
    QList<Piece> m_pieces;
    bool m_loaded = false;
};
