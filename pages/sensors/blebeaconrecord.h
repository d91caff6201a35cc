#pragma once
// One BLE beacon as the trackers report it: the three beacons received last
// (BLE_BEACONS) and the three alarm beacons watched by MAC address share
// this layout.

#include <cstdint>

// Beacon format: the one a tracker scans for (second byte of BEACON) and the
// one of a received beacon.
enum EBeaconType : uint8_t {
    BEACON_EMPTY = 0,     // no beacon in this slot
    BEACON_IBEACON = 1,
    BEACON_EDDYSTONE = 2,
    BEACON_ALTBEACON = 3,
    BEACON_NORQ = 4,      // the maker's own format
    BEACON_ALL_TYPES = 5, // every supported format (scan setting only)
};

#pragma pack(push, 1)
struct BleBeaconRecord {
    uint8_t type;          // EBeaconType
    uint8_t mac[6];        // in stored order
    uint8_t data[20];      // advertising data
    int8_t referenceRssi;  // carried by the beacon, dBm
    int8_t receivedRssi;   // as the tracker received it, dBm
};
#pragma pack(pop)

static_assert(sizeof(BleBeaconRecord) == 29, "a beacon record is 29 bytes on the device");
