#include "kv33blockssettings.h"
#include "logcategories.h"

#include "crc_lib.h"
#include "hexlineedit.h"
#include "parameterids.h"
#include "settingbindings.h"
#include "useredits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

using namespace PollingBlocks;

namespace {

struct ModbusFunction {
    const char *text;
    int code;
};

const ModbusFunction kFunctions[] = {
    {"01 (0x01) Read Coil Status", 1},
    {"02 (0x02) Read Input Status", 2},
    {"03 (0x03) Read Holding Registers", 3},
    {"04 (0x04) Read Input Registers", 4},
    {"05 (0x05) Force Single Coil", 5},
    {"06 (0x06) Preset Single Register", 6},
    {"15 (0x0F) Force Multiple Coils", 15},
    {"16 (0x10) Preset Multiple Registers", 16},
};

const char kErrorStyle[] =
    "QLineEdit {border: 1px solid red;border-radius: 2px;}QGroupBox::title {color: red;}";
const char kNormalStyle[] =
    "QLineEdit {border: 1px solid gray;border-radius: 2px;}QGroupBox::title {color: red;}";

HexLineEdit *makeHexEdit(QWidget *parent, int maxBytes)
{
    auto *edit = new HexLineEdit(parent);
    edit->setMaxByteLength(maxBytes);
    return edit;
}

// The blocks name their own fields by their place in the block's record,
// under an id no parameter has: blocks move within the frames as the user
// edits, so their fields have no fixed place in a parameter's record, and
// nothing but the block itself asks about them.
constexpr uint16_t kBlockFields = 0;

// The records that hold the stored setting, in order.
QList<uint16_t> frameIds()
{
    QList<uint16_t> ids;
    for (int id = Param::KV33_FRAMES0; id <= Param::KV33_FRAMES5; ++id)
        ids.append(uint16_t(id));
    return ids;
}

QByteArray storedSetting()
{
    QByteArray stored;
    for (uint16_t id : frameIds())
        stored += parameterBytesCopy(id);
    return stored.leftJustified(SettingSize, '\0', true);
}

// Puts `setting` at the start of the records and zeroes what it leaves.
void storeSetting(const QByteArray &setting)
{
    qsizetype taken = 0;
    for (uint16_t id : frameIds()) {
        uint8_t *record = parameterBytes(id);
        const int size = parameterSize(id);
        if (!record)
            continue;
        const QByteArray part = setting.mid(taken, size);
        std::memset(record, 0, size_t(size));
        std::memcpy(record, part.constData(), size_t(part.size()));
        taken += size;
    }
}

// The pieces of the records that `length` bytes at `at` of the stored
// setting lie in.
QList<UserEdits::Span> framePieces(int at, int length)
{
    QList<UserEdits::Span> pieces;
    int base = 0;
    for (uint16_t id : frameIds()) {
        const int size = parameterSize(id);
        const int from = qMax(at, base);
        const int to = qMin(at + length, base + size);
        if (from < to)
            pieces.append({id, from - base, to - from});
        base += size;
    }
    return pieces;
}

// Reads exactly `length` bytes or reports a short read.
bool readBytes(QDataStream &stream, int length, QByteArray &out)
{
    out = QByteArray(length, '\0');
    return length == 0 || stream.readRawData(out.data(), length) == length;
}

// One block record as stored.
struct StoredRecord {
    quint8 action = 0;
    quint8 flags = 0;
    quint8 wait = 0;
    quint16 interval = 0;
    QByteArray request;
    QByteArray mask;
    QByteArray pattern;
};

// Reads one block record; false when it is damaged, `error` saying where.
bool readRecord(QDataStream &stream, StoredRecord &r, QString *error)
{
    quint16 magic = 0;
    stream >> magic;
    if (stream.status() != QDataStream::Ok || magic != Magic) {
        *error = QStringLiteral("Error in parse KV33 setting block (magic number)!");
        return false;
    }
    quint16 requestLength = 0, maskLength = 0;
    stream >> r.action >> r.flags >> r.wait >> r.interval >> requestLength >> maskLength;

    // A length the editors cannot hold is damage, not something to cut short.
    if (stream.status() != QDataStream::Ok || requestLength > MaxFieldBytes
        || !readBytes(stream, requestLength, r.request)) {
        *error = QStringLiteral("Error in parse KV33 setting block (request)!");
        return false;
    }
    if (maskLength > MaxFieldBytes || !readBytes(stream, maskLength, r.mask)) {
        *error = QStringLiteral("Error in parse KV33 setting block (mask)!");
        return false;
    }
    if (!readBytes(stream, maskLength, r.pattern)) {
        *error = QStringLiteral("Error in parse KV33 setting block (pattern)!");
        return false;
    }
    if (r.action != ActionSendWholePacket && r.action != ActionDoNotSend) {
        *error = QStringLiteral("Error in parse KV33 setting block (unknown action %1)!").arg(r.action);
        return false;
    }
    return true;
}

// What of a stored setting the list can read.
struct StoredBlocks {
    QList<QPair<int, int>> records; // each block read: its first byte and its size
    int count = 0;                  // the block count the setting states
    bool whole = true;              // every block read, the length and the checksum right
    bool lengthWrong = false;       // the length names another end than the blocks and checksum
    qint64 end = 0;                 // the byte after the checksum, once read
    QString problem;                // for the diagnostic log, when not whole
};

StoredBlocks readStored(const QByteArray &image)
{
    StoredBlocks read;
    // Nothing ever stored (a device or image never given blocks) is an
    // empty list too; it goes back as the zeros it is.
    if (image.count('\0') == image.size())
        return read;
    QDataStream in(image);
    in.setByteOrder(QDataStream::LittleEndian);
    quint16 length = 0;
    quint8 count = 0;
    in >> length >> count;
    read.count = count;
    // An empty list has its length and checksum too (05 00 00 6C 27): a
    // count of 0 over any other bytes is no list the editor can show.
    for (int i = 0; i < count; ++i) {
        const int start = int(in.device()->pos());
        StoredRecord record;
        if (!readRecord(in, record, &read.problem)) {
            read.whole = false;
            return read;
        }
        read.records.append({start, int(in.device()->pos()) - start});
    }
    quint16 stored = 0;
    in >> stored;
    if (in.status() != QDataStream::Ok) {
        read.problem = QStringLiteral("Error in parse KV33 setting (no room for the CRC)!");
        read.whole = false;
        return read;
    }
    read.end = in.device()->pos();
    const quint16 computed =
        crc16_fast(reinterpret_cast<const uint8_t *>(image.constData()), uint16_t(read.end - CrcSize));
    if (computed != stored) {
        read.problem = QStringLiteral("Warning! CRC of KV33 setting is bad %1 %2").arg(computed).arg(stored);
        read.whole = false;
    }
    if (length != read.end) {
        read.problem = QStringLiteral("Warning! Length of KV33 setting is %1, its blocks end at %2")
                           .arg(length)
                           .arg(read.end);
        read.lengthWrong = true;
        read.whole = false;
    }
    return read;
}

// The stored setting as last given (read, loaded, taken by the device).
QByteArray givenSetting()
{
    QByteArray given;
    for (uint16_t id : frameIds())
        given += UserEdits::givenBytes(id, 0, parameterSize(id));
    return given.leftJustified(SettingSize, '\0', true);
}

} // namespace

