/*
 * Builds, per device type, the lists of setting ids and state ids, plus one table naming every id,
 * and offers helpers that order ids by a device type and name them for messages. Each table is
 * made once, in a function-local static filled by an immediately invoked lambda, and the three
 * global lookup objects are handed those functions. Insert order carries meaning: a type's setting
 * list keeps the order its runs are written in, which settingIdsInOrder recovers and inTypeOrder
 * applies to any set of ids. keyTextsOf turns ids into one comma-separated line of names, and
 * ErrorCodeName names a device error code.
 */
#include "device_types.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

// A run of consecutive ids, first..last; a single id when last is omitted.
struct IdRun {
    // Not explicit, so a one-number brace such as {49} in an append list becomes the run 49..49.
    constexpr IdRun(int id) : first(id), last(id) {}
    // Both ends are included: {57, 61} gives 57, 58, 59, 60 and 61. A run whose first is above its
    // last gives no ids, because append's loop is never entered.
    constexpr IdRun(int from, int to) : first(from), last(to) {}
    int first;
    int last;
};

// QMultiMap::insert puts a value in front of those already held for its key,
// so appending in listed order makes values(type) return newest first.
void append(DeviceTypeIdLists::Map &lists, EDeviceType type, std::initializer_list<IdRun> runs)
{
    // Runs go in in the order written, each from its first id up, so for DEV_FSK_DONGLE's {1},
    // {2}, {9} the map gives 9, 2, 1 from values(). Nothing removes repeats: an id written twice
    // for a type is stored twice, and a second append for the same type would put its ids after
    // the first call's in settingIdsInOrder.
    for (const IdRun &run : runs) {
        for (int id = run.first; id <= run.last; ++id)
            lists.insert(type, id);
    }
}

