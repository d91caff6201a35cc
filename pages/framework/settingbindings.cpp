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

const char *const kShownText = "settingBindingShownText";
// What a check box with codes showed for a stored value that is neither code.
const char *const kShownForOtherCode = "settingBindingShownForOtherCode";
// The time of day shown for the stored count.
const char *const kShownTime = "settingBindingShownTime";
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

struct Location {
    uint8_t *bytes = nullptr;
    int width = 0;
    bool isSigned = false;
};

Location locate(const ParamField &f)
{
    Location where;
    where.bytes = fieldBytes(f, &where.width);
    where.isSigned = f.isSigned;
    return where;
}

std::optional<qint64> readAt(const Location &where)
{
    if (!where.bytes)
        return std::nullopt;
    uint64_t raw = 0;
    for (int i = where.width - 1; i >= 0; --i)
        raw = (raw << 8) | where.bytes[i];
    if (where.isSigned && where.width < 8 && (raw >> (where.width * 8 - 1)) & 1)
        raw |= ~uint64_t(0) << (where.width * 8);
    return qint64(raw);
}

bool writeAt(const Location &where, qint64 value)
{
    if (!where.bytes)
        return false;
    uint64_t raw = uint64_t(value);
    for (int i = 0; i < where.width; ++i) {
        where.bytes[i] = uint8_t(raw & 0xFF);
        raw >>= 8;
    }
    return true;
}

qint64 minimumAt(const Location &where)
{
    if (!where.bytes || !where.isSigned)
        return 0;
    return where.width >= 8 ? std::numeric_limits<qint64>::min() : -(qint64(1) << (where.width * 8 - 1));
}

qint64 maximumAt(const Location &where)
{
    if (!where.bytes)
        return -1;
    if (where.width >= 8)
        return std::numeric_limits<qint64>::max();
    return where.isSigned ? (qint64(1) << (where.width * 8 - 1)) - 1 : (qint64(1) << (where.width * 8)) - 1;
}

Location locationOf(const SettingBindings::Binding &b)
{
    Location where;
    where.bytes = b.bytes;
    where.width = b.width;
    where.isSigned = b.field.isSigned;
    return where;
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
std::optional<qint64> readMasked(const Location &f, uint64_t mask)
{
    const std::optional<qint64> value = readAt(f);
    if (!value || !mask)
        return value;
    return qint64((uint64_t(*value) & mask) >> lowestBit(mask));
}

// Puts `value` into the bits of `mask` (or the whole field), keeping the rest.
// A value that does not fit keeps the stored one.
bool writeMasked(const Location &f, uint64_t mask, qint64 value)
{
    if (!mask) {
        if (value < minimumAt(f) || value > maximumAt(f))
            return false;
        return writeAt(f, value);
    }
    const std::optional<qint64> stored = readAt(f);
    if (!stored)
        return false;
    const int shift = lowestBit(mask);
    if (value < 0 || (uint64_t(value) << shift & ~mask) != 0 || (uint64_t(value) << shift >> shift) != uint64_t(value))
        return false;
    const uint64_t merged = (uint64_t(*stored) & ~mask) | (uint64_t(value) << shift);
    return writeAt(f, qint64(merged));
}

// The characters an edit with this input mask shows when nothing is typed:
// every mask character that is no placeholder and no case switch.
QString maskLiterals(const QString &inputMask)
{
    const QString mask = inputMask.left(inputMask.indexOf(u';'));
    QString literals;
    for (int i = 0; i < mask.size(); ++i) {
        if (mask[i] == u'\\' && i + 1 < mask.size())
            literals += mask[++i];
        else if (!QStringView(u"AaNnXx90Dd#HhBb<>![]{}").contains(mask[i]))
            literals += mask[i];
    }
    return literals;
}

bool holdsNoInput(const QLineEdit *edit)
{
    return !edit->inputMask().isEmpty() && edit->text() == maskLiterals(edit->inputMask());
}

} // namespace

std::optional<qint64> readField(const ParamField &f)
{
    return readAt(locate(f));
}

bool writeField(const ParamField &f, qint64 value)
{
    return writeAt(locate(f), value);
}

QString fieldNumber(const ParamField &f)
{
    const std::optional<qint64> value = readField(f);
    return value ? QString::number(*value) : QString();
}