// ---------------------------------------------------------------------------
// SettingsBlock

SettingsBlock::SettingsBlock(QWidget *parent)
    : Retranslatable<QGroupBox>(parent)
{
    m_request = makeHexEdit(this, MaxFieldBytes);
    m_mask = makeHexEdit(this, MaxFieldBytes);
    m_pattern = makeHexEdit(this, MaxFieldBytes);

    m_modbusPanel = new QWidget(this);
    auto *panelLayout = new QHBoxLayout(m_modbusPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_slave = new QSpinBox(m_modbusPanel);
    m_slave->setRange(0, 255);
    m_function = new QComboBox(m_modbusPanel);
    for (const ModbusFunction &f : kFunctions)
        m_function->addItem(QString::fromLatin1(f.text), f.code);
    m_data = makeHexEdit(m_modbusPanel, MaxModbusDataBytes);
    m_functionLabel = new QLabel(m_modbusPanel);
    m_dataLabel = new QLabel(m_modbusPanel);
    panelLayout->addWidget(new QLabel(QStringLiteral("Slave ID:"), m_modbusPanel));
    panelLayout->addWidget(m_slave);
    panelLayout->addWidget(m_functionLabel);
    panelLayout->addWidget(m_function);
    panelLayout->addWidget(m_dataLabel);
    panelLayout->addWidget(m_data);
    m_modbusPanel->hide();

    m_requestLabel = new QLabel(QStringLiteral("Request:"), this);
    m_requestLabel->setBuddy(m_request);
    auto *maskLabel = new QLabel(QStringLiteral("Mask:"), this);
    maskLabel->setBuddy(m_mask);
    auto *patternLabel = new QLabel(QStringLiteral("Pattern:"), this);
    patternLabel->setBuddy(m_pattern);

    m_action = new QComboBox(this);
    m_action->addItem(QString(), int(ActionSendWholePacket));
    m_action->addItem(QString(), int(ActionDoNotSend));
    m_actionLabel = new QLabel(this);
    m_actionLabel->setBuddy(m_action);
    m_interval = new QSpinBox(this);
    m_interval->setRange(1, 65535);
    m_interval->setEnabled(false);
    m_wait = new QSpinBox(this);
    m_wait->setRange(1, 255);
    m_waitLabel = new QLabel(this);
    m_waitLabel->setBuddy(m_wait);
    m_intervalCheck = new QCheckBox(this);
    m_timestamp = new QCheckBox(this);
    m_crc = new QCheckBox(this);
    m_remove = new QPushButton(this);
    m_remove->setMaximumWidth(200);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_requestLabel, 0, 0);
    grid->addWidget(m_request, 0, 1);
    grid->addWidget(m_modbusPanel, 1, 0, 1, 2);
    grid->addWidget(maskLabel, 2, 0);
    grid->addWidget(m_mask, 2, 1);
    grid->addWidget(patternLabel, 3, 0);
    grid->addWidget(m_pattern, 3, 1);
    auto *options = new QHBoxLayout;
    options->addWidget(m_actionLabel);
    options->addWidget(m_action);
    options->addStretch();
    options->addWidget(m_intervalCheck);
    options->addWidget(m_interval);
    options->addStretch();
    options->addWidget(m_waitLabel);
    options->addWidget(m_wait);
    options->addStretch();
    options->addWidget(m_timestamp);
    options->addWidget(m_crc);
    grid->addLayout(options, 4, 0, 1, 2);
    grid->addWidget(m_remove, 5, 0, 1, 2, Qt::AlignHCenter);

    connect(m_intervalCheck, &QCheckBox::toggled, m_interval, &QSpinBox::setEnabled);
    connect(m_remove, &QPushButton::clicked, this, &SettingsBlock::removeMe);
    connect(m_request, &HexLineEdit::bytesChanged, this, &SettingsBlock::calcBytes);
    connect(m_mask, &HexLineEdit::bytesChanged, this, &SettingsBlock::calcBytes);
    connect(m_pattern, &HexLineEdit::bytesChanged, this, &SettingsBlock::calcBytes);
    connect(m_mask, &QLineEdit::editingFinished, this, &SettingsBlock::validation);
    connect(m_pattern, &QLineEdit::editingFinished, this, &SettingsBlock::validation);
    connect(m_action, &QComboBox::currentIndexChanged, this, &SettingsBlock::validation);
    connect(m_slave, &QSpinBox::valueChanged, this, &SettingsBlock::calcRequest);
    connect(m_function, &QComboBox::currentIndexChanged, this, &SettingsBlock::calcRequest);
    connect(m_data, &HexLineEdit::bytesChanged, this, &SettingsBlock::calcRequest);
    recordUserEdits();

    retranslate();
    changeRequestView();
}