// Builds the setting-id lists on the first call; C++ makes the static's first initialization
// thread-safe, and later calls return the same map.
const DeviceTypeIdLists::Map &settingsTable()
{
    // The lambda fills a local map and returns it, so the static starts out as the finished map
    // and is never filled in place.
    static const DeviceTypeIdLists::Map table = [] {
        DeviceTypeIdLists::Map lists;
        // settingIdsInOrder gives ids back in the order the runs are written here, not in numeric
        // order: here 262 comes before 242..245 and 154..157.
        append(lists, DEV_KV31, {{1, 10}, {12, 16}, {38, 41}, {49}, {55}, {57, 61}, {262}, {242, 245}, {154, 157}});
        // DEV_KV31's list without 262 and 242..245.
        append(lists, DEV_KV32, {{1, 10}, {12, 16}, {38, 41}, {49}, {55}, {57, 61}, {154, 157}});
        // DEV_KV33_232 and DEV_KV33 carry the same list; 108 is written before 91 and 92, and that
        // is the order they come back in.
        append(lists, DEV_KV33_232, {{1, 10}, {12}, {13}, {16}, {19, 27}, {34}, {35}, {37, 39}, {49}, {55}, {108}, {91}, {92}, {109, 113}, {122}, {57, 61}, {138, 143}});
        append(lists, DEV_KV33, {{1, 10}, {12}, {13}, {16}, {19, 27}, {34}, {35}, {37, 39}, {49}, {55}, {108}, {91}, {92}, {109, 113}, {122}, {57, 61}, {138, 143}});
        // Ends at 57..61; the 262, 242..245 and 154..157 that close DEV_KV31's list are not here.
        append(lists, DEV_KV31_PQ, {{1, 10}, {12, 16}, {38, 41}, {49}, {55}, {57, 61}});
        // 33 precedes 32, and 21 comes after them; DEV_WQ2 below carries this same list.
        append(lists, DEV_WQ1, {{1, 10}, {16}, {33}, {32}, {21}, {55}, {57, 61}, {191, 193}, {48}, {211}});
        // 81 is written before 80 and so is returned first; DEV_KV41 and DEV_KV42 write them the
        // same way.
        append(lists, DEV_ZT71, {{1, 10}, {16}, {38}, {49}, {55}, {78}, {79}, {81}, {80}, {57, 61}});
        append(lists, DEV_DX0707, {{1, 10}, {55}, {57, 61}, {43}, {16}, {49}, {38}, {39}});
        // DEV_ZP71 is the only type whose list holds 224, 309 or 333.
        append(lists, DEV_ZP71, {{1, 10}, {16}, {38}, {39}, {48}, {49}, {55}, {78}, {79}, {85}, {86}, {57, 61}, {224}, {309}, {333}});
        append(lists, DEV_KV41, {{1, 10}, {12, 16}, {38, 41}, {49}, {55}, {57, 61}, {78}, {79}, {81}, {80}});
        append(lists, DEV_BQ0707, {{1, 10}, {55}, {57, 61}, {43}, {49}, {16}, {44}});
        append(lists, DEV_FY0707, {{1, 10}, {16}, {43}, {55}, {57, 61}, {124}});
        // Sixteen ids: 1..10, 16 and 57..61.
        append(lists, DEV_LW0707, {{1, 10}, {16}, {57, 61}});
        append(lists, DEV_WQ2, {{1, 10}, {16}, {33}, {32}, {21}, {55}, {57, 61}, {191, 193}, {48}, {211}});
        append(lists, DEV_OPW, {{1, 10}, {16}, {49}, {55}, {57, 61}, {79}, {38}});
        // {55, 61} is one run, so this list holds every id from 55 to 61, 56 included, where most
        // types write {55} and {57, 61} and leave 56 out.
        append(lists, DEV_RV4, {{1, 10}, {16}, {49}, {38}, {39}, {55, 61}, {70}});
        append(lists, DEV_GT1, {{1, 10}, {16}, {63}, {49}, {62}, {57, 61}, {71}, {127}});
        // 64..69 and 73..77 are the GSM_ and GNSS_ settings named in keyTextTable.
        append(lists, DEV_DW1, {{1, 10}, {12}, {13}, {16}, {38}, {39}, {49}, {55}, {57, 61}, {64, 69}, {73, 77}});
        append(lists, DEV_ZL71, {{1, 10}, {16}, {49}, {55}, {57, 61}});
        // The same ids as DEV_KV41 plus 154..157 and 242..245, but those two runs come right after
        // 38..41, so they are returned before 49.
        append(lists, DEV_KV42, {{1, 10}, {12, 16}, {38, 41}, {154, 157}, {242, 245}, {49}, {55}, {57, 61}, {78}, {79}, {81}, {80}});
        append(lists, DEV_JZ0707, {{1, 10}, {55}, {57, 61}, {43}, {16}, {49}, {80}, {81}, {38}, {39}, {44}, {88}, {89}, {79}, {78}});
        append(lists, DEV_RMHLTR, {{1, 10}, {55}, {57, 61}, {126}});
        // Both 90 and 151 appear in no other setting list.
        append(lists, DEV_DW2, {{1, 10}, {12}, {13}, {16}, {38}, {39}, {49}, {55}, {57, 61}, {90}, {151}, {91}, {93}, {20}, {21}, {34}, {37}, {35}});
        // DEV_NK0707_V2 carries this same list.
        append(lists, DEV_NK0707, {{1, 10}, {55}, {57, 61}, {16}, {49}, {80}, {81}, {88}, {89}, {79}, {125}, {115, 120}});
        append(lists, DEV_KV32R, {{1, 10}, {12, 16}, {38, 41}, {49}, {55}, {258, 260}, {57, 61}});
        // {1, 11} takes in 11 as well; DEV_KSEL's list starts the same way.
        append(lists, DEV_OPW_V2, {{1, 11}, {16}, {49}, {55}, {57, 61}, {263}, {79}, {38}});
        append(lists, DEV_LW0708, {{1, 10}, {57, 61}, {16}, {49}, {55}});
        // Three single ids and no run; inTypeOrder for this type puts 1, 2 and 9 first, in that
        // order.
        append(lists, DEV_FSK_DONGLE, {{1}, {2}, {9}});
        // DEV_GT410 below is given this same list; DEV_SMART_PENDO widens {300} and {301} to {300,
        // 304}, and DEV_SMART_KIVU adds 292.
        append(lists, DEV_GT411, {{1, 10}, {16}, {63}, {49}, {62}, {57, 61}, {71}, {252, 254}, {44}, {271}, {272}, {261}, {310}, {286}, {300}, {301}, {285}, {316}, {317}});
        append(lists, DEV_KV33_V2_HIDDEN, {{1, 10}, {12}, {13}, {16}, {38}, {39}, {49}, {55}, {57, 61}, {144, 149}, {20}, {34}, {35}, {37}, {21}, {154}, {155}, {235}, {229, 234}, {236}, {242}, {243}});
        // DEV_KV31's list with 263 added last.
        append(lists, DEV_KV31_V2, {{1, 10}, {12, 16}, {38, 41}, {49}, {55}, {57, 61}, {262}, {242, 245}, {154, 157}, {263}});
        append(lists, DEV_KV32_V2, {{1, 10}, {12, 16}, {38, 41}, {49}, {55}, {57, 61}, {242, 245}, {154, 157}, {258, 260}, {263}, {262}});
        // Ids written here out of numeric order, 251 before 250 and 154 before 242, come back in
        // that order.
        append(lists, DEV_DW2_V2, {{1, 10}, {12}, {13}, {16}, {38}, {39}, {49}, {55}, {57, 61}, {262}, {91}, {20}, {21}, {34}, {37}, {35}, {235}, {144, 149}, {236}, {48}, {263}, {251}, {250}, {154}, {242}, {155}, {243}});
        append(lists, DEV_NK0707_V2, {{1, 10}, {55}, {57, 61}, {16}, {49}, {80}, {81}, {88}, {89}, {79}, {125}, {115, 120}});
        // Beyond 1..10 and 16, this type's settings are 50, 52, 53 and 72, the ELECTRO_ names in
        // keyTextTable.
        append(lists, DEV_SPBZIP, {{1, 10}, {16}, {50}, {52}, {53}, {72}});
        // The DEV_KV33_V2_HIDDEN list with 299 at the end; DEV_KV43 carries this same list.
        append(lists, DEV_KV33_V2, {{1, 10}, {12}, {13}, {16}, {38}, {39}, {49}, {55}, {57, 61}, {144, 149}, {20}, {34}, {35}, {37}, {21}, {154}, {155}, {235}, {229, 234}, {236}, {242}, {243}, {299}});
        append(lists, DEV_PT0707, {{1, 10}, {16}, {57, 61}, {78}, {127}, {48}, {55}, {49}, {305}});
        // Lists 53 as DEV_SPBZIP does, and 314, which keyTextTable names
        // ELECTRO_DAILY_PACKET_PERIOD.
        append(lists, DEV_DLMS, {{1, 10}, {16}, {49}, {55}, {57, 61}, {307}, {306}, {308}, {280}, {53}, {314}});
        append(lists, DEV_KV43, {{1, 10}, {12}, {13}, {16}, {38}, {39}, {49}, {55}, {57, 61}, {144, 149}, {20}, {34}, {35}, {37}, {21}, {154}, {155}, {235}, {229, 234}, {236}, {242}, {243}, {299}});
        append(lists, DEV_GT410, {{1, 10}, {16}, {63}, {49}, {62}, {57, 61}, {71}, {252, 254}, {44}, {271}, {272}, {261}, {310}, {286}, {300}, {301}, {285}, {316}, {317}});
        append(lists, DEV_SMART_PENDO, {{1, 10}, {16}, {63}, {49}, {62}, {57, 61}, {71}, {252, 254}, {44}, {271}, {272}, {261}, {310}, {286}, {300, 304}, {285}, {316}, {317}});
        append(lists, DEV_SMART_KIVU, {{1, 10}, {16}, {63}, {49}, {62}, {57, 61}, {71}, {252, 254}, {44}, {271}, {272}, {261}, {310}, {292}, {286}, {300}, {301}, {285}, {316}, {317}});
        append(lists, DEV_ZT81, {{1, 10}, {57, 61}, {16}, {49}, {78}, {79}, {274, 277}, {55}, {12}, {13}, {38}, {39}, {154}, {155}, {242}, {243}, {278}, {279}});
        // {78, 81} is one run here, giving 78, 79, 80, 81, where DEV_ZT71 writes 78, 79, 81, 80
        // apart and so returns 81 before 80.
        append(lists, DEV_ZT71_V2, {{1, 10}, {57, 61}, {16}, {49}, {78, 81}, {55}, {12}, {38}, {154}, {242}, {262}});
        append(lists, DEV_ZN72, {{1, 10}, {55}, {57, 61}, {293, 298}});
        append(lists, DEV_HLTQ4, {{1, 10}, {55}, {57, 61}, {16}, {49}, {78}, {79}, {263}, {12}, {38}, {154}, {242}});
        append(lists, DEV_SMART_OVRA, {{1, 10}, {55}, {57, 61}, {16}, {49}, {80}, {81}, {88}, {89}, {79}, {119}, {120}, {319, 322}});
        // Starts with {1, 11} as DEV_OPW_V2 does, and is the only list holding 105 or 132..134.
        append(lists, DEV_KSEL, {{1, 11}, {57, 61}, {16}, {49}, {55}, {263}, {48}, {12}, {38}, {154}, {242}, {13}, {39}, {155}, {243}, {251}, {255}, {250}, {78}, {132, 134}, {105}});
        append(lists, DEV_ZL71_V2, {{1, 10}, {16}, {49}, {55}, {57, 61}});
        // A single setting, 91; the list of every other type begins with 1.
        append(lists, DEV_ONEWIRE_CABLE, {{91}});
        return lists;
    }();
    return table;
}

