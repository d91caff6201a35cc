#include "inbandtransfer.h"

#include <QCoreApplication>

#include "crc_lib.h"
#include "linkframe.h"
#include "logcategories.h"
#include "transferprogress.h"

using namespace LinkFrame;

// The texts are the link's messages and translated in its context.

namespace {

// A chunk record (3, u16 index, bytes) travels in a frame payload behind the
// sequence and the data length; the chunk index is 16 bits wide.
constexpr int kMaxChunkSize = kMaxPayload - 4 - 2 - 3;
constexpr qint64 kMaxChunks = 65536;
// Answers that leave the transfer where it was are sent again for, this
// many in a row; then the device is taken not to follow the transfer.
constexpr int kMaxStalledAnswers = 3;

} // namespace

InbandTransfer::InbandTransfer(QObject *parent)
    : QObject(parent)
{
}

bool InbandTransfer::begin(const QByteArray &data)
{
    // The device picks the chunk size only after the start record; an image
    // that even the largest chunk a frame carries cannot cover must not open
    // a transfer on the device at all.
    if (data.size() > kMaxChunks * kMaxChunkSize) {
        emit refused(QCoreApplication::translate("DeviceExchanger",
                                                 "The file is too large to be sent in chunks: %1 bytes, at most %2 "
                                                 "(%3 chunks of %4 bytes). Nothing was sent to the device.")
                         .arg(data.size())
                         .arg(kMaxChunks * kMaxChunkSize)
                         .arg(kMaxChunks)
                         .arg(kMaxChunkSize));
        return false;
    }
    forget();
    image = data;
    running = true;
    emit pollingPause(true);
    return true;
}

QByteArray InbandTransfer::record(unsigned short phase)
{
    QByteArray data("");
    if (phase == 0) {
        data.append(char(2));
        appendU32(data, uint32_t(image.size()));
        appendU32(data, crc32_fast_full(reinterpret_cast<const uint8_t *>(image.constData()),
                                        uint32_t(image.size())));
    } else if (phase == 1) {
        if (chunkIndex >= chunks.size())
            return {};
        data.append(char(3));
        appendU16(data, uint16_t(chunkIndex));
        data.append(chunks.at(chunkIndex));
        // A chunk sent again after a lost answer reports the same step again.
        // The last chunk counts as sent only once the device has answered it,
        // so its step stops short of the whole.
        const int total = chunks.size();
        emit progress(qMin(percentOf(chunkIndex + 1, total), 99));
        emit message(
            LinkText(QT_TRANSLATE_NOOP("DeviceExchanger", "Send chunk %1 of %2")).arg(chunkIndex + 1).arg(total));
    }
    return data;
}

InbandTransfer::Entry InbandTransfer::takeAnswer(const QByteArray &frame, unsigned short phase)
{
    const uint16_t dataSize = readU16(frame, 8);
    const uint8_t kind = uint8_t(frame[10]);
    const auto code = static_cast<error_codes>(uint8_t(frame[11]));
    if (kind == 2 && phase == 0) {
        if (!refusal.isEmpty()) {
            // The empty transfer that closed the device's one is answered;
            // whatever the device says, nothing of the image went.
            end(refusal);
            return Entry::Removed;
        }
        if (code != ERR_NOERROR) {
            fail(code);
            return Entry::Removed;
        }
        if (image.isEmpty()) {
            finish();
            return Entry::Removed;
        }
        if (dataSize < 4) {
            qCDebug(lcLink) << "start answer without a chunk size";
            return stalled(); // the start record goes again
        }
        const uint16_t chunkSize = readU16(frame, 12);
        const qint64 count = chunkSize == 0 ? 0 : (image.size() + chunkSize - 1) / chunkSize;
        if (chunkSize == 0 || chunkSize > kMaxChunkSize || count > kMaxChunks) {
            refuseChunkSize(chunkSize);
            return Entry::Stays;
        }
        cutImage(chunkSize);
        chunkIndex = 0;
        stalledAnswers = 0;
        return Entry::ToChunks;
    }
    if (kind == 3 && phase == 1) {
        if (code != ERR_NOERROR) {
            fail(code);
            return Entry::Removed;
        }
        // Only the device's word that a chunk is in moves on to the next.
        ++chunkIndex;
        stalledAnswers = 0;
        if (chunkIndex < chunks.size())
            return Entry::Stays;
        finish();
        return Entry::Removed;
    }
    qCDebug(lcLink) << "file-transfer answer" << kind << "does not fit phase" << phase;
    return stalled();
}