void SettingsBlock::recordUserEdits()
{
    for (HexLineEdit *edit : {m_request, m_mask, m_pattern})
        connect(edit, &QLineEdit::textChanged, this, &SettingsBlock::changed);
    // The Modbus fields as the user sets them; loading them from the
    // request when the view switches changes nothing.
    const auto modbusField = [this] {
        if (!m_loadingModbusFields)
            changed();
    };
    connect(m_slave, &QSpinBox::valueChanged, this, modbusField);
    connect(m_function, &QComboBox::currentIndexChanged, this, modbusField);
    connect(m_data, &QLineEdit::textChanged, this, modbusField);
    connect(m_action, &QComboBox::currentIndexChanged, this, &SettingsBlock::changed);
    connect(m_timestamp, &QCheckBox::toggled, this, &SettingsBlock::changed);
    connect(m_crc, &QCheckBox::toggled, this, &SettingsBlock::changed);
    UserEdits::recordOn(m_wait, &QSpinBox::valueChanged, this, kBlockFields, WaitAt, 1);
    UserEdits::recordOn(m_interval, &QSpinBox::valueChanged, this, kBlockFields, IntervalAt, 2);
    connect(m_wait, &QSpinBox::valueChanged, this, &SettingsBlock::changed);
    connect(m_interval, &QSpinBox::valueChanged, this, &SettingsBlock::changed);
    // An own interval the user turns on goes out as the box shows it;
    // turned off again, the interval goes back as read unless set by hand.
    connect(m_intervalCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (UserEdits::programChanging())
            return;
        UserEdits::takeBack(m_intervalCheck);
        if (on)
            UserEdits::setUp(m_intervalCheck, this, kBlockFields, IntervalAt, 2);
        changed();
    });
}