// Built like settingsTable, once and on the first call. values() on this map also gives a type's
// ids newest first, the reverse of the order written; no helper in this file reverses it.
const DeviceTypeIdLists::Map &statesTable()
{
    static const DeviceTypeIdLists::Map table = [] {
        DeviceTypeIdLists::Map lists;
        // DEV_KSEL also polls 1089 and 1144..1146, which have no record;
        // the link handles their answers itself.
        append(lists, DEV_KV31, {{1001, 1006}, {1008, 1023}, {1026, 1030}, {1048}, {1105}, {1152}, {1151}});
        // The run {1008, 1030} takes in 1024 and 1025, which DEV_KV31's list skips between 1023
        // and 1026.
        append(lists, DEV_KV32, {{1001, 1006}, {1008, 1030}, {1048}, {1105}, {1152}, {1151}});
        append(lists, DEV_KV33_232, {{1001, 1006}, {1008, 1021}, {1024}, {1025}, {1028}, {1029}, {1091}, {1048}, {1105}, {1152}, {1151}});
        append(lists, DEV_KV33, {{1001, 1006}, {1008, 1021}, {1024}, {1025}, {1028}, {1029}, {1091}, {1048}, {1105}, {1152}, {1151}});
        append(lists, DEV_KV31_PQ, {{1001, 1006}, {1008, 1023}, {1026, 1030}, {1048}, {1105}, {1152}, {1151}});
        append(lists, DEV_WQ1, {{1001, 1006}, {1008, 1019}, {1028, 1030}, {1048}, {1105}});
        append(lists, DEV_ZT71, {{1001, 1006}, {1008, 1019}, {1029}, {1024}, {1030}, {1048}, {1105}, {1152}, {1151}});
        append(lists, DEV_DX0707, {{1001, 1006}, {1008, 1019}, {1028, 1030}, {1048, 1050}, {1105}, {1152}, {1151}});
        append(lists, DEV_ZP71, {{1001, 1006}, {1008, 1019}, {1028, 1030}, {1048}, {1105}, {1152}, {1151}});
        append(lists, DEV_KV41, {{1001, 1006}, {1008, 1030}, {1048}, {1105}, {1152}, {1151}});
        append(lists, DEV_BQ0707, {{1001, 1006}, {1008, 1019}, {1028, 1030}, {1048}, {1051}, {1105}, {1152}, {1151}});
        append(lists, DEV_FY0707, {{1001, 1006}, {1008, 1019}, {1029}, {1030}, {1048}, {1105}, {1152}, {1151}});
        append(lists, DEV_LW0707, {{1001, 1006}, {1008, 1019}, {1029}, {1030}, {1048}, {1105}, {1152}, {1151}});
        append(lists, DEV_WQ2, {{1001, 1006}, {1008, 1019}, {1029}, {1030}, {1048}, {1105}, {1152}, {1151}});
        append(lists, DEV_OPW, {{1001, 1006}, {1008, 1019}, {1029, 1032}, {1048}, {1152}, {1151}});
        append(lists, DEV_RV4, {{1001, 1006}, {1008, 1019}, {1024}, {1025}, {1028, 1030}, {1034}, {1048}, {1105}, {1152}, {1151}});
        append(lists, DEV_GT1, {{1001, 1006}, {1008, 1019}, {1029}, {1030}, {1041, 1048}, {1105}, {1152}, {1151}});
        append(lists, DEV_DW1, {{1001, 1006}, {1008, 1010}, {1016, 1019}, {1024}, {1025}, {1028, 1030}, {1035, 1040}, {1020}, {1021}, {1105}, {1152}, {1151}});
        append(lists, DEV_ZL71, {{1001, 1006}, {1008, 1010}, {1014, 1019}, {1028, 1030}, {1048}, {1105}, {1152}, {1151}});
        append(lists, DEV_KV42, {{1001, 1006}, {1008, 1030}, {1048}, {1105}, {1152}, {1151}});
        append(lists, DEV_JZ0707, {{1001, 1006}, {1008, 1019}, {1028, 1030}, {1048, 1053}, {1105}, {1152}, {1151}});
        append(lists, DEV_RMHLTR, {{1001, 1006}, {1008, 1019}, {1028, 1030}, {1048}, {1105}, {1152}, {1151}});
        append(lists, DEV_DW2, {{1001, 1006}, {1008, 1010}, {1016, 1019}, {1024}, {1025}, {1028, 1030}, {1037}, {1038}, {1040}, {1020}, {1021}, {1048}, {1105}, {1103}, {1078}, {1153, 1155}, {1152}, {1151}});
        // DEV_MRQ1 has states here but no setting list, so settingIdsInOrder gives it an empty
        // list and inTypeOrder keeps its ids in the order they are given.
        append(lists, DEV_MRQ1, {{1001, 1006}, {1008, 1019}, {1028, 1030}, {1048}, {1042}, {1043}, {1051}, {1060}, {1055, 1057}, {1059}, {1061}, {1105}, {1152}, {1151}});
        append(lists, DEV_NK0707, {{1001, 1006}, {1008, 1019}, {1028, 1030}, {1048}, {1051, 1053}, {1060}, {1093, 1095}, {1105}, {1152}, {1151}});
        append(lists, DEV_KV32R, {{1001, 1006}, {1008, 1030}, {1048}, {1105}, {1152}, {1151}});
        append(lists, DEV_OPW_V2, {{1001, 1003}, {1005}, {1006}, {1004}, {1029}, {1028}, {1008, 1019}, {1030, 1032}, {1048}, {1099}, {1100}, {1105}, {1152}, {1151}});
        // {1106, 1133} alone adds 28 ids, making this state list 56 ids long.
        append(lists, DEV_LW0708, {{1001, 1006}, {1008, 1019}, {1029}, {1030}, {1048}, {1106, 1133}, {1105}, {1140, 1143}, {1152}, {1151}});
        // One state, 1009, against the dongle's three settings.
        append(lists, DEV_FSK_DONGLE, {{1009}});
        append(lists, DEV_GT411, {{1001, 1006}, {1008}, {1018}, {1009, 1017}, {1019}, {1029}, {1030}, {1041, 1048}, {1105}, {1152}, {1151}, {1156}, {1157}});
        append(lists, DEV_KV33_V2_HIDDEN, {{1001, 1006}, {1008, 1018}, {1020}, {1021}, {1024}, {1025}, {1028}, {1029}, {1048}, {1105}, {1152}, {1151}, {1158}, {1159}, {1162}, {1163}});
        // DEV_KV31's states followed by the run 1158..1165.
        append(lists, DEV_KV31_V2, {{1001, 1006}, {1008, 1023}, {1026, 1030}, {1048}, {1105}, {1152}, {1151}, {1158, 1165}});
        append(lists, DEV_KV32_V2, {{1001, 1006}, {1008, 1030}, {1048}, {1105}, {1152}, {1151}, {1158, 1165}});
        append(lists, DEV_DW2_V2, {{1001, 1006}, {1008, 1010}, {1016, 1019}, {1024}, {1025}, {1028, 1030}, {1037}, {1038}, {1040}, {1020}, {1021}, {1048}, {1105}, {1078}, {1153, 1155}, {1152}, {1151}});
        append(lists, DEV_NK0707_V2, {{1001, 1006}, {1008, 1019}, {1028, 1030}, {1048}, {1051, 1053}, {1060}, {1093, 1095}, {1105}, {1152}, {1151}});
        append(lists, DEV_SPBZIP, {{1001, 1006}, {1008, 1019}, {1029}, {1030}, {1048}, {1105}, {1152}, {1151}, {1028}});
        append(lists, DEV_KV33_V2, {{1001, 1006}, {1008, 1018}, {1020}, {1021}, {1024}, {1025}, {1028}, {1029}, {1048}, {1105}, {1152}, {1151}, {1158}, {1159}, {1162}, {1163}});
        append(lists, DEV_PT0707, {{1001, 1006}, {1008, 1019}, {1029}, {1030}, {1048}, {1104}, {1105}, {1152}, {1151}});
        append(lists, DEV_DLMS, {{1001, 1006}, {1008, 1018}, {1028}, {1029}, {1048}, {1105}, {1152}, {1151}});
        append(lists, DEV_KV43, {{1001, 1006}, {1008, 1018}, {1020}, {1021}, {1024}, {1025}, {1028}, {1029}, {1048}, {1105}, {1152}, {1151}, {1158}, {1159}, {1162}, {1163}});
        append(lists, DEV_GT410, {{1001, 1006}, {1008}, {1018}, {1009, 1017}, {1019}, {1029}, {1030}, {1041, 1048}, {1105}, {1152}, {1151}, {1156}, {1157}});
        append(lists, DEV_SMART_PENDO, {{1001, 1006}, {1008}, {1018}, {1009, 1017}, {1019}, {1029}, {1030}, {1041, 1048}, {1105}, {1152}, {1151}, {1156}, {1157}, {1168, 1170}});
        append(lists, DEV_SMART_KIVU, {{1001, 1006}, {1008}, {1018}, {1009, 1017}, {1019}, {1029}, {1030}, {1041, 1048}, {1105}, {1152}, {1151}, {1156}, {1157}});
        append(lists, DEV_ZT81, {{1001, 1006}, {1008, 1018}, {1029}, {1024}, {1030}, {1048}, {1105}, {1152}, {1151}, {1106}, {1108}, {1166}, {1167}, {1020}, {1021}});
        append(lists, DEV_ZT71_V2, {{1001, 1006}, {1008, 1018}, {1029}, {1024}, {1030}, {1048}, {1105}, {1152}, {1151}, {1166}, {1020}, {1019}});
        // 1004 is written after 1005 and 1006, the order DEV_OPW_V2, DEV_HLTQ4 and DEV_KSEL also
        // use; the run {1007, 1017} includes 1007 and 1009.
        append(lists, DEV_ZN72, {{1001, 1003}, {1005}, {1006}, {1004}, {1029}, {1028}, {1007, 1017}, {1019}, {1033}, {1048}, {1151}});
        // 1009 sits between 1013 and 1014 here, so 1008..1018 is split around it; 1171..1173
        // appear in no other list.
        append(lists, DEV_HLTQ4, {{1001, 1003}, {1005}, {1006}, {1004}, {1029}, {1028}, {1008}, {1010, 1013}, {1009}, {1014, 1018}, {1106}, {1019}, {1030}, {1033}, {1048}, {1105}, {1152}, {1151}, {1171, 1173}, {1158}, {1162}, {1020}});
        append(lists, DEV_SMART_OVRA, {{1001, 1006}, {1008, 1017}, {1019}, {1028, 1030}, {1048}, {1052}, {1053}, {1060}, {1093}, {1105}, {1152}, {1151}});
        // Opens with 1007, 1008, 1018 and 1019; the 1001..1006 group most types start with comes
        // later, with 1004 after 1006. Each id here appears once.
        append(lists, DEV_KSEL, {{1007}, {1008}, {1018}, {1019}, {1030}, {1048}, {1151}, {1105}, {1009}, {1078}, {1068}, {1024}, {1020}, {1158}, {1162}, {1025}, {1021}, {1159}, {1163}, {1153}, {1154}, {1040}, {1155}, {1001, 1003}, {1005}, {1006}, {1004}, {1029}, {1028}, {1010, 1017}, {1033}, {1074, 1077}, {1148}, {1149}, {1152}, {1144, 1146}, {1088}, {1089}, {1067}});
        append(lists, DEV_ZL71_V2, {{1001, 1006}, {1008, 1010}, {1014, 1019}, {1028, 1030}, {1048}, {1105}, {1152}, {1151}});
        // The cable's states end with 1153, 1154, 1040, 1155, the same group in the same order as
        // DEV_KSEL's; its only setting is 91.
        append(lists, DEV_ONEWIRE_CABLE, {{1008}, {1151}, {1009}, {1048}, {1153}, {1154}, {1040}, {1155}});
        return lists;
    }();
    return table;
}

