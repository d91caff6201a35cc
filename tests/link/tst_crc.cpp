/*
 * Checks the crc_lib routines on their own. Each routine runs on the nine ASCII digits and on an
 * empty input, and each result is compared with a fixed value. The table and bitwise 16-bit
 * routines must agree on pseudo-random data. A 32-bit checksum fed in pieces must equal the
 * one-shot result. One entry of each lookup table is pinned.
 */
#include <QtTest>
#include <cstring>
#include <vector>

#include "crc_lib.h"

class tst_crc : public QObject
{
    Q_OBJECT
private slots:
    void checkValues_data();
    void checkValues();
    void fastAndSlowAgree();
    void crc32InPieces();
    void modbusLengthLimit();
    void tableRules();
};

namespace {
// The nine-byte input behind each row's check column.
const uint8_t kCheck[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
const uint8_t kByte = 0xA5; // never read for length 0
}

void tst_crc::checkValues_data()
{
    QTest::addColumn<QString>("routine");
    QTest::addColumn<quint32>("check");
    QTest::addColumn<quint32>("empty");
    QTest::newRow("crc16_fast") << "crc16_fast" << 0x29B1u << 0xFFFFu;
    QTest::newRow("crc16_slow") << "crc16_slow" << 0x29B1u << 0xFFFFu;
    QTest::newRow("crc32_fast_full") << "crc32_fast_full" << 0xCBF43926u << 0u;
    QTest::newRow("crc8_fast") << "crc8_fast" << 0xF7u << 0xFFu;
    QTest::newRow("canpro_crc8_fast") << "canpro_crc8_fast" << 0xA1u << 0u;
    QTest::newRow("crc16_modbus") << "crc16_modbus" << 0x374Bu << 0xFFFFu;
    QTest::newRow("crc16") << "crc16" << 0xB955u << 0u;
}

// Dispatches by name so one data-driven test covers routines whose length parameters have
// different widths. The lengths used are 9 and 0, so the narrowing casts lose nothing. A name with
// no branch gives a value no row expects, so a misspelt row fails instead of passing.
static quint32 run(const QString &routine, const uint8_t *data, uint32_t length)
{
    if (routine == "crc16_fast") return crc16_fast(data, uint16_t(length));
    if (routine == "crc16_slow") return crc16_slow(data, uint16_t(length));
    if (routine == "crc32_fast_full") return crc32_fast_full(data, length);
    if (routine == "crc8_fast") return crc8_fast(data, uint8_t(length));
    if (routine == "canpro_crc8_fast") return canpro_crc8_fast(data, uint8_t(length));
    if (routine == "crc16_modbus") return crc16_modbus(data, uint16_t(length));
    if (routine == "crc16") return crc16(data, length);
    return 0xDEADBEEF;
}

void tst_crc::checkValues()
{
    QFETCH(QString, routine);
    QFETCH(quint32, check);
    QFETCH(quint32, empty);
    QCOMPARE(run(routine, kCheck, sizeof kCheck), check);
    // With length 0 each routine must give its empty-input result without reading, e.g. 0xFFFF for
    // crc16_fast and 0 for crc16.
    QCOMPARE(run(routine, &kByte, 0), empty);
    // Only crc16 is also required to answer 0 for a null pointer with a non-zero length.
    if (routine == "crc16")
        QCOMPARE(crc16(nullptr, 10), uint16_t(0));
}

void tst_crc::fastAndSlowAgree()
{
    // Fills 4096 bytes from a linear congruential generator with a fixed seed, so a failure
    // reproduces. Each byte takes bits 16 to 23 of the state.
    std::vector<uint8_t> data(4096);
    uint32_t x = 12345;
    for (auto &b : data) {
        x = x * 1103515245u + 12345u;
        b = uint8_t(x >> 16);
    }
    // The lengths cover one to three bytes, odd sizes, both sides of 256 and the whole buffer, and
    // all fit the uint16_t length.
    for (uint16_t len : {1, 2, 3, 17, 255, 256, 1000, 4096})
        QCOMPARE(crc16_fast(data.data(), len), crc16_slow(data.data(), len));
}

void tst_crc::crc32InPieces()
{
    std::vector<uint8_t> data(3000);
    // Byte i is i*7+3 truncated to eight bits, e.g. i = 40 gives 283, stored as 27.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 7 + 3);
    const uint32_t whole = crc32_fast_full(data.data(), uint32_t(data.size()));
    // Piece sizes run from one byte to the whole buffer. 7 and 256 don't divide 3000, so their
    // last piece is short.
    for (uint32_t piece : {1u, 7u, 256u, 1000u, 3000u}) {
        uint32_t state;
        crc32_fast_init(&state);
        for (uint32_t off = 0; off < data.size(); off += piece) {
            // Clips the last piece: with piece 7, off reaches 2996 and n = min(7, 4) = 4.
            const uint32_t n = std::min<uint32_t>(piece, uint32_t(data.size()) - off);
            crc32_fast_update(&state, data.data() + off, n);
            // An empty update after each piece must leave the running state unchanged.
            crc32_fast_update(&state, data.data() + off, 0);
        }
        // finish turns the running state into the final checksum in place, so the state itself is
        // compared.
        crc32_fast_finish(&state);
        QCOMPARE(state, whole);
    }
}

void tst_crc::modbusLengthLimit()
{
    // A length over 256 answers 0 without touching the buffer: a null pointer proves it.
    QCOMPARE(crc16_modbus(nullptr, 257), uint16_t(0));
    // Exactly 256 bytes is still within the limit and yields a real, non-zero checksum.
    std::vector<uint8_t> data(256, 0x5A);
    QVERIFY(crc16_modbus(data.data(), 256) != 0);
}

void tst_crc::tableRules()
{
    // Entry 1 of a lookup table depends only on the generator polynomial and the bit order. One
    // entry per table therefore catches a wrong polynomial or a mirrored table.
    QCOMPARE(Crc16Table[1], uint16_t(0x1021));
    QCOMPARE(Crc32Table[1], 0x77073096u);
    QCOMPARE(Crc8Table[1], uint8_t(0x31));
    QCOMPARE(CanproCrc8Table[1], uint8_t(0x5E));
}

// Builds main without any application object, as none of these checks needs an event loop.
QTEST_APPLESS_MAIN(tst_crc)
#include "tst_crc.moc"