void SettingsBlock::changed()
{
    if (!UserEdits::programChanging())
        emit userEdited();
}

SettingsBlock::~SettingsBlock()
{
    m_dying = true;
    m_totalBytes = 0;
    emit removeMe();
}

void SettingsBlock::retranslate()
{
    m_functionLabel->setText(tr("Function:"));
    m_dataLabel->setText(tr("Data:"));
    m_actionLabel->setText(tr("Action:"));
    m_action->setItemText(0, tr("Send whole packet"));
    m_action->setItemText(1, tr("Do not send"));
    m_waitLabel->setText(tr("Wait time, s:"));
    m_intervalCheck->setText(tr("Set interval [?], s:"));
    m_intervalCheck->setToolTip(tr("If this option is selected, the polling interval specified here "
                                   "will be used, otherwise the collection period interval will be used."));
    m_timestamp->setText(tr("Timestamp"));
    m_crc->setText(tr("CRC"));
    m_remove->setText(tr("Remove setting"));
}

QByteArray SettingsBlock::data() const
{
    // Lengths come from the very bytes written after them, so the record can
    // never announce more or fewer bytes than it carries.
    const QByteArray request = m_request->data();
    const QByteArray mask = m_mask->data();
    const QByteArray pattern = m_pattern->data();

    quint8 flags = 0;
    if (m_modbusView)
        flags |= FlagModbusView;
    if (m_intervalCheck->isChecked())
        flags |= FlagOwnInterval;
    if (m_timestamp->isChecked())
        flags |= FlagTimestamp;
    if (m_crc->isChecked())
        flags |= FlagCrc;

    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << Magic << quint8(m_action->currentData().toUInt()) << flags << quint8(m_wait->value())
        << quint16(m_interval->value()) << quint16(request.size()) << quint16(mask.size());
    out.writeRawData(request.constData(), int(request.size()));
    out.writeRawData(mask.constData(), int(mask.size()));
    out.writeRawData(pattern.constData(), int(pattern.size()));
    // The header as given: none for a block the user added.
    const QByteArray given = UserEdits::carriedBytes(this).left(RecordHeaderSize);
    if (given.size() != RecordHeaderSize)
        return record;
    // The spin boxes show a stored 0 as 1; what nobody set stays as given.
    if (!UserEdits::isSet(this, kBlockFields, WaitAt, 1))
        record[WaitAt] = given[WaitAt];
    if (!UserEdits::isSet(this, kBlockFields, IntervalAt, 2)) {
        record[IntervalAt] = given[IntervalAt];
        record[IntervalAt + 1] = given[IntervalAt + 1];
    }
    // The boxes show their bits as stored; the view bit follows the list's
    // view only once the user switched it, and no widget shows the rest.
    quint8 shown = FlagOwnInterval | FlagTimestamp | FlagCrc;
    if (UserEdits::isSet(this, kBlockFields, FlagsAt, 1))
        shown |= FlagModbusView;
    record[FlagsAt] = char((quint8(given[FlagsAt]) & ~shown) | (flags & shown));
    return record;
}