qint64 fieldMinimum(const ParamField &f)
{
    return minimumAt(locate(f));
}

qint64 fieldMaximum(const ParamField &f)
{
    return maximumAt(locate(f));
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
    // Resolved once, when the page declares the binding.
    if (kind == Kind::Text) {
        const SettingStateRecord *record = FindSettingRecord(f.id);
        const int width = !record ? 0 : f.width > 0 ? f.width : record->size - f.offset;
        if (record && f.offset >= 0 && width > 0 && f.offset + width <= record->size) {
            binding.bytes = record->storage + f.offset;
            binding.width = width;
        }
    } else {
        binding.bytes = fieldBytes(f, &binding.width);
    }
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

SettingBindings &SettingBindings::doubleSpin(QDoubleSpinBox *box, const ParamField &f, double divisor,
                                             bool cutExtraDecimals)
{
    add(Kind::DoubleSpin, box, f, 0);
    m_bindings.back().scale = divisor;
    m_bindings.back().cutExtraDecimals = cutExtraDecimals;
    return *this;
}

SettingBindings &SettingBindings::check(QAbstractButton *box, const ParamField &f, uint64_t mask, bool inverted)
{
    add(Kind::Check, box, f, mask);
    m_bindings.back().inverted = inverted;
    return *this;
}

SettingBindings &SettingBindings::checkCodes(QAbstractButton *box, const ParamField &f, qint64 checkedCode,
                                             qint64 uncheckedCode)
{
    add(Kind::Check, box, f, 0);
    Binding &b = m_bindings.back();
    b.codes = true;
    b.checkedCode = checkedCode;
    b.uncheckedCode = uncheckedCode;
    return *this;
}

SettingBindings &SettingBindings::toggle(QAbstractButton *box, const ParamField &f, qint64 onCode, qint64 offCode)
{
    checkCodes(box, f, onCode, offCode);
    m_bindings.back().anyOtherChecked = true;
    return *this;
}

SettingBindings &SettingBindings::flag(QAbstractButton *box, const ParamField &f)
{
    checkCodes(box, f, 1, 0);
    m_bindings.back().anyNonZeroTicks = true;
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

SettingBindings &SettingBindings::tie(QWidget *first, QWidget *second)
{
    m_ties.emplace_back(first, second);
    return *this;
}

QList<QWidget *> SettingBindings::tiedWith(QWidget *widget) const
{
    QList<QWidget *> found{widget};
    for (int i = 0; i < found.size(); ++i) {
        for (const auto &[first, second] : m_ties) {
            if (first == found[i] && !found.contains(second))
                found << second;
            if (second == found[i] && !found.contains(first))
                found << first;
        }
    }
    found.removeFirst();
    return found;
}

SettingBindings &SettingBindings::number(QLineEdit *edit, const ParamField &f)
{
    return add(Kind::Number, edit, f, 0);
}

SettingBindings &SettingBindings::text(QLineEdit *edit, const ParamField &f)
{
    return add(Kind::Text, edit, f, 0);
}

void SettingBindings::fillOne(const Binding &b)
{
    if (b.kind == Kind::Text) {
        if (!b.bytes)
            return;
        const char *text = reinterpret_cast<const char *>(b.bytes);
        auto *edit = static_cast<QLineEdit *>(b.widget);
        edit->setText(QString::fromUtf8(text, qsizetype(strnlen(text, size_t(b.width)))));
        // What the edit shows (its input mask and length limit applied), so an
        // untouched text goes back byte for byte (bytes after its end, or
        // bytes that are no valid UTF-8, included).
        b.widget->setProperty(kShownText, edit->text());
        return;
    }
    const Location where = locationOf(b);
    const std::optional<qint64> value = readMasked(where, b.mask);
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
    case Kind::DoubleSpin: {
        auto *box = static_cast<QDoubleSpinBox *>(b.widget);
        box->setValue(double(*value) / b.scale);
        break;
    }
    case Kind::Check: {
        auto *box = static_cast<QAbstractButton *>(b.widget);
        if (b.anyOtherChecked) {
            box->setChecked(*value != b.uncheckedCode);
            break;
        }
        if (b.codes) {
            box->setChecked(b.anyNonZeroTicks ? *value != 0 : *value == b.checkedCode);
            const bool known = *value == b.checkedCode || *value == b.uncheckedCode;
            box->setProperty(kShownForOtherCode, known ? QVariant() : QVariant(box->isChecked()));
            break;
        }
        const bool set = *value != 0;
        box->setChecked(set != b.inverted);
        break;
    }
    case Kind::Number:
        static_cast<QLineEdit *>(b.widget)->setText(QString::number(*value));
        break;
    case Kind::Text:
        break;
    case Kind::Time: {
        const qint64 seconds = ((*value % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
        const QTime shown = QTime(0, 0).addSecs(int(seconds));
        static_cast<QTimeEdit *>(b.widget)->setTime(shown);
        b.widget->setProperty(kShownTime, shown);
        break;
    }
    }
}

void SettingBindings::collectOne(const Binding &b)
{
    const Location where = locationOf(b);
    switch (b.kind) {
    case Kind::Combo:
        if (const std::optional<qint64> code = currentItemData(static_cast<QComboBox *>(b.widget)))
            writeMasked(where, b.mask, *code);
        break;
    case Kind::Spin: {
        const qint64 shown = static_cast<QSpinBox *>(b.widget)->value();
        writeMasked(where, b.mask, b.mapping.toStored ? b.mapping.toStored(shown) : shown);
        break;
    }
    case Kind::DoubleSpin: {
        auto *box = static_cast<QDoubleSpinBox *>(b.widget);
        double stored = std::round(box->value() * b.scale);
        if (b.cutExtraDecimals) {
            // The value as the box shows it, in its last decimal, then cut
            // to the field's step: binary noise of the product cannot move it.
            const double shownStep = std::pow(10.0, box->decimals());
            const double perStored = shownStep / b.scale;
            if (perStored > 1.0)
                stored = std::trunc(std::round(box->value() * shownStep) / perStored);
        }
        if (stored >= double(minimumAt(where)) && stored <= double(maximumAt(where)))
            writeMasked(where, b.mask, qint64(stored));
        break;
    }
    case Kind::Check: {
        auto *box = static_cast<QAbstractButton *>(b.widget);
        const std::optional<qint64> stored = readAt(where);
        if (!stored)
            break;
        if (b.codes) {
            const bool known = *stored == b.checkedCode || *stored == b.uncheckedCode;
            const QVariant shown = box->property(kShownForOtherCode);
            if (!known && shown.isValid() && shown.toBool() == box->isChecked())
                break;
            writeMasked(where, 0, box->isChecked() ? b.checkedCode : b.uncheckedCode);
            break;
        }
        const bool set = box->isChecked() != b.inverted;
        if (!b.mask) { // a flag: any non-zero value already means "on"
            if (!set || *stored == 0)
                writeAt(where, set ? 1 : 0);
            break;
        }
        const uint64_t mask = b.mask;
        const uint64_t merged = set ? (uint64_t(*stored) | mask) : (uint64_t(*stored) & ~mask);
        writeAt(where, qint64(merged));
        break;
    }
    case Kind::Number: {
        bool ok = false;
        const qint64 value = static_cast<QLineEdit *>(b.widget)->text().trimmed().toLongLong(&ok);
        if (ok)
            writeMasked(where, b.mask, value);
        break;
    }
    case Kind::Text: {
        if (!b.bytes)
            break;
        const auto *edit = static_cast<const QLineEdit *>(b.widget);
        const QString text = edit->text();
        const QVariant shown = b.widget->property(kShownText);
        if (shown.isValid() && shown.toString() == text)
            break;
        // An edit with an input mask still gives the mask's literals ("+")
        // when it holds no input; that is an empty text, not those characters.
        const QByteArray bytes = holdsNoInput(edit) ? QByteArray() : text.toUtf8();
        if (bytes.size() > b.width)
            break;
        std::memset(b.bytes, 0, size_t(b.width));
        std::memcpy(b.bytes, bytes.constData(), size_t(bytes.size()));
        // The field now holds this text: typing the old one back is a change.
        b.widget->setProperty(kShownText, text);
        break;
    }
    case Kind::Time: {
        const QTime time = static_cast<QTimeEdit *>(b.widget)->time();
        const QVariant shown = b.widget->property(kShownTime);
        if (shown.isValid() && shown.toTime() == time)
            break;
        if (writeMasked(where, b.mask, time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0))
            b.widget->setProperty(kShownTime, time);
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
