// The KV-33 v2 / KV-43 interface pulse counter page.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <cstring>

#include "KV33v2_KV43.h"
#include "crc_lib.h"
#include "fake_system.h"
#include "hexlineedit.h"
#include "imagesnapshot.h"
#include "inputssettingswidget.h"
#include "kv33blockssettings.h"
#include "pageroundtrip.h"
#include "parameterids.h"
#include "settingbindings.h"
#include "widgetlookup.h"

Q_DECLARE_METATYPE(EDialogType)

namespace {

// Size in bytes of the frames image. storeFrames zero-fills exactly this many bytes and frames()
// copies exactly this many, so every comparison below covers the whole image, the padding after
// the setting included.
constexpr int kFrames = PollingBlocks::SettingSize;

// Little-endian 16-bit encoding; only the low 16 bits of value are used. For example, le16(0x1234)
// gives the two bytes 0x34, 0x12, and le16(60) gives 0x3C, 0x00.
QByteArray le16(int value) { return QByteArray(1, char(value & 0xFF)) + char((value >> 8) & 0xFF); }

// One block record as the device stores it.
QByteArray block(quint8 action, const QByteArray &request, const QByteArray &mask = {}, quint16 magic = 0xAA55)
{
    // The bytes in order are two magic bytes, the action, a zero byte, a one byte, le16(60), the
    // request length and the mask length, which make 11 header bytes. Then come the request, the
    // mask and one 0x01 byte per mask byte. A six-byte request with no mask gives 17 bytes.
    // pollingModeSwitchesTheView overwrites index 3 (the zero byte) and index 4 (the one byte) in
    // place.
    return le16(magic) + char(action) + char(0) + char(1) + le16(60) + le16(int(request.size()))
           + le16(int(mask.size())) + request + mask + QByteArray(mask.size(), '\x01');
}

// Builds a whole stored setting: the setting's own length, a count byte, the concatenated blocks,
// and a CRC over everything before it. With badCrc the CRC is XORed with 0x5A5A, so the record
// fails its check while its length and count stay consistent.
QByteArray setting(const QList<QByteArray> &blocks, bool badCrc = false)
{
    QByteArray body;
    for (const QByteArray &b : blocks)
        body += b;
    // The length counts itself and the count byte (3), the blocks and the two CRC bytes. One
    // 17-byte block gives 3 + 17 + 2 = 22.
    QByteArray bytes = le16(int(3 + body.size() + 2)) + char(blocks.size()) + body;
    uint16_t crc = crc16_fast(reinterpret_cast<const uint8_t *>(bytes.constData()), uint16_t(bytes.size()));
    if (badCrc)
        crc ^= 0x5A5A;
    return bytes + le16(crc);
}

// Clears the whole image first, so that bytes left by an earlier, longer setting cannot show up
// after the new one. Callers pass at most kFrames bytes, because memcpy does no bounds check.
void storeFrames(const QByteArray &bytes)
{
    std::memset(parameterBytes(Param::KV33_FRAMES0), 0, kFrames);
    std::memcpy(parameterBytes(Param::KV33_FRAMES0), bytes.constData(), size_t(bytes.size()));
}

// Returns a full-size copy, trailing zeros included, so a test can tell whether collect touched
// anything past the setting's length.
QByteArray frames() { return QByteArray(reinterpret_cast<const char *>(parameterBytes(Param::KV33_FRAMES0)), kFrames); }

// What the page names of the polling blocks' records for Apply and Export
// (other tests leave values in the images that no widget shows).
QList<UnreadableBytes> blocksNamed(const DevicesInterface &page)
{
    QList<UnreadableBytes> named = page.unreadableSettings();
    // Drops every entry whose ids do not include KV33_FRAMES0, so leftovers for other parameters
    // do not change the counts the tests compare.
    named.removeIf([](const UnreadableBytes &bytes) { return !bytes.ids.contains(Param::KV33_FRAMES0); });
    return named;
}

// Bundles the page with a spy on its showDialog signal. The spy connects in the constructor, so
// every dialog the page asks for from then on is recorded. page is declared first and is therefore
// built before the spy takes its address.
struct Page {
    KV33v2 page;
    QSignalSpy dialogs;
    explicit Page(int code = DEV_KV33_V2)
        : page(EDeviceType(code)), dialogs(&page, &DevicesInterface::showDialog)
    {
    }
    // Collects the second signal argument of each recorded dialog whose first argument equals
    // type, in emission order. If no such dialog was shown, the list is empty.
    QStringList shown(EDialogType type) const
    {
        QStringList texts;
        for (const QList<QVariant> &args : dialogs) {
            if (args.at(0).value<EDialogType>() == type)
                texts << args.at(1).toString();
        }
        return texts;
    }
};

} // namespace