bool SettingsBlock::updateSetting(QDataStream &stream)
{
    const UserEdits::ProgramChange program;
    StoredRecord r;
    QString error;
    if (!readRecord(stream, r, &error)) {
        qCWarning(lcKit).noquote() << error;
        return false;
    }
    m_request->setText(HexLineEdit::toHexText(r.request));
    m_mask->setText(HexLineEdit::toHexText(r.mask));
    m_pattern->setText(HexLineEdit::toHexText(r.pattern));
    selectItemByData(m_action, r.action);
    m_interval->setValue(r.interval);
    m_wait->setValue(r.wait);
    m_intervalCheck->setChecked(r.flags & FlagOwnInterval);
    m_interval->setEnabled(m_intervalCheck->isChecked());
    m_timestamp->setChecked(r.flags & FlagTimestamp);
    m_crc->setChecked(r.flags & FlagCrc);
    changeRequestView();
    return true;
}

void SettingsBlock::setModBusView(bool on)
{
    // Whose the view bit is, the list that switches the view records.
    m_modbusView = on;
    changeRequestView();
}

void SettingsBlock::changeRequestView()
{
    m_modbusPanel->setVisible(m_modbusView);
    m_requestLabel->setVisible(!m_modbusView);
    m_request->setVisible(!m_modbusView);
    m_crc->setVisible(m_modbusView);
    if (!m_modbusView)
        return;

    const QByteArray request = m_request->data();
    if (request.size() < 2)
        return;
    m_loadingModbusFields = true;
    m_slave->setValue(quint8(request.at(0)));
    const bool listed = selectItemByData(m_function, qint8(request.at(1)));
    m_unlistedFunction = listed ? -1 : int(quint8(request.at(1)));
    m_data->setText(HexLineEdit::toHexText(request.mid(2)));
    m_loadingModbusFields = false;
}

void SettingsBlock::calcRequest()
{
    if (m_loadingModbusFields)
        return;
    quint8 function = 0;
    if (m_function->currentIndex() >= 0) {
        function = quint8(m_function->currentData().toInt());
        m_unlistedFunction = -1;
    } else if (m_unlistedFunction >= 0) {
        function = quint8(m_unlistedFunction);
    }
    QByteArray request;
    request.append(char(m_slave->value()));
    request.append(char(function));
    request.append(m_data->data());
    m_request->setText(HexLineEdit::toHexText(request));
}

void SettingsBlock::calcBytes()
{
    m_totalBytes = m_request->currentLength() + m_mask->currentLength() + m_pattern->currentLength();
    emit sizeChanged();
}

QString SettingsBlock::problem() const
{
    if (m_correct)
        return QString();
    return tr("Mask and pattern must be the same length!");
}

void SettingsBlock::validation()
{
    clearError();
    m_correct = m_mask->currentLength() == m_pattern->currentLength();
    if (!m_correct)
        setError(problem());
    calcBytes();
}

void SettingsBlock::setError(const QString &text)
{
    setStyleSheet(QString::fromLatin1(kErrorStyle));
    setTitle(text);
    qCDebug(lcKit).noquote() << text;
}

void SettingsBlock::clearError()
{
    // Every size change clears all blocks; re-polishing an unchanged style
    // sheet on hundreds of blocks would make typing crawl.
    if (title().isEmpty() && styleSheet() == QLatin1String(kNormalStyle))
        return;
    setStyleSheet(QString::fromLatin1(kNormalStyle));
    setTitle(QString());
}

// ---------------------------------------------------------------------------
// KV33BlocksSettings

