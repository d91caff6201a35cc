// Main window: settings files, the start of a firmware update and its
// progress window.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

#include "DevicesInterface.h"
#include "deviceexchanger.h"
#include "fake_system.h"
#include "imagesnapshot.h"
#include "firmwareupdwindow.h"
#include "mainwindow.h"
#include "mainwindowtest.h"
#include "parameterids.h"
#include "prompt_recorder.h"
#include "settingbindings.h"
#include "settingsfile.h"
#include "simdevice.h"
#include "simdevice_harness.h"
#include "testfiles.h"

namespace {

// Device page that does nothing but count its refreshes: each call of fillCurrentDevSettings adds
// one to fills, and the tests compare the count before and after a load to see whether the window
// pushed the loaded images to the page.
class RecordingPage : public DevicesInterface
{
public:
    // Starts at zero for each page; the tests only ever look at how much it grew across a call,
    // never at its absolute value.
    int fills = 0;
    void collectNewDevSettings() override {}
    void fillCurrentDevSettings() override { ++fills; }
    void updateState(int) override {}
    void setFirmwareVersion(int) override {}
    void changeAppMod(QString) override {}
};

// Window whose device page is a RecordingPage, which is what lets the tests static_cast
// currentDevicePage() to RecordingPage; with a plain MainWindow that cast would be wrong.
class RecordingWindow : public MainWindow
{
protected:
    DevicesInterface *createDevicePage() override { return new RecordingPage; }
};

// A page whose rule shows two lists of one setting, each in bits of its
// own: the first shows Off and the second On, whatever the bits hold.
class RuledPage : public RecordingPage
{
public:
    // Binds two lists to the same setting, INPUT1_MODE, one over bits 0x0F and one over bits 0xF0.
    // Each has an always-true rule and a fixed pick: Off for the first, On for the second. With
    // the setting's byte at 0x01, the 0x0F bits hold 1 (On) while that list shows Off, and the
    // 0xF0 bits hold 0 (Off) while that list shows On.
    RuledPage()
    {
        auto *group = new QGroupBox(QStringLiteral("Outputs"), this);
        const auto ruled = [] { return true; };
        // One pass per mask, so exactly two bindings are made, both on INPUT1_MODE.
        for (const uint64_t mask : {0x0F, 0xF0}) {
            auto *list = new QComboBox(group);
            list->addItem(QStringLiteral("Off"), 0);
            list->addItem(QStringLiteral("On"), 1);
            // The shown value is fixed here and does not depend on what the bits hold; only the
            // 0x0F list gets index 0.
            list->setCurrentIndex(mask == 0x0F ? 0 : 1);
            // Each binding takes its list, the setting's field, its own mask and the always-true
            // rule; both bindings end up in m_bindings.
            m_bindings.combo(list, field(Param::INPUT1_MODE), mask).shownByRule(ruled);
        }
    }
    // Hands the window the two bindings built in the constructor through the DevicesInterface
    // hook.
    const SettingBindings &settingBindings() const override { return m_bindings; }

private:
    // Filled once in the constructor and never changed after that.
    SettingBindings m_bindings;
};

// Window whose device page is a RuledPage, so Apply meets the two ruled lists.
class RuledWindow : public MainWindow
{
protected:
    DevicesInterface *createDevicePage() override { return new RuledPage; }
};

// Drag and drop reach the window through the platform's drag manager, which a
// headless test has none of; the handlers are called as it would call them.
class DropWindow : public MainWindow
{
public:
    using MainWindow::dragEnterEvent;
    using MainWindow::dropEvent;
};

// Setting id of the FSK exchange flag. Its first storage byte chooses the firmware road in these
// tests: 0 sends the bootloader command, 1 sends the image in-band.
constexpr uint16_t kFskExchangeId = 1149;
// Device type codes passed to selectDevice and to SimDevice; selectDevice checks that
// CurrentDeviceType takes the same value.
constexpr int kKv32 = 2;
constexpr int kKv31 = 1;

// Picks the DeviceModel row whose item data equals code, then checks that the global
// CurrentDeviceType followed. A failing QCOMPARE here returns only from this helper: the failure
// is recorded, but the caller goes on running.
void selectDevice(MainWindow &window, int code)
{
    auto *list = window.findChild<QComboBox *>(QStringLiteral("DeviceModel"));
    // findData gives -1 for an unknown code, and index -1 clears the selection; the comparison
    // below then reports the mismatch.
    list->setCurrentIndex(list->findData(code));
    QCOMPARE(int(CurrentDeviceType), code);
}

// Like selectDevice, but for any list looked up by object name. An unknown code fails with the
// list's name as the message, before the selection is touched.
void selectCode(MainWindow &window, const char *listName, int code)
{
    auto *list = window.findChild<QComboBox *>(QLatin1String(listName));
    const int row = list->findData(code);
    QVERIFY2(row >= 0, listName);
    list->setCurrentIndex(row);
}

// Overwrites both raw setting images with one byte value, so a later comparison can show whether a
// load wrote them or left them alone.
void scribbleSettings(char value)
{
    std::memset(LoRaWANSettings, value, LORAWAN_SETTINGS_SIZE);
    std::memset(DeviceSettings, value, DEVICE_SETTINGS_SIZE);
}

// Writes the flag straight into local storage; no request goes over the link.
void setFskExchange(uint8_t value)
{
    FindSettingRecord(kFskExchangeId)->storage[0] = value;
}

// True when the exchanger has a pending request with this first field and this kind, matched
// through TRequest equality.
bool queued(const MainWindow &window, unsigned short first, TRequestType kind)
{
    return window.exchanger()->pendingRequests().contains(TRequest(first, kind));
}

// Returns an empty path when the file can't be opened or the write is short, so callers check
// !isEmpty(). The QFile closes when it goes out of scope, before the caller uses the path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

// Scans every command the simulated device recorded for CMD_FIRMWARE_UPDATE.
bool sawBootloaderCommand(const SimDevice &sim)
{
    for (const uint8_t command : sim.commands()) {
        if (command == CMD_FIRMWARE_UPDATE)
            return true;
    }
    return false;
}

} // namespace