class TestKV33v2 : public QObject
{
    Q_OBJECT

private slots:
    // Registers EDialogType at runtime so the spy can store it and value<EDialogType>() can read
    // it back in Page::shown.
    void initTestCase() { qRegisterMetaType<EDialogType>(); }
    // Puts every settings image back to its defaults before each test function, so values one test
    // writes do not reach the next.
    void init() { set_default_settings(); }

    void roundTripPerCode_data()
    {
        QTest::addColumn<int>("code");
        // One row per edition code, named by the code's number; each row goes through the same
        // round trip and checks.
        for (int code : {int(DEV_KV33_V2), int(DEV_KV33_V2_HIDDEN), int(DEV_KV43)})
            QTest::addRow("%d", code) << code;
    }

    void roundTripPerCode()
    {
        QFETCH(int, code);
        KV33v2 page{EDeviceType(code)};
        page.fillCurrentDevSettings();
        PageRoundTrip::run(page, uint8_t(code));
        // Stops here if the round trip failed, so the checks below do not add failures that follow
        // from it.
        if (QTest::currentTestFailed())
            return;
        set_default_settings();
        // Stores a valid one-block setting followed by text still inside the image. The fill and
        // collect below must leave those trailing bytes untouched, as well as the setting itself.
        storeFrames(setting({block(254, QByteArray::fromHex("010300000002"))}) + "after the end");
        const ImageSnapshot stored;
        page.fillCurrentDevSettings();
        page.collectNewDevSettings();
        // changedSince() must return an empty list, which means fill followed by an unedited
        // collect rewrites no image byte for this code.
        QCOMPARE(stored.changedSince(), QList<int>());
        // Every edition edits two inputs as the KV-33 v2 does.
        QCOMPARE(page.inputsEditor()->inputsCount(), 2);
        // For every code, the first input's moreThanPeriod list offers seven items.
        QCOMPARE(page.inputsEditor()->inputForms(0).moreThanPeriod->count(), 7);
    }

