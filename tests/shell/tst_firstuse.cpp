// Small things a new user meets in the first minutes: the device list under
// the arrow keys, a plugged-meter name in Russian, and the Russian device
// information tab at the window's opening size.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

#include <cstring>

#include "DevicesInterface.h"
#include "device_types.h"
#include "fake_system.h"
#include "mainwindow.h"
#include "mainwindowtest.h"
#include "widgetlookup.h"

namespace {

// Returns the row whose item data equals code, or -1 when no row carries it; the device list keeps
// codes as item data, as the currentData check below relies on.
int rowOf(QComboBox *list, int code)
{
    return list->findData(code);
}

// A page with the shared plugged-meter list, as the interface counters have.
class MeterListPage : public DevicesInterface
{
public:
    // A default member initializer builds the list, so it and its parent link exist before the
    // constructor body names it and calls initializeComboBoxes(this).
    QComboBox *meters = new QComboBox(this);
    MeterListPage()
    {
        meters->setObjectName(QStringLiteral("PluggedDeviceType_new_1"));
        initializeComboBoxes(this);
    }
    // These overrides do nothing: the page is built only so its meter list can be read.
    void collectNewDevSettings() override {}
    void fillCurrentDevSettings() override {}
    void updateState(int) override {}
    void setFirmwareVersion(int) override {}
    void changeAppMod(QString) override {}
};

// Zeroes the record's storage, then copies at most record->size bytes of value. A 4-byte value in
// an 8-byte record leaves bytes 4 to 7 at zero, and a longer value is cut at the record's size. An
// unknown id makes QVERIFY record a failure and return from this helper.
void setState(uint16_t id, const QByteArray &value)
{
    const SettingStateRecord *record = FindSettingRecord(id);
    QVERIFY(record);
    std::memset(record->storage, 0, record->size);
    std::memcpy(record->storage, value.constData(), size_t(qMin<qsizetype>(value.size(), record->size)));
}

} // namespace

class TestFirstUse : public QObject
{
    Q_OBJECT

private slots:
    // Each slot starts from an empty settings store, so a row, mode or language stored by an
    // earlier slot does not reach the next window; set_default_settings then runs.
    void init()
    {
        QSettings().clear();
        set_default_settings();
    }

    // The list shows "Norq KV-33 v2" once: the arrow keys pass the hidden
    // edition of code 62 by.
    void arrowKeysSkipTheHiddenEdition()
    {
        MainWindow window;
        QComboBox *list = combo(&window, "DeviceModel");
        // The two checks below require the hidden edition to sit directly under the shown one,
        // with the same text.
        const int shown = rowOf(list, DEV_KV33_V2);
        const int hidden = rowOf(list, DEV_KV33_V2_HIDDEN);
        QCOMPARE(hidden, shown + 1);
        QCOMPARE(list->itemText(hidden), list->itemText(shown));

        list->setCurrentIndex(shown);
        // Down from the shown row must skip the hidden edition and land on the row after it, which
        // holds DEV_KV41.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex(), hidden + 1);
        QCOMPARE(list->currentData().toInt(), int(DEV_KV41));
        // Up from there goes back to the shown row, not the hidden one, and the window then
        // reports the shown edition's code.
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(list->currentIndex(), shown);
        QCOMPARE(window.GetCurrentSelectedDevice(), int(DEV_KV33_V2));
    }

    // Started under an English locale, Qt's own texts (message-box buttons,
    // file dialogs) follow the language chosen in the menu.
    void qtTextsFollowTheChosenLanguage_data()
    {
        // Each row lists the menu entries triggered in order, then the expected Yes-button text
        // and QFileDialog's "Look in:" text; the last entry triggered decides the language.
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("lookIn");
        QTest::newRow("as started") << QStringList{} << "&Yes" << "Look in:";
        QTest::newRow("Russian") << QStringList{"Russian"} << "&Да" << "Перейти к:";
        QTest::newRow("Russian, then English") << QStringList{"Russian", "English"} << "&Yes" << "Look in:";
        QTest::newRow("back to Russian") << QStringList{"Russian", "English", "Russian"} << "&Да" << "Перейти к:";
    }