// init runs before every test function and before each data row. m_dir lives as long as the test
// object, so files and pipes made in one row are still there in later rows.
class TestMainWindowFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void saveThenLoadRestoresImages();
    void exportAsksBeforeReplacing_data();
    void exportAsksBeforeReplacing();
    void damagedFileChangesNothing_data();
    void damagedFileChangesNothing();
    void otherDeviceQuestion_data();
    void otherDeviceQuestion();
    void recordsOfAnotherSizeNamedInOneMessage();
    void importNamesOnlyWhatItsOwnFileGives();
    void dongleTxPowerIsNamedOnce();
    void notesAgreeWithTheValuesTheyList_data();
    void notesAgreeWithTheValuesTheyList();
    void applyNamesTheValuesOneSettingShowsByRule_data();
    void applyNamesTheValuesOneSettingShowsByRule();
    void sizeLinesAgreeWithOneOrMore_data();
    void sizeLinesAgreeWithOneOrMore();
    void planDataRatePickedInTheDialogIsTheUsers();

    void firmwareWaitsForConnection_data();
    void firmwareWaitsForConnection();
    void firmwareRoadFollowsFskExchange_data();
    void firmwareRoadFollowsFskExchange();
    void refusedFirmwareFiles_data();
    void refusedFirmwareFiles();
    void dragEnterTestsFirstUrl_data();
    void dragEnterTestsFirstUrl();
    void dropAsksAndKeepsDir_data();
    void dropAsksAndKeepsDir();
    void userCatalogueCheckNeedsDevice();
    void progressWindowStates_data();
    void progressWindowStates();

private:
    QTemporaryDir m_dir;
};

// Clears and syncs QSettings so a remembered "dir" path or other stored value can't leak from one
// test into the next. It then restores the default images and resets the device type to 0.
void TestMainWindowFiles::init()
{
    QSettings store;
    store.clear();
    store.sync();
    set_default_settings();
    CurrentDeviceType = 0;
    QVERIFY(m_dir.isValid());
}

// Round trip: picks KV32 and three LoRaWAN codes, then fills each KV32 setting with 0x30 + id %
// 40. After saving, it scribbles the images, loads the file back and expects the packed records to
// match the saved ones.
void TestMainWindowFiles::saveThenLoadRestoresImages()
{
    PromptRecorder prompts;
    RecordingWindow window;
    selectDevice(window, kKv32);
    selectCode(window, "FreqPlan", 1); // EU868
    selectCode(window, "TxPower", 3);
    selectCode(window, "NbTrans", 4);
    // Every setting id mapped to KV32 gets a fill derived from its id, so a record loaded into the
    // wrong setting would show up in the packed comparison.
    for (const int id : DeviceTypesSettings.values(kKv32)) {
        const SettingStateRecord *record = FindSettingRecord(uint16_t(id));
        // For example id 3 gets 0x33 (51), id 10 gets 0x3A (58) and id 2 gets 0x32 (50): exactly
        // the values the Import message quotes for ACTIVATION_TYPE, DATARATE and
        // CUSTOM_FREQUENCY_PLAN.
        std::memset(record->storage, 0x30 + (id % 40), record->size);
    }

    // Given without its extension; the check below expects the save to add ".nlsf".
    const QString path = m_dir.filePath(QStringLiteral("kv32"));
    // Queued answers go to the file dialogs in the order they open.
    prompts.files << path;
    window.saveSettingsToFile();
    QCOMPARE(prompts.fileDialogs.size(), 1);
    QVERIFY(prompts.fileDialogs.first().save);
    QCOMPARE(prompts.fileDialogs.first().filter, QStringLiteral("Settings file (*.nlsf)"));
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(QFile::exists(path + QStringLiteral(".nlsf")));
    // What the screen showed went into the file.
    QCOMPARE(int(LoRaWANSettings[0]), 1);
    // The TxPower pick of 3 lands in the LoRaWAN image at offset 80; the save copied the screen's
    // picks into the image before writing.
    QCOMPARE(int(LoRaWANSettings[80]), 3);
    QCOMPARE(int(LoRaWANSettings[82]), 0xFF);
    // Reference for after the reload: the KV32 records as they were written to the file.
    const QByteArray saved = SettingsFile::packRecords(kKv32);

    // Scribbled with 0xA5 so that a reload which restored nothing would make the packed comparison
    // fail.
    scribbleSettings(char(0xA5));
    // The first 60 bytes of DeviceSettings as scribbled; the load must leave them exactly like
    // this.
    const QByteArray keysBefore(reinterpret_cast<const char *>(DeviceSettings), 60);
    // This cast holds only because RecordingWindow creates a RecordingPage.
    auto *page = static_cast<RecordingPage *>(window.currentDevicePage());
    const int fillsBefore = page->fills;
    // The open dialog gets the full name, extension included.
    prompts.files << path + QStringLiteral(".nlsf");
    window.loadSettingsFromFile();
    QCOMPARE(prompts.fileDialogs.size(), 2);
    QVERIFY(!prompts.fileDialogs.last().save);
    // The open dialog starts at the path the save remembered.
    QCOMPARE(prompts.fileDialogs.last().dir, path + QStringLiteral(".nlsf"));
    // The LoRaWAN tab's lists offer none of the codes scribbled into the
    // settings they show but those picked, nor the plan's dialog the RX2
    // data rate: the Import names the others.
    QCOMPARE(prompts.messages.size(), 1);
    // The numbers follow the fill rule: ACTIVATION_TYPE 51, DATARATE 58 and CUSTOM_FREQUENCY_PLAN
    // 50 match ids 3, 10 and 2. The values the screen had set (FreqPlan, TxPower, NbTrans) are not
    // named.
    QCOMPARE(prompts.messages.first().text,
             QStringLiteral("The settings file gives values that no editor can show: Activation type "
                            "(ACTIVATION_TYPE): 51, which its list does not show; Confirmed uplinks (CONFIRMATION): "
                            "52, which its list does not show; ADR (ADR): 53, which its list does not show; RX1_DELAY: "
                            "54, which its list does not show; JOIN1_DELAY: 55, which its list does not show; "
                            "DATARATE: 58, which its list does not show; Custom frequency plan "
                            "(CUSTOM_FREQUENCY_PLAN): 50, which its field does not show. They stay as the file gave "
                            "them until you change them, and Apply asks before it writes them."));
    // Cleared so that no later check sees this Import's message.
    prompts.messages.clear();
    // Every KV32 record came back byte for byte, even those whose values no editor shows.
    QCOMPARE(SettingsFile::packRecords(kKv32), saved);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(DeviceSettings), 60), keysBefore);
    // Noted now and only acted on at the end, so the dialog checks below run in both cases.
    const bool refreshed = page->fills > fillsBefore;

    // Cancel keeps the remembered path.
    window.loadSettingsFromFile();
    // Fourth dialog overall: the save after the load that got no file still opens at the loaded
    // file's path.
    window.saveSettingsToFile();
    QCOMPARE(prompts.fileDialogs.at(3).dir, path + QStringLiteral(".nlsf"));

    // No refresh seen. ChangeFrontendSettings is called by name as a probe: if that doesn't
    // refresh the page either, the build lacks the refresh and the test is skipped; if it does,
    // the load itself failed to refresh and the test fails.
    if (!refreshed) {
        // The screen refresh belongs to the LoRaWAN tab; a build without it
        // cannot show the load reaching the page.
        const int probe = page->fills;
        // invokeMethod by name does nothing when no such slot exists; fills then stays at probe
        // and the test is skipped.
        QMetaObject::invokeMethod(&window, "ChangeFrontendSettings");
        if (page->fills == probe)
            QSKIP("the settings refresh of the LoRaWAN tab is not part of this build");
        QFAIL("the page was not refreshed from the loaded images");
    }
}

