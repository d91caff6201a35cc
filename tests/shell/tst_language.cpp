// Language chosen from a Russian system locale, and switching at run time.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

#include <cstring>

#include "DevicesInterface.h"
#include "device_types.h"
#include "fake_system.h"
#include "mainwindow.h"
#include "mainwindowtest.h"
#include "scenarioswidget.h"

// Runs under a ru_RU.UTF-8 locale given in main, so a new window starts in Russian, as the first
// slot checks.
class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void russianLocaleStartsInRussianAndSwitchesBack();
    void stateTextsFollowTheLanguage();
    void busyTextFollowsTheLanguage();
    void widePagesFitA1280PixelWindow();
};

// Gives a Qt-owned text, so the slots can check that Qt's translation changes along with the
// application's own texts.
static QString qtText()
{
    // One of Qt's own texts, translated by the Qt translator.
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

void TestLanguage::russianLocaleStartsInRussianAndSwitchesBack()
{
    {
        // The store lives only in this block, so it is written and destroyed before the window
        // reads it; only CurrentDev is set.
        QSettings store;
        store.clear();
        store.setValue("CurrentDev", 2); // "Norq KV-31" v2
    }
    MainWindow window;
    auto *list = window.findChild<QComboBox *>("DeviceModel");
    auto *english = window.findChild<QAction *>("English");
    auto *russian = window.findChild<QAction *>("Russian");
    auto *connect = window.findChild<QPushButton *>("ConnectToDeviceBtn");
    auto *tabs = window.findChild<QTabWidget *>("tabWidget");
    auto *logo = window.findChild<QLabel *>("NorqLogo");

    // No language was stored, so the choice comes from the Russian locale.
    QVERIFY(russian->isChecked());
    QVERIFY(!english->isChecked());
    QCOMPARE(list->currentIndex(), 2);
    QCOMPARE(list->itemText(2), QStringLiteral("Норк KV-31 v2"));
    QCOMPARE(connect->text(), QStringLiteral("  Подключить"));
    QCOMPARE(tabs->tabText(0), QStringLiteral("Информация"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Норк KV-31 v2"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Конфигуратор LoRaWAN Норк 1.2.12"));
    QCOMPARE(qtText(), QStringLiteral("Отмена"));
    // The Russian logo image is kept for comparison with the logo after each switch.
    const QImage russianLogo = logo->pixmap().toImage();
    QVERIFY(!russianLogo.isNull());

    // Kept to show that the switch builds a new page: the pointer must differ afterwards.
    DevicesInterface *page = window.currentDevicePage();
    QVERIFY(page);
    // Switching to English keeps row 2 selected and rewords the list, button, tab, title, Qt texts
    // and the Simple action, and swaps the logo.
    english->trigger();
    QVERIFY(english->isChecked());
    QVERIFY(!russian->isChecked());
    QCOMPARE(list->currentIndex(), 2);
    QCOMPARE(list->itemText(2), QStringLiteral("Norq KV-31 v2"));
    QCOMPARE(list->itemText(44), QStringLiteral("Norq OPHW/OPGW v.2"));
    QCOMPARE(connect->text(), QStringLiteral("  Connect"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Norq KV-31 v2"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Norq LoRaWAN configurator 1.2.12"));
    QCOMPARE(qtText(), QStringLiteral("Cancel"));
    QVERIFY(logo->pixmap().toImage() != russianLogo);
    QVERIFY(window.currentDevicePage() && window.currentDevicePage() != page);
    QCOMPARE(window.findChild<QAction *>("Simple")->text(), QStringLiteral("Simple"));

    // Switching back restores the Russian texts and the very same logo image as at start.
    russian->trigger();
    QVERIFY(russian->isChecked());
    QCOMPARE(list->currentIndex(), 2);
    QCOMPARE(list->itemText(2), QStringLiteral("Норк KV-31 v2"));
    QCOMPARE(qtText(), QStringLiteral("Отмена"));
    QCOMPARE(logo->pixmap().toImage(), russianLogo);
    QCOMPARE(window.findChild<QAction *>("Simple")->text(), QStringLiteral("Простой"));

    // Row 0 stays row 0 and builds nothing.
    list->setCurrentIndex(0);
    // With row 0 selected no device page exists, and the switch to English builds none.
    english->trigger();
    QCOMPARE(list->currentIndex(), 0);
    QVERIFY(!window.currentDevicePage());
}

// The information tab's worded values ("Joined", "unknown") change with the
// language while no device is connected; values not shown yet stay empty.
void TestLanguage::stateTextsFollowTheLanguage()
{
    MainWindow window;
    auto *english = window.findChild<QAction *>("English");
    auto *russian = window.findChild<QAction *>("Russian");
    auto *join = window.findChild<QLabel *>("JoinStatus");
    auto *protocol = window.findChild<QLabel *>("protocolVersion");
    // Before any updateStateWidgets call, both labels are empty.
    english->trigger();
    QCOMPARE(join->text(), QString());
    QCOMPARE(protocol->text(), QString());

    const SettingStateRecord *joined = FindSettingRecord(ID_JOIN_STATUS);
    QVERIFY(joined);
    // A join status of 0 shows as Unjoined; the protocol record is left as it stands.
    joined->storage[0] = 0;
    window.updateStateWidgets(); // the protocol marker stands: "unknown"
    QCOMPARE(join->text(), QStringLiteral("Unjoined"));
    QCOMPARE(protocol->text(), QStringLiteral("unknown"));

    // The switch alone rewords both labels; no further updateStateWidgets call is made.
    russian->trigger();
    QCOMPARE(join->text(), QStringLiteral("Не подключено к сети"));
    QCOMPARE(protocol->text(), QStringLiteral("неизвестно"));

    // Setting the byte to 1 and updating shows the joined text, which the next switch rewords
    // again.
    joined->storage[0] = 1;
    window.updateStateWidgets();
    QCOMPARE(join->text(), QStringLiteral("Подключено к сети"));
    english->trigger();
    QCOMPARE(join->text(), QStringLiteral("Joined"));
    QCOMPARE(protocol->text(), QStringLiteral("unknown"));
}

// A switch while the window waits (a Get settings under way) words the
// busy text anew; a text of unknown origin stays as given.
void TestLanguage::busyTextFollowsTheLanguage()
{
    MainWindow window;
    auto *english = window.findChild<QAction *>("English");
    auto *russian = window.findChild<QAction *>("Russian");
    auto *busy = window.findChild<QLabel *>("busyText");
    english->trigger();
    // The text passes through window.tr, so the window can reword it on a switch; processEvents
    // lets the busy label receive it before it is read.
    emit window.startLoading(window.tr("Load settings..."));
    QCoreApplication::processEvents();
    QCOMPARE(busy->text(), QStringLiteral("Load settings..."));
    russian->trigger();
    QCOMPARE(busy->text(), QStringLiteral("Загрузка настроек..."));
    english->trigger();
    QCOMPARE(busy->text(), QStringLiteral("Load settings..."));

    // After stopLoading, a plain text that never went through tr keeps its wording across a
    // switch.
    emit window.stopLoading();
    emit window.startLoading(QStringLiteral("Waiting"));
    QCoreApplication::processEvents();
    russian->trigger();
    QCOMPARE(busy->text(), QStringLiteral("Waiting"));
}

// Maximised on a screen 1280 pixels wide, the counter pages with the inputs
// editor and the output scenarios show their whole width in Russian: nothing
// scrolls sideways, so no button is cut at the edge, and every button has
// the room its text needs.
void TestLanguage::widePagesFitA1280PixelWindow()
{
    MainWindow window;
    window.findChild<QAction *>("Russian")->trigger();
    // Resized to 1280 by 800 and exposed, so the page layouts get real widths.
    window.resize(1280, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *list = window.findChild<QComboBox *>("DeviceModel");
    // Selecting each type builds its page, and both pages are checked the same way.
    for (const int type : {int(DEV_KV31_V2), int(DEV_KV32_V2)}) {
        list->setCurrentIndex(list->findData(type));
        DevicesInterface *page = window.currentDevicePage();
        QVERIFY(page);
        // Where the page has a scenarios editor, one scenario is added so its row counts toward
        // the width.
        if (auto *scenarios = page->findChild<ScenariosWidget *>())
            scenarios->addButton()->click();
        QCoreApplication::processEvents();
        auto *area = page->findChild<QScrollArea *>();
        QVERIFY(area);
        // The scrolled content's minimum width must fit the viewport, so nothing scrolls sideways;
        // the device name is the failure message.
        QVERIFY2(area->widget()->minimumSizeHint().width() <= area->viewport()->width(),
                 qPrintable(list->currentText()));
        for (const QPushButton *button : page->findChildren<QPushButton *>()) {
            // Hidden buttons are skipped. Each shown button must be at least as wide as its size
            // hint, with its text as the failure message.
            if (button->isVisible())
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        }
    }
}

int main(int argc, char *argv[])
{
    // The Russian locale is passed so every window in this suite starts from a Russian system
    // locale.
    return runMainWindowTest<TestLanguage>(argc, argv, "ru_RU.UTF-8");
}

#include "tst_language.moc"
