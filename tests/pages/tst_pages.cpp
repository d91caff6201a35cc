#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTabWidget>
#include <QTextBlock>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "DevicesInterface.h"
#include "KV33.h"
#include "KV33ModbusDeviceWidget.h"
#include "commandnames.h"
#include "extendedmodbuswidget.h"
#include "fieldproblems.h"
#include "fake_system.h"
#include "imagesnapshot.h"
#include "inputssettingswidget.h"
#include "logbox.h"
#include "onewiresettingstable.h"
#include "pageedits.h"
#include "pageregistry.h"
#include "pageroundtrip.h"
#include "parameterids.h"
#include "scenarioswidget.h"
#include "settingbindings.h"
#include "settingnames.h"
#include "shownsettings.h"
#include "widgetlookup.h"

using Store = std::function<void()>;
using FieldOf = std::function<QLineEdit *(QWidget *page)>;
using PageEdit = std::function<void(QWidget *page)>;
Q_DECLARE_METATYPE(Store)
Q_DECLARE_METATYPE(FieldOf)
Q_DECLARE_METATYPE(PageEdit)

namespace {

// Puts `hex` into record `id` from byte `offset` on.
Store storing(uint16_t id, int offset, const char *hex)
{
    return [=] {
        const QByteArray bytes = QByteArray::fromHex(hex);
        std::memcpy(parameterBytes(id) + offset, bytes.constData(), size_t(bytes.size()));
    };
}

// What a page names of the values no widget of it shows, one entry each.
QStringList namedNotShown(const DevicesInterface &page)
{
    QStringList whats;
    for (const UnreadableBytes &bytes : page.unreadableSettings())
        whats << bytes.what;
    return whats;
}

struct ListedRow {
    int code;
    const char *text;
    const char *family;
};

// The device list as users know it: row order, text and the page built.
const ListedRow kDeviceList[] = {
    {57, "Norq FSK dongle", "FSKDongle"}, {1, "Norq KV-31", "KV31"}, {129, "Norq KV-31 v2", "KV31"},
    {2, "Norq KV-32", "KV32"}, {49, "Norq KV-32R", "KV32"}, {130, "Norq KV-32 v2", "KV32"},
    {4, "Norq KV-33", "KV33"}, {179, "Norq KV-33 v2", "KV33v2"}, {62, "Norq KV-33 v2", "KV33v2"},
    {10, "Norq KV-41", "KV41_42"}, {26, "Norq KV-42", "KV41_42"}, {191, "Norq KV-43", "KV33v2"},
    {7, "Norq ZT-71", "ZT71"}, {196, "Norq ZT-71 v2", "ZT81"}, {195, "Norq ZT-81", "ZT81"},
    {9, "Norq ZP-71", "ZP71"}, {24, "Norq ZL-71", "ZL71"}, {202, "Norq ZL-71 v2", "ZL71"},
    {197, "Norq ZN-72", "ZN72"}, {6, "Norq WQ-1", "MBus"}, {14, "Norq WQ-2", "MBus"},
    {21, "Norq DW-1", "DW"}, {29, "Norq DW-2", "DW"}, {157, "Norq DW-2 v2", "DW"},
    {203, "1Wire Thermal cable", "OneWireBundle"}, {201, "Norq KSEL", "KSEL"},
    {19, "Norq GT-1", "Beacons"}, {192, "Norq GT-410", "Beacons"}, {59, "Norq GT-411", "Beacons"},
    {193, "Norq Smart Pendo", "Beacons"}, {194, "Norq Smart Kivu", "Beacons"},
    {11, "Norq Smart-BQ0707", "BQ0707"}, {8, "Norq Smart-DX0707", "DX0707"},
    {12, "Norq Smart-FY0707", "FY0707"}, {27, "Norq Smart-JZ0707", "JZ0707"},
    {13, "Norq Smart-LW0707", "LW0707"}, {55, "Norq Smart-LW0708", "LW0708"},
    {37, "Norq Smart-NK0707", "NK0707"}, {165, "Norq Smart-NK0707 v2", "NK0707"},
    {200, "Norq Smart Ovra", "NK0707"}, {181, "Norq Smart-PT0707", "PT0707"}, {18, "Norq RV-4", "RV4"},
    {199, "Norq HLTQ-4", "HLTQ4"}, {16, "Norq OPHW/OPGW", "Betar"}, {50, "Norq OPHW/OPGW v.2", "Betar"},
    {28, "RM HLTR Betar", "RMHLTR"}, {173, "SpBZIP 272x", "SPBZiP"}, {188, "Norq DLMS", "NorqDLMS"},
};

} // namespace

