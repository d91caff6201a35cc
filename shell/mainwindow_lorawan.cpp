// Main window: the LoRaWAN settings tab and the read and apply of settings.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QDebug>

#include "DevicesInterface.h"
#include "FSKDongle.h"
#include "deviceexchanger.h"
#include "fake_system.h"
#include "logcategories.h"
#include "parameterids.h"
#include "regionsettingswindow.h"
#include "settingbindings.h"
#include "shownsettings.h"
#include "uiprompts.h"
#include "useredits.h"

namespace {

struct ListField {
    QComboBox *list;
    uint16_t id;
};

// The lists of the tab and the settings whose codes they show.
QList<ListField> listFields(Ui::MainWindow *ui)
{
    return {{ui->FreqPlan, Param::FREQUENCY_PLAN},
            {ui->ActivationType, Param::ACTIVATION_TYPE},
            {ui->ConfirmedUplinks, Param::CONFIRMATION},
            {ui->ADREnabled, Param::ADR},
            {ui->RX1Offset, Param::RX1_DELAY},
            {ui->JoinAcceptDelay1, Param::JOIN1_DELAY},
            {ui->NbTrans, Param::NUMBER_RETRANS},
            {ui->TxPower, Param::TX_POWER},
            {ui->TxDatarate, Param::DATARATE}};
}

bool customPlanStored()
{
    return readField(field(Param::FREQUENCY_PLAN)) == PLAN_CUSTOM;
}

} // namespace

void MainWindow::enableEditFreq(const QString &text)
{
    ui->FreqPlanEditBtn->setEnabled(text.contains(tr("Custom"), Qt::CaseSensitive));
}

void MainWindow::bindLorawanLists()
{
    for (const ListField &f : listFields(ui))
        m_loraBindings.combo(f.list, field(f.id));
    // The custom plan is edited in the dialog the region's button opens.
    m_loraBindings.names(ui->FreqPlanEditBtn, Param::CUSTOM_FREQUENCY_PLAN, &RegionSettingsWindow::title);
}

QList<const SettingBindings *> MainWindow::shownSettings() const
{
    QList<const SettingBindings *> shown{&m_infoNames, &m_loraBindings};
    // A page out of the tab (the dongle's while a device's page shows) shows nothing.
    const DevicesInterface *page = m_currentPage ? m_currentPage : m_fskPage;
    if (page && ui->tabWidget->indexOf(page) >= 0)
        shown << &page->settingBindings();
    return shown;
}

void MainWindow::changeLoraFrontSettings()
{
    // A code no item carries (a plan the device does not offer) leaves the list blank.
    m_loraBindings.fill();
    ui->FreqPlanEditBtn->setEnabled(customPlanStored());
}

void MainWindow::ChangeFrontendSettings()
{
    const UserEdits::ProgramChange program;
    m_ready = false;
    // The whole screen shows the images again: what the dialogs took is forgotten too.
    UserEdits::forget(this);
    changeLoraFrontSettings();
    if (m_currentPage)
        m_currentPage->fillCurrentDevSettings();
    else
        m_fskPage->fillCurrentDevSettings();
    if (!m_connected) {
        const int code = GetCurrentSelectedDevice();
        writeField(field(Param::DEVTYPE), code & 0xFF);
        fragmentedTransmission = (code & 0x80) ? 1 : 0;
    }
    m_ready = true;
}

void MainWindow::getCurrentSettings()
{
    emit startLoading(tr("Load settings..."));
    m_exchanger->LoadSettings();
}