InbandTransfer::Entry InbandTransfer::stalled()
{
    // The entry goes again as it is; a device that keeps answering so does
    // not follow the transfer, which then ends rather than runs for ever.
    if (++stalledAnswers < kMaxStalledAnswers)
        return Entry::Stays;
    end(LinkText(QT_TRANSLATE_NOOP("DeviceExchanger",
                                   "Sending file error: the device answered %1 times in a row without taking the "
                                   "transfer on, so the transfer was stopped."))
            .arg(kMaxStalledAnswers));
    return Entry::Removed;
}

InbandTransfer::Entry InbandTransfer::takeAnswerOfOtherKind()
{
    // The device answered the record that closes its transfer: whatever it
    // said, nothing of the image went.
    if (!refusal.isEmpty()) {
        end(refusal);
        return Entry::Removed;
    }
    return stalled();
}

void InbandTransfer::takeOtherAnswer()
{
    if (!refusal.isEmpty())
        end(refusal);
    else
        fail(ERR_UNKNOWN_PARAMETER);
}

void InbandTransfer::abandon()
{
    forget();
}

void InbandTransfer::interrupt(const LinkText &text)
{
    if (running)
        end(text);
}

void InbandTransfer::cutImage(uint16_t chunkSize)
{
    chunks.clear();
    for (qsizetype offset = 0; offset < image.size(); offset += chunkSize)
        chunks.append(image.mid(offset, chunkSize));
}

void InbandTransfer::refuseChunkSize(uint16_t chunkSize)
{
    qCDebug(lcLink) << "chunk size" << chunkSize << "cannot carry" << image.size() << "bytes";
    if (chunkSize == 1) {
        refusal = LinkText(QT_TRANSLATE_NOOP("DeviceExchanger",
                                             "The device asks for chunks of 1 byte, which cannot carry this file of "
                                             "%2 bytes: a transfer holds at most %3 chunks of 1 to %4 bytes. The "
                                             "transfer was closed before any of the file was sent."));
    } else {
        refusal = LinkText(QT_TRANSLATE_NOOP("DeviceExchanger",
                                             "The device asks for chunks of %1 bytes, which cannot carry this file of "
                                             "%2 bytes: a transfer holds at most %3 chunks of 1 to %4 bytes. The "
                                             "transfer was closed before any of the file was sent."))
                      .arg(chunkSize);
    }
    refusal.arg(image.size()).arg(kMaxChunks).arg(kMaxChunkSize);
    // The protocol has no record that cancels a transfer, but a start record
    // always replaces the one before, and an empty image is complete without
    // any chunk: the entry goes again as that start record, so the device is
    // not left waiting for chunks that never come.
    image.clear();
    chunks.clear();
}

void InbandTransfer::fail(error_codes code)
{
    LinkText text(QT_TRANSLATE_NOOP("DeviceExchanger", "Sending file error: "));
    if (const char *name = ErrorCodeName(code))
        text.append(QLatin1String(name));
    end(text);
}

void InbandTransfer::end(LinkText errorText)
{
    emit pollingPause(false);
    forget();
    // The progress window says it, with its one OK.
    emit message(errorText);
    emit progress(-1);
    emit ended();
}

void InbandTransfer::finish()
{
    // Never translated.
    emit message(LinkText("Transmit data complete!"));
    emit progress(100);
    emit pollingPause(false);
    forget();
    emit ended();
}

void InbandTransfer::forget()
{
    image.clear();
    chunks.clear();
    refusal = LinkText();
    chunkIndex = 0;
    stalledAnswers = 0;
    running = false;
}