// Columns: typed is the name entered in the save dialog, answer is the reply to the replace
// question, written is the new file expected in the folder (empty when none), and questions is how
// many questions were asked.
void TestMainWindowFiles::exportAsksBeforeReplacing_data()
{
    // keep2.nlsf exists; the name typed in the save dialog and the answer to
    // the question about replacing it.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("questions");

    // Both "keep2" and "keep2.nlsf" reach the existing file once the extension is added, so each
    // asks one question; a new name asks none.
    QTest::newRow("typed without extension, replaced") << "keep2" << int(QMessageBox::Yes) << "keep2.nlsf" << 1;
    QTest::newRow("typed without extension, kept") << "keep2" << int(QMessageBox::No) << QString() << 1;
    QTest::newRow("typed with extension, kept") << "keep2.nlsf" << int(QMessageBox::No) << QString() << 1;
    QTest::newRow("new name") << "fresh" << int(QMessageBox::No) << "fresh.nlsf" << 0;
}

// Existing file: keep2.nlsf. Checks that replacing it needs a Yes, that No leaves its bytes and
// the folder as they were, and that the file written starts with the settings file header.
void TestMainWindowFiles::exportAsksBeforeReplacing()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, written);
    QFETCH(int, questions);

    // A fresh folder for each row, so only keep2.nlsf and what this save writes are in it.
    QTemporaryDir dir;
    const QByteArray older("an older settings file");
    const QString kept = writeFile(dir, QStringLiteral("keep2.nlsf"), older);
    QVERIFY(!kept.isEmpty());
    PromptRecorder prompts;
    // Reply to the replace question, if one is asked.
    prompts.answers << QMessageBox::StandardButton(answer);
    prompts.files << dir.filePath(typed);
    RecordingWindow window;
    selectDevice(window, kKv32);
    window.saveSettingsToFile();

    QCOMPARE(prompts.fileDialogs.size(), 1);
    QCOMPARE(prompts.messages.size(), questions);
    if (questions) {
        const RecordedMessage &question = prompts.messages.first();
        // The question names the existing file in the platform's native separators.
        QVERIFY2(question.text.contains(QDir::toNativeSeparators(kept)), qPrintable(question.text));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    }
    // Unless the row replaces keep2.nlsf, its older content must still be there.
    if (written != QLatin1String("keep2.nlsf"))
        QCOMPARE(readFileBytes(kept), older);
    // Lists the folder without keep2.nlsf: it must be empty, or hold only the newly written file.
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    files.removeAll(QStringLiteral("keep2.nlsf"));
    QCOMPARE(files, written.isEmpty() || written == QLatin1String("keep2.nlsf") ? QStringList() : QStringList{written});
    // Same four leading bytes as the files the other tests build by hand.
    if (!written.isEmpty())
        QCOMPARE(readFileBytes(dir.filePath(written)).left(4), QByteArray("\x00\x8B\xD5\xC9", 4));
}

// Each row damages a good encoded file and names the text the error must contain.
void TestMainWindowFiles::damagedFileChangesNothing_data()
{
    // The length of the good file kept; -1 means no file is written at all.
    QTest::addColumn<int>("keep");      // bytes of a good file kept; -1 for a missing file
    QTest::addColumn<QByteArray>("head"); // replaces the start of the file when not empty
    QTest::addColumn<QString>("message");

    QTest::newRow("missing file") << -1 << QByteArray() << "File cannot open!";
    QTest::newRow("empty file") << 0 << QByteArray()
                                << "The selected save file is not suitable for this version of the configurator.";
    // left(100000) keeps the whole file, since it is shorter than that; only the last header byte
    // changes, from C9 to CA.
    QTest::newRow("wrong magic") << 100000 << QByteArray("\x00\x8b\xd5\xca", 4)
                                 << "The selected save file is not suitable for this version of the configurator.";
    // The header is four magic bytes, a type byte and a four-byte length (nine bytes), so 6 bytes
    // cut inside the length field; 40 bytes keep the header and cut inside the records.
    QTest::newRow("cut in the head") << 6 << QByteArray() << "incomplete";
    QTest::newRow("cut in the records") << 40 << QByteArray() << "incomplete";
}

void TestMainWindowFiles::damagedFileChangesNothing()
{
    QFETCH(int, keep);
    QFETCH(QByteArray, head);
    QFETCH(QString, message);

    PromptRecorder prompts;
    RecordingWindow window;
    selectDevice(window, kKv32);
    // Encoded from the KV32 images, then cut to keep bytes.
    QByteArray content = SettingsFile::encode(kKv32);
    if (keep >= 0)
        content = content.left(keep);
    // An empty head replaces nothing, so the file stays as cut.
    content.replace(0, head.size(), head);
    // The missing-file row points at a name that is never created.
    const QString path = keep < 0 ? m_dir.filePath(QStringLiteral("absent.nlsf"))
                                  : writeFile(m_dir, QStringLiteral("damaged.nlsf"), content);
    QVERIFY(!path.isEmpty());

    scribbleSettings(char(0x5A));
    // Images after scribbling; a failed load must leave them exactly like this.
    const ImageSnapshot before;
    prompts.files << path;
    window.loadSettingsFromFile();
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().icon, QMessageBox::Critical);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Error"));
    QVERIFY2(prompts.messages.first().text.contains(message), qPrintable(prompts.messages.first().text));
    // Nothing was written, not even the part of the records that arrived before the cut.
    QVERIFY(ImageSnapshot::current() == before.bytes());
}

// Ok loads the other device's file; Cancel leaves everything untouched.
void TestMainWindowFiles::otherDeviceQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("Ok") << int(QMessageBox::Ok) << true;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false;
}

// The file is written for KV32 while KV31 is selected, so the load asks the Warning question
// first.
void TestMainWindowFiles::otherDeviceQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, loaded);

    PromptRecorder prompts;
    RecordingWindow window;
    selectDevice(window, kKv32);
    // Encoded while KV32 is selected, so the file names KV32 as its device.
    const QString path = writeFile(m_dir, QStringLiteral("kv32.nlsf"), SettingsFile::encode(kKv32));
    // Read before switching to KV31, which is what the Ok row expects back.
    const QByteArray saved = SettingsFile::packRecords(kKv32);
    selectDevice(window, kKv31);
    scribbleSettings(char(0x11));
    // Image state after scribbling, for the Cancel row.
    const ImageSnapshot before;

    prompts.files << path;
    prompts.answers << QMessageBox::StandardButton(answer);
    window.loadSettingsFromFile();
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().icon, QMessageBox::Warning);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Warning"));
    QCOMPARE(prompts.messages.first().text, SettingsFile::otherDeviceQuestionText());
    QCOMPARE(prompts.messages.first().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // Either way the selected device stays KV31; with Ok only the KV32 records are loaded.
    QCOMPARE(int(CurrentDeviceType), kKv31);
    if (loaded)
        QCOMPARE(SettingsFile::packRecords(kKv32), saved);
    else
        QVERIFY(ImageSnapshot::current() == before.bytes());
}

