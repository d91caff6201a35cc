#pragma once
// Editor of the polling-request blocks that devices with a serial meter
// interface send on their own, and their 1200-byte stored form, kept in the
// six records KV33_FRAMES0..5 (updateUI loads it from them, updateSetting
// stores it back).
//
// Stored form (little-endian): u16 total length L (up to and including the
// CRC), u8 block count, the block records, CRC-16/CCITT-FALSE of bytes
// 0..L-3; zeros up to 1200 bytes. The list reads a setting whole only when
// its length, count, blocks and checksum agree, an empty one (05 00 00 6C 27)
// included; 1200 zeros are no setting stored, and read as an empty list. Block record: u16 magic 0xAA55, u8 action,
// u8 flags, u8 wait seconds, u16 interval seconds, u16 request length R,
// u16 mask length M, R request bytes, M mask bytes, M pattern bytes.
//
// What the user set is named in the one record of edits (useredits.h). An
// edit of any block moves the bytes after it, the length, the count and the
// CRC, so once edited the whole setting goes out as the list shows it. The
// user gives blocks, not the records' bytes: every record the chain is
// written over counts as set in part (UserEdits::carry), so over a record
// nobody gave Apply asks, whichever record it is. Each block read from the
// stored setting carries the bytes it was read from. Each block names the
// fields of its own record that it could only show repaired (a wait or an
// interval of 0, the view bit) once the user sets them; until then they go
// out as given (the bytes it carries), byte for byte, whichever block was
// edited, wherever the block now lies.
// A block the user added carries nothing until the device takes it. A list
// changed back to what was given (a view switched away and back, a block
// set back as read) is no edit.

#include <QByteArray>
#include <QGroupBox>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include "DevicesInterface.h"
#include "retranslatable.h"
#include "settingbindings.h"

class QCheckBox;
class QComboBox;
class QDataStream;
class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class HexLineEdit;

namespace PollingBlocks {
constexpr int SettingSize = 1200;          // KV33_FRAMES0..KV33_FRAMES5, in that order
constexpr int HeaderSize = 3;              // length + count
constexpr int CrcSize = 2;
constexpr int RecordHeaderSize = 11;
// Fields of a block record's header.
constexpr int FlagsAt = 3;
constexpr int WaitAt = 4;
constexpr int IntervalAt = 5;
constexpr int MaxFieldBytes = 256;         // request, mask and pattern each
constexpr int MaxModbusDataBytes = 254;    // request less slave and function
constexpr quint16 Magic = 0xAA55;
constexpr quint8 ActionSendWholePacket = 254;
constexpr quint8 ActionDoNotSend = 0;
constexpr int MaxBlocks = 256;
constexpr int AddLimit = 255;              // the Add button gives up here

enum Flag : quint8 {
    FlagModbusView = 0x01,
    FlagOwnInterval = 0x02,
    FlagTimestamp = 0x04,
    FlagCrc = 0x08,
};
} // namespace PollingBlocks

class SettingsBlock : public Retranslatable<QGroupBox>
{
    Q_OBJECT
public:
    explicit SettingsBlock(QWidget *parent = nullptr);
    ~SettingsBlock() override;

    // The block record built from the widgets; of a block read from the
    // stored setting, the fields its widgets can only show repaired stay as
    // given until the user sets them.
    QByteArray data() const;
    // Reads one block record; false (widgets untouched) when it is damaged.
    bool updateSetting(QDataStream &stream);
    void setModBusView(bool on);
    bool isModBusView() const { return m_modbusView; }

    bool isCorrect() const { return m_correct; }
    // Why the block is not correct, as the validation shows it; empty when it is.
    QString problem() const;
    int totalBytes() const { return m_totalBytes; }
    // True while the destructor runs: the list must neither keep nor delete it.
    bool isDying() const { return m_dying; }

    void validation();
    void setError(const QString &text);
    void clearError();

    HexLineEdit *requestEdit() const { return m_request; }
    HexLineEdit *maskEdit() const { return m_mask; }
    HexLineEdit *patternEdit() const { return m_pattern; }
    QWidget *modbusPanel() const { return m_modbusPanel; }
    QSpinBox *slaveSpin() const { return m_slave; }
    QComboBox *functionCombo() const { return m_function; }
    HexLineEdit *dataEdit() const { return m_data; }
    QComboBox *actionCombo() const { return m_action; }
    QSpinBox *intervalSpin() const { return m_interval; }
    QSpinBox *waitSpin() const { return m_wait; }
    QCheckBox *intervalCheck() const { return m_intervalCheck; }
    QCheckBox *timestampCheck() const { return m_timestamp; }
    QCheckBox *crcCheck() const { return m_crc; }
    QPushButton *removeButton() const { return m_remove; }

signals:
    void removeMe();
    void sizeChanged();
    // The user changed the block (its record goes out as shown).
    void userEdited();

protected:

private slots:
    void calcBytes();
    void calcRequest();
    void changeRequestView();

private:
    void retranslate() override;
    void recordUserEdits();
    // A change of the block's widgets: the user's unless the program made it.
    void changed();

