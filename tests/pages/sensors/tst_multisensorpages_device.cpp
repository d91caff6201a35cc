// The socket page and the ZT-81 page end to end: the real main window and
// link in Advanced mode against the simulated device.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

#include "DevicesInterface.h"
#include "ZT81.h"
#include "devicewindow.h"
#include "fake_system.h"
#include "mainwindow.h"
#include "mainwindowtest.h"
#include "pageedits.h"
#include "pagedevicetest.h"
#include "parameterids.h"
#include "widgetlookup.h"

// Drives the socket page and the ZT-81 page through the real main window against the simulated
// device. Each test follows the same path: start() picks the device type, the test seeds values in
// device, then it connects, waits for one poll, reads settings, edits one field, applies, and
// checks what reached the device. The order matters. Values must be seeded before connectDevice so
// that the first poll and getSettings see them. The settingsOf snapshot is taken after getSettings
// and before the edit, so the expected block is what was read plus the single change.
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
        // The page is checked by class name, so for DEV_SMART_OVRA the rest of the test runs
        // against the NK0707 page.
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
        // The second number is still zeros, so the "+" shown was never written back as text.
        QCOMPARE(device->value(Param::GSM_NOTIFY_TEL_2), QByteArray(14, '\0'));

        // The self-test goes out once the page knows the device's firmware.
        emit button(page, "Nk0707_StartSelfTest")->clicked();
        // The test passes only if the simulated device recorded the self-test command.
        QVERIFY(commandSent(*device, CMD_START_SELF_TESTS));
    }

    // A threshold typed and applied at once, by the shortcut (the cursor
    // stays in the field) or by a click on the button (which takes the
    // cursor out of it): the rule moves the other threshold on screen, and
    // that Apply refuses, naming it, and sends nothing. The next Apply
    // writes what is shown.
    void halfTypedThresholdAppliedAtOnce()
    {
        DeviceWindow &w = start(DEV_NK0707_V2);
        device->setValue(Param::LIGHT_THRESHOLD_LOW, littleEndian(10, 2));
        device->setValue(Param::LIGHT_THRESHOLD_HI, littleEndian(800, 2));
        QVERIFY(w.connectDevice());
        QVERIFY(w.waitPolls(1));
        QVERIFY(w.getSettings());
        DevicesInterface *page = w.page();
        auto *low = child<QLineEdit>(page, "Multisensor_LightLowThresoldBox");
        auto *high = child<QLineEdit>(page, "Multisensor_LightHighThresoldBox");
        QVERIFY(QTest::qWaitForWindowActive(&w.window()));
        // This snapshot is kept to prove that the refused Apply left every stored setting as read.
        const QMap<int, QByteArray> read = settingsOf(*device, DEV_NK0707_V2);

        // High is typed as 7 while low is still 10. Low keeps showing 10 until an Apply triggers
        // the rule.
        typeOver(high, QStringLiteral("7"));
        QCOMPARE(low->text(), QStringLiteral("10"));
        const DeviceWindow::Pressed pressed = w.applyAndExport();
        // settled means the press ran to completion, so the message and file counts below are
        // final.
        QVERIFY(pressed.settled);
        QCOMPARE(pressed.messages.size(), 1);
        QCOMPARE(pressed.messages.first().title, QStringLiteral("Apply settings"));
        QVERIFY2(pressed.messages.first().text.contains(QLatin1String("\"Light level low threshold\"")),
                 qPrintable(pressed.messages.first().text));
        // An empty block means nothing was sent to the device.
        QVERIFY(device->lastWriteAllBlock.isEmpty());
        QCOMPARE(settingsOf(*device, DEV_NK0707_V2), read);
        // Export went on, as the screen showed what it saved.
        QCOMPARE(pressed.filesAsked, 1);
        // The rule put low one below the new high: 7 gives 6.
        QCOMPARE(low->text(), QStringLiteral("6"));
        QVERIFY(w.apply());
        QCOMPARE(device->value(Param::LIGHT_THRESHOLD_LOW), littleEndian(6, 2));
        QCOMPARE(device->value(Param::LIGHT_THRESHOLD_HI), littleEndian(7, 2));

        // The second round uses a mouse click instead of the shortcut, with high typed as 5.
        typeOver(high, QStringLiteral("5"));
        // The message count is recorded so the click can be shown to add exactly one message.
        const qsizetype seen = w.messages.size();
        device->lastWriteAllBlock.clear();
        QTest::mouseClick(button(&w.window(), "ApplySettingsBtn"), Qt::LeftButton);
        // The click took focus out of the field, unlike the shortcut path above.
        QVERIFY(!high->hasFocus());
        QCOMPARE(w.messages.size(), seen + 1);
        QVERIFY2(w.messages.last().text.contains(QLatin1String("\"Light level low threshold\"")),
                 qPrintable(w.messages.last().text));
        // Same rule as before: 5 gives 4.
        QCOMPARE(low->text(), QStringLiteral("4"));
        QVERIFY(w.apply());
        QCOMPARE(device->value(Param::LIGHT_THRESHOLD_LOW), littleEndian(4, 2));
        QCOMPARE(device->value(Param::LIGHT_THRESHOLD_HI), littleEndian(5, 2));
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
        // The stored -50 must read back as "-5", a tenth of the stored value.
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
        // The upper limit of input 2 must show the seeded 250 as read.
        QCOMPARE(child<QSpinBox>(page, "zt81Input2Upper")->value(), 250);
        QMap<int, QByteArray> expected = settingsOf(*device, DEV_ZT81);
        child<QSpinBox>(page, "zt81Input1Upper")->setValue(60);
        QVERIFY(w.apply());
        expected[Param::TEMP_LIMIT_HIGH_1] = littleEndian(60, 2);
        QCOMPARE(device->lastWriteAllRecords(), expected);

        // The reset is sent on pressed, not clicked, and must reach the device as
        // CMD_RESET_PULSE_COUNTER_2.
        emit button(page, "zt81pulses2reset")->pressed();
        QVERIFY(commandSent(*device, CMD_RESET_PULSE_COUNTER_2));
    }
};

int main(int argc, char *argv[])
{
    // The window-test runner runs each slot above in turn.
    return runMainWindowTest<TestMultisensorPagesDevice>(argc, argv);
}

#include "tst_multisensorpages_device.moc"