KV33BlocksSettings::KV33BlocksSettings(QWidget *parent)
    : Retranslatable<QWidget>(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    m_groupBox = new QGroupBox(this);
    grid->addWidget(m_groupBox, 0, 0);

    auto *inner = new QVBoxLayout(m_groupBox);
    m_blocksLayout = new QVBoxLayout;
    inner->addLayout(m_blocksLayout);
    m_addButton = new QPushButton(m_groupBox);
    m_addButton->setMaximumWidth(200);
    inner->addWidget(m_addButton, 0, Qt::AlignHCenter);
    connect(m_addButton, &QPushButton::clicked, this, [this] {
        if (appendNewBlock())
            userChanged();
    });
    m_viewSwitch = new QObject(this);
    m_viewSwitch->setObjectName(QStringLiteral("modbusViewSwitch"));

    retranslate();
    setModBusView(false);
    makeSetting();
}

KV33BlocksSettings::~KV33BlocksSettings()
{
    // Blocks die with the group box after this object's members are gone and
    // announce it through removeMe: cut those links first. Blocks awaiting
    // deferred deletion are no children any more, and die after this object.
    const auto children = findChildren<SettingsBlock *>();
    for (SettingsBlock *block : children)
        disconnect(block, nullptr, this, nullptr);
}

void KV33BlocksSettings::retranslate()
{
    m_groupBox->setTitle(tr("Device polling settings"));
    m_addButton->setText(tr("Add"));
}

void KV33BlocksSettings::setModBusView(bool on)
{
    const bool switched = on != m_modbusView;
    m_modbusView = on;
    for (SettingsBlock *block : std::as_const(m_blocks))
        block->setModBusView(on);
    if (!switched)
        return;
    // The view is the blocks' as given while no block's view bit is the
    // switch's: the user turning it away makes every view bit follow it,
    // turning it back leaves each as given. A fill shows a view anew.
    const bool away = std::none_of(m_blocks.cbegin(), m_blocks.cend(), [](const SettingsBlock *block) {
        return UserEdits::isSet(block, kBlockFields, FlagsAt, 1);
    });
    if (!away) {
        UserEdits::takeBack(m_viewSwitch);
    } else if (!UserEdits::programChanging()) {
        for (const SettingsBlock *block : std::as_const(m_blocks))
            UserEdits::setUp(m_viewSwitch, block, kBlockFields, FlagsAt, 1);
    }
    userChanged();
}

QList<SettingBindings::EditorRecord> KV33BlocksSettings::records() const
{
    QList<SettingBindings::EditorRecord> records;
    for (uint16_t id : frameIds())
        records.append(SettingBindings::EditorRecord(id));
    return records;
}

bool KV33BlocksSettings::fillsAnew()
{
    for (uint16_t id : frameIds()) {
        if (UserEdits::showsAnew(id))
            return true;
    }
    return false;
}

bool KV33BlocksSettings::updateUI()
{
    const UserEdits::ProgramChange program;
    const QByteArray stored = storedSetting();
    QList<QPair<int, int>> read;
    m_storedReadable = readSetting(reinterpret_cast<const unsigned char *>(stored.constData()), &read);
    // Built again from what the last collect wrote, the blocks take over
    // what the blocks before them carried and what the user set.
    if (fillsAnew()) {
        UserEdits::forget(this);
        for (int i = 0; i < m_blocks.size() && i < read.size(); ++i)
            UserEdits::carry(m_blocks.at(i), framePieces(read.at(i).first, read.at(i).second));
    }
    makeSetting();
    return m_storedReadable;
}

QString KV33BlocksSettings::load()
{
    if (updateUI() || !fillsAnew())
        return QString();
    const QList<uint16_t> ids = frameIds();
    if (std::any_of(ids.cbegin(), ids.cend(), UserEdits::givenByFile))
        return tr("The settings file's polling-request blocks could not all be read. They stay as the file gave "
                  "them until you change the blocks, and Apply asks before it writes them.");
    return tr("The device's polling-request blocks could not all be read. They stay as stored until you change "
              "the blocks.");
}