    HexLineEdit *m_request = nullptr;
    HexLineEdit *m_mask = nullptr;
    HexLineEdit *m_pattern = nullptr;
    QWidget *m_modbusPanel = nullptr;
    QSpinBox *m_slave = nullptr;
    QComboBox *m_function = nullptr;
    HexLineEdit *m_data = nullptr;
    QLabel *m_requestLabel = nullptr;
    QComboBox *m_action = nullptr;
    QSpinBox *m_interval = nullptr;
    QSpinBox *m_wait = nullptr;
    QCheckBox *m_intervalCheck = nullptr;
    QCheckBox *m_timestamp = nullptr;
    QCheckBox *m_crc = nullptr;
    QPushButton *m_remove = nullptr;
    int m_totalBytes = 0;
    bool m_correct = false;
    bool m_modbusView = false;

    QLabel *m_functionLabel = nullptr;
    QLabel *m_dataLabel = nullptr;
    QLabel *m_actionLabel = nullptr;
    QLabel *m_waitLabel = nullptr;
    // Function byte of a request whose code the list does not offer; kept
    // when the Modbus fields rebuild the request. -1 when an item matches.
    int m_unlistedFunction = -1;
    bool m_loadingModbusFields = false;
    bool m_dying = false;
};

class KV33BlocksSettings : public Retranslatable<QWidget>
{
    Q_OBJECT
public:
    // What updateSetting() did with the stored setting.
    enum class Store {
        Written,      // the list as shown replaced it
        Unchanged,    // nobody edited the list: it stays
        KeptAsStored, // nobody edited the list and it lacks stored blocks it could not read: it stays
        Refused,      // a block cannot go in (not correct, over the budget): it stays
    };

    explicit KV33BlocksSettings(QWidget *parent = nullptr);
    ~KV33BlocksSettings() override;


    // Rebuilds the list from the stored setting; false when some stored
    // blocks could not be read (the list then shows those before them).
    // What the list shows now is no edit.
    bool updateUI();
    // As updateUI(), for a page's fill: what to tell the user when some
    // stored blocks could not be read, naming where they came from (the
    // device or a settings file); said once, at the load, not when a screen
    // is built again in another language. Empty otherwise.
    QString load();
    // Stores the list as shown once the user has changed it since the last
    // load (changed back included): until then the stored bytes stay,
    // blocks it could not read included. The page reports Refused (and
    // KeptAsStored, if it wants) in its own words.
    Store updateSetting();
    Store lastStore() const { return m_lastStore; }
    // What of the stored setting as given the list cannot read, as the last
    // updateSetting() left it: kept as given (nobody edited the list), or
    // dropped (the user's list replaced it). None when the list reads it
    // whole, or the list written anew shows every block it holds.
    QList<UnreadableBytes> unreadable() const;

    // Serialises the list; false when any block was left out (not correct or
    // over the 1200-byte budget). The header and CRC are always valid.
    bool makeSetting();
    // Which blocks the list cannot store and why, one line each ("Polling
    // request 2: ..."), and that nothing was written; empty when every
    // block goes in.
    QString problem();
    QByteArray setting() const { return m_setting; }
    // Rebuilds the list from the 1200-byte image at `image`.
    bool updateSettings(const unsigned char *image);
    void setModBusView(bool on);
    // The records the blocks are stored in (KV33_FRAMES0..5), each one piece.
    QList<SettingBindings::EditorRecord> records() const;

    const QList<SettingsBlock *> &blocks() const { return m_blocks; }
    QPushButton *addButton() const { return m_addButton; }
    int totalSize() const { return m_totalSize; }

protected:

private slots:
    SettingsBlock *appendNewBlock();
    void calcTotalSize();

private:
    // Whether a fill now shows the stored blocks anew, rather than the
    // screen being built again from what its last collect wrote.
    static bool fillsAnew();
    void retranslate() override;
    void removeBlock(SettingsBlock *block);
    void discard(SettingsBlock *block);
    // Rebuilds the list from `image`; with `read`, where each block shown
    // was read from (its first byte and its size).
    bool readSetting(const unsigned char *image, QList<QPair<int, int>> *read);
    void checkBudget(SettingsBlock *block);
    // The user changed the list: the whole setting goes out as shown,
    // unless the list shows again what was given.
    void userChanged();
    bool editedByUser() const;
    // Whether the blocks shown are, byte for byte, those the stored setting
    // as given holds that the list can read.
    bool showsAsGiven() const;

    QVBoxLayout *m_blocksLayout = nullptr;
    QList<SettingsBlock *> m_blocks;
    QPushButton *m_addButton = nullptr;
    QByteArray m_setting;
    // The blocks the last makeSetting() left out, by list position, and why.
    QList<QPair<int, QString>> m_leftOut;
    int m_totalSize = 0;
    QGroupBox *m_groupBox = nullptr;
    bool m_modbusView = false;
    // What sets up the blocks' view bits while the user has turned the view
    // away from the one they were given in.
    QObject *m_viewSwitch = nullptr;
    // Whether the stored setting could be read whole at the last load.
    bool m_storedReadable = true;
    Store m_lastStore = Store::Unchanged;
};