// Copies the LoRaWAN tab and the page into the images, for Apply and for
// saving a settings file alike.
void MainWindow::collectScreenSettings()
{
    // A blank list (a code the device reported that no row carries) keeps the
    // stored byte: writing 0 would send an invalid plan or activation type.
    m_loraBindings.collect();
    ui->FreqPlanEditBtn->setEnabled(customPlanStored());
    writeField(field(Param::CHANNEL_MASK), 0xFFFF);

    DevicesInterface *page = m_currentPage ? m_currentPage : m_fskPage;
    page->collectNewDevSettings();

    // The channel mask is set on every Apply, so nobody needs to give it.
    m_exchanger->settingOrigins().mark(Param::CHANNEL_MASK, SettingOrigin::User);
}

void MainWindow::collectAsShown(const QList<int> &ids)
{
    // The user's word: what was asked about goes out as the screen shows
    // it, field by field, not as the placeholders under it.
    const UserEdits::AsShown word(QList<uint16_t>(ids.cbegin(), ids.cend()));
    collectScreenSettings();
}

QList<int> MainWindow::settingsSetWhole() const
{
    // A setting the user set every bit of by hand is the user's, whatever its
    // bytes, for as long as the record says so. What a switch set up is not:
    // over a placeholder it is still nobody's value. One set in part still
    // holds what was there for the rest.
    const QList<const QObject *> editors = screenEditors();
    QList<int> whole;
    for (const uint16_t id : UserEdits::ids(editors)) {
        if (UserEdits::coverage(id, editors) == UserEdits::Cover::Whole)
            whole << id;
    }
    return whole;
}

QList<const QObject *> MainWindow::screenEditors() const
{
    QList<const QObject *> editors{this};
    const DevicesInterface *page = m_currentPage ? m_currentPage : m_fskPage;
    for (const SettingBindings *bindings : {&m_loraBindings, &page->settingBindings()}) {
        for (const SettingBindings::Binding &b : bindings->bindings())
            editors << b.widget;
    }
    return editors;
}

QList<int> MainWindow::notSetWhole(QList<int> ids) const
{
    const QList<int> user = settingsSetWhole();
    ids.removeIf([&user](int id) { return user.contains(id); });
    return ids;
}

QList<int> MainWindow::settingsNobodyGave() const
{
    return notSetWhole(m_exchanger->settingOrigins().notGiven(settingIdsInOrder(CurrentDeviceType)));
}

QList<int> MainWindow::settingsUnread() const
{
    return notSetWhole(m_exchanger->unreadSettings());
}

QList<int> MainWindow::settingsPartlySet() const
{
    // Set by hand in part; one a switch set up alone the user set none of.
    const QList<const QObject *> editors = screenEditors();
    QList<int> partly = settingsNobodyGave();
    partly.removeIf([&editors](int id) {
        return UserEdits::coverage(uint16_t(id), editors) == UserEdits::Cover::Nothing;
    });
    return partly;
}

bool MainWindow::refusedWhileReadingSettings(const QString &action)
{
    if (!m_exchanger->isReadingSettings())
        return false;
    UiPrompts::message(this, QMessageBox::Information, action,
                       tr("The device's settings are still being read. Try again once Get settings has finished."));
    return true;
}

bool MainWindow::refusedWhileApplyingSettings(const QString &action)
{
    if (!m_exchanger->isApplyingSettings())
        return false;
    UiPrompts::message(this, QMessageBox::Information, action,
                       tr("The settings applied are still being written to the device. Try again once Apply "
                          "settings has finished."));
    return true;
}

