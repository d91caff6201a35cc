// Smart sensor pages end to end: the real main window and serial link
// against the simulated device. Settings read from the device, one edit on
// the page, Apply: the block carries the edit and every other value as read.
#include <QComboBox>
#include <QTest>

#include <functional>

#include "DevicesInterface.h"
#include "devicewindow.h"
#include "fake_system.h"
#include "mainwindowtest.h"
#include "parameterids.h"
#include "settingbindings.h"
#include "widgetlookup.h"
#include "testbytes.h"

using Settings = QMap<int, QByteArray>;

namespace {


} // namespace

// One slot pair, one row per device type: read from the simulated device, change one list, Apply,
// and compare the block the simulator receives against what it held.
class TestSmartSensorsDevice : public QObject
{
    Q_OBJECT

private slots:
    void applySendsTheEditAndEverythingElseAsRead_data();
    void applySendsTheEditAndEverythingElseAsRead();
};

void TestSmartSensorsDevice::applySendsTheEditAndEverythingElseAsRead_data()
{
    // Which record the edit should change and the item data to pick; the item is looked up by
    // data, not by index.
    QTest::addColumn<int>("type");
    QTest::addColumn<Settings>("device");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("editedId");

    // Values a page cannot show stay as read too: a time zone no list item
    // carries, an alarm switch of 2.
    QTest::newRow("LW0708") << int(DEV_LW0708)
                            << Settings{{Param::TRANS_PERIOD, bytes({2})},
                                        {Param::COLLECTION_PERIOD, bytes({3})},
                                        {Param::TIMEZONE, bytes({45, 0})}}
                            << "LW0709_TransmissionPeriod" << 1 << int(Param::TRANS_PERIOD);
    // The pick changes INPUT1_GUARD_MODE from 3 to 4; the twelve other records stored here, and
    // any others of the type, should go out byte for byte as held.
    QTest::newRow("JZ0707") << int(DEV_JZ0707)
                            << Settings{{Param::INPUT1_GUARD_MODE, bytes({3})},
                                        {Param::INPUT2_GUARD_MODE, bytes({2})},
                                        {Param::SENSOR_SENSIVITY, bytes({2})},
                                        {Param::ALARM_THRESHOLD, bytes({15})},
                                        {Param::TEMPERATURE_LIMIT_LOW, bytes({0xF6})},
                                        {Param::TEMPERATURE_LIMIT_HIGH, bytes({30})},
                                        {Param::HUMID_LIMIT_LOW, bytes({30})},
                                        {Param::HUMID_LIMIT_HIGH, bytes({70})},
                                        {Param::INSTANT_SEND, bytes({2})},
                                        {Param::ALARM_COLLECTION_PERIOD, bytes({6})},
                                        {Param::COLLECTION_PERIOD, bytes({3})},
                                        {Param::TRANS_PERIOD, bytes({2})},
                                        {Param::TIMEZONE, bytes({0x4C, 0xFF})}}
                            << "JZ0707_Hall1ModeBox" << 4 << int(Param::INPUT1_GUARD_MODE);
}

void TestSmartSensorsDevice::applySendsTheEditAndEverythingElseAsRead()
{
    QFETCH(int, type);
    QFETCH(Settings, device);
    QFETCH(QString, list);
    QFETCH(int, chosen);
    QFETCH(int, editedId);

    DeviceWindow w{uint8_t(type)};
    // The records go into the simulator before connecting, so the first read already returns them.
    for (auto it = device.cbegin(); it != device.cend(); ++it)
        w.sim().setValue(uint16_t(it.key()), it.value());
    // The order matters: link up, wait for one poll, read the settings, and only then is there a
    // page to edit.
    QVERIFY(w.connectDevice());
    QVERIFY(w.waitPolls(1));
    QVERIFY(w.getSettings());
    QVERIFY(w.page());

    // What the device holds for every setting of its type, as read.
    Settings read;
    // Every id of this type, not only those preloaded, is taken from the simulator after the read,
    // so records left at the simulator's own values are compared too.
    const QList<int> ids = DeviceTypesSettings.values(uint8_t(type));
    for (int id : ids)
        read.insert(id, w.sim().value(uint16_t(id)));
    // The program's own parameter image must hold the preloaded bytes; otherwise a lost read would
    // pass as "sent as read".
    for (auto it = device.cbegin(); it != device.cend(); ++it)
        QCOMPARE(parameterBytesCopy(uint16_t(it.key())), it.value());

    QComboBox *box = combo(w.page(), qPrintable(list));
    QVERIFY(selectItemByData(box, chosen));
    QVERIFY(w.apply());

    const Settings sent = w.sim().lastWriteAllRecords();
    // The same record ids as read: Apply neither adds nor drops a record.
    QCOMPARE(QSet<int>(sent.keyBegin(), sent.keyEnd()), QSet<int>(read.keyBegin(), read.keyEnd()));
    for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
        // Only the edited id expects the chosen value, as one byte.
        const QByteArray expected = it.key() == editedId ? bytes({chosen}) : read.value(it.key());
        QVERIFY2(it.value() == expected, qPrintable(QStringLiteral("id %1: %2, expected %3")
                                                        .arg(it.key())
                                                        .arg(QString::fromLatin1(it.value().toHex()),
                                                             QString::fromLatin1(expected.toHex()))));
    }
}

int main(int argc, char *argv[])
{
    return runMainWindowTest<TestSmartSensorsDevice>(argc, argv);
}

#include "tst_smartsensors_device.moc"
