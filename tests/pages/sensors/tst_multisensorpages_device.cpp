// The socket page and the ZT-81 page end to end: the real main window and
// link in Advanced mode against the simulated device.
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <memory>

#include "DevicesInterface.h"
#include "ZT81.h"
#include "devicewindow.h"
#include "fake_system.h"
#include "mainwindow.h"
#include "mainwindowtest.h"
#include "pagedevicetest.h"
#include "parameterids.h"
#include "widgetlookup.h"

class TestMultisensorPagesDevice : public PageDeviceTest
{
    Q_OBJECT

private slots:
    // One threshold changed: the block carries it and every other setting
    // as read, the empty phone number included (zeros, not "+").
    void socket()
    {
        DeviceWindow &w = start(DEV_SMART_OVRA);
        device->setValue(Param::GSM_NOTIFY_TEL_1, QByteArray("+7916123456789"));
        device->setValue(Param::GSM_NOTIFY_TEL_2, QByteArray(14, '\0'));
        device->setValue(Param::GSM_NOTIFY_METHOD, littleEndian(2, 1));
        device->setValue(Param::CO2_THRESHOLD_LOW, littleEndian(400, 2));
        device->setValue(Param::CO2_THRESHOLD_HI, littleEndian(1200, 2));
        device->setValue(Param::EXT_HUMIDITY, littleEndian(45, 1));
        device->setValue(Param::POWER_STATUS, littleEndian(2, 1));
        QVERIFY(w.connectDevice());
        QVERIFY(w.waitPolls(1));
        DevicesInterface *page = w.page();
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), QStringLiteral("NK0707"));
        QCOMPARE(label(page, "Multisensor_HumidityLabel"), QStringLiteral("45%"));
        QCOMPARE(label(page, "Multisensor_PowerStateLabel"), QStringLiteral("External power"));

        QVERIFY(w.getSettings());
        QCOMPARE(child<QLineEdit>(page, "socketTel1")->text(), QStringLiteral("+7916123456789"));
        QCOMPARE(child<QLineEdit>(page, "socketTel2")->text(), QStringLiteral("+"));
        QCOMPARE(combo(page, "socketNotifyMethod")->currentText(), QStringLiteral("Call"));
        QMap<int, QByteArray> expected = settingsOf(*device, DEV_SMART_OVRA);
        child<QLineEdit>(page, "Multisensor_CO2HighThresoldBox")->setText(QStringLiteral("1500"));
        QVERIFY(w.apply());
        expected[Param::CO2_THRESHOLD_HI] = littleEndian(1500, 2);
        QCOMPARE(device->lastWriteAllRecords(), expected);
        QCOMPARE(device->value(Param::GSM_NOTIFY_TEL_2), QByteArray(14, '\0'));

        // The self-test goes out once the page knows the device's firmware.
        emit button(page, "Nk0707_StartSelfTest")->clicked();
        QVERIFY(commandSent(*device, CMD_START_SELF_TESTS));
    }

    void zt81()
    {
        DeviceWindow &w = start(DEV_ZT81);
        device->setValue(Param::TEMPERATURE_SENSOR_TYPE_1, littleEndian(TEMP_SENSOR_NTC10000, 1));
        device->setValue(Param::TEMPERATURE_SENSOR_TYPE_2, littleEndian(TEMP_SENSOR_PT1000, 1));
        device->setValue(Param::TEMP_LIMIT_LOW_1, littleEndian(-20, 2));
        device->setValue(Param::TEMP_LIMIT_HIGH_1, littleEndian(40, 2));
        device->setValue(Param::TEMP_LIMIT_LOW_2, littleEndian(100, 2));
        device->setValue(Param::TEMP_LIMIT_HIGH_2, littleEndian(250, 2));
        device->setValue(Param::BATTERY_SELECT_1, littleEndian(1, 1));
        device->setValue(Param::TEMPERATURE_SENSOR_2, littleEndian(-50, 2));
        QVERIFY(w.connectDevice());
        QVERIFY(w.waitPolls(1));
        DevicesInterface *page = w.page();
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), QStringLiteral("ZT81"));
        QCOMPARE(label(page, "ZT81_BatteryType"), QStringLiteral("reserve"));
        QCOMPARE(label(page, "ZT81_SensorTemp2"), QStringLiteral("-5"));

        QVERIFY(w.getSettings());
        QCOMPARE(label(page, "zt81Input1Label"), QStringLiteral("Input 1 (NTC10000):"));
        QCOMPARE(label(page, "zt81Input2Label"), QStringLiteral("Input 2 (pt1000):"));
        QCOMPARE(child<QSpinBox>(page, "zt81Input2Upper")->value(), 250);
        QMap<int, QByteArray> expected = settingsOf(*device, DEV_ZT81);
        child<QSpinBox>(page, "zt81Input1Upper")->setValue(60);
        QVERIFY(w.apply());
        expected[Param::TEMP_LIMIT_HIGH_1] = littleEndian(60, 2);
        QCOMPARE(device->lastWriteAllRecords(), expected);

        emit button(page, "zt81pulses2reset")->pressed();
        QVERIFY(commandSent(*device, CMD_RESET_PULSE_COUNTER_2));
    }
};

int main(int argc, char *argv[])
{
    return runMainWindowTest<TestMultisensorPagesDevice>(argc, argv);
}

#include "tst_multisensorpages_device.moc"