    void pollingMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("devices");
        QTest::addColumn<bool>("blocks");
        QTest::addColumn<bool>("modbusView");
        // Each row gives the mode written, the text the mode combo must show, and whether the
        // device polling panel, the blocks editor and the blocks' ModBus view are shown.
        QTest::newRow("0") << 0 << "Polling off" << false << false << false;
        QTest::newRow("1") << 1 << "Standard devices" << true << false << false;
        QTest::newRow("2") << 2 << "Custom" << false << true << false;
        QTest::newRow("3") << 3 << "ModBus RTU" << false << true << true;
        // Mode 5 has no item, so the combo shows empty text and neither panel is visible. Collect
        // still writes 5 back.
        QTest::newRow("5 is no mode") << 5 << "" << false << false << false;
    }

    void pollingMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, shown);
        QFETCH(bool, devices);
        QFETCH(bool, blocks);
        QFETCH(bool, modbusView);
        Page p;
        p.page.show();
        // The first fill at mode 2 gives the second fill a different mode to switch from, so the
        // checks cover a change rather than only the initial state.
        writeField(field(Param::KV_POLLING_MODE), 2); // something to change from
        p.page.fillCurrentDevSettings();
        writeField(field(Param::KV_POLLING_MODE), mode);
        // The frames are stored between the two fills, so only the second fill reads the one
        // block.
        storeFrames(setting({block(254, QByteArray::fromHex("010300000002"))}));
        p.page.fillCurrentDevSettings();
        QCOMPARE(combo(&p.page, "KV33NewPluggedDevice")->currentText(), shown);
        QCOMPARE(child<QWidget>(&p.page, "kv33DevicePolling")->isVisible(), devices);
        QCOMPARE(p.page.blocksEditor()->isVisible(), blocks);
        // In every mode, including those where the editor is hidden, the editor holds the one
        // block read.
        QCOMPARE(p.page.blocksEditor()->blocks().size(), 1);
        if (blocks)
            QCOMPARE(p.page.blocksEditor()->blocks().first()->isModBusView(), modbusView);
        p.page.collectNewDevSettings();
        // The mode read is written back unchanged, even for mode 5, which no item shows.
        QCOMPARE(readField(field(Param::KV_POLLING_MODE)), std::optional<qint64>(mode));
    }

    void advancedPoll_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("exchanged") << int(DEV_KV33_V2);
        QTest::newRow("not kept") << int(DEV_KV33_V2_HIDDEN);
    }

    // Where the device keeps no advanced poll, the boxes show none of the
    // bits the images hold (another device's) and take no edit, for any
    // meter type; the images keep the bits.
    void advancedPoll()
    {
        QFETCH(int, code);
        // kept is false only for DEV_KV33_V2_HIDDEN, the row named "not kept".
        const bool kept = code != DEV_KV33_V2_HIDDEN;
        KV33v2 page{EDeviceType(code)};
        // The low six bits of 0xFFC5 are 000101, so meters 1 and 3 start ticked. Bits 6-15 are set
        // as well; no box shows them, and the final checks expect them to stay.
        writeField(field(Param::EXTRA_POLL), 0xFFC5);
        // These are the meter types stored in each meter's record. By the enabled array, types 4
        // and 1 (meters 1, 3 and 6) enable the box, while types 2, 0 and 9 leave it disabled.
        const int types[] = {4, 2, 1, 0, 9, 4};
        for (int meter = 0; meter < 6; ++meter)
            *parameterBytes(uint16_t(Param::KV_PLUGGED_DEVICE_1 + meter)) = uint8_t(types[meter]);
        page.fillCurrentDevSettings();
        const bool enabled[] = {true, false, true, false, false, true};
        const bool ticked[] = {true, false, true, false, false, false};
        for (int meter = 0; meter < 6; ++meter) {
            auto *box = child<QCheckBox>(&page, qPrintable(QStringLiteral("PluggedDeviceExt_%1").arg(meter + 1)));
            QCOMPARE(box->isEnabled(), kept && enabled[meter]);
            QCOMPARE(box->isChecked(), kept && ticked[meter]);
            // A mouse click toggles only an enabled box; a disabled box keeps its state.
            // setChecked(false) then unticks all six, disabled ones included, so collect should
            // clear bits 0-5.
            QTest::mouseClick(box, Qt::LeftButton);
            QCOMPARE(box->isChecked(), kept && enabled[meter] != ticked[meter]);
            box->setChecked(false);
        }
        page.collectNewDevSettings();
        // 0xFFC5 with the six low bits cleared is 0xFFC0. In the hidden edition, the stored 0xFFC5
        // survives whatever the boxes show.
        QCOMPARE(readField(field(Param::EXTRA_POLL)), std::optional<qint64>(kept ? 0xFFC0 : 0xFFC5));
        if (!kept) {
            combo(&page, "PluggedDeviceType_new_2")->setCurrentIndex(3); // Energomera
            QVERIFY(!child<QCheckBox>(&page, "PluggedDeviceExt_2")->isEnabled());
            return;
        }

        // A type change decides for its own row only; the tick stays and counts.
        auto *box1 = child<QCheckBox>(&page, "PluggedDeviceExt_1");
        box1->setChecked(true);
        // Picking index 1 on row 1 disables box 1 but leaves its tick. Collect therefore writes
        // bit 0 again: 0xFFC0 | 0x1 = 0xFFC1. Meter 6 keeps its own enabled state.
        combo(&page, "PluggedDeviceType_new_1")->setCurrentIndex(1); // Mercury 20X
        QVERIFY(!box1->isEnabled());
        QVERIFY(box1->isChecked());
        QVERIFY(child<QCheckBox>(&page, "PluggedDeviceExt_6")->isEnabled());
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::EXTRA_POLL)), std::optional<qint64>(0xFFC1));
    }

    void answerTimeout()
    {
        KV33v2 page{DEV_KV43};
        // 20000 lies above the spin box's range. Its maximum, 15000, is shown instead.
        writeField(field(Param::INTERFACE_ANS_TIMEOUT), 20000);
        page.fillCurrentDevSettings();
        auto *timeout = child<QSpinBox>(&page, "KV33NAnswerTimeout");
        QCOMPARE(timeout->value(), 15000);
        QCOMPARE(timeout->suffix(), QStringLiteral(" ms"));
        // Shown at the end of the range; untouched, the value read stays.
        page.collectNewDevSettings();
        // With no edit, collect writes back the 20000 read rather than the 15000 shown.
        QCOMPARE(readField(field(Param::INTERFACE_ANS_TIMEOUT)), std::optional<qint64>(20000));
        timeout->setValue(12000);
        page.collectNewDevSettings();
        // After an edit, the value typed is what gets written.
        QCOMPARE(readField(field(Param::INTERFACE_ANS_TIMEOUT)), std::optional<qint64>(12000));
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("written");
        // Rows give the text set and the value collect must write. Numbers above 2^32-1 leave the
        // stored 31337 in place, and empty text writes 0.
        QTest::newRow("2^32-1") << "4294967295" << qint64(4294967295);
        QTest::newRow("2^32 keeps the stored address") << "4294967296" << qint64(31337);
        QTest::newRow("9999999999 keeps it") << "9999999999" << qint64(31337);
        QTest::newRow("empty") << "" << qint64(0);
    }

    void addresses()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, written);
        KV33v2 page{DEV_KV33_V2};
        // The address is the four bytes at offset 1 of meter 3's record. Byte 0 holds the meter
        // type, set to 4 on the next line.
        const ParamField address = field(Param::KV_PLUGGED_DEVICE_3).at(1, 4);
        writeField(address, 31337);
        *parameterBytes(Param::KV_PLUGGED_DEVICE_3) = 4;
        page.fillCurrentDevSettings();
        QLineEdit *edit = child<QLineEdit>(&page, "PluggedDeviceAddress_new_3");
        QCOMPARE(edit->text(), QStringLiteral("31337"));
        QString probe = QStringLiteral("4294967296");
        int pos = 0;
        // The validator rejects 4294967296 outright, and maxLength caps typing at ten digits.
        // setText bypasses the validator, which is how the over-range rows reach collect.
        QCOMPARE(edit->validator()->validate(probe, pos), QValidator::Invalid);
        QCOMPARE(edit->maxLength(), 10);
        edit->setText(typed);
        page.collectNewDevSettings();
        QCOMPARE(readField(address), std::optional<qint64>(written));
        // Writing the address leaves the type byte at offset 0 untouched.
        QCOMPARE(int(*parameterBytes(Param::KV_PLUGGED_DEVICE_3)), 4);
    }

    void timestampFlag()
    {
        KV33v2 page{DEV_KV33_V2};
        writeField(field(Param::TIMESTAMP_IN_TR_CHANNEL), 7);
        page.fillCurrentDevSettings();
        auto *box = child<QCheckBox>(&page, "kv33new_timestamp");
        // Any non-zero stored value, 7 here, shows as ticked.
        QVERIFY(box->isChecked());
        page.collectNewDevSettings();
        // An unedited collect writes back the 7 read, not a normalised 1.
        QCOMPARE(readField(field(Param::TIMESTAMP_IN_TR_CHANNEL)), std::optional<qint64>(7));
        box->setChecked(false);
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::TIMESTAMP_IN_TR_CHANNEL)), std::optional<qint64>(0));
        // Ticked again over the 7 it was read with: the 7 stays, whatever
        // collected between.
        box->setChecked(true);
        // The 7 comes back even though the collect before wrote 0.
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::TIMESTAMP_IN_TR_CHANNEL)), std::optional<qint64>(7));
    }

    void hiddenBadBlockStopsTheBlocks()
    {
        Page p;
        writeField(field(Param::KV_POLLING_MODE), 1); // standard devices: the editor is hidden
        // A valid one-block setting. Mode 1, written above, keeps the blocks editor hidden.
        const QByteArray stored = setting({block(254, QByteArray::fromHex("0102"))});
        storeFrames(stored);
        p.page.fillCurrentDevSettings();
        QVERIFY(!p.page.blocksEditor()->isVisibleTo(&p.page));
        SettingsBlock *bad = p.page.blocksEditor()->blocks().first();
        bad->maskEdit()->setText(QStringLiteral("FF FF"));
        // The mask now has two bytes and the pattern three. The page reports this as the error
        // checked below, even though the editor is hidden.
        bad->patternEdit()->setText(QStringLiteral("01 02 03"));
        writeField(field(Param::TRANS_PERIOD), 1);
        // An ordinary field edited alongside the bad block, to show that collect still writes
        // other fields.
        combo(&p.page, "KV33NTransmissionPeriod_3")->setCurrentIndex(0); // 30 seconds
        p.page.collectNewDevSettings();
        // Exactly one error dialog is shown, with this text.
        QCOMPARE(p.shown(DIALOG_ERROR), QStringList{QStringLiteral("Error in KV-33 poll settings!")});
        // The stored setting stays as it was, while the period edit is still written (10 for index
        // 0).
        QCOMPARE(frames().left(int(stored.size())), stored);
        QCOMPARE(readField(field(Param::TRANS_PERIOD)), std::optional<qint64>(10));
    }

    void unreadableBlocksStayUntilEdited_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<int>("readable");
        QTest::addColumn<bool>("editDrops"); // an edit drops stored blocks
        const QByteArray first = block(254, QByteArray::fromHex("010300000002"));
        // Second block with magic 0x1234 instead of the default 0xAA55. Only the first block is
        // readable, and an edit then names the stored setting as dropped.
        QTest::newRow("magic") << setting({first, block(254, QByteArray::fromHex("02"), {}, 0x1234), first}) << 1
                               << true;
        // Action 7 on the third block, after two readable ones.
        QTest::newRow("action 7") << setting({first, first, block(7, QByteArray::fromHex("03"))}) << 2 << true;
        // Two blocks behind a CRC that fails. The editor still shows both, and an edit then names
        // nothing as dropped.
        QTest::newRow("CRC") << setting({first, first}, true) << 2 << false;
        // A hand-made three-byte header followed by one block and filler that runs on past it. One
        // block is readable.
        QTest::newRow("past the end") << QByteArray::fromHex("B0040A") + first + QByteArray(1000, '\xEE') << 1
                                      << true;
    }

    void unreadableBlocksStayUntilEdited()
    {
        QFETCH(QByteArray, image);
        QFETCH(int, readable);
        QFETCH(bool, editDrops);
        Page p;
        storeFrames(image);
        const QByteArray stored = frames();
        p.page.fillCurrentDevSettings();
        // Every row warns exactly once on fill.
        QCOMPARE(p.shown(DIALOG_WARNING).size(), 1);
        QCOMPARE(p.page.blocksEditor()->blocks().size(), readable);
        p.page.collectNewDevSettings();
        p.page.collectNewDevSettings();
        // Two collects in a row leave the whole image byte for byte as stored and show no error.
        QCOMPARE(frames(), stored);
        QVERIFY(p.shown(DIALOG_ERROR).isEmpty());
        // Named for Apply: kept as stored.
        QCOMPARE(blocksNamed(p.page).size(), 1);
        QVERIFY(!blocksNamed(p.page).first().dropped);

        // An edit stores what the editor shows, as a whole new setting, and
        // says what of the stored one it drops.
        emit p.page.blocksEditor()->addButton()->clicked();
        // The added block becomes the editor's last one, and its request is what the content check
        // below looks for.
        p.page.blocksEditor()->blocks().last()->requestEdit()->setText(QStringLiteral("0A 0B"));
        p.page.collectNewDevSettings();
        QCOMPARE(blocksNamed(p.page).size(), int(editDrops));
        if (editDrops)
            QVERIFY(blocksNamed(p.page).first().dropped);
        const QByteArray written = frames();
        // Byte 2 is the block count: the readable blocks plus the one added.
        QCOMPARE(int(uint8_t(written[2])), readable + 1);
        // Reads the length from bytes 0 and 1, little-endian, the same way setting() wrote it.
        const int length = uint8_t(written[0]) | uint8_t(written[1]) << 8;
        // The CRC covers every byte of the setting except its own last two, matching setting().
        // After the setting, the image must hold only zeros.
        const uint16_t crc = crc16_fast(reinterpret_cast<const uint8_t *>(written.constData()), uint16_t(length - 2));
        QCOMPARE(written.mid(length - 2, 2), le16(crc));
        QCOMPARE(written.mid(length), QByteArray(kFrames - length, '\0'));
        QVERIFY(written.left(length).contains(QByteArray::fromHex("0A0B")));

        // The stored setting reads back whole now.
        p.dialogs.clear();
        // Only this refill's warnings are counted, because the spy was cleared before it.
        p.page.fillCurrentDevSettings();
        QVERIFY(p.shown(DIALOG_WARNING).isEmpty());
        // Every block, the added one included, now reads back.
        QCOMPARE(p.page.blocksEditor()->blocks().size(), readable + 1);
    }

    void blocksGoBackInEveryMode()
    {
        Page p;
        writeField(field(Param::KV_POLLING_MODE), 0);
        storeFrames(QByteArray());
        // Mode 0 and an empty image: the editor starts with no blocks.
        p.page.fillCurrentDevSettings();
        emit p.page.blocksEditor()->addButton()->clicked();
        p.page.blocksEditor()->blocks().last()->requestEdit()->setText(QStringLiteral("01 02"));
        // Although mode 0 hides the editor, the one added block is still written.
        p.page.collectNewDevSettings();
        QCOMPARE(frames().left(3), QByteArray::fromHex("120001")); // 3 + 11 + 2 + 2 bytes, one block
    }

    // A polling mode the user picks switches the blocks' view: every view
    // bit follows it, the fields the blocks can only show repaired (a wait
    // of 0) staying as read. Switched back to the view the blocks were read
    // in, whatever collected between, the blocks write nothing.
    void pollingModeSwitchesTheView_data()
    {
        QTest::addColumn<QList<int>>("modes");
        QTest::addColumn<bool>("viewBitsSet");
        // modes lists the modes picked in order, each followed by a collect. viewBitsSet says
        // whether the final image must carry the view bit on the plain block.
        QTest::newRow("ModBus RTU") << QList<int>{3} << true;
        QTest::newRow("ModBus RTU and back") << QList<int>{3, 2} << false;
        QTest::newRow("through every mode and back") << QList<int>{1, 3, 0, 2} << false;
    }

    void pollingModeSwitchesTheView()
    {
        QFETCH(QList<int>, modes);
        QFETCH(bool, viewBitsSet);
        Page p;
        writeField(field(Param::KV_POLLING_MODE), 2); // custom: the raw view
        QByteArray odd = block(254, QByteArray::fromHex("0103"));
        odd[3] = char(0x81); // the view bit, and a bit no box shows
        odd[4] = 0;          // wait, shown as 1
        const QByteArray plain = block(254, QByteArray::fromHex("0104"));
        // Text after the setting is added, so the checks can tell whether collect rewrote those
        // bytes.
        storeFrames(setting({odd, plain}) + "after the end");
        p.page.fillCurrentDevSettings();
        // Snapshot taken after the fill, so it holds the image exactly as read.
        const ImageSnapshot stored;

        QComboBox *mode = combo(&p.page, "KV33NewPluggedDevice");
        for (const int code : modes) {
            mode->setCurrentIndex(mode->findData(code));
            p.page.collectNewDevSettings();
        }
        if (!viewBitsSet) {
            // Ending on mode 2, the mode read, no image byte has changed, whatever the collects in
            // between wrote.
            QCOMPARE(stored.changedSince(), QList<int>());
            return;
        }
        // Only the plain block gets 0x01 at index 3. odd keeps its 0x81 and its zero wait, as
        // read.
        QByteArray shown = plain;
        shown[3] = char(0x01);
        // The expected image is padded with zeros to kFrames, so the text stored after the setting
        // does not survive the write.
        QCOMPARE(frames().toHex(' '), setting({odd, shown}).leftJustified(kFrames, '\0').toHex(' '));
        // The mode written is the last one picked.
        QCOMPARE(readField(field(Param::KV_POLLING_MODE)), std::optional<qint64>(3));
    }

    void statesAndCommands()
    {
        KV33v2 page{DEV_KV43};
        // 0xFFFFFFFF and 3000000000 are compared below as unsigned decimal text.
        writeField(field(Param::PULSE1_COUNT), 0xFFFFFFFF);
        writeField(field(Param::PULSE2_COUNT), 2);
        writeField(field(Param::PULSES_FLOOR_1), 10);
        writeField(field(Param::PULSES_FLOOR_2), 20);
        writeField(field(Param::PULSES_CEIL_1), 30);
        writeField(field(Param::PULSES_CEIL_2), 3000000000);
        writeField(field(Param::TEMPERATURE), 21);
        writeField(field(Param::LORAWAN_CLASS), 1);
        page.updateState(1);
        QCOMPARE(label(&page, "KV33Input1PulseCount_3"), QStringLiteral("4294967295"));
        QCOMPARE(label(&page, "KV33Input2PulseCount_3"), QStringLiteral("2"));
        QCOMPARE(label(&page, "kv33pulseLo1"), QStringLiteral("10"));
        QCOMPARE(label(&page, "kv33pulseLo2"), QStringLiteral("20"));
        QCOMPARE(label(&page, "kv33pulseUp1"), QStringLiteral("30"));
        QCOMPARE(label(&page, "kv33pulseUp2"), QStringLiteral("3000000000"));
        QCOMPARE(label(&page, "KV33Temperature_3"), QStringLiteral("21°C"));
        // A stored class of 1 shows as CLASS A; after the class is rewritten to 2 and the state
        // refreshed, it shows CLASS C.
        QCOMPARE(label(&page, "KV43LoRaWANClass"), QStringLiteral("CLASS A"));
        writeField(field(Param::LORAWAN_CLASS), 2);
        page.updateState(1);
        QCOMPARE(label(&page, "KV43LoRaWANClass"), QStringLiteral("CLASS C"));

        QSignalSpy commands(&page, &DevicesInterface::sendCommandToDevice);
        for (const char *name : {"kv33ResetPulse2", "kv33ResetPulse1", "KV33PollMeters_3"})
            emit button(&page, name)->pressed();
        QList<int> sent;
        for (const QList<QVariant> &args : std::as_const(commands))
            sent << int(args.first().value<kv_cmd_e>());
        // The spy records the commands in press order. Compared as int, the kv_cmd_e values are 5,
        // 4 and 16.
        QCOMPARE(sent, (QList<int>{5, 4, 16}));
    }
};

// QTEST_MAIN runs every private slot. Because TestKV33v2 is a Q_OBJECT declared in this .cpp, the
// moc output must be included below.
QTEST_MAIN(TestKV33v2)
#include "tst_kv33v2.moc"