QList<UnreadableBytes> KV33BlocksSettings::unreadable() const
{
    if (m_lastStore != Store::KeptAsStored && m_lastStore != Store::Written)
        return {};
    const StoredBlocks stored = readStored(givenSetting());
    const bool blocksLost = stored.records.size() < stored.count;
    // Written anew, blocks read whole behind a wrong length or checksum lose
    // nothing.
    if (stored.whole || (m_lastStore == Store::Written && !blocksLost))
        return {};
    UnreadableBytes bytes;
    for (uint16_t id : frameIds())
        bytes.ids << id;
    bytes.dropped = m_lastStore == Store::Written;
    if (blocksLost)
        bytes.what = tr("the polling-request blocks from polling request %1 on").arg(stored.records.size() + 1);
    else if (stored.lengthWrong)
        bytes.what = tr("the polling-request blocks, whose length is wrong");
    else
        bytes.what = tr("the polling-request blocks, whose checksum is wrong");
    return {bytes};
}

KV33BlocksSettings::Store KV33BlocksSettings::updateSetting()
{
    if (!editedByUser()) {
        m_lastStore = m_storedReadable ? Store::Unchanged : Store::KeptAsStored;
    } else if (!makeSetting()) {
        m_lastStore = Store::Refused;
    } else {
        storeSetting(m_setting);
        // What is stored now is what the list shows; should the device take
        // it, each block's given bytes lie where it was written.
        int at = HeaderSize;
        for (SettingsBlock *block : std::as_const(m_blocks)) {
            const int size = int(block->data().size());
            UserEdits::carriedTo(block, framePieces(at, size));
            at += size;
        }
        m_storedReadable = true;
        m_lastStore = Store::Written;
    }
    return m_lastStore;
}

void KV33BlocksSettings::userChanged()
{
    if (UserEdits::programChanging())
        return;
    // Changed back to what was given, the list is no edit: what the user
    // passed through writes nothing, blocks it could not read included.
    if (showsAsGiven()) {
        UserEdits::forget(this);
        for (const SettingsBlock *block : std::as_const(m_blocks))
            UserEdits::carriedTo(block, {});
        return;
    }
    // The whole setting goes out as shown, since an edit moves the bytes
    // after it. Yet the user gave blocks, not the records' bytes: what the
    // chain writes over a record is nobody's word on what the device holds
    // there, so over one nobody gave (a record the Get could not read,
    // whichever it is) Apply asks before it writes the chain.
    QList<UserEdits::Span> carried;
    for (uint16_t id : frameIds())
        carried.append({id, 0, parameterSize(id)});
    UserEdits::carry(this, carried);
}

bool KV33BlocksSettings::showsAsGiven() const
{
    const QByteArray given = givenSetting();
    const StoredBlocks stored = readStored(given);
    if (stored.records.size() != m_blocks.size())
        return false;
    for (int i = 0; i < m_blocks.size(); ++i) {
        const QPair<int, int> &at = stored.records.at(i);
        if (m_blocks.at(i)->data() != given.mid(at.first, at.second))
            return false;
    }
    return true;
}

bool KV33BlocksSettings::editedByUser() const
{
    for (uint16_t id : frameIds()) {
        if (UserEdits::isSet(this, id, 0, parameterSize(id)))
            return true;
    }
    return false;
}

SettingsBlock *KV33BlocksSettings::appendNewBlock()
{
    if (m_blocks.size() >= MaxBlocks)
        return nullptr;
    auto *block = new SettingsBlock(m_groupBox);
    m_blocks.append(block);
    m_blocksLayout->addWidget(block);
    block->setModBusView(m_modbusView);
    connect(block, &SettingsBlock::removeMe, this, [this, block] { removeBlock(block); });
    connect(block, &SettingsBlock::sizeChanged, this, [this, block] { checkBudget(block); });
    connect(block, &SettingsBlock::userEdited, this, &KV33BlocksSettings::userChanged);
    block->validation();
    if (m_blocks.size() == AddLimit)
        m_addButton->setEnabled(false);
    return block;
}