// One name per id for both tables: setting ids here run up to 333 and state ids start at 1001, so
// the two never share a key. Built once on the first call, like the tables above.
const ParameterKeyTexts::Map &keyTextTable()
{
    // In dictionary order. ALARM_MAC_1..3 and PROTOCOL_VERSION each name a
    // setting and a state.
    static const ParameterKeyTexts::Map table = {
        {1, "FREQUENCY_PLAN"},
        {2, "CUSTOM_FREQUENCY_PLAN"},
        {3, "ACTIVATION_TYPE"},
        {4, "CONFIRMATION"},
        {5, "ADR"},
        {6, "RX1_DELAY"},
        {7, "JOIN1_DELAY"},
        {8, "NUMBER_RETRANS"},
        {9, "TX_POWER"},
        {10, "DATARATE"},
        {11, "CHANNEL_MASK"},
        {16, "TRANS_PERIOD"},
        {17, "OUTPUT1_MODE"},
        {18, "OUTPUT2_MODE"},
        {19, "PLUGGED_DEVICE"},
        {20, "INTERFACE_SPEED"},
        {21, "INTERFACE_ANS_TIMEOUT"},
        {22, "DEVICE_ADDRESS"},
        {23, "DEVICE2_ADDRESS"},
        {24, "DEVICE3_ADDRESS"},
        {25, "DEVICE4_ADDRESS"},
        {26, "DEVICE5_ADDRESS"},
        {27, "DEVICE6_ADDRESS"},
        {28, "DEVICE7_ADDRESS"},
        {29, "DEVICE8_ADDRESS"},
        {30, "DEVICE9_ADDRESS"},
        {31, "DEVICE10_ADDRESS"},
        {32, "MBUS_INTERFACE_SPEED"},
        {33, "MBUS_DEVICE_TYPE"},
        {34, "INTERFACE_DATABITS"},
        {37, "INTERFACE_PARITY"},
        {35, "INTERFACE_STOPBITS"},
        {42, "TEMP_SENSOR_TYPE"},
        {43, "ALARM_THRESHOLD"},
        {44, "SENSOR_SENSIVITY"},
        {45, "OPW_TRANS_PERIOD"},
        {46, "OPW_MONTH_DAY"},
        {47, "OPW_WEEK_DAY"},
        {48, "ZP_HEAT_TIME"},
        {49, "COLLECTION_PERIOD"},
        {55, "TIMEZONE"},
        {56, "START_READINGS"},
        {57, "MODIFIED_APPEUI"},
        {58, "MODIFIED_APPKEY"},
        {59, "MODIFIED_NWKSKEY"},
        {60, "MODIFIED_APPSKEY"},
        {61, "MODIFIED_DEVADDR"},
        {62, "GT_MOVE_COLLECTION_PERIOD"},
        {63, "GT_MOVE_TRANS_PERIOD"},
        {64, "GSM_TX_TECHNOLOGY"},
        {65, "GSM_NETWORK_MODE"},
        {66, "GSM_HOST_IP"},
        {67, "GSM_HOST_PORT"},
        {68, "GSM_TOPIC_NAME"},
        {69, "GSM_CLIENT_ID"},
        {70, "GAS_DECIMAL_COUNT"},
        {71, "GT_MOVE_ALARM"},
        {73, "GNSS_MODULE"},
        {74, "GSM_CONNECT_APN"},
        {75, "GSM_CONNECT_USERNAME"},
        {76, "GSM_CONNECT_PASSWORD"},
        {77, "GSM_CONNECT_PROTOCOL"},
        {80, "TEMPERATURE_LIMIT_LOW"},
        {81, "TEMPERATURE_LIMIT_HIGH"},
        {88, "HUMID_LIMIT_LOW"},
        {89, "HUMID_LIMIT_HIGH"},
        {78, "ALARM_COLLECTION_PERIOD"},
        {79, "INSTANT_SEND"},
        {90, "MODBUS_ONEWIRE_SWITCH"},
        {91, "MODBUS_SLAVE_ID"},
        {92, "MODBUS_SPEED"},
        {93, "MODBUS_SETUP"},
        {94, "GSM_BAND_CONFIG"},
        {85, "LIMIT_LOW"},
        {86, "LIMIT_HIGH"},
        {95, "AUTONOMOUS_TRANS_PERIOD"},
        {96, "ALARM_TRANS_PERIOD"},
        {97, "ALARM_TILT_ANGLE"},
        {98, "START_CALIBRATION"},
        {99, "DUTYCYCLE"},
        {108, "MODBUS_ENABLE"},
        {109, "MODBUS_DATABITS"},
        {110, "MODBUS_STOPBITS"},
        {111, "MODBUS_PARITY"},
        {112, "MODBUS_ANS_TIMEOUT"},
        {113, "MODBUS_SETUP_KV33"},
        {121, "MODBUS_SENSOR_TYPE"},
        {122, "USER_DATA"},
        {124, "AUTOARMING_MESSAGE_ENABLE"},
        {125, "SENSORS_POLL_PERIOD"},
        {115, "NOISE_THRESHOLD_LOW"},
        {116, "NOISE_THRESHOLD_HI"},
        {117, "LIGHT_THRESHOLD_LOW"},
        {118, "LIGHT_THRESHOLD_HI"},
        {119, "CO2_THRESHOLD_LOW"},
        {120, "CO2_THRESHOLD_HI"},
        {127, "ACCELEROMETER_DISABLE"},
        {129, "GNSS_ENABLED"},
        {130, "GUARD_MODE_ENABLED"},
        {131, "VOLTAGE_DELTA"},
        {138, "PLUG_DEVICE_ADDRESS"},
        {139, "PLUG_DEVICE2_ADDRESS"},
        {140, "PLUG_DEVICE3_ADDRESS"},
        {141, "PLUG_DEVICE4_ADDRESS"},
        {142, "PLUG_DEVICE5_ADDRESS"},
        {143, "PLUG_DEVICE6_ADDRESS"},
        {144, "KV33_FRAMES0"},
        {145, "KV33_FRAMES1"},
        {146, "KV33_FRAMES2"},
        {147, "KV33_FRAMES3"},
        {148, "KV33_FRAMES4"},
        {149, "KV33_FRAMES5"},
        {153, "GT1_PACKET_QUANTITY_RESET"},
        {171, "THRESHOLD_FOG_MIN"},
        {172, "THRESHOLD_FOG_MAX"},
        {173, "THRESHOLD_CURRENT_MIN"},
        {174, "THRESHOLD_CURRENT_MAX"},
        {175, "CALIB_BATTERY_1"},
        {176, "CALIB_BATTERY_2"},
        {177, "PERIOD_BATTERY_SELECT_1"},
        {178, "PERIOD_BATTERY_SELECT_2"},
        {179, "PERIOD_BATTERY_CHECK"},
        {180, "PERIOD_BATTERY_TEST"},
        {181, "PERIOD_BUZZER_INTERVAL"},
        {182, "PERIOD_BUZZER_PERIODIC"},
        {183, "PERIOD_SMOKE_MESSURE"},
        {184, "PERIOD_GUARD_FIRST"},
        {185, "PERIOD_GUARD_AUTO"},
        {186, "PERIOD_INDICATION"},
        {187, "USER_CALIB_VALUE"},
        {191, "MBUS_METER_TYPE"},
        {192, "MBUS_COMMAND"},
        {193, "MBUS_UNIVERSAL_POLL_EN"},
        {126, "TRANS_PERIOD_BY_DAY"},
        {217, "GSM_MQTT_USERNAME"},
        {218, "GSM_MQTT_PASSWORD"},
        {219, "GSM_MQTT_CONFIG"},
        {151, "MODBUS_CONFIG"},
        {150, "MODBUS_FORMAT"},
        {152, "MODBUS_HEAT_TIME"},
        {224, "POLLING_PERIOD"},
        {229, "KV_PLUGGED_DEVICE_1"},
        {230, "KV_PLUGGED_DEVICE_2"},
        {231, "KV_PLUGGED_DEVICE_3"},
        {232, "KV_PLUGGED_DEVICE_4"},
        {233, "KV_PLUGGED_DEVICE_5"},
        {234, "KV_PLUGGED_DEVICE_6"},
        {235, "KV_POLLING_MODE"},
        {236, "TIMESTAMP_IN_TR_CHANNEL"},
        {252, "GPS_DETERMINATION_TIME"},
        {253, "BLE_SCAN_TIME"},
        {254, "GT_DEVICE_MODE"},
        {50, "ELECTRO_INFO_PACKET_PERIOD"},
        {52, "ELECTRO_ENERGY_PACKET_PERIOD"},
        {53, "ELECTRO_ENABLE_POWER_PROFILE"},
        {314, "ELECTRO_DAILY_PACKET_PERIOD"},
        {72, "ELECTRO_ENABLE_SEND_EVENTS"},
        {154, "PULSE_FILTER1"},
        {155, "PULSE_FILTER2"},
        {156, "PULSE_FILTER3"},
        {157, "PULSE_FILTER4"},
        {12, "INPUT1_MODE"},
        {13, "INPUT2_MODE"},
        {14, "INPUT3_MODE"},
        {15, "INPUT4_MODE"},
        {38, "INPUT1_GUARD_MODE"},
        {39, "INPUT2_GUARD_MODE"},
        {40, "INPUT3_GUARD_MODE"},
        {41, "INPUT4_GUARD_MODE"},
        {242, "PULSE_LIMIT1"},
        {243, "PULSE_LIMIT2"},
        {244, "PULSE_LIMIT3"},
        {245, "PULSE_LIMIT4"},
        {105, "GUARD_HALL_SENSOR_MODE"},
        {134, "RESIST_ALARM_CONFIG"},
        {132, "RAI_THRESHOLD"},
        {133, "RBI_THRESHOLD"},
        {258, "OUTPUT_SCENARIOS"},
        {259, "OUTPUT1_NORMAL_STATE"},
        {260, "OUTPUT2_NORMAL_STATE"},
        {261, "BEACON"},
        {262, "PROTOCOL_VERSION"},
        {263, "CONFIGURATOR_TIMEOUT"},
        {271, "BLE_TX_POWER_ADV"},
        {272, "BLE_TX_POWER_SCAN"},
        {273, "BLE_TX_POWER_CONN"},
        {274, "TEMP_LIMIT_LOW_1"},
        {275, "TEMP_LIMIT_HIGH_1"},
        {276, "TEMP_LIMIT_LOW_2"},
        {277, "TEMP_LIMIT_HIGH_2"},
        {278, "TEMPERATURE_SENSOR_TYPE_1"},
        {279, "TEMPERATURE_SENSOR_TYPE_2"},
        {292, "BREAKING_SENSOR"},
        {286, "BLE_ADV_INTERVAL_FAST"},
        {293, "SOUND"},
        {294, "START_LOGOTYPE"},
        {295, "SHUTDOWN_TIMEOUT"},
        {296, "REQUEST_CYCLE"},
        {297, "LANG"},
        {298, "GNSS_ENABLE"},
        {299, "EXTRA_POLL"},
        {300, "SEND_PACKET_IMMEDIATELY"},
        {301, "SLEEP_AFTER_DISCONNECT"},
        {302, "ALARM_MAC_1"},
        {303, "ALARM_MAC_2"},
        {304, "ALARM_MAC_3"},
        {305, "NOTIFICATION_MODE"},
        {307, "DMLS_PASSWD"},
        {306, "DMLS_PHY_ADDRESS"},
        {308, "DMLS_DEVICES_ON_LINE"},
        {280, "DLMS_BITFIELD"},
        {309, "OFFSET_COLLECTION_PERIOD"},
        {211, "SCHEDULE_COLLECTION"},
        {310, "BEACON_FILTER"},
        {251, "ONEWIRE_CONFIG"},
        {255, "ONEWIRE_POLLPERIOD"},
        {250, "ONEWIRE_LIMIT"},
        {285, "BLE_REF_RSSI"},
        {316, "MINIMUM_RSSI"},
        {317, "CONNECTION_PW"},
        {319, "GSM_NOTIFY_TEL_1"},
        {320, "GSM_NOTIFY_TEL_2"},
        {321, "GSM_NOTIFY_TEL_3"},
        {322, "GSM_NOTIFY_METHOD"},
        {333, "COUNT_CURRENT_MEASURMENT"},
        {1001, "DEVEUI"},
        {1002, "APPEUI"},
        {1003, "APPKEY"},
        {1005, "NWSKEY"},
        {1006, "APPSKEY"},
        {1004, "DEVADDR"},
        {1029, "OTAA_DEVADDR"},
        {1028, "LORAWAN_CLASS"},
        {1007, "DEVTYPE"},
        {1008, "DEVUTC"},
        {1009, "FIRMWARE_VERSION"},
        {1105, "PROTOCOL_VERSION"},
        {1010, "JOIN_STATUS"},
        {1011, "JOIN_CH1_FREQ"},
        {1012, "JOIN_CH2_FREQ"},
        {1013, "JOIN_CH3_FREQ"},
        {1014, "RX2_FREQ"},
        {1015, "RX2_DATARATE"},
        {1016, "MARGIN"},
        {1017, "GW_COUNT"},
        {1018, "TEMPERATURE"},
        {1019, "BATTERY_CHARGE"},
        {1020, "PULSE1_COUNT"},
        {1021, "PULSE2_COUNT"},
        {1022, "PULSE3_COUNT"},
        {1023, "PULSE4_COUNT"},
        {1024, "GUARD_INPUT1_STATE"},
        {1025, "GUARD_INPUT2_STATE"},
        {1026, "GUARD_INPUT3_STATE"},
        {1027, "GUARD_INPUT4_STATE"},
        {1030, "PACKET_COUNTER"},
        {1031, "OPW_ROTATION_COUNT"},
        {1032, "OPW_METER_TYPE"},
        {1033, "AVALIABLE_FREQ_PLANS"},
        {1034, "GAS_ROTATION_COUNT"},
        {1035, "MODEM_STATE"},
        {1036, "MODEM_SIGNAL_QUALITY"},
        {1037, "ADC1_DATA"},
        {1038, "ADC2_DATA"},
        {1039, "ONE_WIRE_TEMPERATURE"},
        {1040, "ONE_WIRE_AUTOADD_MODE"},
        {1041, "GT_ANGLE"},
        {1042, "GT_LAT"},
        {1043, "GT_LON"},
        {1044, "GT_IN_MOVE"},
        {1045, "GT_SAT_VISIBLE"},
        {1046, "GT_SAT_USED"},
        {1047, "GT_GNSS_ON"},
        {1048, "FACTORY_TEST_RESULT"},
        {1049, "HALL1"},
        {1050, "HALL2"},
        {1068, "HALL_SENSOR"},
        {1051, "TILT_ANGLE"},
        {1052, "EXT_TEMPERATURE"},
        {1053, "EXT_HUMIDITY"},
        {1054, "MODBUS_DATA"},
        {1060, "POWER_STATUS"},
        {1055, "IN_220_VOLTS"},
        {1056, "IN_48_VOLTS"},
        {1057, "IN_48_CURRENT"},
        {1058, "PERCENT_OF_WORKING_LEDS"},
        {1059, "AFTER_RELAY_POWER"},
        {1061, "DEVICE_STATE"},
        {1062, "IS_CALIBRATE"},
        {1091, "MODBUS_DATA_KV33"},
        {1092, "DEVICE_UNLOCKED"},
        {1093, "CO2_CONCENTRATION"},
        {1094, "NOISE_LEVEL"},
        {1095, "LIGHT_LEVEL"},
        {1099, "FACTORY_SERIAL_NUMBER"},
        {1100, "INSPECTION_DATE"},
        {1104, "LORA_BUTT_ON"},
        {1067, "SYPPLY_VOLTAGE"},
        {1107, "BATTERY_CHARGE_2"},
        {1109, "BATTERY_SELECT_2"},
        {1110, "BATTERY_PRESENT_1"},
        {1111, "BATTERY_PRESENT_2"},
        {1112, "BATTERY_VOLTAGE_1"},
        {1113, "BATTERY_VOLTAGE_2"},
        {1114, "BATTERY_DROPDOWN_1"},
        {1115, "BATTERY_DROPDOWN_2"},
        {1116, "BATTERY_VOLTAGE_TEST_1"},
        {1117, "BATTERY_VOLTAGE_TEST_2"},
        {1118, "BATTERY_LOW_CHARGE_1"},
        {1119, "BATTERY_LOW_CHARGE_2"},
        {1120, "BATTERY_LOW_VOLTAGE_1"},
        {1121, "BATTERY_LOW_VOLTAGE_2"},
        {1122, "STATUS_FOG"},
        {1123, "STATUS_FIRE"},
        {1124, "STATUS_TEST"},
        {1125, "STATUS_GUARD"},
        {1126, "STATUS_FAULT"},
        {1127, "STATUS_ALARM"},
        {1128, "STATUS_DETACH"},
        {1129, "STATUS_COMMON"},
        {1130, "MESSURE_IR_VOLTAGE"},
        {1131, "MESSURE_IR_CURRENT"},
        {1132, "MESSURE_REFERENCE_V"},
        {1133, "MESSURE_TEMPERATURE"},
        {1140, "MODE_CALIBRATION"},
        {1141, "MESSURE_CALIBRATED"},
        {1142, "MESSURE_CLEAR_CAMERA"},
        {1143, "ADAPTIVE_TRESHOLD"},
        {1088, "MODEM_RSSI"},
        {1147, "IN_SPEED"},
        {1148, "OUT_SPEED"},
        {1149, "FSK_EXCHANGE"},
        {1150, "FSK_KEY"},
        {1103, "MODBUS_DATA_EXT"},
        {1078, "TOTAL_BLACK_BOX_MESSAGES"},
        {1152, "FSK_CONNECTION_KEY"},
        {1153, "ONE_WIRE_TEMPERATURE_EXT"},
        {1154, "ONE_WIRE_INDEX"},
        {1155, "FUNCTIONALITY"},
        {1151, "PRODUCTION_DATE"},
        {1156, "BLE_BEACONS"},
        {1157, "BLE_MAC_ADDR"},
        {1158, "PULSES_FLOOR_1"},
        {1159, "PULSES_FLOOR_2"},
        {1160, "PULSES_FLOOR_3"},
        {1161, "PULSES_FLOOR_4"},
        {1162, "PULSES_CEIL_1"},
        {1163, "PULSES_CEIL_2"},
        {1164, "PULSES_CEIL_3"},
        {1165, "PULSES_CEIL_4"},
        {1108, "BATTERY_SELECT_1"},
        {1166, "TEMPERATURE_SENSOR_1"},
        {1167, "TEMPERATURE_SENSOR_2"},
        {1106, "BATTERY_CHARGE_1"},
        {1168, "ALARM_MAC_1"},
        {1169, "ALARM_MAC_2"},
        {1170, "ALARM_MAC_3"},
        {1171, "TAMPER"},
        {1172, "MAGNETIC_SEAL"},
        {1173, "GAS_VOLUME"},
        {1074, "RESISTANCE_A1"},
        {1075, "RESISTANCE_A2"},
        {1076, "RESISTANCE_B1"},
        {1077, "RESISTANCE_B2"},
    };
    return table;
}

} // namespace

