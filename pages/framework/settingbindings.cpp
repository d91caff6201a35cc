#include "settingbindings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVariant>

#include <cmath>
#include <cstring>
#include <limits>

#include "fake_system.h"

uint8_t *parameterBytes(uint16_t id)
{
    const SettingStateRecord *record = FindSettingRecord(id);
    return record ? record->storage : nullptr;
}

int parameterSize(uint16_t id)
{
    const SettingStateRecord *record = FindSettingRecord(id);
    return record ? record->size : 0;
}

QByteArray parameterBytesCopy(uint16_t id)
{
    const SettingStateRecord *record = FindSettingRecord(id);
    if (!record)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(record->storage), record->size);
}

QString parameterText(uint16_t id)
{
    const SettingStateRecord *record = FindSettingRecord(id);
    if (!record)
        return QString();
    const char *text = reinterpret_cast<const char *>(record->storage);
    return QString::fromUtf8(text, qsizetype(strnlen(text, record->size)));
}

namespace {

// What fill last showed in a widget. A widget that still shows it is
// untouched, and collect leaves its field as stored: a value the widget
// cannot show (clamped, cut to a day, not 0 or 1, bytes after a text's end)
// goes back byte for byte.
const char *const kShown = "settingBindingShown";
constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

// Where a field lies, or null when it does not fit its record.
uint8_t *fieldBytes(const ParamField &f, int *width)
{
    const SettingStateRecord *record = FindSettingRecord(f.id);
    if (!record)
        return nullptr;
    const int w = f.width > 0 ? f.width : record->size;
    if (f.offset < 0 || w < 1 || w > 8 || f.offset + w > record->size)
        return nullptr;
    *width = w;
    return record->storage + f.offset;
}

int lowestBit(uint64_t mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// The field's value with only the bits of `mask` (shifted down), or the whole value.
std::optional<qint64> readMasked(const ParamField &f, uint64_t mask)
{
    const std::optional<qint64> value = readField(f);
    if (!value || !mask)
        return value;
    return qint64((uint64_t(*value) & mask) >> lowestBit(mask));
}

// Puts `value` into the bits of `mask` (or the whole field), keeping the rest.
// A value that does not fit keeps the stored one.
bool writeMasked(const ParamField &f, uint64_t mask, qint64 value)
{
    if (!mask) {
        if (value < fieldMinimum(f) || value > fieldMaximum(f))
            return false;
        return writeField(f, value);
    }
    const std::optional<qint64> stored = readField(f);
    if (!stored)
        return false;
    const int shift = lowestBit(mask);
    if (value < 0 || (uint64_t(value) << shift & ~mask) != 0 || (uint64_t(value) << shift >> shift) != uint64_t(value))
        return false;
    const uint64_t merged = (uint64_t(*stored) & ~mask) | (uint64_t(value) << shift);
    return writeField(f, qint64(merged));
}

} // namespace

std::optional<qint64> readField(const ParamField &f)
{
    int width = 0;
    const uint8_t *bytes = fieldBytes(f, &width);
    if (!bytes)
        return std::nullopt;
    uint64_t raw = 0;
    for (int i = width - 1; i >= 0; --i)
        raw = (raw << 8) | bytes[i];
    if (f.isSigned && width < 8 && (raw >> (width * 8 - 1)) & 1)
        raw |= ~uint64_t(0) << (width * 8);
    return qint64(raw);
}

bool writeField(const ParamField &f, qint64 value)
{
    int width = 0;
    uint8_t *bytes = fieldBytes(f, &width);
    if (!bytes)
        return false;
    uint64_t raw = uint64_t(value);
    for (int i = 0; i < width; ++i) {
        bytes[i] = uint8_t(raw & 0xFF);
        raw >>= 8;
    }
    return true;
}

qint64 fieldMinimum(const ParamField &f)
{
    int width = 0;
    if (!fieldBytes(f, &width) || !f.isSigned)
        return 0;
    return width >= 8 ? std::numeric_limits<qint64>::min() : -(qint64(1) << (width * 8 - 1));
}

qint64 fieldMaximum(const ParamField &f)
{
    int width = 0;
    if (!fieldBytes(f, &width))
        return -1;
    if (width >= 8)
        return std::numeric_limits<qint64>::max();
    return f.isSigned ? (qint64(1) << (width * 8 - 1)) - 1 : (qint64(1) << (width * 8)) - 1;
}

bool selectItemByData(QComboBox *box, qint64 value)
{
    for (int i = 0; i < box->count(); ++i) {
        bool ok = false;
        const qint64 data = box->itemData(i).toLongLong(&ok);
        if (ok && data == value) {
            box->setCurrentIndex(i);
            return true;
        }
    }
    box->setCurrentIndex(-1);
    return false;
}

std::optional<qint64> currentItemData(const QComboBox *box)
{
    if (box->currentIndex() < 0)
        return std::nullopt;
    bool ok = false;
    const qint64 data = box->currentData().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return data;
}

ValueMapping ValueMapping::scaled(qint64 factor)
{
    return {[factor](qint64 stored) { return stored * factor; },
            [factor](qint64 shown) { return shown / factor; }};
}

SettingBindings &SettingBindings::add(Kind kind, QWidget *widget, const ParamField &f, uint64_t mask)
{
    Binding binding;
    binding.kind = kind;
    binding.widget = widget;
    binding.field = f;
    binding.mask = mask;
    m_bindings.push_back(std::move(binding));
    return *this;
}

SettingBindings &SettingBindings::combo(QComboBox *box, const ParamField &f, uint64_t mask)
{
    return add(Kind::Combo, box, f, mask);
}

SettingBindings &SettingBindings::spin(QSpinBox *box, const ParamField &f, ValueMapping mapping)
{
    add(Kind::Spin, box, f, 0);
    m_bindings.back().mapping = std::move(mapping);
    return *this;
}

SettingBindings &SettingBindings::doubleSpin(QDoubleSpinBox *box, const ParamField &f, double divisor)
{
    add(Kind::DoubleSpin, box, f, 0);
    m_bindings.back().scale = divisor;
    return *this;
}

SettingBindings &SettingBindings::check(QAbstractButton *box, const ParamField &f, uint64_t mask, bool inverted)
{
    add(Kind::Check, box, f, mask);
    m_bindings.back().inverted = inverted;
    return *this;
}

SettingBindings &SettingBindings::flag(QAbstractButton *box, const ParamField &f)
{
    add(Kind::Check, box, f, 0);
    m_bindings.back().flag = true;
    return *this;
}

SettingBindings &SettingBindings::time(QTimeEdit *edit, const ParamField &f)
{
    return add(Kind::Time, edit, f, 0);
}

SettingBindings &SettingBindings::imageOnly()
{
    if (!m_bindings.empty())
        m_bindings.back().imageOnly = true;
    return *this;
}

SettingBindings &SettingBindings::number(QLineEdit *edit, const ParamField &f)
{
    return add(Kind::Number, edit, f, 0);
}

SettingBindings &SettingBindings::text(QLineEdit *edit, const ParamField &f)
{
    return add(Kind::Text, edit, f, 0);
}

namespace {

QVariant shownState(const SettingBindings::Binding &b)
{
    using Kind = SettingBindings::Kind;
    switch (b.kind) {
    case Kind::Spin: return static_cast<QSpinBox *>(b.widget)->value();
    case Kind::DoubleSpin: return static_cast<QDoubleSpinBox *>(b.widget)->value();
    case Kind::Check: return static_cast<QAbstractButton *>(b.widget)->isChecked();
    case Kind::Number:
    case Kind::Text: return static_cast<QLineEdit *>(b.widget)->text();
    case Kind::Time: return static_cast<QTimeEdit *>(b.widget)->time();
    case Kind::Combo: break;
    }
    return QVariant();
}

bool untouched(const SettingBindings::Binding &b)
{
    const QVariant shown = b.widget->property(kShown);
    return shown.isValid() && shown == shownState(b);
}

} // namespace

void SettingBindings::fillOne(const Binding &b)
{
    fillWidget(b);
    if (b.kind != Kind::Combo)
        b.widget->setProperty(kShown, shownState(b));
}

void SettingBindings::fillWidget(const Binding &b)
{
    if (b.kind == Kind::Text) {
        const SettingStateRecord *record = FindSettingRecord(b.field.id);
        if (!record)
            return;
        const int width = b.field.width > 0 ? b.field.width : record->size - b.field.offset;
        if (b.field.offset < 0 || b.field.offset + width > record->size)
            return;
        const char *text = reinterpret_cast<const char *>(record->storage + b.field.offset);
        const QString shown = QString::fromUtf8(text, qsizetype(strnlen(text, size_t(width))));
        static_cast<QLineEdit *>(b.widget)->setText(shown);
        return;
    }
    const std::optional<qint64> value = readMasked(b.field, b.mask);
    if (!value)
        return;
    switch (b.kind) {
    case Kind::Combo:
        selectItemByData(static_cast<QComboBox *>(b.widget), *value);
        break;
    case Kind::Spin: {
        const qint64 shown = b.mapping.toWidget ? b.mapping.toWidget(*value) : *value;
        auto *box = static_cast<QSpinBox *>(b.widget);
        box->setValue(int(qBound(qint64(box->minimum()), shown, qint64(box->maximum()))));
        break;
    }
    case Kind::DoubleSpin:
        static_cast<QDoubleSpinBox *>(b.widget)->setValue(double(*value) / b.scale);
        break;
    case Kind::Check: {
        const bool set = *value != 0;
        static_cast<QAbstractButton *>(b.widget)->setChecked(set != b.inverted);
        break;
    }
    case Kind::Number:
        static_cast<QLineEdit *>(b.widget)->setText(QString::number(*value));
        break;
    case Kind::Text:
        break;
    case Kind::Time: {
        const qint64 seconds = ((*value % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
        static_cast<QTimeEdit *>(b.widget)->setTime(QTime(0, 0).addSecs(int(seconds)));
        break;
    }
    }
}

void SettingBindings::collectOne(const Binding &b)
{
    if (b.kind != Kind::Combo) {
        if (untouched(b))
            return;
        // From now on the field holds what the widget shows.
        b.widget->setProperty(kShown, shownState(b));
    }
    collectWidget(b);
}

void SettingBindings::collectWidget(const Binding &b)
{
    switch (b.kind) {
    case Kind::Combo:
        if (const std::optional<qint64> code = currentItemData(static_cast<QComboBox *>(b.widget)))
            writeMasked(b.field, b.mask, *code);
        break;
    case Kind::Spin: {
        const qint64 shown = static_cast<QSpinBox *>(b.widget)->value();
        writeMasked(b.field, b.mask, b.mapping.toStored ? b.mapping.toStored(shown) : shown);
        break;
    }
    case Kind::DoubleSpin: {
        const double stored = std::round(static_cast<QDoubleSpinBox *>(b.widget)->value() * b.scale);
        if (stored >= double(fieldMinimum(b.field)) && stored <= double(fieldMaximum(b.field)))
            writeMasked(b.field, b.mask, qint64(stored));
        break;
    }
    case Kind::Check: {
        const bool set = static_cast<QAbstractButton *>(b.widget)->isChecked() != b.inverted;
        if (b.flag) {
            writeField(b.field, set ? 1 : 0);
            break;
        }
        const std::optional<qint64> stored = readField(b.field);
        if (!stored)
            break;
        const uint64_t mask = b.mask ? b.mask : ~uint64_t(0);
        const uint64_t merged = set ? (uint64_t(*stored) | mask) : (uint64_t(*stored) & ~mask);
        writeField(b.field, qint64(merged));
        break;
    }
    case Kind::Number: {
        bool ok = false;
        const qint64 value = static_cast<QLineEdit *>(b.widget)->text().trimmed().toLongLong(&ok);
        if (ok)
            writeMasked(b.field, b.mask, value);
        break;
    }
    case Kind::Text: {
        const SettingStateRecord *record = FindSettingRecord(b.field.id);
        if (!record)
            break;
        const int width = b.field.width > 0 ? b.field.width : record->size - b.field.offset;
        if (b.field.offset < 0 || b.field.offset + width > record->size)
            break;
        const QString text = static_cast<QLineEdit *>(b.widget)->text();
        const QByteArray bytes = text.toUtf8();
        if (bytes.size() > width)
            break;
        uint8_t *target = record->storage + b.field.offset;
        std::memset(target, 0, size_t(width));
        std::memcpy(target, bytes.constData(), size_t(bytes.size()));
        break;
    }
    case Kind::Time: {
        const QTime time = static_cast<QTimeEdit *>(b.widget)->time();
        writeMasked(b.field, b.mask, time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0);
        break;
    }
    }
}

void SettingBindings::fill() const
{
    for (const Binding &b : m_bindings)
        fillOne(b);
}

void SettingBindings::fill(QWidget *widget) const
{
    for (const Binding &b : m_bindings) {
        if (b.widget == widget)
            fillOne(b);
    }
}

void SettingBindings::collect() const
{
    for (const Binding &b : m_bindings)
        collectOne(b);
}

void SettingBindings::collect(QWidget *widget) const
{
    for (const Binding &b : m_bindings) {
        if (b.widget == widget)
            collectOne(b);
    }
}

QList<uint16_t> SettingBindings::ids() const
{
    QList<uint16_t> ids;
    for (const Binding &b : m_bindings) {
        if (!ids.contains(b.field.id))
            ids << b.field.id;
    }
    return ids;
}