bool MainWindow::confirmApplyOfSettingsNotRead()
{
    // Without a device the link refuses the write itself.
    if (!m_connected)
        return true;
    const SettingOrigins &origins = m_exchanger->settingOrigins();
    // What reads asked before the press bring goes out as the device gives
    // it, or the Apply does not go at all: nothing to ask about.
    QList<int> missing = settingsNobodyGave();
    const QList<int> coming = m_exchanger->settingsReadsWillBring();
    missing.removeIf([&coming](int id) { return coming.contains(id); });
    const bool onlyUnread = missing.size() == origins.withOrigin(missing, SettingOrigin::Unread).size();
    const QString names = SettingOrigins::names(missing);
    QString question;
    const QList<int> unread = origins.withOrigin(missing, SettingOrigin::Unread);
    if (!origins.settingsGiven() && unread.isEmpty())
        question = tr("The settings shown were not read from this device: no Get settings has completed since it "
                      "was connected.\n\nApply settings would write them over the device's own settings. Apply "
                      "the settings anyway?");
    else if (!origins.settingsGiven() && unread.size() == 1)
        question = tr("The settings shown were not read from this device: no Get settings has completed since it "
                      "was connected, and an earlier Get settings could not read this one at all: %1.\n\nApply "
                      "settings would write them over the device's own settings. Apply the settings anyway?")
                       .arg(SettingOrigins::names(unread));
    else if (!origins.settingsGiven())
        question = tr("The settings shown were not read from this device: no Get settings has completed since it "
                      "was connected, and an earlier Get settings could not read these at all: %1.\n\nApply "
                      "settings would write them over the device's own settings. Apply the settings anyway?")
                       .arg(SettingOrigins::names(unread));
    else if (missing.isEmpty())
        question.clear();
    else if (onlyUnread && missing.size() == 1)
        question = tr("The last Get settings could not read this setting from the device: %1.\n\nApply settings "
                      "would write the value shown for it, which may not be what the device holds. Apply the "
                      "settings anyway?")
                       .arg(names);
    else if (onlyUnread)
        question = tr("The last Get settings could not read these settings from the device: %1.\n\nApply settings "
                      "would write the values shown for them, which may not be what the device holds. Apply the "
                      "settings anyway?")
                       .arg(names);
    else if (missing.size() == 1)
        question = tr("This setting was not read from this device, nor given by a settings file or by you: "
                      "%1.\n\nApply settings would write the value shown for it, which may not be what the "
                      "device holds. Apply the settings anyway?")
                       .arg(names);
    else
        question = tr("These settings were not read from this device, nor given by a settings file or by you: "
                      "%1.\n\nApply settings would write the values shown for them, which may not be what the "
                      "device holds. Apply the settings anyway?")
                       .arg(names);
    // A setting the user set in part is named as such: the rest of it is
    // what would go out unasked.
    const QList<int> partly = settingsPartlySet();
    if (partly.size() == 1)
        question = tr("You set only part of this setting; the rest of it was not read from this device, nor given "
                      "by a settings file: %1.")
                       .arg(SettingOrigins::names(partly))
                   + QLatin1String("\n\n") + question;
    else if (!partly.isEmpty())
        question = tr("You set only part of these settings; the rest of each was not read from this device, nor "
                      "given by a settings file: %1.")
                       .arg(SettingOrigins::names(partly))
                   + QLatin1String("\n\n") + question;
    // Bytes no editor can read go out only with the user's word.
    QStringList unreadable;
    QList<UnreadableBytes> fromFile = unreadableSettings();
    QList<UnreadableBytes> replaced;
    for (const UnreadableBytes &bytes : std::as_const(fromFile)) {
        if (bytes.dropped)
            unreadable << tr("Your change drops stored bytes that no editor can show: %1.").arg(bytes.what);
        else if (bytes.replaced)
            replaced << bytes;
    }
    // Values the page's own rules show over those read or loaded are named
    // with what was given, as one sentence worded for the values it lists,
    // which one setting may hold several of.
    const qsizetype replacedValues = UnreadableBytes::valueCount(replaced);
    if (replacedValues == 1)
        unreadable << tr("The page's rules show another value in place of the one read or loaded for this setting: "
                         "%1. Apply settings would write the value shown.")
                          .arg(UnreadableBytes::whatOf(replaced));
    else if (UnreadableBytes::idsOf(replaced).size() == 1)
        unreadable << tr("The page's rules show other values in place of those read or loaded for this setting: "
                         "%1. Apply settings would write the values shown.")
                          .arg(UnreadableBytes::whatOf(replaced));
    else if (replacedValues > 1)
        unreadable << tr("The page's rules show other values in place of those read or loaded for these settings: "
                         "%1. Apply settings would write the values shown.")
                          .arg(UnreadableBytes::whatOf(replaced));
    fromFile.removeIf([](const UnreadableBytes &bytes) { return !bytes.keptAsGiven(); });
    if (!fromFile.isEmpty())
        unreadable << tr("A settings file gave bytes that no editor can read: %1. Apply settings would write "
                         "them to the device as the file holds them.")
                          .arg(UnreadableBytes::whatOf(fromFile));
    if (!unreadable.isEmpty())
        question = unreadable.join(QLatin1String("\n\n")) + QLatin1String("\n\n")
                   + (question.isEmpty() ? tr("Apply the settings anyway?") : question);
    if (question.isEmpty())
        return true;
    return UiPrompts::message(this, QMessageBox::Warning, tr("Apply settings"), question,
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
           == QMessageBox::Ok;
}

QList<UnreadableBytes> MainWindow::unreadableSettings() const
{
    // Kept as given, the device's own bytes go back as it holds them; those
    // a settings file gave are nobody's word.
    const DevicesInterface *page = m_currentPage ? m_currentPage : m_fskPage;
    // The LoRaWAN tab and the page may both show a setting (the dongle's
    // page in place of the hidden tab): it is named once.
    QList<UnreadableBytes> found = ShownSettings::merged(lorawanValuesNotShown() + page->unreadableSettings());
    const SettingOrigins &origins = m_exchanger->settingOrigins();
    found.removeIf([&origins](const UnreadableBytes &bytes) {
        return bytes.keptAsGiven() && origins.withOrigin(bytes.ids, SettingOrigin::File).isEmpty();
    });
    return found;
}

QList<UnreadableBytes> MainWindow::lorawanValuesNotShown() const
{
    // The custom plan's dialog records what the user changes in it as the
    // window's own edits.
    return m_loraBindings.valuesNotShown() + RegionSettingsWindow::valuesNotShown(this);
}

void MainWindow::applySettings()
{
    if (!m_ready || refusedWhileReadingSettings(tr("Apply settings")) || refusedByPage(tr("Apply settings")))
        return;
    qCDebug(lcShell) << "ChangeBackendSettings";
    // Collected first, so that what the user set counts as given.
    collectScreenSettings();
    // The question is modal while the link goes on: another device (a
    // dongle's remote device answering), a lost line or a Get that ends
    // meanwhile makes what was asked about something else.
    const quint64 asked = m_settingsEpoch;
    const uint8_t askedType = CurrentDeviceType;
    // What the page's rules show over what was given goes out as shown too,
    // once asked.
    const QList<int> askedAbout =
        m_connected ? UnreadableBytes::replacedIds(unreadableSettings(), settingsNobodyGave()) : QList<int>();
    if (!confirmApplyOfSettingsNotRead())
        return;
    if (asked != m_settingsEpoch || askedType != CurrentDeviceType) {
        UiPrompts::message(this, QMessageBox::Warning, tr("Apply settings"),
                           tr("The device or its settings changed while the question was open, so nothing was "
                              "written. Check the settings shown and apply them again."));
        return;
    }
    if (!askedAbout.isEmpty())
        collectAsShown(askedAbout);
    emit startLoading(tr("Apply settings..."));
    m_exchanger->SaveSettings();
}

bool MainWindow::refusedByPage(const QString &action, const QString &lead)
{
    DevicesInterface *page = m_currentPage ? m_currentPage : m_fskPage;
    const QString problem = page ? page->settingsProblem() : QString();
    if (problem.isEmpty())
        return false;
    UiPrompts::message(this, QMessageBox::Critical, action,
                       lead.isEmpty() ? problem : lead + QLatin1String("\n\n") + problem);
    return true;
}
