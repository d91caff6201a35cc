// The counter and gas meter pages end to end: the real main window and link
// in Advanced mode against the simulated device.
#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QSpinBox>
#include <QTest>

#include <memory>

#include "DevicesInterface.h"
#include "devicewindow.h"
#include "fake_system.h"
#include "inputssettingswidget.h"
#include "mainwindow.h"
#include "mainwindowtest.h"
#include "pagedevicetest.h"
#include "parameterids.h"
#include "widgetlookup.h"

namespace {

// Applies the settings just read, untouched: the block carries every
// setting of the type as the device gave it.
void applyUnchanged(DeviceWindow &w, uint8_t type)
{
    // The snapshot is taken before Apply, so the write-all block can be matched record for record
    // against the settings as the simulated device held them.
    const QMap<int, QByteArray> asRead = settingsOf(w.sim(), type);
    QVERIFY(w.apply());
    QCOMPARE(w.sim().lastWriteAllRecords(), asRead);
}

// The item must match the text exactly. A missing text fails the test, and the message carries the
// box's object name and the text asked for. The failing QVERIFY2 returns only from this helper, so
// the caller goes on running.
void choose(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(box->objectName() + QLatin1String(": ") + text));
    box->setCurrentIndex(index);
}

} // namespace

class TestCounterPagesDevice : public PageDeviceTest
{
    Q_OBJECT

private slots:
    void kv31SecondGeneration()
    {
        DeviceWindow &w = start(DEV_KV31_V2);
        // littleEndian puts 0x02 first and then 0x01, and the page shows 2.1, so the first byte is
        // the major number.
        device->setValue(Param::PROTOCOL_VERSION, littleEndian(0x0102, 2)); // 2.1
        // The value is 300 seconds, which the timeout list shows below as 5 minutes.
        device->setValue(Param::CONFIGURATOR_TIMEOUT, littleEndian(300, 2));
        // 2147483648 and 4294967295 set the top bit of a 32-bit counter, and 0 is the lowest
        // value. The labels must show all of them unsigned. The ceilings also start above the
        // signed 32-bit range.
        const quint32 counts[] = {2147483648u, 7, 4294967295u, 0};
        for (int i = 0; i < 4; ++i) {
            device->setU32(uint16_t(Param::PULSE1_COUNT + i), counts[i]);
            device->setU32(uint16_t(Param::PULSES_FLOOR_1 + i), 100u + i);
            device->setU32(uint16_t(Param::PULSES_CEIL_1 + i), 4000000000u + i);
        }
        QVERIFY(w.connectDevice());
        QVERIFY(w.waitPolls(1));
        DevicesInterface *page = w.page();
        // The class name confirms that the second-generation model gets the KV31 page before any
        // of its widgets are looked up by name.
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), QStringLiteral("KV31"));
        for (int n = 1; n <= 4; ++n) {
            QCOMPARE(label(page, qPrintable(QStringLiteral("KV31Input%1PulseCount").arg(n))),
                     QString::number(counts[n - 1]));
            // The floors were seeded as 100 + i with i counting from 0, so input n shows 100 + n -
            // 1. For example, input 4 shows 103.
            QCOMPARE(label(page, qPrintable(QStringLiteral("kv31pulseLo%1").arg(n))), QString::number(100 + n - 1));
            QCOMPARE(label(page, qPrintable(QStringLiteral("kv31pulseUp%1").arg(n))),
                     QString::number(4000000000u + n - 1));
        }

        QVERIFY(w.getSettings());
        QCOMPARE(combo(page, "kv31ProtocolVer")->currentText(), QStringLiteral("2.1"));
        QCOMPARE(combo(page, "kv31ConfiguratorTimeout")->currentText(), QStringLiteral("5 minutes"));
        // With the timeout at five minutes, the timeout warning stays hidden.
        QVERIFY(child<QWidget>(page, "confTimeoutWarning_2")->isHidden());
        // This snapshot is taken after Get, so only the two records edited below should differ in
        // the block that Apply writes.
        QMap<int, QByteArray> expected = settingsOf(*device, DEV_KV31_V2);

        choose(combo(page, "KV31_TransmissionPeriod"), QStringLiteral("1 hour"));
        // inputForms counts from zero, so index 2 is the third input and is written as
        // INPUT3_MODE. Guard is stored as 2.
        choose(page->findChild<InputsSettingsWidget *>()->inputForms(2).mode, QStringLiteral("Guard"));
        QVERIFY(w.apply());
        expected[Param::TRANS_PERIOD] = littleEndian(1, 1);
        expected[Param::INPUT3_MODE] = littleEndian(2, 1);
        QCOMPARE(device->lastWriteAllRecords(), expected);

        // The reset is driven through the button's pressed signal, and the command must then reach
        // the simulated device.
        emit button(page, "kv31ResetPulse3")->pressed();
        QVERIFY(commandSent(*device, CMD_RESET_PULSE_COUNTER_3));
    }

    // The first generation exchanges the protocol version but has no list
    // for it: the value read goes back as it came.
    void kv31FirstGenerationKeepsProtocolVersion()
    {
        DeviceWindow &w = start(DEV_KV31);
        device->setValue(Param::PROTOCOL_VERSION, littleEndian(0x0703, 2));
        QVERIFY(w.connectDevice());
        QVERIFY(w.getSettings());
        // The first generation keeps the extended settings hidden.
        QVERIFY(child<QWidget>(w.page(), "kv31ExtSettings")->isHidden());
        applyUnchanged(w, DEV_KV31);
        // The protocol version has no widget here, yet it is written back with the same two bytes
        // it was read with.
        QCOMPARE(device->value(Param::PROTOCOL_VERSION), littleEndian(0x0703, 2));
    }

    void hltq4()
    {
        DeviceWindow &w = start(DEV_HLTQ4);
        // Settings the page has no widgets for.
        device->setValue(Param::ALARM_COLLECTION_PERIOD, littleEndian(3, 1));
        device->setValue(Param::INSTANT_SEND, littleEndian(1, 1));
        device->setValue(Param::CONFIGURATOR_TIMEOUT, littleEndian(600, 2));
        device->setValue(Param::BATTERY_CHARGE_1, littleEndian(77, 1));
        device->setValue(Param::TAMPER, littleEndian(1, 1));
        device->setValue(Param::MAGNETIC_SEAL, littleEndian(0, 1));
        // The volume is a 32-bit value, and the label shows it with the m³ unit.
        device->setU32(Param::GAS_VOLUME, 123456789);
        QVERIFY(w.connectDevice());
        QVERIFY(w.waitPolls(1));
        DevicesInterface *page = w.page();
        QCOMPARE(label(page, "hltq4RadioBatt"), QStringLiteral("77%"));
        // A tamper byte of 1 reads as pressed, and a seal byte of 0 reads as normal.
        QCOMPARE(label(page, "hltq4Tamper"), QStringLiteral("pressed"));
        QCOMPARE(label(page, "hltq4Seal"), QStringLiteral("normal"));
        QCOMPARE(label(page, "hltq4GasVolume"), QStringLiteral("123456789 m³"));

        QVERIFY(w.getSettings());
        applyUnchanged(w, DEV_HLTQ4);
        // A failing check inside applyUnchanged returns only from that helper, so the test stops
        // here itself rather than running the checks that follow.
        if (QTest::currentTestFailed())
            return;
        // The settings without widgets must go back with exactly the bytes they were read with.
        QCOMPARE(device->value(Param::ALARM_COLLECTION_PERIOD), littleEndian(3, 1));
        QCOMPARE(device->value(Param::INSTANT_SEND), littleEndian(1, 1));
        QCOMPARE(device->value(Param::CONFIGURATOR_TIMEOUT), littleEndian(600, 2));

        emit button(page, "hltq4ResetPulse1")->pressed();
        QVERIFY(commandSent(*device, CMD_RESET_PULSE_COUNTER_1));
    }

    void rmhltr()
    {
        DeviceWindow &w = start(DEV_RMHLTR);
        // The time zone is held in minutes, so 180 shows as UTC+03:00.
        device->setValue(Param::TIMEZONE, littleEndian(180, 2));
        device->setValue(Param::TRANS_PERIOD_BY_DAY, littleEndian(7, 1));
        device->setValue(Param::BATTERY_CHARGE, littleEndian(88, 1));
        QVERIFY(w.connectDevice());
        QVERIFY(w.waitPolls(1));
        DevicesInterface *page = w.page();
        QCOMPARE(label(page, "RV3BatteryLevel"), QStringLiteral("88%"));

        QVERIFY(w.getSettings());
        QCOMPARE(combo(page, "RV3_TimeZone")->currentText(), QStringLiteral("UTC+03:00"));
        QCOMPARE(child<QSpinBox>(page, "rv3PeriodByDay")->value(), 7);
        QMap<int, QByteArray> expected = settingsOf(*device, DEV_RMHLTR);
        child<QSpinBox>(page, "rv3PeriodByDay")->setValue(3);
        QVERIFY(w.apply());
        // Only the per-day period differs from the snapshot taken after Get.
        expected[Param::TRANS_PERIOD_BY_DAY] = littleEndian(3, 1);
        QCOMPARE(device->lastWriteAllRecords(), expected);
    }

    // Resets while no device is connected get the link's refusal.
    void resetsRefusedWithoutDevice()
    {
        DeviceWindow &w = start(DEV_KV31_V2);
        // Choosing an entry in the main window's model list builds that model's page without
        // connecting.
        QComboBox *devices = combo(&w.window(), "DeviceModel");
        const struct {
            int code;
            const char *reset;
        } rows[] = {{DEV_KV31_V2, "kv31ResetPulse2"}, {DEV_HLTQ4, "hltq4ResetPulse1"}};
        for (const auto &row : rows) {
            devices->setCurrentIndex(devices->findData(row.code));
            QVERIFY(w.page());
            const int seen = w.messages.size();
            emit button(w.page(), row.reset)->pressed();
            // Each press adds exactly one message, and it is a critical one.
            QCOMPARE(w.messages.size(), seen + 1);
            QCOMPARE(w.messages.last().icon, QMessageBox::Critical);
            QCOMPARE(w.messages.last().text, QStringLiteral("Can't send command, device isn't connected"));
        }
        // Neither press sent anything to the simulated device.
        QVERIFY(w.sim().received.isEmpty());
    }
};

int main(int argc, char *argv[])
{
    return runMainWindowTest<TestCounterPagesDevice>(argc, argv);
}

#include "tst_counterpages_device.moc"
