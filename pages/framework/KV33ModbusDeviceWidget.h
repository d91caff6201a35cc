#pragma once
// One numbered Modbus read row of the pulse counter with interface: read
// function, start address and read count with input checks, plus a field
// where the page shows what the device read. The page moves the values.

#include <QWidget>
#include <cstddef>
#include <cstdint>

#include "retranslatable.h"
#include "settingbindings.h"

class QComboBox;
class QLabel;
class QLineEdit;

// One Modbus read of the device; the record MODBUS_SETUP_KV33 holds six, row 1 first.
#pragma pack(push, 1)
struct ModbusDeviceRecord {
    uint8_t function; // 0 none, 1 coils, 2 discrete inputs, 3 holding, 4 input registers
    uint16_t count;   // bits for functions 1 and 2, registers for 3 and 4
    uint16_t address;

    static constexpr int RowCount = 6;
    static constexpr int FunctionOffset = 0;
    static constexpr int FunctionWidth = 1;
    static constexpr int CountOffset = 1;
    static constexpr int CountWidth = 2;
    static constexpr int AddressOffset = 3;
    static constexpr int AddressWidth = 2;

    // Little-endian record at `p`, whatever the host's byte order.
    static ModbusDeviceRecord load(const uint8_t *p);
    void store(uint8_t *p) const;
};
#pragma pack(pop)
static_assert(sizeof(ModbusDeviceRecord) == 5, "ModbusDeviceRecord is a 5-byte wire record");
static_assert(offsetof(ModbusDeviceRecord, count) == ModbusDeviceRecord::CountOffset
                  && offsetof(ModbusDeviceRecord, address) == ModbusDeviceRecord::AddressOffset,
              "the count follows the function, the address the count");

class KV33ModbusDeviceWidget : public Retranslatable<QWidget>
{
    Q_OBJECT
public:
    // The parent is the page's container; the row numbers itself by its
    // position among the rows already in that container.
    explicit KV33ModbusDeviceWidget(QWidget *parent = nullptr);

    QComboBox *functionCombo() const { return m_function; }
    QLineEdit *addressEdit() const { return m_address; }
    QLineEdit *countEdit() const { return m_count; }
    QLineEdit *dataEdit() const { return m_data; }
    QLabel *numberLabel() const { return m_number; }
    QLabel *maxLabel() const { return m_max; }

    void retranslate() override;

    // Records each field of the row the user sets, as read `row` of record
    // `id`, in the name of `shownBy` (the editor the page binds to the
    // record). A function the user picks resets the address and the count:
    // those go out as shown too, but are the user's only once typed into.
    void recordEditsAs(const QObject *shownBy, uint16_t id, int row);
    // The address and the count typed in the row, as read `row` of record `id`.
    QList<SettingBindings::TypedNumber> typedNumbers(uint16_t id, int row) const;

public slots:
    void CheckAddrInput();
    void CheckCountInput();
    void CheckFcType();
    void ResetFields();

protected:

private:
    QComboBox *m_function = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_count = nullptr;
    QLineEdit *m_data = nullptr;
    QLabel *m_functionCaption = nullptr;
    QLabel *m_addressCaption = nullptr;
    QLabel *m_countCaption = nullptr;
    QLabel *m_dataCaption = nullptr;
    QLabel *m_max = nullptr;
    QLabel *m_number = nullptr;
};