// The three lookups are given the table functions; since each table is filled inside its
// function's static initializer, it is complete before anything can read it, whenever it is first
// built.
const DeviceTypeIdLists DeviceTypesSettings{&settingsTable};
const DeviceTypeIdLists DeviceTypesStates{&statesTable};
const ParameterKeyTexts TextIDs{&keyTextTable};

// A type's setting ids in the order its runs are written in settingsTable; empty for a type with
// no list there.
QList<int> settingIdsInOrder(uint8_t type)
{
    // values() gives the most recently inserted id first, so DEV_FSK_DONGLE yields 9, 2, 1 here.
    QList<int> ids = DeviceTypesSettings.values(type);
    // Reversing restores the written order: 1, 2, 9.
    std::reverse(ids.begin(), ids.end());
    return ids;
}

// Orders ids by the type's setting list, then appends the ids the list lacks in their given order;
// repeats in ids come out once. For DEV_FSK_DONGLE and ids 9, 500, 1, 9 the result is 1, 9, 500.
// Each contains() scans a QList, so the work grows with the product of the two lengths.
QList<int> inTypeOrder(const QList<int> &ids, uint8_t type)
{
    QList<int> ordered;
    for (const int id : settingIdsInOrder(type)) {
        // Checking ordered as well keeps an id from being placed twice if the type's list carried
        // it twice.
        if (ids.contains(id) && !ordered.contains(id))
            ordered << id;
    }
    // Ids outside the type's list, which is every id for a type with no list, follow in their
    // given order; ids already placed are skipped.
    for (const int id : ids) {
        if (!ordered.contains(id))
            ordered << id;
    }
    return ordered;
}

