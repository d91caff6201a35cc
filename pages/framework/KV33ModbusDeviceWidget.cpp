/*
 * Builds one numbered Modbus read row and converts its 5-byte little-endian record. The
 * constructor lays out a number label, the function list, address and count edits and a read-only
 * data field. Picking a function enables or disables the fields and resets the address and count
 * to 0. Each change to their text runs a check that collapses leading zeros and clamps the value.
 * recordEditsAs ties the row's signals to UserEdits at the row's offsets in record id, and
 * typedNumbers hands the page the same two edits with the same fields.
 */
#include "KV33ModbusDeviceWidget.h"
#include "extendedmodbuswidget.h"
#include "useredits.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

// Reads the function from byte 0, then the count and the address low byte first: bytes 03 0A 00 10
// 27 give function 3, count 10 and address 0x2710, that is 10000.
ModbusDeviceRecord ModbusDeviceRecord::load(const uint8_t *p)
{
    ModbusDeviceRecord r;
    r.function = p[0];
    r.count = uint16_t(p[1] | (p[2] << 8));
    r.address = uint16_t(p[3] | (p[4] << 8));
    return r;
}

// The inverse of load: it writes exactly five bytes, low byte first, so p must have room for all
// of them.
void ModbusDeviceRecord::store(uint8_t *p) const
{
    p[0] = function;
    p[1] = uint8_t(count & 0xFF);
    p[2] = uint8_t(count >> 8);
    p[3] = uint8_t(address & 0xFF);
    p[4] = uint8_t(address >> 8);
}

namespace {

// A leading zero followed by more digits collapses to "0"; true when changed.
bool collapseLeadingZero(QLineEdit *edit)
{
    const QString text = edit->text();
    if (text.startsWith(QLatin1Char('0')) && text.size() > 1) {
        edit->setText(QStringLiteral("0"));
        return true;
    }
    return false;
}

qlonglong numberOf(const QLineEdit *edit)
{
    bool ok = false;
    const qlonglong value = edit->text().toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

KV33ModbusDeviceWidget::KV33ModbusDeviceWidget(QWidget *parent)
    : Retranslatable<QWidget>(parent)
{
    // With no parent the row is numbered 1; otherwise it takes the count of the parent's direct
    // children that are rows.
    int position = 1;
    if (parent)
        position = int(parent->findChildren<KV33ModbusDeviceWidget *>(Qt::FindDirectChildrenOnly).size());

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(15);

    m_number = new QLabel(QStringLiteral("%1.").arg(position), this);
    m_number->setMinimumWidth(30);
    m_number->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_functionCaption = new QLabel(this);
    m_function = new QComboBox(this);
    addModbusFunctionItems(m_function);
    m_addressCaption = new QLabel(this);
    m_address = new QLineEdit(this);
    m_address->setMaximumWidth(50);
    // Takes at most five digits, so values up to 99999 can be typed; CheckAddrInput brings
    // anything above 65535 down.
    m_address->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]\\d{0,4}")), m_address));
    m_countCaption = new QLabel(this);
    m_max = new QLabel(this);
    m_max->setMinimumWidth(50);
    m_count = new QLineEdit(this);
    m_count->setMaximumWidth(30);
    // At most three digits, so up to 999; CheckCountInput clamps the value to the limit for the
    // function.
    m_count->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]\\d{0,2}")), m_count));
    m_dataCaption = new QLabel(this);
    m_data = new QLineEdit(this);
    // The user cannot type here; the page fills it with what the device read.
    m_data->setReadOnly(true);
    m_data->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);

    for (QWidget *w : {static_cast<QWidget *>(m_number), static_cast<QWidget *>(m_functionCaption),
                       static_cast<QWidget *>(m_function), static_cast<QWidget *>(m_addressCaption),
                       static_cast<QWidget *>(m_address), static_cast<QWidget *>(m_countCaption),
                       static_cast<QWidget *>(m_max), static_cast<QWidget *>(m_count),
                       static_cast<QWidget *>(m_dataCaption), static_cast<QWidget *>(m_data)})
        layout->addWidget(w);

    // The type check runs before the reset so the fields are enabled first.
    connect(m_function, &QComboBox::currentIndexChanged, this, &KV33ModbusDeviceWidget::CheckFcType);
    connect(m_function, &QComboBox::currentIndexChanged, this, &KV33ModbusDeviceWidget::ResetFields);
    // textChanged also fires for text the program sets. The checks therefore run after
    // ResetFields, after the page fills the row, and again after each correction they make.
    connect(m_address, &QLineEdit::textChanged, this, &KV33ModbusDeviceWidget::CheckAddrInput);
    connect(m_count, &QLineEdit::textChanged, this, &KV33ModbusDeviceWidget::CheckCountInput);

    // retranslate sets the captions. CheckFcType then applies the first item, None at index 0, so
    // a new row starts with its fields disabled.
    retranslate();
    CheckFcType();
}

