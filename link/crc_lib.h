#pragma once
// Checksum routines shared by the device link, firmware transfer and the
// polling-request blocks. C linkage so C and C++ callers share one definition.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* CRC-16/CCITT-FALSE (0x1021, init 0xFFFF): wire frames and polling blocks. */
uint16_t crc16_fast(const uint8_t *data, uint16_t length);
/* The same CRC bit by bit. */
uint16_t crc16_slow(const uint8_t *data, uint16_t length);

/* CRC-32 (IEEE 802.3): in-band firmware transfer. */
uint32_t crc32_fast_full(const uint8_t *data, uint32_t length);
void crc32_fast_init(uint32_t *state);
void crc32_fast_update(uint32_t *state, const uint8_t *data, uint32_t length);
void crc32_fast_finish(uint32_t *state);

/* CRC-8/NRSC-5 (0x31, init 0xFF). */
uint8_t crc8_fast(const uint8_t *data, uint8_t length);
/* CRC-8/MAXIM-DOW, the 1-Wire CRC. */
uint8_t canpro_crc8_fast(const uint8_t *data, uint8_t length);
/* Modbus CRC-16 with its two bytes exchanged; 0 for lengths above 256. */
uint16_t crc16_modbus(const uint8_t *data, uint16_t length);
/* Right-shifting update over the 0x1021 table, init 0; 0 for a null pointer. */
uint16_t crc16(const uint8_t *data, uint32_t length);

extern const uint16_t Crc16Table[256];
extern const uint32_t Crc32Table[256];
extern const uint8_t Crc8Table[256];
extern const uint8_t CanproCrc8Table[256];
extern const uint8_t auchCRCHi[256];
extern const uint8_t auchCRCLo[256];

#ifdef __cplusplus
}
#endif
