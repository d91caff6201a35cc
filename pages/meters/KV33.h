#pragma once
// Page of the pulse counter with a serial meter interface, KV-33 (codes 3 and
// 4): inputs, the serial line and meters it polls, periods, and the device's
// Modbus and user-data settings that pass through hidden groups while the
// firmware is new enough.

#include <QString>

#include <array>

#include "formpage.h"
#include "tuserdata.h"

class KV33ModbusDeviceWidget;
class QComboBox;
class QLineEdit;
class QValidator;

namespace Ui {
class KV33;
}

class KV33 : public FormPage<Ui::KV33>
{
    Q_OBJECT

public:
    static constexpr int RowCount = 6;
    static constexpr int AddressCount = 6;

    explicit KV33(EDeviceType type, DevicesInterface *parent = nullptr);
    ~KV33() override;

    void collectNewDevSettings() override;
    void fillCurrentDevSettings() override;
    void updateState(int firmwareLevel) override;
    void setFirmwareVersion(int firmwareLevel) override;

    // The user data as text: the valid bytes as two lower-case hex digits
    // each, separated by blanks.
    static QString userDataToString(const TUserData &userData);
    static TUserData userDataParse(const QString &text);

    int firmwareLevel() const { return storedLevel; }
    KV33ModbusDeviceWidget *modbusRow(int row) const { return rows.at(size_t(row)); }

private slots:
    void pollConnectedMeters();
    void modbusPollConnectedMeters();
    void setModbusDevice(int index);

private:
    void recordUserEdits();
    void fillLists();
    void fillModbusLists();
    void declareFields();
    void fillModbusRows();
    void collectModbusRows();
    // The fields nobody set that the Modbus rows, the user data and the
    // address edits do not show as the records hold them: a function the
    // list lacks, a count past the row's limit, user data longer than its
    // field, a text address that is no UTF-8 text.
    QList<UnreadableBytes> modbusRowsNotShown() const;
    QList<UnreadableBytes> userDataNotShown() const;
    QList<UnreadableBytes> addressNotShown(int meter) const;
    void showModbusReply();
    void enableGuardCombos();
    // A list of the serial line and the code the Energomera meter forces in it.
    struct ForcedList {
        QComboBox *box;
        uint16_t id;
        qint64 code;
    };
    std::array<ForcedList, 3> forcedLine() const;
    bool showsEnergomera() const;
    // The lists of the serial line as the meter type shown decides: forced
    // and taking no choice for the Energomera meter, free for the others.
    void showSerialLine();
    // Meter `meter`'s edit shows its address from the text (true) or the
    // numeric (false) set of the image.
    void showAddress(int meter, bool text);
    void collectAddress(int meter);
    // Whether the user typed meter `meter`'s address since its fill.
    static bool addressTyped(const QLineEdit *edit, int meter);
    // The typed address is the user's in the text (true) or numeric (false) set.
    static void typedAddress(const QLineEdit *edit, int meter, bool text);
    // Meter `meter`'s address in the text (true) or numeric (false) set.
    static QString storedAddress(int meter, bool text);
    // The validator and length of a text (true) or numeric (false) address.
    void limitAddress(QLineEdit *edit, bool text);
    std::array<QLineEdit *, AddressCount> addressEdits() const;

    std::array<KV33ModbusDeviceWidget *, RowCount> rows{};
    // The level the window gave last: -1 until it names one; 0 is firmware
    // too old for the collection period, the time zone, Modbus and user data.
    int storedLevel = -1;
    // The address set the edits show.
    bool addressesShownAsText = false;
    QValidator *numericAddress = nullptr;
    QValidator *textAddress = nullptr;
};