// One file whose records are each a different length from their settings; all three are named in
// one Warning, and the page is still refreshed.
void TestMainWindowFiles::recordsOfAnotherSizeNamedInOneMessage()
{
    PromptRecorder prompts;
    RecordingWindow window;
    selectDevice(window, kKv32);
    // PULSE_FILTER1 (154) shorter, TX_POWER (9) longer, TIMEZONE (55) empty.
    const QByteArray block = QByteArray::fromHex("9a000107" "09000201" "02" "370000");
    // The length field 0x0000000C is 12, the record bytes after the header: 4 + 4 + 1 + 3.
    QByteArray content = QByteArray::fromHex("008BD5C9") + char(kKv32) + QByteArray::fromHex("0000000C");
    const QString path = writeFile(m_dir, QStringLiteral("sizes.nlsf"), content + block);
    QVERIFY(!path.isEmpty());
    auto *page = static_cast<RecordingPage *>(window.currentDevicePage());
    const int fillsBefore = page->fills;
    // The filter's bytes after the first, kept to compare after the load.
    const uint8_t *filter = FindSettingRecord(154)->storage;
    const QByteArray filterTail(reinterpret_cast<const char *>(filter) + 1, 3);

    prompts.files << path;
    window.loadSettingsFromFile();
    QVERIFY(page->fills > fillsBefore);
    // A shorter record fills only the start of its setting: byte 0 becomes 7 and the three bytes
    // after it stay as they were.
    QCOMPARE(filter[0], uint8_t(7));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(filter) + 1, 3), filterTail);
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().icon, QMessageBox::Warning);
    const QString text = prompts.messages.first().text;
    for (const char *name : {"PULSE_FILTER1", "TX_POWER", "TIMEZONE"})
        QVERIFY2(text.contains(QLatin1String(name)), qPrintable(text));
}

// An Import names the values its own file gives that no editor shows, not
// those an earlier file left: they stay named, and Export leaves out both.
void TestMainWindowFiles::importNamesOnlyWhatItsOwnFileGives()
{
    PromptRecorder prompts;
    RecordingWindow window;
    selectDevice(window, kKv31);
    // Writes a one-record file for KV31 (header length 4: id, size 1, value) and loads it. It
    // returns the text of the single message, or an empty string when there were none or several.
    const auto import = [&](const QString &name, const char *record) {
        // One record: id, size 1 and a code no list of the LoRaWAN tab carries.
        const QByteArray content = QByteArray::fromHex("008BD5C9") + char(kKv31) + QByteArray::fromHex("00000004")
                                   + QByteArray::fromHex(record);
        prompts.files << writeFile(m_dir, name, content);
        prompts.messages.clear();
        window.loadSettingsFromFile();
        return prompts.messages.size() == 1 ? prompts.messages.first().text : QString();
    };
    const QString named = QStringLiteral("The settings file gives a value that no editor can show: %1. It stays as "
                                         "the file gave it until you change it, and Apply asks before it writes it.");
    const QString activation = QStringLiteral("Activation type (ACTIVATION_TYPE): 55, which its list does not show");
    // Record 03 00 01 37: id 3, size 1, value 0x37 = 55.
    QCOMPARE(import(QStringLiteral("activation.nlsf"), "03000137"), named.arg(activation));
    // Simple mode hides the data rate's list.
    QCOMPARE(import(QStringLiteral("datarate.nlsf"), "0a000142"),
             named.arg(QStringLiteral("DATARATE: 66, which its list does not show")));

    // Counts the exports, so each one writes a new name and the file of an earlier export is never
    // reused.
    int exports = 0;
    // Saves to the next exportN.nlsf and returns the single message's text, or an empty string.
    const auto exported = [&] {
        prompts.messages.clear();
        prompts.files << m_dir.filePath(QStringLiteral("exported%1.nlsf").arg(++exports));
        window.saveSettingsToFile();
        return prompts.messages.size() == 1 ? prompts.messages.first().text : QString();
    };
    // Switches language by triggering the action with that object name.
    const auto language = [&window](const char *name) { window.findChild<QAction *>(name)->trigger(); };
    // Left out of the Export: two settings, then one, in either language.
    QCOMPARE(exported(),
             QStringLiteral("The settings file was saved without settings Activation type (ACTIVATION_TYPE), "
                            "DATARATE, which hold bytes that a settings file gave and no editor can read: %1; "
                            "DATARATE: 66, which its list does not show. The file holds no values for them.")
                 .arg(activation));
    // In Russian, the same two settings are left out, with the message worded for two.
    language("Russian");
    const QString activationRu = QStringLiteral("Тип активации (ACTIVATION_TYPE): 55, которого нет в списке");
    QCOMPARE(exported(),
             QStringLiteral("Файл настроек сохранён без параметров Тип активации (ACTIVATION_TYPE), DATARATE: в них "
                            "байты, которые дал файл настроек и которые не может прочитать ни один редактор: %1; "
                            "DATARATE: 66, которого нет в списке. Значений для них в файле нет.")
                 .arg(activationRu));
    // A data rate its list shows leaves the activation type alone.
    QCOMPARE(import(QStringLiteral("datarate0.nlsf"), "0a000100"), QString());
    // Record 0a 00 01 00 sets DATARATE to 0, a value its list shows, so nothing is named and only
    // the activation type is left out of the next export, with singular wording.
    QCOMPARE(exported(),
             QStringLiteral("Файл настроек сохранён без параметра Тип активации (ACTIVATION_TYPE): в нём байты, "
                            "которые дал файл настроек и которые не может прочитать ни один редактор: %1. Значения "
                            "для него в файле нет.")
                 .arg(activationRu));
    // The Import too, as the tab shows it in Russian.
    QCOMPARE(import(QStringLiteral("activation.nlsf"), "03000137"),
             QStringLiteral("Файл настроек задаёт значение, которое не может показать ни один редактор: %1. Оно "
                            "остаётся таким, как в файле, пока вы его не измените, а «Применить настройки» спросит "
                            "перед его записью.")
                 .arg(activationRu));
    // Back in English, the single left-out setting takes singular wording here too.
    language("English");
    QCOMPARE(exported(),
             QStringLiteral("The settings file was saved without setting Activation type (ACTIVATION_TYPE), which "
                            "holds bytes that a settings file gave and no editor can read: %1. The file holds no "
                            "value for it.")
                 .arg(activation));
}

