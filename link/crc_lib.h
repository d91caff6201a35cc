#pragma once
// Checksum routines shared by the device link, firmware transfer and the
// polling-request blocks. C linkage so C and C++ callers share one definition.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The full list of routines and their exact signatures follows the checksum
 * section of the parameter model; crc16_fast is CRC-16/CCITT-FALSE and
 * crc32_fast_full the IEEE 802.3 CRC-32. */

#ifdef __cplusplus
}
#endif
