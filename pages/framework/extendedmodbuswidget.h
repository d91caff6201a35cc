#pragma once
// Table of ten Modbus reads the hub performs on its RS-485 line, with the
// four registers each read returned and their value in a chosen decoding.

#include <QLineEdit>
#include <QList>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "retranslatable.h"
#include "settingbindings.h"

class QComboBox;
class QLabel;
class QRegularExpressionValidator;
class QSpinBox;

enum EAddrFormat : int {
    ADDR_FORMAT_DEC = 0,
    ADDR_FORMAT_HEX = 1,
};

enum TModBusFormat : uint8_t {
    MODBUS_FORMAT_LONG_ABCD = 1,
    MODBUS_FORMAT_LONG_CDAB = 2,
    MODBUS_FORMAT_LONG_BADC = 3,
    MODBUS_FORMAT_LONG_DCBA = 4,
    MODBUS_FORMAT_FLOAT_ABCD = 5,
    MODBUS_FORMAT_FLOAT_CDAB = 6,
    MODBUS_FORMAT_FLOAT_BADC = 7,
    MODBUS_FORMAT_FLOAT_DCBA = 8,
    MODBUS_FORMAT_DOUBLE_ABCDEFGH = 9,
    MODBUS_FORMAT_DOUBLE_GHEFCDAB = 10,
    MODBUS_FORMAT_DOUBLE_BADCFEHG = 11,
    MODBUS_FORMAT_DOUBLE_HGFEDCBA = 12,
};

// Unsigned number entered in decimal or hexadecimal, clamped to a range.
// Fills a list with the Modbus read functions 0 (none) to 4, the code as item data.
void addModbusFunctionItems(QComboBox *list);

class HexDecEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit HexDecEdit(QWidget *parent = nullptr);

    void setRange(unsigned long minimum, unsigned long maximum);
    void setData(unsigned long value);
    unsigned long data() const { return static_cast<unsigned long>(m_value); }
    EAddrFormat format() const { return m_format; }
    // The base the text is typed in: 16 or 10.
    int base() const;

public slots:
    void changeFormat(EAddrFormat format);
    void changeData();
    void setRegExpresion();

signals:
    void changed();

private:
    QString valueText(quint64 value) const;

    EAddrFormat m_format = ADDR_FORMAT_DEC;
    quint64 m_value = 0;
    quint64 m_minimum = 0;
    quint64 m_maximum = ~quint64(0);
    QRegularExpressionValidator *m_validator = nullptr;
};

class ExtendedModbusWidget : public Retranslatable<QWidget>
{
    Q_OBJECT
public:
    // One read per row: 4 bytes of MODBUS_SETUP (function, count, u16
    // address), 1 byte of MODBUS_FORMAT, 4 x u16 of MODBUS_DATA_EXT.
    static constexpr int RowCount = 10;

    struct OneBlock {
        QComboBox *function = nullptr;
        HexDecEdit *address = nullptr;
        QSpinBox *count = nullptr;
        QLineEdit *bytes[8] = {};
        QComboBox *format = nullptr;
        QLineEdit *value = nullptr;
    };

    explicit ExtendedModbusWidget(QWidget *parent = nullptr);


    // Whether the device keeps a format per read. For one that keeps none
    // (its type exchanges no MODBUS_FORMAT) a pick could never reach it: the
    // format lists show the image's codes and take no input.
    void setFormatsStored(bool stored);

    void updateUI();
    void updateState();
    // The records updateSetting writes, by the fields of each read: its set-up and its format.
    QList<SettingBindings::EditorRecord> records() const;
    // The start addresses, typed as numbers.
    QList<SettingBindings::TypedNumber> typedNumbers() const;
    // The fields nobody set whose widget does not show what the records
    // hold (a function or format the list lacks, a count the box can only
    // show clamped): they go out as given. The formats only where the
    // device keeps them.
    QList<UnreadableBytes> valuesNotShown() const;
    // The reads' set-up by the columns that show it ("Function to Read
    // count"), their formats by theirs.
    FieldProblems::Caption settingCaption(uint16_t id) const;
    static QString convertValue(const uint16_t *registers, uint8_t format);
    void retranslate() override;

    const OneBlock &row(int i) const { return m_rows.at(i); }
    QComboBox *addressFormatCombo() const { return m_addressFormat; }

public slots:
    void updateSetting();

protected:

private slots:
    void changeAddressFormat();

private:
    static void enableByteFields(const OneBlock &row, int function, int count);
    void setUpRead(int row);
    void recordUserEdits(int row, const OneBlock &block);

    QList<OneBlock> m_rows;
    QComboBox *m_addressFormat = nullptr;
    EAddrFormat m_currentFormat = ADDR_FORMAT_DEC;
    bool m_formatsStored = true;
    QLabel *m_functionLabel = nullptr;
    QLabel *m_addressLabel = nullptr;
    QLabel *m_countLabel = nullptr;
    QLabel *m_dataLabel = nullptr;
    QLabel *m_formattedLabel = nullptr;
    QLabel *m_formatLabel = nullptr;
    QLabel *m_valueLabel = nullptr;
};