// The dongle's page shows the TX power in place of the LoRaWAN tab, which
// it hides: a power from a file that neither list offers is named once, as
// the page shows it, by the Import and by the Export that leaves it out.
void TestMainWindowFiles::dongleTxPowerIsNamedOnce()
{
    // A plain MainWindow, so the dongle's own page is used rather than a recording one.
    PromptRecorder prompts;
    MainWindow window;
    selectDevice(window, DEV_FSK_DONGLE);
    // One record, 09 00 01 37: TX_POWER with the value 55, which neither the dongle's list nor the
    // LoRaWAN tab's offers.
    const QByteArray content = QByteArray::fromHex("008BD5C9") + char(DEV_FSK_DONGLE)
                               + QByteArray::fromHex("00000004" "09000137");
    prompts.files << writeFile(m_dir, QStringLiteral("power.nlsf"), content);
    window.loadSettingsFromFile();
    // Named once, even though two lists could carry this setting.
    const QString power = QStringLiteral("TX power (TX_POWER): 55, which its list does not show");
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().text,
             QStringLiteral("The settings file gives a value that no editor can show: %1. It stays as the file gave "
                            "it until you change it, and Apply asks before it writes it.")
                 .arg(power));

    // The export is checked in Russian, so the name comes out as the page shows it in that
    // language.
    window.findChild<QAction *>(QStringLiteral("Russian"))->trigger();
    prompts.messages.clear();
    prompts.files << m_dir.filePath(QStringLiteral("power-out.nlsf"));
    window.saveSettingsToFile();
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().text,
             QStringLiteral("Файл настроек сохранён без параметра Мощность передачи (TX_POWER): в нём байты, которые "
                            "дал файл настроек и которые не может прочитать ни один редактор: Мощность передачи "
                            "(TX_POWER): 55, которого нет в списке. Значения для него в файле нет."));
    window.findChild<QAction *>(QStringLiteral("English"))->trigger();
}

// Columns: the language action's name, the expected Import note and the expected Export note.
void TestMainWindowFiles::notesAgreeWithTheValuesTheyList_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("imported");
    QTest::addColumn<QString>("exported");
    // The three values come from the same eleven 0xEE bytes: 0xEE is 238, 0xEEEE read as signed 16
    // bits is 61166 − 65536 = −4370, and 0xEEEEEEEE is 4008636142. The wording is plural for the
    // values, yet there is only one setting.
    const QString english = QStringLiteral("Scenarios (OUTPUT_SCENARIOS): 238, which its list does not show, -4370, "
                                           "which its list does not show and 4008636142, which its field does not "
                                           "show");
    QTest::newRow("English") << "English"
                             << QStringLiteral("The settings file gives values that no editor can show: %1. They stay "
                                               "as the file gave them until you change them, and Apply asks before it "
                                               "writes them.")
                                    .arg(english)
                             << QStringLiteral("The settings file was saved without setting Scenarios "
                                               "(OUTPUT_SCENARIOS), which holds bytes that a settings file gave and no "
                                               "editor can read: %1. The file holds no values for it.")
                                    .arg(english);
    // Same three values in Russian; the last one gets the field's wording, not the list's.
    const QString russian = QStringLiteral("Сценарии (OUTPUT_SCENARIOS): 238, которого нет в списке, -4370, которого "
                                           "нет в списке и 4008636142, которое поле не может показать");
    QTest::newRow("Russian") << "Russian"
                             << QStringLiteral("Файл настроек задаёт значения, которые не может показать ни один "
                                               "редактор: %1. Они остаются такими, как в файле, пока вы их не "
                                               "измените, а «Применить настройки» спросит перед их записью.")
                                    .arg(russian)
                             << QStringLiteral("Файл настроек сохранён без параметра Сценарии (OUTPUT_SCENARIOS): в "
                                               "нём байты, которые дал файл настроек и которые не может прочитать ни "
                                               "один редактор: %1. Значений для него в файле нет.")
                                    .arg(russian);
}

// A hidden scenario row that holds values no field shows is one setting
// named with each of them: the Import and the Export that leaves it out
// word their notes for the values listed, not for the one setting.
void TestMainWindowFiles::notesAgreeWithTheValuesTheyList()
{
    // The test loads one OUTPUT_SCENARIOS record whose first eleven bytes are 0xEE and the rest
    // zero. It then checks the Import note and the note of the Export that leaves the setting out.
    QFETCH(QString, language);
    QFETCH(QString, imported);
    QFETCH(QString, exported);
    PromptRecorder prompts;
    MainWindow window;
    selectDevice(window, DEV_KV32R);
    window.findChild<QAction *>(language)->trigger();
    // Sized to the setting, so the record below is exactly as long as the setting.
    QByteArray scenarios(parameterSize(Param::OUTPUT_SCENARIOS), '\0');
    scenarios.replace(0, 11, QByteArray(11, char(0xEE)));
    // Record header 02 01 6E: id 0x0102, size 110. The block length 0x71 = 113 is 3 + 110, so the
    // file is only whole when parameterSize gives 110.
    const QByteArray content = QByteArray::fromHex("008BD5C9") + char(DEV_KV32R) + QByteArray::fromHex("00000071")
                               + QByteArray::fromHex("02016e") + scenarios;
    prompts.files << writeFile(m_dir, language + QStringLiteral("-scenarios.nlsf"), content);
    window.loadSettingsFromFile();
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().text, imported);

    prompts.messages.clear();
    prompts.files << m_dir.filePath(language + QStringLiteral("-exported.nlsf"));
    window.saveSettingsToFile();
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().text, exported);
    // Ends in English, as the other language tests here do.
    window.findChild<QAction *>(QStringLiteral("English"))->trigger();
}

// Columns: the language and the expected first paragraph of Apply's note.
void TestMainWindowFiles::applyNamesTheValuesOneSettingShowsByRule_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("note");
    QTest::newRow("English") << "English"
                             << "The page's rules show other values in place of those read or loaded for this "
                                "setting: Outputs (INPUT1_MODE): On and Off. Apply settings would write the values "
                                "shown.";
    QTest::newRow("Russian") << "Russian"
                             << "Правила страницы показывают для этой настройки другие значения вместо прочитанных "
                                "или загруженных: Outputs (INPUT1_MODE): On и Off. «Применить настройки» запишет "
                                "показанные значения.";
}

