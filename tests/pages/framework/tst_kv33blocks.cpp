#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <cstring>
#include <functional>
#include <memory>

#include "crc_lib.h"
#include "fake_system.h"
#include "hexlineedit.h"
#include "kv33blockssettings.h"
#include "parameterids.h"
#include "settingbindings.h"
#include "useredits.h"

using namespace PollingBlocks;

namespace {

QByteArray le16(int v)
{
    QByteArray b;
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
    return b;
}

struct Rec {
    int magic = Magic;
    int action = ActionSendWholePacket;
    int flags = 0;
    int wait = 5;
    int interval = 60;
    QByteArray request;
    QByteArray mask;
    QByteArray pattern;
    int requestLength = -1; // -1: the real size
};

QByteArray record(const Rec &r)
{
    QByteArray b = le16(r.magic);
    b.append(char(r.action));
    b.append(char(r.flags));
    b.append(char(r.wait));
    b += le16(r.interval);
    b += le16(r.requestLength < 0 ? int(r.request.size()) : r.requestLength);
    b += le16(int(r.mask.size()));
    return b + r.request + r.mask + r.pattern;
}

// A 1200-byte image holding the records, with a correct CRC unless told not.
QByteArray image(const QList<Rec> &records, bool goodCrc = true)
{
    QByteArray body;
    for (const Rec &r : records)
        body += record(r);
    QByteArray used = le16(int(body.size()) + 5);
    used.append(char(records.size()));
    used += body;
    quint16 crc = crc16_fast(reinterpret_cast<const uint8_t *>(used.constData()), uint16_t(used.size()));
    if (!goodCrc)
        crc ^= 0x0101;
    used += le16(crc);
    return used.leftJustified(SettingSize, '\0', true);
}

const uint8_t *bytes(const QByteArray &a)
{
    return reinterpret_cast<const uint8_t *>(a.constData());
}

void fill(SettingsBlock *b, const QByteArray &request, const QByteArray &mask, const QByteArray &pattern)
{
    b->requestEdit()->setText(HexLineEdit::toHexText(request));
    b->maskEdit()->setText(HexLineEdit::toHexText(mask));
    b->patternEdit()->setText(HexLineEdit::toHexText(pattern));
    b->validation();
}

// The stored setting, record by record (KV33_FRAMES0..5).
QByteArray frames()
{
    QByteArray stored;
    for (int id = Param::KV33_FRAMES0; id <= Param::KV33_FRAMES5; ++id)
        stored += parameterBytesCopy(uint16_t(id));
    return stored;
}

void storeFrames(const QByteArray &setting)
{
    qsizetype at = 0;
    for (int id = Param::KV33_FRAMES0; id <= Param::KV33_FRAMES5; ++id) {
        const int size = parameterSize(uint16_t(id));
        std::memcpy(parameterBytes(uint16_t(id)), setting.mid(at, size).leftJustified(size, '\0').constData(),
                    size_t(size));
        at += size;
    }
}

// Loads the list from the records as a page's fill does: what the records
// hold now is what was given.
bool load(KV33BlocksSettings &list)
{
    const bool whole = list.updateUI();
    for (int id = Param::KV33_FRAMES0; id <= Param::KV33_FRAMES5; ++id)
        UserEdits::given(uint16_t(id));
    return whole;
}

int liveBlocks(const QWidget &w)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return int(w.findChildren<SettingsBlock *>().size());
}

// Edits the list as a user would and gives the records it must store.
using ListEdit = std::function<QList<Rec>(KV33BlocksSettings &)>;

} // namespace

Q_DECLARE_METATYPE(ListEdit)
Q_DECLARE_METATYPE(UserEdits::Cover)

class tst_kv33blocks : public QObject
{
    Q_OBJECT
private slots:
    void emptyList();
    void zeroCountOverOtherBytesShowsNoBlock();
    void byteBudget();
    void maskPatternMismatch();
    void roundTrip();
    void damagedRecords_data();
    void damagedRecords();
    void modbusView();
    void modbusViewKeepsUnlistedFunction();
    void addLimit();
    void destroyWhileHoldingBlocks();
    void storedUntilEdited();
    void editsLeaveWhatNobodySet_data();
    void editsLeaveWhatNobodySet();
    void carriedRecordsAreSetInPart_data();
    void carriedRecordsAreSetInPart();
    void ownIntervalTurnedBackGoesOutAsGiven_data();
    void ownIntervalTurnedBackGoesOutAsGiven();
    void unreadableBytesAreNamed_data();
    void unreadableBytesAreNamed();
};