class TestPages : public QObject
{
    Q_OBJECT

private slots:
    // Each case starts from the images the program starts with: the round
    // trip of the case before leaves its byte pattern in every field that
    // has no factory default.
    void init()
    {
        std::fill(std::begin(LoRaWANSettings), std::end(LoRaWANSettings), uint8_t(0));
        std::fill(std::begin(DeviceSettings), std::end(DeviceSettings), uint8_t(0));
        std::fill(std::begin(DeviceState), std::end(DeviceState), uint8_t(0));
        set_default_settings();
    }

    void registryHoldsTheDeviceList()
    {
        const QList<DeviceListRow> rows = PageRegistry::instance().deviceList();
        QCOMPARE(rows.size(), int(std::size(kDeviceList)));
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(int(rows[i].code), kDeviceList[i].code);
            QCOMPARE(rows[i].position, i);
            QCOMPARE(rows[i].displayText(), QString::fromUtf8(kDeviceList[i].text));
            QCOMPARE(rows[i].hidden, kDeviceList[i].code == DEV_KV33_V2_HIDDEN);
            QCOMPARE(QString::fromLatin1(PageRegistry::instance().family(rows[i].code)->name),
                     QString::fromLatin1(kDeviceList[i].family));
        }
        // Two codes have a page but no row; the dongle's page is not built here.
        QCOMPARE(QString::fromLatin1(PageRegistry::instance().family(DEV_KV33_232)->name), QStringLiteral("KV33"));
        QCOMPARE(QString::fromLatin1(PageRegistry::instance().family(DEV_KV31_PQ)->name), QStringLiteral("KV31"));
        for (int code : {0, int(DEV_FSK_DONGLE), 204, 255})
            QVERIFY(!PageRegistry::instance().family(uint8_t(code)) || !PageRegistry::instance().family(uint8_t(code))->build);
    }

    // A device may print without end: the pages' logs keep the newest lines only.
    void deviceTextLogsAreCapped_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("box");
        QTest::newRow("DW-2") << int(DEV_DW2) << "DeviceOutput_2";
        QTest::newRow("KSEL") << int(DEV_KSEL) << "DeviceOutput_2";
        QTest::newRow("cable") << int(DEV_ONEWIRE_CABLE) << "DeviceOutput";
    }

    void deviceTextLogsAreCapped()
    {
        QFETCH(int, code);
        QFETCH(QString, box);
        std::unique_ptr<DevicesInterface> page(PageRegistry::instance().build(uint8_t(code)));
        for (int i = 0; i < MaxLogLines + 3; ++i)
            page->appendDeviceText(QStringLiteral("line %1").arg(i));
        auto *log = page->findChild<QPlainTextEdit *>(box);
        QVERIFY(log);
        QCOMPARE(log->blockCount(), MaxLogLines);
        QCOMPARE(log->document()->lastBlock().text(), QStringLiteral("line %1").arg(MaxLogLines + 2));
    }

    // An input's guard list takes input while its mode list shows "Guard":
    // at every pick, not only after the next fill or collect.
    void guardListsFollowTheModeShown_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("guard");
        QTest::addColumn<int>("input");
        QTest::newRow("KV-33") << int(DEV_KV33) << "KV33INput1Mode" << "KV33_GuardInput1Setting" << 1;
        QTest::newRow("KV-32") << int(DEV_KV32) << "KV32INput2Mode" << "KV32_GuardInput2Setting" << 2;
        QTest::newRow("KV-41") << int(DEV_KV41) << "KV41INput3Mode" << "KV41_GuardInput3Setting" << 3;
        QTest::newRow("DW-1") << int(DEV_DW1) << "DW1INput2Mode" << "DW1GuardInput2Setting" << 2;
    }

    void guardListsFollowTheModeShown()
    {
        QFETCH(int, code);
        QFETCH(QString, mode);
        QFETCH(QString, guard);
        QFETCH(int, input);
        std::unique_ptr<DevicesInterface> page(PageRegistry::instance().build(uint8_t(code)));
        QComboBox *modes = combo(page.get(), qPrintable(mode));
        QWidget *guards = child<QWidget>(page.get(), qPrintable(guard));
        const uint16_t modeId = uint16_t(Param::INPUT1_MODE + input - 1);
        writeField(field(modeId), 1); // pulse
        page->fillCurrentDevSettings();
        QVERIFY(!guards->isEnabled());
        modes->setCurrentIndex(modes->findData(2));
        QVERIFY(guards->isEnabled());
        modes->setCurrentIndex(modes->findData(1));
        QVERIFY(!guards->isEnabled());
        // A mode the list lacks shows no item: no guard.
        writeField(field(modeId), 7);
        page->fillCurrentDevSettings();
        QVERIFY(!guards->isEnabled());
    }

    // An input the user sets to Guard writes its pulse-count alarms off: its
    // greyed boxes show them off. Back to Pulse, they show as they were.
    void guardShowsItsAlarmsOff_data()
    {
        QTest::addColumn<int>("code");
        for (int code : {DEV_KV31, DEV_KV42, DEV_KV31_V2, DEV_KV32_V2, DEV_HLTQ4})
            QTest::addRow("%d", code) << code;
    }

    void guardShowsItsAlarmsOff()
    {
        QFETCH(int, code);
        std::unique_ptr<DevicesInterface> page(PageRegistry::instance().build(uint8_t(code)));
        const auto *inputs = page->findChild<InputsSettingsWidget *>();
        QVERIFY(inputs);
        const InputForms &input = inputs->inputForms(0);
        writeField(field(Param::INPUT1_MODE), InputsLayout::kModePulse);
        writeField(field(Param::PULSE_LIMIT1).at(0, 1), InputsLayout::kFlagMoreThan | InputsLayout::kFlagLessThan);
        page->fillCurrentDevSettings();
        QVERIFY(input.moreThanCheck->isChecked());

        input.mode->setCurrentIndex(input.mode->findData(InputsLayout::kModeGuard));
        for (QCheckBox *alarm : {input.moreThanCheck, input.lessThanCheck}) {
            QVERIFY(!alarm->isEnabled());
            QVERIFY(!alarm->isChecked());
        }
        page->collectNewDevSettings();
        const auto flags = [] { return int(readField(field(Param::PULSE_LIMIT1).at(0, 1)).value_or(-1)); };
        QCOMPARE(int(readField(field(Param::INPUT1_MODE)).value_or(-1)), InputsLayout::kModeGuard);
        QCOMPARE(flags(), 0);

        input.mode->setCurrentIndex(input.mode->findData(InputsLayout::kModePulse));
        QVERIFY(input.moreThanCheck->isChecked());
        QVERIFY(input.lessThanCheck->isChecked());
        page->collectNewDevSettings();
        QCOMPARE(flags(), InputsLayout::kFlagMoreThan | InputsLayout::kFlagLessThan);
    }

    void everyPageBuildsAndKeepsTheImages_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("className");
        for (const PageFamily &family : PageRegistry::instance().families()) {
            if (!family.build)
                continue;
            for (const uint8_t code : family.codes())
                QTest::addRow("%d %s", code, family.name) << int(code) << QString::fromLatin1(family.name);
        }
    }

    void everyPageBuildsAndKeepsTheImages()
    {
        QFETCH(int, code);
        QFETCH(QString, className);

        std::unique_ptr<DevicesInterface> page(PageRegistry::instance().build(uint8_t(code)));
        QVERIFY(page);
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), className);
        QCOMPARE(page->parentWidget(), nullptr);
        QCOMPARE(page->deviceConnected, false);
        page->resize(1280, 800);
        page->show();

        // A page may repair a stored value it cannot show (a spin box clamps
        // it); what it shows then survives a full round of the page operations.
        // As in the window, a new page learns the known firmware level first.
        page->setFirmwareVersion(100);
        page->fillCurrentDevSettings();
        page->collectNewDevSettings();
        const ImageSnapshot before;
        page->fillCurrentDevSettings();
        page->setFirmwareVersion(0);
        page->updateState(100);
        page->changeAppMod(QStringLiteral("Advanced"));
        page->setFirmwareVersion(100);
        page->fillCurrentDevSettings();
        page->collectNewDevSettings();
        QCOMPARE(ImageSnapshot::current(), before.bytes());

        // Every bound field goes back as it came, and each widget writes its own field only.
        PageRoundTrip::run(*page, uint8_t(code));
    }

    // What a number field shows is what goes out: emptied and left, it
    // goes out as 0 and shows 0; a number its field cannot store (set past
    // the validator) makes Apply refuse, naming the field as the user sees
    // it. A read-only field cannot be emptied.
    void emptiedNumberFields_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QString>("left");    // what the user leaves in the field
        QTest::addColumn<bool>("byProgram"); // set as a whole, past the validator
        QTest::addColumn<qint64>("written");
        QTest::addColumn<QString>("refusal"); // the caption named, or none

        const auto row = [](const char *tag, int code, int level, const char *name, uint16_t id, int offset,
                            int width, qint64 stored, const char *left, bool byProgram, qint64 written,
                            const char *refusal = "") {
            QTest::newRow(tag) << code << level << QString::fromLatin1(name) << int(id) << offset << width << stored
                               << QString::fromLatin1(left) << byProgram << written << QString::fromUtf8(refusal);
        };
        row("WQ-1 address emptied", 6, 2, "MBUSPluggedDeviceAddress_1", Param::MBUS_METER_TYPE, 1, 4, 7, "", false, 0);
        row("WQ-2 address emptied", 14, 2, "MBUSPluggedDeviceAddress_10", Param::MBUS_METER_TYPE, 46, 4, 7, "", false,
            0);
        row("WQ-1 address past 32 bits", 6, 2, "MBUSPluggedDeviceAddress_1", Param::MBUS_METER_TYPE, 1, 4, 7,
            "4294967296", true, 7, "M-BUS device address 1");
        row("NK0707 light low emptied", 37, 1, "Multisensor_LightLowThresoldBox", Param::LIGHT_THRESHOLD_LOW, 0, 2,
            500, "", false, 0);
        row("NK0707 v2 CO2 low emptied", 165, 1, "Multisensor_CO2LowThresoldBox", Param::CO2_THRESHOLD_LOW, 0, 2, 400,
            "", false, 0);
        row("Ovra CO2 low emptied", 200, 1, "Multisensor_CO2LowThresoldBox", Param::CO2_THRESHOLD_LOW, 0, 2, 400, "",
            false, 0);
        row("NK0707 v2 light high past 16 bits", 165, 1, "Multisensor_LightHighThresoldBox", Param::LIGHT_THRESHOLD_HI,
            0, 2, 800, "70000", true, 800, "Light level high threshold");
        row("KV-33 v2 address emptied", 62, 1, "PluggedDeviceAddress_new_1", Param::KV_PLUGGED_DEVICE_1, 1, 4, 7, "",
            false, 0);
        row("KV-43 address not a number", 191, 1, "PluggedDeviceAddress_new_2", Param::KV_PLUGGED_DEVICE_2, 1, 4, 7,
            "12a", true, 7, "Plugged device address 2");
        row("KV-33 address emptied", 4, 1, "PluggedDeviceAddress", Param::DEVICE_ADDRESS, 0, 4, 7, "", false, 0);
        row("GT-1 reset count emptied", 19, 1, "gt1ResetAfterEdit", Param::GT1_PACKET_QUANTITY_RESET, 0, 4, 1000, "",
            false, 0);
        row("DLMS address read-only", 188, 1, "dlmsAddress", Param::DMLS_PHY_ADDRESS, 0, 2, 65535, "", false, 65535);
    }

    void emptiedNumberFields()
    {
        QFETCH(int, code);
        QFETCH(int, level);
        QFETCH(QString, name);
        QFETCH(int, id);
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(qint64, stored);
        QFETCH(QString, left);
        QFETCH(bool, byProgram);
        QFETCH(qint64, written);
        QFETCH(QString, refusal);
        const ParamField number = field(uint16_t(id)).at(offset, width);
        // The other threshold of a pair stays out of the way.
        writeField(field(Param::LIGHT_THRESHOLD_HI), 800);
        writeField(field(Param::CO2_THRESHOLD_HI), 1500);

        std::unique_ptr<DevicesInterface> page(PageRegistry::instance().build(uint8_t(code)));
        page->resize(1280, 800);
        page->show();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        page->setFirmwareVersion(level);
        QVERIFY(writeField(number, stored));
        page->fillCurrentDevSettings();
        auto *edit = child<QLineEdit>(page.get(), qPrintable(name));
        QCOMPARE(edit->text(), QString::number(stored));
        if (byProgram) {
            edit->setText(left);
        } else {
            typeOver(edit, left);
            QTest::keyClick(edit, Qt::Key_Tab);
        }
        QCoreApplication::processEvents();

        appliedAsShown(*page, edit, number, written, refusal);
    }

    // The numbers typed in the editors a page hosts keep the same rule: a
    // Modbus read's address and count, and the slave id, on the pulse
    // counter with interface (its Modbus group made reachable) and the hub.
    void emptiedNumbersInHostedEditors_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<Store>("store");    // the device's records, before the fill
        QTest::addColumn<FieldOf>("fieldOf"); // the edit, reached as the user reaches it
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("shown");   // what the fill shows
        QTest::addColumn<QString>("left");    // what the user leaves in the field
        QTest::addColumn<bool>("finished");   // the cursor left the field
        QTest::addColumn<qint64>("written");
        QTest::addColumn<QString>("refusal"); // the caption named, or none

        // KV-33: slave id 17; read 1 holding registers from 345, count 12.
        const Store kv33 = [] {
            writeField(field(Param::MODBUS_SLAVE_ID), 17);
            const QByteArray read = QByteArray::fromHex("030C005901");
            std::memcpy(parameterBytes(Param::MODBUS_SETUP_KV33), read.constData(), size_t(read.size()));
        };
        const auto kv33Field = [](std::function<QLineEdit *(KV33 *)> of) {
            return FieldOf([of](QWidget *page) {
                child<QWidget>(page, "KV33ModbusGroupBox")->show();
                return of(qobject_cast<KV33 *>(page));
            });
        };
        const FieldOf slaveId = kv33Field([](KV33 *page) { return child<QLineEdit>(page, "Kv33SlaveId"); });
        const FieldOf readAddress = kv33Field([](KV33 *page) { return page->modbusRow(0)->addressEdit(); });
        const FieldOf readCount = kv33Field([](KV33 *page) { return page->modbusRow(0)->countEdit(); });
        QTest::newRow("KV-33 slave id emptied") << 4 << kv33 << slaveId << int(Param::MODBUS_SLAVE_ID) << 0 << 1
                                                << "17" << "" << true << qint64(0) << "";
        QTest::newRow("KV-33 slave id past 8 bits") << 4 << kv33 << slaveId << int(Param::MODBUS_SLAVE_ID) << 0 << 1
                                                    << "17" << "300" << true << qint64(17) << "Slave ID";
        QTest::newRow("KV-33 read address emptied") << 4 << kv33 << readAddress << int(Param::MODBUS_SETUP_KV33) << 3
                                                    << 2 << "345" << "" << true << qint64(0) << "";
        QTest::newRow("KV-33 read count emptied") << 4 << kv33 << readCount << int(Param::MODBUS_SETUP_KV33) << 1 << 2
                                                  << "12" << "" << true << qint64(0) << "";

        // DW-2: its RS-485 line serves Modbus devices; read 1 holding
        // registers from 345, count 2.
        const Store dw2 = [] {
            writeField(field(Param::MODBUS_ONEWIRE_SWITCH), 1);
            const QByteArray read = QByteArray::fromHex("03025901");
            std::memcpy(parameterBytes(Param::MODBUS_SETUP), read.constData(), size_t(read.size()));
        };
        const FieldOf dw2Address = [](QWidget *page) {
            child<QTabWidget>(page, "tabWidget")->setCurrentWidget(child<QWidget>(page, "DW2ModBusSettings"));
            return static_cast<QLineEdit *>(page->findChild<ExtendedModbusWidget *>()->row(0).address);
        };
        QTest::newRow("DW-2 read address emptied") << 29 << dw2 << dw2Address << int(Param::MODBUS_SETUP) << 2 << 2
                                                   << "345" << "" << true << qint64(0) << "";
        // Applied with the cursor still in the field, the address goes out
        // as typed; one past its 16 bits refuses Apply, by the field's caption.
        QTest::newRow("DW-2 read address typed") << 29 << dw2 << dw2Address << int(Param::MODBUS_SETUP) << 2 << 2
                                                 << "345" << "500" << false << qint64(500) << "";
        QTest::newRow("DW-2 read address past 16 bits") << 29 << dw2 << dw2Address << int(Param::MODBUS_SETUP) << 2
                                                        << 2 << "345" << "99999" << false << qint64(345)
                                                        << "Row 1, Address";
    }

    void emptiedNumbersInHostedEditors()
    {
        QFETCH(int, code);
        QFETCH(Store, store);
        QFETCH(FieldOf, fieldOf);
        QFETCH(int, id);
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(QString, shown);
        QFETCH(QString, left);
        QFETCH(bool, finished);
        QFETCH(qint64, written);
        QFETCH(QString, refusal);
        std::unique_ptr<DevicesInterface> page(PageRegistry::instance().build(uint8_t(code)));
        page->resize(1280, 800);
        page->show();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        page->setFirmwareVersion(1);
        store();
        page->fillCurrentDevSettings();
        QLineEdit *edit = fieldOf(page.get());
        QCOMPARE(edit->text(), shown);
        typeOver(edit, left);
        if (finished)
            QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
        appliedAsShown(*page, edit, field(uint16_t(id)).at(offset, width), written, refusal);
    }

    // Each editor a page hosts names a value its record holds that its
    // widgets cannot show (as a settings file may give it), as long as
    // nobody sets that field; set by the user, the field goes out as shown.
    void editorsNameValuesTheyCannotShow_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<Store>("store");
        QTest::addColumn<PageEdit>("edit");
        QTest::addColumn<QString>("what");
        const auto scenario = [](QWidget *page) { return page->findChild<ScenariosWidget *>()->scenario(0); };
        const auto limits = [](QWidget *page) { return page->findChild<OneWireSettingsTable *>()->row(0); };
        const auto inputs = [](QWidget *page) { return page->findChild<InputsSettingsWidget *>()->inputForms(0); };
        const auto typing = [](const char *edit, const char *text) {
            return PageEdit([=](QWidget *page) { child<QLineEdit>(page, edit)->setText(QString::fromLatin1(text)); });
        };
        const auto scheduleHour = [](QWidget *page) {
            return child<QGroupBox>(page, "mbusServerCollectScheduleGroup")->findChild<QSpinBox *>();
        };
        // A trigger the list lacks leaves the row hidden as no scenario:
        // nothing on screen shows it. (Nor do the KV-33's hidden Modbus reads
        // and user data, nor the M-Bus poll rows while the poll is off.)
        QTest::newRow("scenario trigger") << int(DEV_KV32_V2) << storing(Param::OUTPUT_SCENARIOS, 0, "ee01")
                                          << PageEdit([=](QWidget *p) { scenario(p).trigger->setCurrentIndex(0); })
                                          << "OUTPUT_SCENARIOS: 238, which its list does not show";
        // Every field of a hidden row: the setting is named once, with each
        // value once.
        QTest::newRow("scenario row hidden")
            << int(DEV_KV32R) << storing(Param::OUTPUT_SCENARIOS, 0, "eeeeeeeeeeeeeeeeeeeeee")
            << PageEdit([=](QWidget *p) { scenario(p).durationCheck->setChecked(false); })
            << "OUTPUT_SCENARIOS: 238, which its list does not show, -4370, which its list does not show and "
               "4008636142, which its field does not show";
        // A scenario the row shows: by the row and the field.
        QTest::newRow("scenario comparison") << int(DEV_KV32_V2) << storing(Param::OUTPUT_SCENARIOS, 0, "01ee")
                                             << PageEdit([=](QWidget *p) { scenario(p).comparison->setCurrentIndex(0); })
                                             << QStringLiteral("№1, Trigger (OUTPUT_SCENARIOS): 238, which its list "
                                                               "does not show");
        QTest::newRow("KSEL 1-Wire minimum") << int(DEV_KSEL) << storing(Param::ONEWIRE_LIMIT, 0, "1e9c0501")
                                             << PageEdit([=](QWidget *p) { limits(p).min->setValue(-50); })
                                             << QStringLiteral("Sensor 1, Min,°C (ONEWIRE_LIMIT): -100, which its field "
                                                               "does not show");
        QTest::newRow("DW-2 v2 1-Wire mode") << int(DEV_DW2_V2) << storing(Param::ONEWIRE_LIMIT, 0, "1e0a0209")
                                             << PageEdit([=](QWidget *p) { limits(p).mode->setCurrentIndex(1); })
                                             << "Sensor 1, Mode (ONEWIRE_LIMIT): 9, which its list does not show";
        QTest::newRow("DW-2 read count") << int(DEV_DW2) << storing(Param::MODBUS_SETUP, 0, "03090000")
                                         << PageEdit([](QWidget *p) {
                                                p->findChild<ExtendedModbusWidget *>()->row(0).count->setValue(2);
                                            })
                                         << "Row 1, Read count (MODBUS_SETUP): 9, which its field does not show";
        QTest::newRow("DW-2 read function") << int(DEV_DW2) << storing(Param::MODBUS_SETUP, 4, "ee010000")
                                            << PageEdit([](QWidget *p) {
                                                   p->findChild<ExtendedModbusWidget *>()->row(1).function->setCurrentIndex(3);
                                               })
                                            << "Row 2, Function (MODBUS_SETUP): 238, which its list does not show";
        QTest::newRow("KV-33 read count") << int(DEV_KV33) << storing(Param::MODBUS_SETUP_KV33, 0, "03f4010000")
                                          << PageEdit([](QWidget *p) {
                                                 qobject_cast<KV33 *>(p)->modbusRow(0)->countEdit()->setText("5");
                                             })
                                          << "MODBUS_SETUP_KV33: 500, which its field does not show";
        QTest::newRow("KV-33 user data") << int(DEV_KV33) << storing(Param::USER_DATA, 0, "64")
                                         << typing("KV33_UserData", "0a")
                                         << "USER_DATA: 100, which its field does not show";
        // That meter talks 7 bits, even parity, 1 stop bit.
        QTest::newRow("KV-33 text address")
            << int(DEV_KV33) << Store([] {
                   writeField(field(Param::PLUGGED_DEVICE), METER_ENERGOMERA_CE102M);
                   writeField(field(Param::INTERFACE_DATABITS), 1);
                   writeField(field(Param::INTERFACE_PARITY), 2);
                   writeField(field(Param::INTERFACE_STOPBITS), 1);
                   storing(Param::PLUG_DEVICE_ADDRESS, 0, "31ff32")();
               })
            << typing("PluggedDeviceAddress", "12") << "Plugged device address 1 (PLUG_DEVICE_ADDRESS)";
        QTest::newRow("M-Bus poll period")
            << int(DEV_WQ1) << storing(Param::MBUS_COMMAND, 0, "c8")
            << PageEdit([](QWidget *p) { combo(p, "mbusUniversalPollcollectionPeriod1")->setCurrentIndex(0); })
            << "MBUS_COMMAND: 200, which its list does not show";
        // A monthly schedule's hour past the box's 23.
        QTest::newRow("M-Bus schedule hour") << int(DEV_WQ1) << storing(Param::SCHEDULE_COLLECTION, 0, "031e")
                                             << PageEdit([=](QWidget *p) { scheduleHour(p)->setValue(5); })
                                             << "Collection hour (SCHEDULE_COLLECTION): 30, which its field does "
                                                "not show";
        QTest::newRow("GT-411 minimum RSSI")
            << int(DEV_GT411) << storing(Param::MINIMUM_RSSI, 0, "e2")
            << PageEdit([](QWidget *p) { child<QSpinBox>(p, "gtMinRssiLevel")->setValue(-60); })
            << "Filtering by minimum RSSI level (MINIMUM_RSSI): -30, which its field does not show";
        // The packets received show a "Reference RSSI" column too: the
        // group tells the setting apart.
        QTest::newRow("GT-411 reference RSSI")
            << int(DEV_GT411) << Store([] {
                   storing(Param::BEACON, 1, "01")(); // iBeacon: the reference shows
                   storing(Param::BLE_REF_RSSI, 0, "05")();
               })
            << PageEdit([](QWidget *p) { child<QSpinBox>(p, "gtRssiReference")->setValue(-60); })
            << "Reference RSSI in \"Common settings\" (BLE_REF_RSSI): 5, which its field does not show";
        QTest::newRow("GT-411 password") << int(DEV_GT411) << storing(Param::CONNECTION_PW, 0, "ffffffffffff")
                                         << typing("gtBlePass", "abcdef")
                                         << "Password for connecting to device (CONNECTION_PW)";
        QTest::newRow("DLMS password") << int(DEV_DLMS) << storing(Param::DMLS_PASSWD, 0, "ffff")
                                       << typing("dlmsPassword", "pw")
                                       << "Password for connection with \"Configurator\" access (DMLS_PASSWD)";
        // The type exchanges the inputs' modes, not their filters and alarms.
        QTest::newRow("KV-31 PQ input mode") << int(DEV_KV31_PQ) << storing(Param::INPUT1_MODE, 0, "ee")
                                             << PageEdit([=](QWidget *p) { inputs(p).mode->setCurrentIndex(0); })
                                             << "Input 1, Input mode (INPUT1_MODE): 238, which its list does not show";
    }

    void editorsNameValuesTheyCannotShow()
    {
        QFETCH(int, code);
        QFETCH(Store, store);
        QFETCH(PageEdit, edit);
        QFETCH(QString, what);
        std::unique_ptr<DevicesInterface> page(PageRegistry::instance().build(uint8_t(code)));
        page->setFirmwareVersion(1);
        page->fillCurrentDevSettings();
        // What the factory images hold that no widget shows is no matter here.
        const QStringList before = namedNotShown(*page);
        store();
        page->fillCurrentDevSettings();
        QStringList named = namedNotShown(*page);
        for (const QString &known : before)
            named.removeOne(known);
        QCOMPARE(named.join(QLatin1String("; ")), what);
        page->collectNewDevSettings();
        QVERIFY(namedNotShown(*page).contains(what));

        edit(page.get());
        page->collectNewDevSettings();
        QVERIFY2(!namedNotShown(*page).contains(what), qPrintable(namedNotShown(*page).join(QLatin1String("; "))));
    }

    // Messages name a setting by the captions that show it alone, without a
    // hint mark or a value a caption shows, and a button that shares its
    // text with others by its row.
    void messagesNameWhatTheScreenShows_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("id");      // a setting, or
        QTest::addColumn<int>("command"); // the command a button sends (-1: none)
        QTest::addColumn<QString>("name");
        // A tick box and a list a tab holds among other settings.
        QTest::newRow("KSEL 1-Wire") << int(DEV_KSEL) << int(Param::ONEWIRE_CONFIG) << -1
                                     << "Enable 1-Wire and Sensor type (ONEWIRE_CONFIG)";
        for (const int code : {int(DEV_DW1), int(DEV_DW2), int(DEV_DW2_V2)})
            QTest::addRow("time zone, %d", code) << code << int(Param::TIMEZONE) << -1 << "Time zone (TIMEZONE)";
        // The inputs' captions show their sensor types.
        QTest::newRow("ZT-81 threshold") << int(DEV_ZT81) << int(Param::TEMP_LIMIT_HIGH_2) << -1
                                         << "Input 2, Upper temperature treshold (TEMP_LIMIT_HIGH_2)";
        QTest::newRow("ZT-71 v2 threshold") << int(DEV_ZT71_V2) << int(Param::TEMPERATURE_LIMIT_LOW) << -1
                                            << "Input 1, Bottom temperature treshold (TEMPERATURE_LIMIT_LOW)";
        QTest::newRow("KV-31 third Reset") << int(DEV_KV31) << 0 << int(CMD_RESET_PULSE_COUNTER_3)
                                           << "Input 3 pulse count, Reset";
        QTest::newRow("KSEL second Reset") << int(DEV_KSEL) << 0 << int(CMD_RESET_PULSE_COUNTER_2)
                                           << "Input 2 pulse count, Reset";
        // The reading shown above the list heads no column.
        QTest::newRow("RV-4 decimal digits") << int(DEV_RV4) << int(Param::GAS_DECIMAL_COUNT) << -1
                                             << "Number of decimal digits after dot (GAS_DECIMAL_COUNT)";
    }

    void messagesNameWhatTheScreenShows()
    {
        QFETCH(int, code);
        QFETCH(int, id);
        QFETCH(int, command);
        QFETCH(QString, name);
        std::unique_ptr<DevicesInterface> page(PageRegistry::instance().build(uint8_t(code)));
        page->setFirmwareVersion(1);
        page->fillCurrentDevSettings();
        page->updateState(1);
        const DevicesInterface *shown = page.get();
        ShownSettings::install(this, [shown] { return QList<const SettingBindings *>{&shown->settingBindings()}; });
        const QString named = command < 0 ? SettingNames::of(id) : CommandNames::captionOf(command);
        ShownSettings::uninstall(this);
        QCOMPARE(named, name);
    }

    void captionsDoNotFollowTheStatesShown_data()
    {
        QTest::addColumn<int>("code");
        for (const PageFamily &family : PageRegistry::instance().families()) {
            for (const uint8_t code : family.build ? family.codes() : QList<uint8_t>{})
                QTest::addRow("%d %s", code, family.name) << int(code);
        }
    }

    // What a label shows beside a field (a reading, a count, a state) is no
    // part of the caption of the field, nor of a button: every page names
    // them alike whatever its states show.
    void captionsDoNotFollowTheStatesShown()
    {
        QFETCH(int, code);
        std::unique_ptr<DevicesInterface> page(PageRegistry::instance().build(uint8_t(code)));
        page->setFirmwareVersion(1);
        page->fillCurrentDevSettings();
        const auto captions = [&page] {
            QStringList all;
            for (const QWidget *w : page->findChildren<QWidget *>()) {
                if (qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QLineEdit *>(w)
                    || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractButton *>(w))
                    all << w->objectName() + QLatin1String(": ") + FieldProblems::caption(w);
            }
            return all;
        };
        page->updateState(1);
        const QStringList first = captions();
        for (const uint8_t pattern : {0x01, 0x37, 0xFF}) {
            std::fill(std::begin(DeviceState), std::end(DeviceState), pattern);
            page->updateState(1);
            QCOMPARE(captions(), first);
        }
    }

    // A row that holds nothing (no scenario, a read set to "None") shows as
    // none: the zeros it holds are nothing to name, though a list of a
    // used row would lack them.
    void emptyRowsAreShownAsNone_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("id");
        QTest::newRow("scenarios") << int(DEV_KV32_V2) << int(Param::OUTPUT_SCENARIOS);
        QTest::newRow("DW-2 reads") << int(DEV_DW2) << int(Param::MODBUS_SETUP);
    }

    void emptyRowsAreShownAsNone()
    {
        QFETCH(int, code);
        QFETCH(int, id);
        std::unique_ptr<DevicesInterface> page(PageRegistry::instance().build(uint8_t(code)));
        page->setFirmwareVersion(1);
        for (const uint16_t record : {uint16_t(id), uint16_t(Param::MODBUS_FORMAT)})
            std::memset(parameterBytes(record), 0, size_t(parameterSize(record)));
        page->fillCurrentDevSettings();
        const QString key = QStringLiteral("(%1)").arg(keyTextsOf({id}));
        for (const QString &what : namedNotShown(*page))
            QVERIFY2(!what.contains(key), qPrintable(what));
    }

private:
    // Apply asks the page first: refused, it names the field by its caption
    // and nothing is written; else collect writes what the field shows,
    // which it shows still.
    static void appliedAsShown(DevicesInterface &page, QLineEdit *edit, const ParamField &number, qint64 written,
                               const QString &refusal)
    {
        const ImageSnapshot before;
        const QString problem = page.settingsProblem();
        if (!refusal.isEmpty()) {
            QVERIFY2(problem.contains(u'"' + refusal + u'"'), qPrintable(problem));
            QCOMPARE(ImageSnapshot::current(), before.bytes());
            QCOMPARE(readField(number), std::optional<qint64>(written));
            return;
        }
        QCOMPARE(problem, QString());
        page.collectNewDevSettings();
        QCOMPARE(readField(number), std::optional<qint64>(written));
        QCOMPARE(edit->text(), QString::number(written));
    }
};

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