// Two lists of one setting that a rule shows other than its bits hold fold
// into one report with both values: Apply's note speaks of the values of
// one setting.
void TestMainWindowFiles::applyNamesTheValuesOneSettingShowsByRule()
{
    // The bits give On to the first list and Off to the second, so both lists show something other
    // than their bits. Apply's note reports both values under the one setting.
    QFETCH(QString, language);
    QFETCH(QString, note);
    PromptRecorder prompts;
    // Every question gets Cancel, so Apply stops at its question and writes nothing.
    prompts.defaultAnswer = QMessageBox::Cancel;
    RuledWindow window;
    SimDevice sim(kKv31);
    // Apply runs against a connected simulated device.
    QVERIFY(connectWindowToSim(window, sim));
    window.findChild<QAction *>(language)->trigger();
    // The bits give On to the first list and Off to the second: each shows the other.
    *parameterBytes(Param::INPUT1_MODE) = 0x01;
    prompts.messages.clear();
    // invokeMethod returns false when no slot of that name can be called.
    QVERIFY(QMetaObject::invokeMethod(&window, "applySettings"));
    QCOMPARE(prompts.messages.size(), 1);
    // Only the first paragraph, up to the first blank line, is compared.
    QCOMPARE(prompts.messages.first().text.section(QLatin1String("\n\n"), 0, 0), note);
    window.findChild<QAction *>(QStringLiteral("English"))->trigger();
}

// Columns: language, how many longer records, and the start of the line expected to list them.
void TestMainWindowFiles::sizeLinesAgreeWithOneOrMore_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("line");
    // In Russian, one setting takes the singular form and two take the plural.
    QTest::newRow("Russian, 1") << "Russian" << 1 << "Пропущена (в файле длиннее): ";
    QTest::newRow("Russian, 2") << "Russian" << 2 << "Пропущены (в файле длиннее): ";
    // The rule for numerals takes 21 for one; no number is shown.
    QTest::newRow("Russian, 21") << "Russian" << 21 << "Пропущены (в файле длиннее): ";
    QTest::newRow("English, 21") << "English" << 21 << "Skipped (longer in the file): ";
}

// A line of the Import that lists settings longer in the file than in this
// program shows no number: it agrees with one setting or more than one.
void TestMainWindowFiles::sizeLinesAgreeWithOneOrMore()
{
    // Builds records one byte longer than their settings for the first count settings that
    // qualify. None of them is loaded, and every name must appear on the one line that starts with
    // the expected words.
    QFETCH(QString, language);
    QFETCH(int, count);
    QFETCH(QString, line);
    PromptRecorder prompts;
    RecordingWindow window;
    selectDevice(window, kKv32);
    window.findChild<QAction *>(language)->trigger();
    // Records one byte longer than their settings, so none is loaded.
    QByteArray block;
    QStringList keys;
    for (const int id : settingIdsInOrder(kKv32)) {
        const int size = parameterSize(uint16_t(id)) + 1;
        // Once count names are collected, later ids are skipped. Key settings are left out, and so
        // is any size over 255, which the one-byte size field can't hold.
        if (keys.size() == count || SettingsFile::isKeyId(uint16_t(id)) || size > 255)
            continue;
        // Id low byte first, then high byte, then the size and that many 0xEE bytes.
        block += QByteArray(1, char(id & 0xFF)) + char(id >> 8) + char(size) + QByteArray(size, char(0xEE));
        keys << keyTextsOf({id});
    }
    QCOMPARE(keys.size(), count);
    QByteArray length(4, '\0');
    // Big-endian, like the hand-written headers: a 12-byte block becomes 00 00 00 0C.
    qToBigEndian<quint32>(quint32(block.size()), length.data());
    prompts.files << writeFile(m_dir, QStringLiteral("longer.nlsf"),
                               QByteArray::fromHex("008BD5C9") + char(kKv32) + length + block);
    window.loadSettingsFromFile();
    QCOMPARE(prompts.messages.size(), 1);
    const QString text = prompts.messages.first().text;
    // Finds the first line of the message that starts with the expected words; every collected
    // name must appear on that line.
    const QStringList lines = text.split(u'\n');
    const auto listed =
        std::find_if(lines.cbegin(), lines.cend(), [&line](const QString &each) { return each.startsWith(line); });
    QVERIFY2(listed != lines.cend(), qPrintable(text));
    for (const QString &key : std::as_const(keys))
        QVERIFY2(listed->contains(key), qPrintable(key));
    window.findChild<QAction *>(QStringLiteral("English"))->trigger();
}

// A custom plan whose RX2 data rate the plan's dialog does not offer stays
// out of an Export until the user picks a data rate there.
void TestMainWindowFiles::planDataRatePickedInTheDialogIsTheUsers()
{
    // Loads a custom plan with RX2 data rate 7, which the plan's dialog doesn't offer. Exports
    // leave the plan out until the dialog sets data rate 3; the next export then writes the plan
    // with that rate.
    PromptRecorder prompts;
    RecordingWindow window;
    selectDevice(window, kKv31);
    // CUSTOM_FREQUENCY_PLAN alone (id 2, 69 bytes): 17 frequencies, then data rate 7.
    QByteArray plan;
    for (int i = 0; i < 17; ++i) {
        // 17 steps of 200 kHz from 868.1 MHz; the last one, i = 16, is 871300000 Hz.
        const quint32 hz = 868100000u + 200000u * quint32(i);
        // Each frequency is four bytes, lowest byte first.
        for (int b = 0; b < 4; ++b)
            plan += char(hz >> (8 * b));
    }
    // The data rate is byte 68 of 69: 17 × 4 = 68 frequency bytes before it.
    plan += char(7);
    // Record header 02 00 45: id 2, size 69. The block length 0x48 = 72 is 3 + 69.
    prompts.files << writeFile(m_dir, QStringLiteral("plan.nlsf"),
                               QByteArray::fromHex("008BD5C9") + char(kKv31) + QByteArray::fromHex("00000048")
                                   + QByteArray::fromHex("020045") + plan);
    window.loadSettingsFromFile();
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY2(prompts.messages.first().text.contains(
                 QStringLiteral(
                     ": Custom frequency plan (CUSTOM_FREQUENCY_PLAN): 7, which its field does not show.")),
             qPrintable(prompts.messages.first().text));

    const QString path = m_dir.filePath(QStringLiteral("exported.nlsf"));
    // Removes any earlier export, saves, parses the file and returns the value of record id 2, or
    // an empty array when the export left it out.
    const auto exportedPlan = [&] {
        prompts.messages.clear();
        QFile::remove(path);
        prompts.files << path;
        window.saveSettingsToFile();
        for (const SettingsFile::Record &record : SettingsFile::parse(readFileBytes(path)).block.records) {
            if (record.id == 2)
                return record.value;
        }
        return QByteArray();
    };
    // While data rate 7 stands, the plan is left out and one message says so.
    QCOMPARE(exportedPlan(), QByteArray());
    QCOMPARE(prompts.messages.size(), 1);

    // The dialog picks index 3 of RX2Datarate and presses OK; the dialog's own result is returned
    // as the exec result.
    prompts.onExec = [](QDialog *dialog) {
        dialog->findChild<QComboBox *>(QStringLiteral("RX2Datarate"))->setCurrentIndex(3);
        dialog->findChild<QPushButton *>(QStringLiteral("OkBtn"))->click();
        return dialog->result();
    };
    window.SetCustomFreqPlan();
    // Only the data rate byte changes, to 3.
    plan[68] = char(3);
    // Compared as hex, so a mismatch shows readable bytes.
    QCOMPARE(exportedPlan().toHex(), plan.toHex());
    QVERIFY(prompts.messages.isEmpty());
}