void tst_kv33blocks::emptyList()
{
    KV33BlocksSettings list;
    QVERIFY(list.makeSetting());
    QCOMPARE(list.setting(), QByteArray::fromHex("0500006C27"));
}

// A count of 0 whose length and checksum are not those of an empty list is
// no setting the list can read, though it shows no block either.
void tst_kv33blocks::zeroCountOverOtherBytesShowsNoBlock()
{
    KV33BlocksSettings list;
    list.addButton()->click();
    fill(list.blocks().first(), QByteArray::fromHex("01"), {}, {});
    QByteArray img(SettingSize, char(0x5A));
    img[2] = 0;
    QVERIFY(!list.updateSettings(bytes(img)));
    QVERIFY(list.blocks().isEmpty());
    QCOMPARE(liveBlocks(list), 0);
}

void tst_kv33blocks::byteBudget()
{
    // Record sizes 600, 700 and 100: the middle one cannot fit after the first.
    KV33BlocksSettings list;
    for (int i = 0; i < 3; ++i)
        list.addButton()->click();
    const QList<SettingsBlock *> b = list.blocks();
    fill(b[0], QByteArray(255, 1), QByteArray(167, 2), QByteArray(167, 3));
    fill(b[1], QByteArray(255, 4), QByteArray(217, 5), QByteArray(217, 6));
    fill(b[2], QByteArray(89, 7), {}, {});
    QCOMPARE(b[2]->title(), QString("Too many bytes entered! Exceeded by 205"));
    QVERIFY(b[2]->isCorrect()); // over budget is not "incorrect"

    QVERIFY(!list.makeSetting());
    const QByteArray s = list.setting();
    QCOMPARE(s.size(), 3 + 600 + 100 + 2);
    QCOMPARE(s.left(3), le16(705) + QByteArray(1, 2));
    QCOMPARE(s.mid(3, 600), b[0]->data());
    QCOMPARE(s.mid(603, 100), b[2]->data());
    // What cannot go in is named by its place in the list.
    QCOMPARE(list.problem(), QStringLiteral("Polling request 2: Too many bytes entered! Exceeded by 105\n\n"
                                            "Nothing was written. Correct or remove the polling requests named "
                                            "above first."));

    KV33BlocksSettings back;
    QVERIFY(back.updateSettings(bytes(s.leftJustified(SettingSize, '\0'))));
    QCOMPARE(back.blocks().size(), 2);
    QCOMPARE(back.blocks()[1]->data(), b[2]->data());
}

void tst_kv33blocks::maskPatternMismatch()
{
    KV33BlocksSettings list;
    for (int i = 0; i < 3; ++i)
        list.addButton()->click();
    const QList<SettingsBlock *> b = list.blocks();
    b[0]->actionCombo()->setCurrentIndex(b[0]->actionCombo()->findData(int(ActionDoNotSend)));
    fill(b[0], QByteArray::fromHex("0102"), {}, {});
    QVERIFY(b[0]->isCorrect());

    fill(b[1], QByteArray::fromHex("0A"), QByteArray::fromHex("FFFF"), QByteArray::fromHex("010203"));
    QVERIFY(!b[1]->isCorrect());
    QCOMPARE(b[1]->title(), QString("Mask and pattern must be the same length!"));

    // Pattern typed without leaving the field: no validation has run yet.
    fill(b[2], QByteArray::fromHex("0B"), QByteArray::fromHex("FF"), QByteArray::fromHex("01"));
    b[2]->patternEdit()->setText("01 02");
    QVERIFY(b[2]->isCorrect());

    QVERIFY(!list.makeSetting());
    QCOMPARE(quint8(list.setting().at(2)), quint8(1));
    QCOMPARE(list.setting().mid(3, b[0]->data().size()), b[0]->data());
    QVERIFY(!b[2]->isCorrect());
    QCOMPARE(list.problem().section(u'\n', 0, 1), QStringLiteral("Polling request 2: Mask and pattern must be the same "
                                                                 "length!\nPolling request 3: Mask and pattern must "
                                                                 "be the same length!"));

    // Removed, the list has nothing to say.
    emit b[1]->removeMe();
    emit b[2]->removeMe();
    QVERIFY(list.problem().isEmpty());
}