void KV33BlocksSettings::removeBlock(SettingsBlock *block)
{
    m_blocks.removeAll(block);
    if (block->isDying())
        return;
    discard(block);
    calcTotalSize();
    userChanged();
}

void KV33BlocksSettings::discard(SettingsBlock *block)
{
    // It carries nothing from now on, and leaves the group box at once: the
    // record of edits finds blocks by their place among its children.
    UserEdits::forget(block);
    m_blocksLayout->removeWidget(block);
    block->hide();
    block->setParent(nullptr);
    block->deleteLater();
}

void KV33BlocksSettings::calcTotalSize()
{
    int total = HeaderSize + CrcSize;
    for (SettingsBlock *block : std::as_const(m_blocks)) {
        if (!block->isCorrect())
            continue;
        block->clearError();
        total += RecordHeaderSize + block->totalBytes();
    }
    m_totalSize = total;
}

void KV33BlocksSettings::checkBudget(SettingsBlock *block)
{
    calcTotalSize();
    if (m_totalSize > SettingSize)
        block->setError(tr("Too many bytes entered! Exceeded by %1").arg(m_totalSize - SettingSize));
}

bool KV33BlocksSettings::makeSetting()
{
    m_leftOut.clear();
    int count = 0;
    m_setting = QByteArray(HeaderSize, '\0');
    for (int i = 0; i < m_blocks.size(); ++i) {
        SettingsBlock *block = m_blocks.at(i);
        // Mask or pattern may have been edited without leaving the field:
        // a record with unequal lengths would misalign every block after it,
        // and a block put right is no longer refused.
        if (block->isCorrect()
            != (block->maskEdit()->currentLength() == block->patternEdit()->currentLength()))
            block->validation();
        const QByteArray record = block->data();
        const qsizetype over = m_setting.size() + record.size() + CrcSize - SettingSize;
        if (!block->isCorrect()) {
            m_leftOut.append({i, block->problem()});
            continue;
        }
        if (over > 0) {
            m_leftOut.append({i, tr("Too many bytes entered! Exceeded by %1").arg(over)});
            continue;
        }
        m_setting.append(record);
        ++count;
    }
    const quint16 length = quint16(m_setting.size() + CrcSize);
    m_setting[0] = char(length & 0xFF);
    m_setting[1] = char(length >> 8);
    m_setting[2] = char(quint8(count));
    const quint16 crc = crc16_fast(reinterpret_cast<const uint8_t *>(m_setting.constData()),
                                   uint16_t(m_setting.size()));
    m_setting.append(char(crc & 0xFF));
    m_setting.append(char(crc >> 8));
    return m_leftOut.isEmpty();
}

QString KV33BlocksSettings::problem()
{
    if (makeSetting())
        return QString();
    QStringList lines;
    for (const QPair<int, QString> &leftOut : std::as_const(m_leftOut))
        lines << tr("Polling request %1: %2").arg(leftOut.first + 1).arg(leftOut.second);
    return lines.join(u'\n') + QStringLiteral("\n\n")
           + tr("Nothing was written. Correct or remove the polling requests named above first.");
}

bool KV33BlocksSettings::updateSettings(const unsigned char *image)
{
    return readSetting(image, nullptr);
}

bool KV33BlocksSettings::readSetting(const unsigned char *image, QList<QPair<int, int>> *read)
{
    const UserEdits::ProgramChange program;
    const QList<SettingsBlock *> old = m_blocks;
    m_blocks.clear();
    for (SettingsBlock *block : old)
        discard(block);
    m_totalSize = 0;

    m_setting = QByteArray(reinterpret_cast<const char *>(image), SettingSize);
    const StoredBlocks stored = readStored(m_setting);
    if (!stored.problem.isEmpty())
        qCWarning(lcKit).noquote() << stored.problem;
    for (const QPair<int, int> &at : stored.records) {
        SettingsBlock *block = appendNewBlock();
        QDataStream in(m_setting.mid(at.first, at.second));
        in.setByteOrder(QDataStream::LittleEndian);
        block->updateSetting(in);
        if (read)
            read->append(at);
    }
    if (stored.end > 0)
        m_setting.truncate(int(stored.end));
    return stored.whole;
}