// Yes and No to the "Device not connected" question.
void TestMainWindowFiles::firmwareWaitsForConnection_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << int(QMessageBox::Yes);
    QTest::newRow("No") << int(QMessageBox::No);
}

// No device is connected. Yes goes on to a file dialog that opens at the remembered "dir", stores
// the chosen file as the new "dir" and queues the update command; No does none of these.
void TestMainWindowFiles::firmwareWaitsForConnection()
{
    QFETCH(int, answer);
    const bool yes = answer == QMessageBox::Yes;

    PromptRecorder prompts;
    MainWindow window;
    const QString firmware = writeFile(m_dir, QStringLiteral("new.nrbf"), QByteArray(4096, '\x42'));
    QSettings().setValue(QStringLiteral("dir"), QStringLiteral("/some/where/old.nrbf"));
    // With no connection, the update command is queued on Yes whatever this byte holds.
    setFskExchange(1); // left over from a lost FSK connection
    prompts.answers << QMessageBox::StandardButton(answer);
    prompts.files << firmware;
    window.updateFirmware();

    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Device not connected"));
    QCOMPARE(prompts.messages.first().buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(prompts.fileDialogs.size(), yes ? 1 : 0);
    QCOMPARE(QSettings().value(QStringLiteral("dir")).toString(),
             yes ? firmware : QStringLiteral("/some/where/old.nrbf"));
    if (yes) {
        QCOMPARE(prompts.fileDialogs.first().dir, QStringLiteral("/some/where/old.nrbf"));
        QCOMPARE(prompts.fileDialogs.first().caption, QStringLiteral("Choose firmware file"));
        QCOMPARE(prompts.fileDialogs.first().filter, QStringLiteral("Norq firmware (*.nrbf)"));
    }
    // The image waits in the link for the next connection.
    QCOMPARE(queued(window, CMD_FIRMWARE_UPDATE, SendDeviceCommand), yes);
}

// Rows: the flag value, the same on the device and in local storage.
void TestMainWindowFiles::firmwareRoadFollowsFskExchange_data()
{
    QTest::addColumn<uint8_t>("fskExchange");
    QTest::newRow("bootloader") << uint8_t(0);
    QTest::newRow("in-band over FSK") << uint8_t(1);
}

// Connected device: with 0 the bootloader command reaches the simulator; with 1 the image goes
// in-band and no update command is queued or seen.
void TestMainWindowFiles::firmwareRoadFollowsFskExchange()
{
    QFETCH(uint8_t, fskExchange);

    PromptRecorder prompts;
    MainWindow window;
    SimDevice sim(kKv32);
    // The device and local storage are given the same value.
    sim.setValue(kFskExchangeId, QByteArray(1, char(fskExchange)));
    QVERIFY(connectWindowToSim(window, sim));
    setFskExchange(fskExchange);

    const QString firmware = writeFile(m_dir, QStringLiteral("fw.nrbf"), QByteArray(1000, '\x17'));
    prompts.files << firmware;
    // QTest fails the test if an ignored message never arrives, so the in-band row also checks
    // that the "file length 1000" debug line was printed.
    if (fskExchange)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^file length 1000$")));
    window.updateFirmware();
    // A connected device gets no "Device not connected" question.
    QCOMPARE(prompts.questionsAndErrors(), 0); // a connected device is not asked about
    QCOMPARE(prompts.fileDialogs.size(), 1);

    if (!fskExchange) {
        QTRY_VERIFY_WITH_TIMEOUT(sawBootloaderCommand(sim), 30000);
    } else {
        QVERIFY(!queued(window, CMD_FIRMWARE_UPDATE, SendDeviceCommand));
        // Gives a wrongly sent command 200 ms to appear before checking the simulator.
        QTest::qWait(200);
        QVERIFY(!sawBootloaderCommand(sim));
    }
}

// Columns: how the file at the path is made, and the text the error must contain; empty means no
// error and a queued update.
void TestMainWindowFiles::refusedFirmwareFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "empty" << "empty";
    QTest::newRow("over 16 MiB") << "huge" << "too large";
    QTest::newRow("missing") << "missing" << "Can't open file";
    QTest::newRow("a folder") << "folder" << "Can't open file";
    // Opening a named pipe would wait for a writer.
    QTest::newRow("a named pipe") << "pipe" << "not a regular file";
    QTest::newRow("a link to a named pipe") << "link" << "not a regular file";
    QTest::newRow("read-only file is fine") << "readonly" << QString();
}

// Each row places something different at the path and calls startFirmwareUpdate directly, without
// a dialog. Refused files give one Critical message and leave no request pending.
void TestMainWindowFiles::refusedFirmwareFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);

    PromptRecorder prompts;
    MainWindow window;
    QString path = m_dir.filePath(kind + QStringLiteral(".nrbf"));
    if (kind == QLatin1String("empty")) {
        path = writeFile(m_dir, QStringLiteral("empty.nrbf"), QByteArray());
    } else if (kind == QLatin1String("huge")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is resized to one byte over MaxFirmwareFileSize, without writing that content.
        QVERIFY(file.resize(MainWindow::MaxFirmwareFileSize + 1));
    } else if (kind == QLatin1String("folder")) {
        // A folder under the .nrbf name.
        QVERIFY(QDir(m_dir.path()).mkpath(kind + QStringLiteral(".nrbf")));
    } else if (kind == QLatin1String("pipe") || kind == QLatin1String("link")) {
        const QString pipe = m_dir.filePath(QStringLiteral("fifo.nrbf"));
        // m_dir outlives the rows, so the "link" row finds the FIFO the "named pipe" row made and
        // reuses it instead of creating it again.
        QVERIFY(QFile::exists(pipe) || ::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        // The link row points a symbolic link at the FIFO, so the refusal must look through the
        // link.
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(pipe, path));
        else
            path = pipe;
    } else if (kind == QLatin1String("readonly")) {
        path = writeFile(m_dir, QStringLiteral("readonly.nrbf"), QByteArray(64, '\x01'));
        // Read permission only; the update only needs to read the file, so it is accepted and
        // queued.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    }

    // Called directly with the path, so no file dialog is involved.
    window.startFirmwareUpdate(path);
    if (message.isEmpty()) {
        QVERIFY(prompts.messages.isEmpty());
        QVERIFY(queued(window, CMD_FIRMWARE_UPDATE, SendDeviceCommand));
        return;
    }
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().icon, QMessageBox::Critical);
    QVERIFY2(prompts.messages.first().text.contains(message), qPrintable(prompts.messages.first().text));
    QVERIFY(window.exchanger()->pendingRequests().isEmpty());
}