void tst_kv33blocks::roundTrip()
{
    KV33BlocksSettings list;
    list.setModBusView(true);
    list.addButton()->click();
    list.addButton()->click();
    SettingsBlock *a = list.blocks()[0];
    SettingsBlock *c = list.blocks()[1];
    fill(a, QByteArray::fromHex("010300000002"), QByteArray::fromHex("FFFF00"), QByteArray::fromHex("0103AA"));
    a->actionCombo()->setCurrentIndex(1);
    a->intervalCheck()->setChecked(true);
    a->intervalSpin()->setValue(65535);
    a->waitSpin()->setValue(255);
    a->timestampCheck()->setChecked(true);
    a->crcCheck()->setChecked(true);
    fill(c, QByteArray(256, char(0xEE)), QByteArray(256, char(0x0F)), QByteArray(256, char(0xF0)));
    QVERIFY(list.makeSetting());
    const QByteArray s = list.setting();
    QCOMPARE(quint8(s.at(3 + 3)), quint8(FlagModbusView | FlagOwnInterval | FlagTimestamp | FlagCrc));

    KV33BlocksSettings back; // raw view: the stored view flag must not switch it
    QByteArray img(SettingSize, char(0x77)); // stale bytes beyond the setting
    img.replace(0, int(s.size()), s);
    QVERIFY(back.updateSettings(bytes(img)));
    QCOMPARE(back.setting(), s);
    QCOMPARE(back.blocks().size(), 2);
    SettingsBlock *a2 = back.blocks()[0];
    QVERIFY(!a2->isModBusView());
    QVERIFY(!a2->modbusPanel()->isVisibleTo(a2));
    QCOMPARE(a2->requestEdit()->text(), QString("01 03 00 00 00 02"));
    QCOMPARE(a2->maskEdit()->text(), QString("FF FF 00"));
    QCOMPARE(a2->patternEdit()->text(), QString("01 03 AA"));
    QCOMPARE(a2->actionCombo()->currentData().toInt(), int(ActionDoNotSend));
    QVERIFY(a2->intervalCheck()->isChecked());
    QVERIFY(a2->intervalSpin()->isEnabled());
    QCOMPARE(a2->intervalSpin()->value(), 65535);
    QCOMPARE(a2->waitSpin()->value(), 255);
    QVERIFY(a2->timestampCheck()->isChecked());
    QVERIFY(a2->crcCheck()->isChecked());
    QCOMPARE(back.blocks()[1]->requestEdit()->currentLength(), 256);
    back.setModBusView(true);
    QVERIFY(back.makeSetting());
    QCOMPARE(back.setting(), s);
}

void tst_kv33blocks::damagedRecords_data()
{
    QTest::addColumn<QByteArray>("img");
    QTest::addColumn<int>("blocksLeft");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("firstRecord");

    Rec good;
    good.request = QByteArray::fromHex("010300000001");
    good.mask = QByteArray::fromHex("FF");
    good.pattern = QByteArray::fromHex("01");

    Rec badMagic = good;
    badMagic.magic = 0x55AA;
    QTest::newRow("bad magic") << image({good, badMagic}) << 1
                               << "Error in parse KV33 setting block (magic number)!" << record(good);

    Rec big;
    big.request = QByteArray(256, 1);
    big.mask = QByteArray(256, 2);
    big.pattern = QByteArray(256, 3);
    QByteArray pastEnd = record(big) + record(big);
    pastEnd = (le16(1200) + QByteArray(1, 2) + pastEnd).left(SettingSize);
    QTest::newRow("record past the end") << pastEnd << 1
                                         << "Error in parse KV33 setting block (mask)!" << record(big);

    Rec badAction = good;
    badAction.action = 7;
    QTest::newRow("bad action") << image({good, badAction}) << 1
                                << "Error in parse KV33 setting block (unknown action 7)!" << record(good);

    // A request length the editor cannot hold, with the bytes present.
    Rec overLong = good;
    overLong.request = QByteArray(300, 9);
    QTest::newRow("request length over limit") << image({good, overLong}) << 1
                                               << "Error in parse KV33 setting block (request)!" << record(good);

    QTest::newRow("bad CRC") << image({good, good}, false) << 2
                             << "Warning! CRC of KV33 setting is bad" << record(good);
}