void KV33ModbusDeviceWidget::CheckFcType()
{
    // Index 0 is None. Items are added in code order, so the index equals the function code.
    const bool used = m_function->currentIndex() != 0;
    m_address->setEnabled(used);
    m_count->setEnabled(used);
    m_data->setEnabled(used);
}

void KV33ModbusDeviceWidget::ResetFields()
{
    // The row's rule, not the user's typing: a function picked sets them up.
    const UserEdits::RuleMove move;
    // Each setText runs the input checks through textChanged; "0" passes them unchanged.
    m_address->setText(QStringLiteral("0"));
    m_count->setText(QStringLiteral("0"));
    m_data->clear();
    m_max->setText(tr("0 max"));
}

void KV33ModbusDeviceWidget::CheckAddrInput()
{
    // Example: "007" becomes "0", not "7".
    if (collapseLeadingZero(m_address))
        return; // the replacement re-ran this check
    // numberOf gives 0 for empty text, so an emptied field stays empty; "70000" becomes "65535".
    if (numberOf(m_address) > 65535)
        m_address->setText(QStringLiteral("65535"));
}

void KV33ModbusDeviceWidget::CheckCountInput()
{
    if (collapseLeadingZero(m_count))
        return;
    const qlonglong value = numberOf(m_count);
    // An index above 2 means holding or input registers, capped at 20; coils, discrete inputs and
    // None allow up to 320. Example: "25" with function 3 becomes "20", and "400" with function 1
    // becomes "320".
    if (m_function->currentIndex() > 2) {
        if (value >= 20)
            m_count->setText(QStringLiteral("20"));
    } else if (value >= 320) {
        m_count->setText(QStringLiteral("320"));
    }
}

void KV33ModbusDeviceWidget::recordEditsAs(const QObject *shownBy, uint16_t id, int row)
{
    // Rows are 5 bytes apart. Row 2 starts at byte 10, with the function at 10, the count at 11 to
    // 12 and the address at 13 to 14.
    const int at = row * int(sizeof(ModbusDeviceRecord));
    // The connection lives as long as shownBy. A function the program selects is skipped, so
    // filling the row from the device records nothing.
    connect(m_function, &QComboBox::currentIndexChanged, shownBy, [=] {
        if (UserEdits::programChanging())
            return;
        // The count and address it resets go out as shown, but only what
        // the user types into them is the user's.
        UserEdits::set(shownBy, id, at + ModbusDeviceRecord::FunctionOffset, ModbusDeviceRecord::FunctionWidth);
        UserEdits::setUp(m_function, shownBy, id, at + ModbusDeviceRecord::CountOffset, ModbusDeviceRecord::CountWidth);
        UserEdits::setUp(m_function, shownBy, id, at + ModbusDeviceRecord::AddressOffset,
                         ModbusDeviceRecord::AddressWidth);
    });
    // Typed, or put right by the checks as the user types.
    UserEdits::recordOn(m_address, &QLineEdit::textChanged, shownBy, id, at + ModbusDeviceRecord::AddressOffset,
                        ModbusDeviceRecord::AddressWidth);
    UserEdits::recordOn(m_count, &QLineEdit::textChanged, shownBy, id, at + ModbusDeviceRecord::CountOffset,
                        ModbusDeviceRecord::CountWidth);
}

QList<SettingBindings::TypedNumber> KV33ModbusDeviceWidget::typedNumbers(uint16_t id, int row) const
{
    // Uses the same offsets as recordEditsAs. For row 1, the address is at bytes 8 to 9 and the
    // count at 6 to 7.
    const int at = row * int(sizeof(ModbusDeviceRecord));
    return {{m_address, field(id).at(at + ModbusDeviceRecord::AddressOffset, ModbusDeviceRecord::AddressWidth)},
            {m_count, field(id).at(at + ModbusDeviceRecord::CountOffset, ModbusDeviceRecord::CountWidth)}};
}

void KV33ModbusDeviceWidget::retranslate()
{
    m_functionCaption->setText(tr("Function:"));
    m_addressCaption->setText(tr("Address:"));
    m_countCaption->setText(tr("Read count:"));
    m_dataCaption->setText(tr("Readed data:"));
    // Also resets the max caption to its starting text.
    m_max->setText(tr("0 max"));
}

