/*
 * Holds pointers to pieces of parameter records. loaded saves each piece, runs the editor's write
 * to see what it produces for unchanged input, and then puts the saved bytes back. store runs the
 * write again and restores the saved bytes to every piece that still matches that first write.
 */
#include "untouchedrecords.h"

#include <cstring>

#include "parameterids.h"
#include "settingbindings.h"

namespace {

QByteArray bytesAt(const uint8_t *at, int size)
{
    return QByteArray(reinterpret_cast<const char *>(at), size);
}

} // namespace

void UntouchedRecords::watch(uint16_t id, int pieceSize)
{
    uint8_t *record = parameterBytes(id);
    const int size = parameterSize(id);
    if (!record || size <= 0)
        return;
    // A pieceSize of 0 makes one piece. The last piece may be shorter: a size of 10 with a step of
    // 4 gives pieces of 4, 4 and 2 bytes.
    const int step = pieceSize > 0 ? pieceSize : size;
    for (int offset = 0; offset < size; offset += step) {
        Piece piece;
        piece.at = record + offset;
        piece.size = qMin(step, size - offset);
        m_pieces.append(piece);
    }
}

void UntouchedRecords::watchInputs(int count)
{
    for (int i = 0; i < count; ++i) {
        watch(uint16_t(Param::INPUT1_MODE + i));
        watch(uint16_t(Param::INPUT1_GUARD_MODE + i));
        watch(uint16_t(Param::PULSE_FILTER1 + i));
        watch(uint16_t(Param::PULSE_LIMIT1 + i));
    }
}

void UntouchedRecords::loaded(const std::function<void()> &write)
{
    for (Piece &piece : m_pieces)
        piece.found = bytesAt(piece.at, piece.size);
    write();
    for (Piece &piece : m_pieces) {
        piece.written = bytesAt(piece.at, piece.size);
        // Putting the loaded bytes back leaves the records as they were read until store runs.
        std::memcpy(piece.at, piece.found.constData(), size_t(piece.size));
    }
    m_loaded = true;
}

void UntouchedRecords::store(const std::function<void()> &write) const
{
    write();
    // Before loaded, no pieces have been saved, so only the write runs.
    if (!m_loaded)
        return;
    for (const Piece &piece : m_pieces) {
        if (bytesAt(piece.at, piece.size) == piece.written)
            std::memcpy(piece.at, piece.found.constData(), size_t(piece.size));
    }
}