void tst_kv33blocks::damagedRecords()
{
    QFETCH(QByteArray, img);
    QFETCH(int, blocksLeft);
    QFETCH(QString, message);
    QFETCH(QByteArray, firstRecord);

    KV33BlocksSettings list;
    list.addButton()->click(); // replaced by whatever the image holds
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^" + QRegularExpression::escape(message)));
    QVERIFY(!list.updateSettings(bytes(img)));
    QCOMPARE(list.blocks().size(), blocksLeft);
    QCOMPARE(liveBlocks(list), blocksLeft);
    QCOMPARE(list.blocks().first()->data(), firstRecord);
}

void tst_kv33blocks::modbusView()
{
    KV33BlocksSettings list;
    list.addButton()->click();
    SettingsBlock *b = list.blocks().first();
    b->requestEdit()->setText("01 03 00 00 00 0A");
    QVERIFY(b->crcCheck()->isHidden());

    list.setModBusView(true);
    QVERIFY(!b->modbusPanel()->isHidden());
    QVERIFY(b->requestEdit()->isHidden());
    QVERIFY(!b->crcCheck()->isHidden());
    QCOMPARE(b->slaveSpin()->value(), 1);
    QCOMPARE(b->functionCombo()->currentText(), QString("03 (0x03) Read Holding Registers"));
    QCOMPARE(b->dataEdit()->text(), QString("00 00 00 0A"));

    b->slaveSpin()->setValue(2);
    QCOMPARE(b->requestEdit()->text(), QString("02 03 00 00 00 0A"));
    b->functionCombo()->setCurrentIndex(b->functionCombo()->findData(16));
    QCOMPARE(b->requestEdit()->text(), QString("02 10 00 00 00 0A"));

    // Blocks added later take the list's view.
    list.addButton()->click();
    QVERIFY(list.blocks().last()->isModBusView());

    list.setModBusView(false);
    QVERIFY(b->modbusPanel()->isHidden());
    QVERIFY(!b->requestEdit()->isHidden());
    QVERIFY(b->crcCheck()->isHidden());
}

void tst_kv33blocks::modbusViewKeepsUnlistedFunction()
{
    SettingsBlock b;
    b.requestEdit()->setText("11 41 00 01");
    b.setModBusView(true);
    QCOMPARE(b.functionCombo()->currentIndex(), -1);
    b.slaveSpin()->setValue(5);
    QCOMPARE(b.requestEdit()->text(), QString("05 41 00 01"));
    b.dataEdit()->setText("FF");
    QCOMPARE(b.requestEdit()->text(), QString("05 41 FF"));
}

void tst_kv33blocks::addLimit()
{
    KV33BlocksSettings list;
    for (int i = 0; i < AddLimit; ++i)
        list.addButton()->click();
    QCOMPARE(list.blocks().size(), AddLimit);
    QVERIFY(!list.addButton()->isEnabled());
    list.blocks().first()->removeButton()->click();
    QCOMPARE(list.blocks().size(), AddLimit - 1);
    QCOMPARE(liveBlocks(list), AddLimit - 1);
    QVERIFY(!list.addButton()->isEnabled());
}