    void qtTextsFollowTheChosenLanguage()
    {
        QFETCH(QStringList, switches);
        QFETCH(QString, yes);
        QFETCH(QString, lookIn);
        MainWindow window;
        // Each name is the object name of a language action in the menu.
        for (const QString &language : switches)
            child<QAction>(&window, language.toLatin1().constData())->trigger();
        // A fresh message box takes its button texts from the translation installed at that
        // moment, as QCoreApplication::translate does.
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), yes);
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), lookIn);
        // The translation is set back to English before the window goes, whatever the switches
        // were.
        child<QAction>(&window, "English")->trigger();
    }

    void pluggedMeterNameInRussian()
    {
        MainWindow window;
        child<QAction>(&window, "Russian")->trigger();
        // A page built after the switch fills its meter list in Russian.
        MeterListPage russian;
        // This row is also read from the English list below, so both lists must hold the meter at
        // the same row.
        const int row = russian.meters->findData(int(METER_ENERGOMERA_CE102M));
        QCOMPARE(russian.meters->itemText(row), QStringLiteral("Энергомера СЕ102M"));
        child<QAction>(&window, "English")->trigger();
        MeterListPage english;
        QCOMPARE(english.meters->itemText(row), QStringLiteral("Energomera СЕ102M"));
    }

    // With every value shown, the Russian captions and the keys fit the tab
    // of a window at its opening size.
    void russianInformationTabFits()
    {
        // Stored before the window is built, so it opens in advanced mode with list row 1
        // selected.
        QSettings().setValue(QStringLiteral("AppMode"), QStringLiteral("A"));
        QSettings().setValue(QStringLiteral("CurrentDev"), 1);
        MainWindow window;
        child<QAction>(&window, "Russian")->trigger();
        // Each record gets a value of full length, so every label on the tab shows its widest
        // text.
        setState(1004, QByteArray::fromHex("EFBEADDE"));
        setState(1029, QByteArray::fromHex("78563412"));
        setState(1001, QByteArray::fromHex("0011223344556677"));
        setState(1002, QByteArray::fromHex("8899AABBCCDDEEFF"));
        for (uint16_t key : {1003, 1005, 1006})
            setState(key, QByteArray::fromHex("00112233445566778899AABBCCDDEEFF"));
        setState(1152, QByteArray::fromHex("0123456789ABCDEF"));
        setState(1008, QByteArray::fromHex("80A1F065"));
        setState(1151, QByteArray::fromHex("80A1F065"));
        setState(1030, QByteArray::fromHex("FFFFFFFF"));
        setState(1009, QByteArray("KV-31 LoRaWAN 12.345"));
        setState(1010, QByteArray(1, 1));
        setState(1017, QByteArray(1, 12));
        // The labels take the new record contents only when updateStateWidgets runs.
        window.updateStateWidgets();
        window.show();
        // Geometry is final only once the window is exposed; the next check confirms the opening
        // size of 1280 by 800.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), QSize(1280, 800));
        child<QTabWidget>(&window, "tabWidget")->setCurrentIndex(0);
        // Lets the newly current information tab lay itself out before any widths are read.
        QCoreApplication::processEvents();

        auto *area = child<QScrollArea>(child<QWidget>(&window, "DeviceInfo"), "scrollArea");
        // A visible horizontal scroll bar would mean the tab's content is wider than its viewport.
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        auto *keys = child<QGroupBox>(&window, "KeyManagementGroupBox");
        QCOMPARE(keys->title(), QStringLiteral("Управление ключами"));
        QVERIFY(keys->isVisible());
        const QRect seen = area->viewport()->rect();
        // The group's rectangle in viewport coordinates: its top-left must lie inside the
        // viewport, and its right edge must not pass the viewport's.
        const QRect keysRect(keys->mapTo(area->viewport(), QPoint(0, 0)), keys->size());
        QVERIFY(seen.contains(keysRect.topLeft()) && seen.right() >= keysRect.right());
        // The group must be at least as wide as its Russian title drawn in its own font.
        QVERIFY(keys->width() >= keys->fontMetrics().horizontalAdvance(keys->title()));
        for (const char *name : {"AppKey", "AppSKey", "NwkSKey", "fskKey"}) {
            QLabel *value = child<QLabel>(&window, name);
            // AppKey, AppSKey and NwkSKey must show 32 characters and fskKey 16, so the width
            // checks measure full-length keys.
            QCOMPARE(value->text().size(), name == QByteArray("fskKey") ? 16 : 32);
            const QRect rect(value->mapTo(area->viewport(), QPoint(0, 0)), value->size());
            QVERIFY2(seen.right() >= rect.right(), name);
            QVERIFY2(value->width() >= value->fontMetrics().horizontalAdvance(value->text()), name);
        }
    }
};

int main(int argc, char *argv[])
{
    // No locale is passed to runMainWindowTest here; tst_language passes ru_RU.UTF-8 to the same
    // helper.
    return runMainWindowTest<TestFirstUse>(argc, argv);
}

#include "tst_firstuse.moc"