// Joins a name for each id with a comma and a space, in the order given and keeping repeats; an
// empty list gives an empty string.
QString keyTextsOf(const QList<int> &ids)
{
    QStringList names;
    names.reserve(ids.size());
    for (const int id : ids) {
        const QString text = TextIDs.value(id);
        // An id whose name comes back empty is shown as its decimal number, so ids 1 and 1089 give
        // FREQUENCY_PLAN, 1089 when TextIDs returns an empty text for 1089, which keyTextTable
        // does not name.
        names.append(text.isEmpty() ? QString::number(id) : text);
    }
    return names.join(QLatin1String(", "));
}

// Codes 0 to 7 index the table below, so 3 gives ERR_DATA_CORRUPT; 8 and above give nullptr, which
// a caller must check before using the result as text.
const char *ErrorCodeName(uint8_t code)
{
    // Each name's position is its error code, so inserting or reordering names changes what every
    // code is called.
    static constexpr const char *names[] = {
        "ERR_NOERROR",           "ERR_OUT_OF_RANGE", "ERR_FLASH_ERASE_ERROR", "ERR_DATA_CORRUPT",
        "ERR_FLASH_WRITE_ERROR", "ERR_LENGHT_ERROR", "ERR_UNKNOWN_DATA",      "ERR_UNKNOWN_PARAMETER",
    };
    // std::size gives 8 here, and the compare runs before any indexing, so no uint8_t code reads
    // past the table.
    return code < std::size(names) ? names[code] : nullptr;
}