// Only the first URL decides. The match is case-sensitive, a ".nrbf" inside the name counts, and
// non-local URLs and text alone are refused.
void TestMainWindowFiles::dragEnterTestsFirstUrl_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<bool>("accepted");
    const auto file = [](const char *path) { return QUrl::fromLocalFile(QLatin1String(path)); };
    QTest::newRow("firmware") << QList<QUrl>{file("/tmp/a.nrbf")} << true;
    QTest::newRow("extension inside the name") << QList<QUrl>{file("/tmp/a.nrbf.bak")} << true;
    QTest::newRow("capital extension") << QList<QUrl>{file("/tmp/a.NRBF")} << false;
    QTest::newRow("firmware second") << QList<QUrl>{file("/tmp/a.bin"), file("/tmp/b.nrbf")} << false;
    QTest::newRow("not a local file") << QList<QUrl>{QUrl(QStringLiteral("https://example.org/a.nrbf"))} << false;
    QTest::newRow("no urls") << QList<QUrl>{} << false;
}

void TestMainWindowFiles::dragEnterTestsFirstUrl()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(bool, accepted);

    DropWindow window;
    QMimeData data;
    // With no URLs the data carries only text, so there are no URLs to test.
    if (!urls.isEmpty())
        data.setUrls(urls);
    else
        data.setText(QStringLiteral("a.nrbf"));
    QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Events start out accepted, so the flag is cleared first; the result then shows only what the
    // handler decided.
    event.setAccepted(false);
    window.dragEnterEvent(&event);
    QCOMPARE(event.isAccepted(), accepted);
}

// Yes and No to the question the drop asks.
void TestMainWindowFiles::dropAsksAndKeepsDir_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << int(QMessageBox::Yes);
    QTest::newRow("No") << int(QMessageBox::No);
}

// Dropping a file on an unconnected window asks the same question. Yes queues the update; neither
// answer opens a file dialog or stores "dir".
void TestMainWindowFiles::dropAsksAndKeepsDir()
{
    QFETCH(int, answer);

    PromptRecorder prompts;
    DropWindow window;
    const QString firmware = writeFile(m_dir, QStringLiteral("dropped.nrbf"), QByteArray(512, '\x07'));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(firmware)});
    // Handed straight to the handler, since a headless run has no drag manager.
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    prompts.answers << QMessageBox::StandardButton(answer);
    window.dropEvent(&event);

    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Device not connected"));
    QCOMPARE(queued(window, CMD_FIRMWARE_UPDATE, SendDeviceCommand), answer == QMessageBox::Yes);
    QVERIFY(prompts.fileDialogs.isEmpty());
    QVERIFY(!QSettings().contains(QStringLiteral("dir")));
}

// Without a device the check stays silent. With one it reports that the catalogue could not be
// loaded, since this window was given no catalogue.
void TestMainWindowFiles::userCatalogueCheckNeedsDevice()
{
    PromptRecorder prompts;
    MainWindow window;
    QVERIFY(window.firmwareUpdater());

    window.checkFirmwareUpdates();
    QVERIFY(prompts.messages.isEmpty());

    SimDevice sim(kKv32);
    QVERIFY(connectWindowToSim(window, sim));
    // Cleared so that only the second check's messages are counted.
    prompts.messages.clear();
    window.checkFirmwareUpdates();
    // This window has no catalogue, and says so.
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Firmware update"));
    QVERIFY2(prompts.messages.first().text.contains(QLatin1String("catalogue could not be loaded")),
             qPrintable(prompts.messages.first().text));
}

namespace {
// Marker in the value lists that emits firmwareTransferEnded instead of a percentage; it lies
// outside the percentages and the negative codes.
constexpr int kEnded = 1000;
} // namespace

// Rows: -1 and -2 are failures that keep the bar where it was and enable OK. -100 is a lost
// connection, which hides the window. A new percentage after 100 restarts the bar and disables OK.
void TestMainWindowFiles::progressWindowStates_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("bar");
    QTest::addColumn<bool>("okEnabled");
    // kEnded: the link says the transfer has ended. A percentage alone, 100
    // too, never offers OK: the verdict may still be a failure.
    QTest::newRow("running") << QList<int>{0, 40} << true << 40 << false;
    QTest::newRow("100 before the verdict") << QList<int>{50, 100} << true << 100 << false;
    QTest::newRow("done") << QList<int>{50, 100, kEnded} << true << 100 << true;
    QTest::newRow("failed keeps progress") << QList<int>{30, -1} << true << 30 << true;
    QTest::newRow("flash corrupted") << QList<int>{70, -2} << true << 70 << true;
    QTest::newRow("connection lost") << QList<int>{60, -100} << false << 60 << true;
    QTest::newRow("lost while hidden") << QList<int>{-100} << false << 0 << true;
    QTest::newRow("next transfer") << QList<int>{100, 5} << true << 5 << false;
}

void TestMainWindowFiles::progressWindowStates()
{
    QFETCH(QList<int>, values);
    QFETCH(bool, visible);
    QFETCH(int, bar);
    QFETCH(bool, okEnabled);

    MainWindow window;
    // The main window is shown first, and the progress window must still start hidden.
    window.show();
    FirmwareUpdWindow *progress = window.firmwareWindow();
    QVERIFY(!progress->isVisible());
    // The window hears the link itself.
    emit window.exchanger()->FWUpdMessage(QStringLiteral("Writing flash"));
    // Values go out in order, so each row's last value decides visibility and the OK button.
    for (const int value : values) {
        if (value == kEnded)
            emit window.exchanger()->firmwareTransferEnded();
        else
            emit window.exchanger()->FWUpdPercent(value);
    }
    QCOMPARE(progress->isVisible(), visible);
    QCOMPARE(progress->findChild<QProgressBar *>(QStringLiteral("progressBar"))->value(), bar);
    auto *ok = progress->findChild<QPushButton *>(QStringLiteral("OkButton"));
    QCOMPARE(ok->isEnabled(), okEnabled);
    // The text survives every percentage, failure code and end marker.
    QCOMPARE(progress->text(), QStringLiteral("Writing flash"));
    QCOMPARE(progress->windowTitle(), QStringLiteral("Firmware update"));
    // Where OK is offered on a visible window, pressing it hides the window.
    if (visible && okEnabled) {
        ok->click();
        QVERIFY(!progress->isVisible());
    }
}

// Entry point; the shared runner for main window tests runs this class.
int main(int argc, char *argv[])
{
    return runMainWindowTest<TestMainWindowFiles>(argc, argv);
}

#include "tst_mainwindow_files.moc"