void tst_kv33blocks::destroyWhileHoldingBlocks()
{
    auto list = std::make_unique<KV33BlocksSettings>();
    list->addButton()->click();
    list->addButton()->click();
    const QByteArray img = image({Rec{}, Rec{}});
    QVERIFY(list->updateSettings(bytes(img))); // old blocks now await deferred deletion
    list->blocks().first()->removeButton()->click();
    QCOMPARE(list->blocks().size(), 1);
    list.reset(); // every block dies with the list; none may reach back into it
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What nobody edited stays as stored, bytes past the setting's end and
// blocks the list could not read included; an edit stores the list as a
// whole new setting; a block that cannot go in leaves the stored bytes.
void tst_kv33blocks::storedUntilEdited()
{
    using Store = KV33BlocksSettings::Store;
    Rec good;
    good.request = QByteArray::fromHex("010300000002");
    Rec damaged;
    damaged.magic = 0x1234;
    QByteArray readable = image({good});
    readable[SettingSize - 1] = 0x5A; // past the setting's end
    QTest::ignoreMessage(QtWarningMsg, "Error in parse KV33 setting block (magic number)!");
    for (const QByteArray &stored : {readable, image({good, damaged, good})}) {
        storeFrames(stored);
        KV33BlocksSettings list;
        const bool whole = stored == readable;
        QCOMPARE(list.updateUI(), whole);
        QCOMPARE(list.blocks().size(), 1);
        QCOMPARE(list.updateSetting(), whole ? Store::Unchanged : Store::KeptAsStored);
        QCOMPARE(frames(), stored);
    }

    KV33BlocksSettings list;
    list.updateUI();
    list.blocks().first()->waitSpin()->setValue(9);
    QCOMPARE(list.updateSetting(), Store::Written);
    const QByteArray written = frames();
    QCOMPARE(written, list.setting().leftJustified(SettingSize, '\0'));
    QCOMPARE(written.at(3 + 4), char(9));
    // The user's list until the next load, even with nothing new.
    QCOMPARE(list.updateSetting(), Store::Written);
    QCOMPARE(frames(), written);

    list.addButton()->click();
    fill(list.blocks().last(), QByteArray::fromHex("01"), QByteArray::fromHex("FFFF"), QByteArray::fromHex("01"));
    QCOMPARE(list.updateSetting(), Store::Refused);
    QCOMPARE(list.lastStore(), Store::Refused);
    QCOMPARE(frames(), written);
}

namespace {

// A block holding what its widgets can only show repaired: wait and interval
// 0 (shown as 1), the view bit in a raw view and bits no box shows.
Rec oddBlock()
{
    Rec r;
    r.flags = 0xF1;
    r.wait = 0;
    r.interval = 0;
    r.request = QByteArray::fromHex("01030000000A");
    return r;
}

Rec plainBlock()
{
    Rec r;
    r.flags = FlagCrc;
    r.request = QByteArray::fromHex("0104");
    r.mask = QByteArray::fromHex("FF");
    r.pattern = QByteArray::fromHex("01");
    return r;
}

} // namespace

// A block's fields the user set go out as shown, set back included; the
// fields nobody set, in that block and the others, as read. A list turned
// back to what was read (a switch, a list or the view turned away and
// back) writes nothing.
void tst_kv33blocks::editsLeaveWhatNobodySet_data()
{
    QTest::addColumn<ListEdit>("edit");
    const Rec odd = oddBlock();
    const Rec plain = plainBlock();
    QTest::newRow("wait set back") << ListEdit([=](KV33BlocksSettings &list) {
        list.blocks()[0]->waitSpin()->setValue(2);
        list.blocks()[0]->waitSpin()->setValue(1);
        Rec shown = odd;
        shown.wait = 1;
        return QList<Rec>{shown, plain};
    });
    QTest::newRow("own interval on") << ListEdit([=](KV33BlocksSettings &list) {
        list.blocks()[0]->intervalCheck()->setChecked(true);
        Rec shown = odd;
        shown.flags |= FlagOwnInterval;
        shown.interval = 1;
        return QList<Rec>{shown, plain};
    });
    QTest::newRow("own interval on and off") << ListEdit([=](KV33BlocksSettings &list) {
        list.blocks()[0]->intervalCheck()->setChecked(true);
        list.blocks()[0]->intervalCheck()->setChecked(false);
        return QList<Rec>{odd, plain};
    });
    QTest::newRow("interval set by hand, then own interval off") << ListEdit([=](KV33BlocksSettings &list) {
        list.blocks()[0]->intervalCheck()->setChecked(true);
        list.blocks()[0]->intervalSpin()->setValue(30);
        list.blocks()[0]->intervalCheck()->setChecked(false);
        Rec shown = odd;
        shown.interval = 30;
        return QList<Rec>{shown, plain};
    });
    QTest::newRow("view switched") << ListEdit([=](KV33BlocksSettings &list) {
        list.setModBusView(true);
        Rec shown = plain;
        shown.flags |= FlagModbusView;
        return QList<Rec>{odd, shown};
    });
    QTest::newRow("view switched and back") << ListEdit([=](KV33BlocksSettings &list) {
        list.setModBusView(true);
        list.setModBusView(false);
        return QList<Rec>{odd, plain};
    });
    QTest::newRow("action and timestamp turned and back") << ListEdit([=](KV33BlocksSettings &list) {
        SettingsBlock *block = list.blocks()[1];
        block->actionCombo()->setCurrentIndex(block->actionCombo()->findData(int(ActionDoNotSend)));
        block->timestampCheck()->setChecked(true);
        block->actionCombo()->setCurrentIndex(block->actionCombo()->findData(int(ActionSendWholePacket)));
        block->timestampCheck()->setChecked(false);
        return QList<Rec>{odd, plain};
    });
    QTest::newRow("other block's request") << ListEdit([=](KV33BlocksSettings &list) {
        list.blocks()[1]->requestEdit()->setText(QStringLiteral("01 04 00 01"));
        Rec shown = plain;
        shown.request = QByteArray::fromHex("01040001");
        return QList<Rec>{odd, shown};
    });
    QTest::newRow("other block removed") << ListEdit([=](KV33BlocksSettings &list) {
        list.blocks()[1]->removeButton()->click();
        return QList<Rec>{odd};
    });
    QTest::newRow("block added") << ListEdit([=](KV33BlocksSettings &list) {
        list.addButton()->click();
        Rec added;
        added.wait = 1;
        added.interval = 1;
        return QList<Rec>{odd, plain, added};
    });
}

void tst_kv33blocks::editsLeaveWhatNobodySet()
{
    using Store = KV33BlocksSettings::Store;
    QFETCH(ListEdit, edit);
    const QByteArray stored = image({oddBlock(), plainBlock()});
    storeFrames(stored);
    KV33BlocksSettings list;
    QVERIFY(load(list));
    QCOMPARE(list.blocks()[0]->waitSpin()->value(), 1);
    QCOMPARE(list.updateSetting(), Store::Unchanged);
    QCOMPARE(frames(), stored);

    const QList<Rec> expected = edit(list);
    QCOMPARE(list.updateSetting(), image(expected) == stored ? Store::Unchanged : Store::Written);
    QCOMPARE(frames().toHex(' '), image(expected).toHex(' '));
}

namespace {

// The list on a page of its own, bound as a page binds it.
struct BoundList {
    std::unique_ptr<QWidget> page = std::make_unique<QWidget>();
    KV33BlocksSettings *list = new KV33BlocksSettings(page.get());
    SettingBindings bindings;

    BoundList() { bindings.editor(list); }
};

// The first block ends in KV33_FRAMES0, the second runs on into KV33_FRAMES1.
QList<Rec> spanningBlocks()
{
    Rec second = plainBlock();
    second.request = QByteArray(180, char(0x3C));
    return {oddBlock(), second};
}

} // namespace

// An edit makes the list go out whole, as shown; yet the user gives blocks,
// not the bytes of the records the chain is written over: every record counts
// as set in part (where one was not read, Apply asks about it, whichever it
// is), a record a block read from the stored setting still comes from too.
void tst_kv33blocks::carriedRecordsAreSetInPart_data()
{
    using Cover = UserEdits::Cover;
    QTest::addColumn<ListEdit>("edit");
    QTest::addColumn<QList<Cover>>("coverage"); // KV33_FRAMES0..5
    const QList<Rec> stored = spanningBlocks();
    QTest::newRow("nothing edited") << ListEdit([=](KV33BlocksSettings &) { return stored; })
                                    << QList<Cover>(6, Cover::Nothing);
    QTest::newRow("first block edited") << ListEdit([=](KV33BlocksSettings &list) {
        list.blocks()[0]->waitSpin()->setValue(9);
        QList<Rec> shown = stored;
        shown[0].wait = 9;
        return shown;
    }) << QList<Cover>(6, Cover::Part);
    QTest::newRow("block running on removed") << ListEdit([=](KV33BlocksSettings &list) {
        list.blocks()[0]->waitSpin()->setValue(9);
        list.blocks()[1]->removeButton()->click();
        Rec first = stored[0];
        first.wait = 9;
        return QList<Rec>{first};
    }) << QList<Cover>(6, Cover::Part);
    QTest::newRow("every block removed, one added") << ListEdit([=](KV33BlocksSettings &list) {
        list.blocks()[0]->removeButton()->click();
        list.blocks()[0]->removeButton()->click();
        list.addButton()->click();
        fill(list.blocks()[0], QByteArray(250, char(0x11)), {}, {});
        Rec added;
        added.wait = 1;
        added.interval = 1;
        added.request = QByteArray(250, char(0x11));
        return QList<Rec>{added};
    }) << QList<Cover>(6, Cover::Part);
}

void tst_kv33blocks::carriedRecordsAreSetInPart()
{
    QFETCH(ListEdit, edit);
    QFETCH(QList<UserEdits::Cover>, coverage);
    const QByteArray stored = image(spanningBlocks());
    storeFrames(stored);
    BoundList bound;
    bound.bindings.fill();
    QCOMPARE(bound.list->blocks().size(), 2);

    const QList<Rec> expected = edit(*bound.list);
    bound.bindings.collect();
    // Whatever counts as set in part, the stream goes out whole: its length,
    // count and CRC agree with the blocks it holds.
    QCOMPARE(frames().toHex(' '), image(expected).toHex(' '));
    QList<UserEdits::Cover> covered;
    for (int id = Param::KV33_FRAMES0; id <= Param::KV33_FRAMES5; ++id)
        covered << UserEdits::coverage(uint16_t(id), {bound.list});
    QCOMPARE(covered, coverage);
}

// A block stored with interval 0 and no own interval: the user ticks own
// interval (it shows 1) and unticks it again. The interval goes out as
// given: as the device holds it, also when the screen was built again in
// between, and as the device took it when an Apply wrote the 1 in between.
void tst_kv33blocks::ownIntervalTurnedBackGoesOutAsGiven_data()
{
    QTest::addColumn<QString>("between");
    QTest::addColumn<int>("interval");
    QTest::newRow("nothing") << "nothing" << 0;
    QTest::newRow("screen built again") << "rebuild" << 0;
    QTest::newRow("screen built again twice, a block removed") << "rebuild, remove" << 0;
    QTest::newRow("Apply taken by the device") << "taken" << 1;
    QTest::newRow("Apply taken, a block removed before") << "remove, taken" << 1;
}

void tst_kv33blocks::ownIntervalTurnedBackGoesOutAsGiven()
{
    QFETCH(QString, between);
    QFETCH(int, interval);
    Rec first = plainBlock();
    Rec block = plainBlock();
    block.flags = FlagTimestamp;
    block.interval = 0;
    block.request = QByteArray::fromHex("0203");
    storeFrames(image({first, block}));
    auto bound = std::make_unique<BoundList>();
    bound->bindings.fill();
    const auto shown = [&bound] { return bound->list->blocks().last(); };
    QCOMPARE(shown()->intervalSpin()->value(), 1);
    shown()->intervalCheck()->setChecked(true);
    bound->bindings.collect();

    for (const QString &step : between.split(QStringLiteral(", "))) {
        if (step == QLatin1String("remove")) {
            bound->list->blocks().first()->removeButton()->click();
            bound->bindings.collect();
        } else if (step == QLatin1String("rebuild")) {
            // As the window does for another language: collected, built
            // again from what the collect wrote, the record moved over.
            for (int round = 0; round < 2; ++round) {
                bound->bindings.collect();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                auto again = std::make_unique<BoundList>();
                {
                    const UserEdits::ProgramChange program;
                    const UserEdits::Rebuild rebuild;
                    again->bindings.fill();
                }
                UserEdits::moveRecord(bound->page.get(), again->page.get());
                bound = std::move(again);
            }
            QVERIFY(shown()->intervalCheck()->isChecked());
        } else if (step == QLatin1String("taken")) {
            // The device took what the collect wrote.
            bound->bindings.collect();
            for (int id = Param::KV33_FRAMES0; id <= Param::KV33_FRAMES5; ++id)
                UserEdits::given(uint16_t(id));
        }
    }
    const bool removed = between.contains(QLatin1String("remove"));
    shown()->intervalCheck()->setChecked(false);
    bound->bindings.collect();
    block.interval = interval;
    const QList<Rec> expected = removed ? QList<Rec>{block} : QList<Rec>{first, block};
    QCOMPARE(frames().toHex(' '), image(expected).toHex(' '));
}

// What of the stored setting the list cannot read: untouched it goes out as
// stored, edited the list drops it, unless every block shows.
void tst_kv33blocks::unreadableBytesAreNamed_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QString>("what"); // empty: none
    QTest::addColumn<bool>("dropped");
    const Rec good = plainBlock();
    Rec damaged = good;
    damaged.magic = 0x1234;
    QByteArray count255 = image({good, good});
    count255[2] = char(255);
    const QString lost3 = QStringLiteral("the polling-request blocks from polling request 3 on");
    const QString checksum = QStringLiteral("the polling-request blocks, whose checksum is wrong");
    QTest::newRow("sound, edited") << image({good, good}) << true << QString() << false;
    QTest::newRow("count 255") << count255 << false << lost3 << false;
    QTest::newRow("count 255, edited") << count255 << true << lost3 << true;
    QTest::newRow("checksum") << image({good, good}, false) << false << checksum << false;
    QTest::newRow("checksum, edited") << image({good, good}, false) << true << QString() << false;
    QTest::newRow("third of four damaged, edited") << image({good, good, damaged, good}) << true << lost3 << true;
    // Count 0: whole only as the empty list's own five bytes (or nothing stored).
    const QString length = QStringLiteral("the polling-request blocks, whose length is wrong");
    const QByteArray stale = image({good, good});
    QTest::newRow("count 0, length 65535") << (QByteArray::fromHex("FFFF00") + stale.mid(3)) << false << length
                                           << false;
    QTest::newRow("count 0, length 45, stale blocks") << (QByteArray::fromHex("2D0000") + stale.mid(3)) << false
                                                      << length << false;
    QTest::newRow("count 0, checksum 0") << QByteArray::fromHex("0500000000").leftJustified(SettingSize, '\0')
                                         << false << checksum << false;
    QTest::newRow("empty list") << image({}) << false << QString() << false;
    QTest::newRow("nothing stored") << QByteArray(SettingSize, '\0') << false << QString() << false;
    // With blocks, a length that names another end than theirs.
    QByteArray shortLength = stale;
    const int end = quint8(stale[0]) | quint8(stale[1]) << 8;
    shortLength.replace(0, 2, le16(end - 1));
    shortLength.replace(end - 2, 2, le16(crc16_fast(bytes(shortLength), uint16_t(end - 2))));
    QTest::newRow("blocks, length one short, checksum right") << shortLength << false << length << false;
}

void tst_kv33blocks::unreadableBytesAreNamed()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, edited);
    QFETCH(QString, what);
    QFETCH(bool, dropped);
    storeFrames(stored);
    KV33BlocksSettings list;
    load(list);
    if (edited)
        list.blocks().first()->waitSpin()->setValue(9);
    list.updateSetting();
    const QList<UnreadableBytes> unreadable = list.unreadable();
    if (what.isEmpty()) {
        QVERIFY(unreadable.isEmpty());
        return;
    }
    QCOMPARE(unreadable.size(), 1);
    QCOMPARE(unreadable.first().what, what);
    QCOMPARE(unreadable.first().dropped, dropped);
    QCOMPARE(unreadable.first().ids, (QList<int>{144, 145, 146, 147, 148, 149}));
}

QTEST_MAIN(tst_kv33blocks)
#include "tst_kv33blocks.moc"
