#include "settingbindings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHash>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>
#include <QValidator>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "fake_system.h"
#include "finishededit.h"
#include "settingnames.h"
#include "shownsettings.h"
#include "useredits.h"
#include "withheldlist.h"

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

// Where a text field lies (the rest of its record when it names no width),
// or null when it does not fit its record.
uint8_t *textBytes(const ParamField &f, int *width)
{
    const SettingStateRecord *record = FindSettingRecord(f.id);
    const int w = !record ? 0 : f.width > 0 ? f.width : record->size - f.offset;
    if (!record || f.offset < 0 || w < 1 || f.offset + w > record->size)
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

// Whether a check box shows `value` (its bits, shifted down) ticked.
bool showsTicked(const SettingBindings::Binding &b, qint64 value)
{
    if (b.anyOtherChecked)
        return value != b.uncheckedCode;
    if (b.codes)
        return b.anyNonZeroTicks ? value != 0 : value == b.checkedCode;
    return (value != 0) != b.inverted;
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

// Only the bits of `mask` of a value (shifted down), or the whole value.
qint64 maskedValue(qint64 value, uint64_t mask)
{
    return mask ? qint64((uint64_t(value) & mask) >> lowestBit(mask)) : value;
}

// Whether a switch or list shows exactly what its field was given; null
// for the other kinds, which may show a value only repaired.
std::function<bool()> shownAsGiven(const SettingBindings::Binding &b)
{
    if (!b.bytes)
        return {};
    const ParamField own = b.field.at(b.field.offset, b.width);
    const uint64_t mask = b.mask;
    if (b.kind == SettingBindings::Kind::Check) {
        auto *button = static_cast<QAbstractButton *>(b.widget);
        return [button, own, mask, b] {
            const std::optional<qint64> given = givenField(own);
            return given && showsTicked(b, maskedValue(*given, mask)) == button->isChecked();
        };
    }
    if (b.kind == SettingBindings::Kind::Combo) {
        auto *list = static_cast<QComboBox *>(b.widget);
        return [list, own, mask] {
            const std::optional<qint64> given = givenField(own);
            return given && currentItemData(list) == maskedValue(*given, mask);
        };
    }
    return {};
}

// The field's value with only the bits of `mask`, or the whole value.
std::optional<qint64> readMasked(const Location &f, uint64_t mask)
{
    const std::optional<qint64> value = readAt(f);
    if (!value)
        return value;
    return maskedValue(*value, mask);
}

// Whether the widget of a plain binding shows the value its field holds in
// the images, as the user reads it: false where it shows none, another one
// or the value repaired (clamped, taken modulo a day, a code of neither of
// a box's states). A text is told as showsText tells it.
bool showsStored(const SettingBindings::Binding &b)
{
    using Kind = SettingBindings::Kind;
    if (b.kind == Kind::Text)
        return showsText(static_cast<const QLineEdit *>(b.widget), b.field);
    const std::optional<qint64> value = readMasked(locationOf(b), b.mask);
    if (!value)
        return true;
    switch (b.kind) {
    case Kind::Combo:
        return showsField(static_cast<const QComboBox *>(b.widget), b.field, b.mask);
    case Kind::Spin: {
        const auto *box = static_cast<const QSpinBox *>(b.widget);
        const qint64 shown = b.mapping.toWidget ? b.mapping.toWidget(*value) : *value;
        return shown == box->value();
    }
    case Kind::DoubleSpin: {
        // Shown to the box's decimals, but not clamped.
        const auto *box = static_cast<const QDoubleSpinBox *>(b.widget);
        const double shown = double(*value) / b.scale;
        return shown >= box->minimum() && shown <= box->maximum();
    }
    case Kind::Check:
        // A bit is a bit; a whole field shows only its two codes.
        if (!b.codes && b.mask)
            return true;
        if (!b.codes)
            return *value == 0 || *value == 1;
        return *value == b.checkedCode || *value == b.uncheckedCode;
    case Kind::Number:
        return showsNumber(static_cast<const QLineEdit *>(b.widget), b.field);
    case Kind::Time: {
        const QTime time = static_cast<const QTimeEdit *>(b.widget)->time();
        return time.isValid() && time.msecsSinceStartOfDay() / 1000 == *value;
    }
    case Kind::Text:
    case Kind::Editor:
        break;
    }
    return true;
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

// The width of a field in bytes, its whole record's when it names none.
int widthOf(const ParamField &f)
{
    return f.width > 0 ? f.width : parameterSize(f.id);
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

// The text an edit gives its field: an edit with an input mask still gives
// the mask's literals ("+") when it holds no input; that is an empty text,
// not those characters.
QByteArray typedText(const QLineEdit *edit)
{
    return holdsNoInput(edit) ? QByteArray() : edit->text().toUtf8();
}

// Whether every character of `text` is one the edit's input mask stands
// for: its places take plain ASCII (a digit place 0 to 9, a letter place a
// Latin letter), though the widget lets any Unicode digit or letter through;
// only X and x take any character. The mask's own literals and its blank
// stand as they are. An edit without a mask takes any text.
bool maskTakes(const QLineEdit *edit, const QString &text)
{
    const QString inputMask = edit->inputMask();
    if (inputMask.isEmpty())
        return true;
    const qsizetype split = inputMask.indexOf(u';');
    const QString mask = inputMask.left(split);
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask[i] == u'\\')
            ++i;
        else if (mask[i] == u'X' || mask[i] == u'x')
            return true;
    }
    const QString blank = split >= 0 && split + 1 < inputMask.size() ? inputMask.mid(split + 1, 1) : QStringLiteral(" ");
    const QString standing = maskLiterals(inputMask) + blank;
    return std::all_of(text.cbegin(), text.cend(),
                       [&standing](QChar c) { return c.unicode() < 0x80 || standing.contains(c); });
}

// Keeps a masked edit to what its mask stands for (maskTakes): a key or a
// paste that would bring in another character is refused as typed.
class MaskedTextValidator : public QValidator
{
public:
    explicit MaskedTextValidator(QLineEdit *edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString &input, int &) const override
    {
        return maskTakes(m_edit, input) ? Acceptable : Invalid;
    }

private:
    const QLineEdit *m_edit;
};


// A piece of an editor's record: a field, or `size` bytes, `offset` bytes
// into record `id`.
struct Piece {
    uint8_t *at = nullptr;
    int size = 0;
    uint16_t id = 0;
    int offset = 0;
};

std::vector<Piece> piecesOf(const SettingBindings::Binding &b)
{
    std::vector<Piece> pieces;
    for (const SettingBindings::EditorRecord &record : b.records) {
        uint8_t *bytes = parameterBytes(record.id);
        const int size = parameterSize(record.id);
        if (!bytes || size < 1)
            continue;
        // One slot's fields, taken in turn until the record ends.
        QList<int> widths;
        for (int width : record.fieldWidths) {
            if (width > 0)
                widths << width;
        }
        if (widths.isEmpty())
            widths << (record.pieceSize > 0 ? record.pieceSize : size);
        for (int at = 0, next = 0; at < size; next = (next + 1) % int(widths.size())) {
            const int width = qMin(widths.at(next), size - at);
            pieces.push_back({bytes + at, width, record.id, at});
            at += width;
        }
    }
    return pieces;
}

} // namespace

std::optional<qint64> typedNumber(const QString &text, const ParamField &f, int base)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return 0;
    const Location where = locate(f);
    bool ok = false;
    const qint64 value = typed.toLongLong(&ok, base);
    if (!ok || value < minimumAt(where) || value > maximumAt(where))
        return std::nullopt;
    return value;
}

std::optional<FieldProblems::UnstoredText> textNotStored(QLineEdit *edit, const ParamField &f)
{
    int width = 0;
    if (!textBytes(f, &width))
        return std::nullopt;
    if (!maskTakes(edit, edit->text()))
        return FieldProblems::UnstoredText{edit, width, false};
    if (typedText(edit).size() > width)
        return FieldProblems::UnstoredText{edit, width, true};
    return std::nullopt;
}

bool storeTypedText(QLineEdit *edit, const ParamField &f)
{
    int width = 0;
    uint8_t *target = textBytes(f, &width);
    if (!target || textNotStored(edit, f))
        return false;
    const QByteArray bytes = typedText(edit);
    std::memset(target, 0, size_t(width));
    std::memcpy(target, bytes.constData(), size_t(bytes.size()));
    return true;
}

std::optional<qint64> storeTypedNumber(QLineEdit *edit, const ParamField &f, int base)
{
    const std::optional<qint64> value = typedNumber(edit->text(), f, base);
    if (!value || !writeAt(locate(f), *value))
        return std::nullopt;
    // An emptied field went out as 0, and says so.
    if (edit->text().trimmed().isEmpty()) {
        const UserEdits::ProgramChange program;
        edit->setText(QString::number(*value));
    }
    return value;
}

// What the user's change of a plain widget records, and the features the
// page declared, kept apart from the bindings so the connections to the
// widgets outlive a move of the bindings.
struct SettingBindings::Edits {
    struct Target {
        const QWidget *shownBy = nullptr;
        ParamField field; // its width resolved
        uint64_t mask = 0; // the bits of the field the widget shows; 0: all
        // Whether the widget shows exactly what the field was given (null
        // for widgets that can show a value only repaired: spin boxes,
        // numbers, texts).
        std::function<bool()> atGiven;
    };
    struct Rule {
        int feature = -1;
        std::function<bool()> isOn;
        QList<Target> targets;
        QList<QComboBox *> lists;
    };

    QHash<const QWidget *, int> slotOf;
    // The fields each watched widget shows, their widths resolved.
    std::vector<QList<Target>> fields;
    // Lists: the data of the item the user chose last.
    std::vector<std::optional<qint64>> choice;
    std::vector<Rule> rules;

    void userChanged(int slot, QWidget *widget)
    {
        // A switch or list turned back to what it was given is no edit: the
        // record keeps what the user changed, not what the user passed
        // through.
        const QList<Target> &shown = fields[size_t(slot)];
        const bool backAtGiven = !shown.isEmpty() && std::all_of(shown.cbegin(), shown.cend(), [](const Target &f) {
            return f.atGiven && f.atGiven();
        });
        for (const Target &f : shown) {
            UserEdits::set(widget, f.field.id, f.field.offset, f.field.width, f.mask);
            if (backAtGiven)
                UserEdits::turnedBack(widget, f.field.id, f.field.offset, f.field.width);
        }
        if (auto *list = qobject_cast<QComboBox *>(widget))
            choice[size_t(slot)] = currentItemData(list);
        for (const Rule &rule : rules) {
            if (rule.feature != slot)
                continue;
            // Turned off, or to another mode: what it set up goes back first.
            // Turned back to where it was given, it sets up nothing: what the
            // user passed through is no edit.
            UserEdits::takeBack(widget);
            if (!rule.isOn() || backAtGiven)
                continue;
            for (QComboBox *list : rule.lists)
                UserEdits::showAnItem(widget, list);
            for (const Target &target : rule.targets)
                UserEdits::setUp(widget, target.shownBy, target.field.id, target.field.offset, target.field.width,
                                 target.mask);
        }
    }

    // A rule of the page moved the widget in answer to the user: what it
    // shows goes out, set up by the move (the widget stands for the rule),
    // though nobody gave it.
    void movedByRule(int slot, QWidget *widget)
    {
        for (const Target &f : fields[size_t(slot)])
            UserEdits::setUp(widget, widget, f.field.id, f.field.offset, f.field.width, f.mask);
        if (auto *list = qobject_cast<QComboBox *>(widget))
            choice[size_t(slot)] = currentItemData(list);
    }
};

std::optional<qint64> readField(const ParamField &f)
{
    return readAt(locate(f));
}

bool writeField(const ParamField &f, qint64 value)
{
    return writeAt(locate(f), value);
}

std::optional<qint64> givenField(const ParamField &f)
{
    Location where = locate(f);
    if (!where.bytes)
        return std::nullopt;
    QByteArray given = UserEdits::givenBytes(f.id, f.offset, where.width);
    if (given.size() != where.width)
        return std::nullopt;
    where.bytes = reinterpret_cast<uint8_t *>(given.data());
    return readAt(where);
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

int itemOfData(const QComboBox *box, qint64 value)
{
    for (int i = 0; i < box->count(); ++i) {
        bool ok = false;
        const qint64 data = box->itemData(i).toLongLong(&ok);
        if (ok && data == value)
            return i;
    }
    return -1;
}

bool selectItemByData(QComboBox *box, qint64 value)
{
    const int item = itemOfData(box, value);
    box->setCurrentIndex(item);
    return item >= 0;
}

void reselectItemByData(QComboBox *box, std::optional<qint64> value)
{
    const int shown = box->currentIndex();
    if (!value || !selectItemByData(box, *value))
        box->setCurrentIndex(shown);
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

void storeItemData(const QComboBox *box, uint8_t *target, int width)
{
    const std::optional<qint64> code = currentItemData(box);
    if (!code)
        return;
    for (int i = 0; i < width; ++i)
        target[i] = uint8_t(quint64(*code) >> (8 * i));
}

bool showsField(const QComboBox *list, const ParamField &f, uint64_t mask)
{
    const std::optional<qint64> value = readMasked(locate(f), mask);
    return !value || currentItemData(list) == *value;
}

bool showsField(const QSpinBox *box, const ParamField &f, uint64_t mask)
{
    const std::optional<qint64> value = readMasked(locate(f), mask);
    return !value || box->value() == *value;
}

bool showsField(const QAbstractButton *box, const ParamField &f, uint64_t mask)
{
    const std::optional<qint64> value = readMasked(locate(f), mask);
    return !value || *value == (box->isChecked() ? 1 : 0);
}

bool showsField(const QAbstractButton *box, const QSpinBox *number, const ParamField &f)
{
    const std::optional<qint64> value = readField(f);
    return !value || *value == (box->isChecked() ? number->value() : 0);
}

bool showsNumber(const QLineEdit *edit, const ParamField &f, int base)
{
    const std::optional<qint64> value = readField(f);
    return !value || typedNumber(edit->text(), f, base) == *value;
}

bool showsText(const QLineEdit *edit, const ParamField &f)
{
    int width = 0;
    const char *text = reinterpret_cast<const char *>(textBytes(f, &width));
    if (!text)
        return true;
    // What the edit would store: one with an input mask takes only what
    // the mask lets through, and with no input stores no text.
    return typedText(edit) == QByteArray(text, qsizetype(strnlen(text, size_t(width))));
}

namespace {

// Setting `id` named by `widget`, or as the screen shows it anywhere.
QString nameOf(const QWidget *widget, uint16_t id)
{
    return widget ? ShownSettings::name(widget, id) : SettingNames::of(id);
}

// Setting `id` named `name`, with the value it holds as its widget shows
// it, or alone (a text) without one.
UnreadableBytes named(uint16_t id, const QString &name, const QString &value = QString())
{
    UnreadableBytes bytes;
    bytes.ids << id;
    bytes.name = name;
    if (!value.isEmpty())
        bytes.values << value;
    bytes.what = value.isEmpty() ? name : ShownSettings::withValue(name, value);
    return bytes;
}

// A number as `box` shows it, group separators only where it shows them.
template <class Number>
QString boxText(const QAbstractSpinBox *box, Number value, int decimals = 0)
{
    QLocale locale = box->locale();
    if (!box->isGroupSeparatorShown())
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    if constexpr (std::is_floating_point_v<Number>)
        return locale.toString(value, 'f', decimals);
    else
        return locale.toString(value);
}

// What the widget of a plain binding shows for `value` (its bits), or the
// value named as one the widget does not show, by the rules of showsStored.
QString shownValue(const SettingBindings::Binding &b, qint64 value)
{
    using Kind = SettingBindings::Kind;
    const auto notShown = [&b](const QString &text) { return ShownSettings::notShownValue(b.widget, text); };
    switch (b.kind) {
    case Kind::Combo:
        return ShownSettings::listValue(static_cast<const QComboBox *>(b.widget), value);
    case Kind::Spin: {
        const auto *box = static_cast<const QSpinBox *>(b.widget);
        const qint64 shown = b.mapping.toWidget ? b.mapping.toWidget(value) : value;
        if (shown < box->minimum() || shown > box->maximum())
            return notShown(QString::number(shown));
        return box->prefix() + boxText(box, shown) + box->suffix();
    }
    case Kind::DoubleSpin: {
        const auto *box = static_cast<const QDoubleSpinBox *>(b.widget);
        const double shown = double(value) / b.scale;
        if (shown < box->minimum() || shown > box->maximum())
            return notShown(boxText(box, shown, box->decimals()));
        return box->prefix() + boxText(box, shown, box->decimals()) + box->suffix();
    }
    case Kind::Check: {
        const bool either = !b.codes ? (b.mask || value == 0 || value == 1)
                                     : (value == b.checkedCode || value == b.uncheckedCode);
        return either ? ShownSettings::checkValue(showsTicked(b, value)) : notShown(QString::number(value));
    }
    case Kind::Time: {
        const auto *edit = static_cast<const QTimeEdit *>(b.widget);
        if (value < 0 || value >= kSecondsPerDay)
            return notShown(QString::number(value));
        return QTime(0, 0).addSecs(int(value)).toString(edit->displayFormat());
    }
    case Kind::Number:
        return QString::number(value);
    case Kind::Text:
    case Kind::Editor:
        break;
    }
    return QString();
}

// A plain binding's field, which its widget does not show as it holds it
// (or a rule of the page shows another value in its place), named with
// that value; a text alone. The setting is named as all the widgets of
// `all` bound to it show it together (a set of options by its group).
UnreadableBytes whatNotShown(const SettingBindings::Binding &b, const std::vector<SettingBindings::Binding> &all)
{
    QList<const QWidget *> widgets;
    for (const SettingBindings::Binding &other : all) {
        if (other.kind != SettingBindings::Kind::Editor && other.field.id == b.field.id)
            widgets << other.widget;
    }
    const QString name = ShownSettings::name(widgets, b.field.id);
    if (b.kind == SettingBindings::Kind::Text)
        return named(b.field.id, name);
    const qint64 value = readMasked(locationOf(b), b.mask).value_or(0);
    return named(b.field.id, name, shownValue(b, value));
}

} // namespace

UnreadableBytes notShown(const QWidget *widget, const ParamField &f, uint64_t mask)
{
    const qint64 value = readMasked(locate(f), mask).value_or(0);
    return named(f.id, nameOf(widget, f.id), ShownSettings::notShownValue(widget, QString::number(value)));
}

UnreadableBytes notShownText(const QWidget *widget, const ParamField &f)
{
    return named(f.id, nameOf(widget, f.id));
}

bool NotShownFields::goesOutUnseen(bool shown, const ParamField &f) const
{
    return !shown && !UserEdits::isSet(m_shownBy, f.id, f.offset, f.width);
}

NotShownFields &NotShownFields::tell(bool shown, const QWidget *widget, const ParamField &f, uint64_t mask)
{
    if (goesOutUnseen(shown, f))
        m_found << notShown(widget, f, mask);
    return *this;
}

NotShownFields &NotShownFields::tell(bool shown, const ParamField &f, uint64_t mask)
{
    // The editor's own caption names what it shows its own way; a window
    // (a dialog's records kept by the main window) names none.
    const auto *editor = qobject_cast<const QWidget *>(m_shownBy);
    return tell(shown, editor && !editor->isWindow() ? editor : nullptr, f, mask);
}

NotShownFields &NotShownFields::look(const QAbstractButton *box, const QSpinBox *number, const ParamField &f)
{
    return tell(showsField(box, number, f), box, f);
}

NotShownFields &NotShownFields::lookText(const QLineEdit *edit, const ParamField &f)
{
    if (goesOutUnseen(showsText(edit, f), f))
        m_found << notShownText(edit, f);
    return *this;
}

QList<UnreadableBytes> textNotShown(const QLineEdit *edit, const ParamField &f)
{
    return NotShownFields(edit).lookText(edit, f).found();
}

ValueMapping ValueMapping::scaled(qint64 factor)
{
    // The nearest step: 1274 minutes in 5-minute steps is 255 steps.
    return {[factor](qint64 stored) { return stored * factor; },
            [factor](qint64 shown) {
                const qint64 half = factor / 2;
                return shown >= 0 ? (shown + half) / factor : -((-shown + half) / factor);
            }};
}

SettingBindings::SettingBindings() : m_edits(std::make_shared<Edits>()) {}
SettingBindings::~SettingBindings() = default;
SettingBindings::SettingBindings(SettingBindings &&) noexcept = default;
SettingBindings &SettingBindings::operator=(SettingBindings &&) noexcept = default;

SettingBindings &SettingBindings::add(Kind kind, QWidget *widget, const ParamField &f, uint64_t mask)
{
    Binding binding;
    binding.kind = kind;
    binding.widget = widget;
    binding.field = f;
    binding.mask = mask;
    // Resolved once, when the page declares the binding.
    if (kind == Kind::Text) {
        binding.bytes = textBytes(f, &binding.width);
    } else if (kind != Kind::Editor) {
        binding.bytes = fieldBytes(f, &binding.width);
    }
    if (kind != Kind::Editor) {
        binding.slot = watch(widget);
        if (binding.bytes)
            m_edits->fields[size_t(binding.slot)].append(
                {widget, f.at(f.offset, binding.width), binding.width <= 8 ? mask : 0, {}});
    }
    m_bindings.push_back(std::move(binding));
    m_lastLeftOut = false;
    return *this;
}

SettingBindings::Binding *SettingBindings::last()
{
    return m_lastLeftOut || m_bindings.empty() ? nullptr : &m_bindings.back();
}

SettingBindings &SettingBindings::combo(QComboBox *box, const ParamField &f, uint64_t mask)
{
    add(Kind::Combo, box, f, mask);
    noteShownAsGiven();
    return *this;
}

SettingBindings &SettingBindings::spin(QSpinBox *box, const ParamField &f, ValueMapping mapping)
{
    if (mapping.toWidget && mapping.toStored) {
        // A value the field cannot hold settles, once typed, on the one it
        // stores, so what the box shows is what goes out.
        FinishedEdit::watch(box, [box, mapping] {
            const qint64 shown = box->value();
            const qint64 settled = qBound(qint64(box->minimum()), mapping.toWidget(mapping.toStored(shown)),
                                          qint64(box->maximum()));
            if (settled != shown)
                box->setValue(int(settled));
        });
    }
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
    noteShownAsGiven();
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
    noteShownAsGiven();
    return *this;
}

SettingBindings &SettingBindings::toggle(QAbstractButton *box, const ParamField &f, qint64 onCode, qint64 offCode)
{
    checkCodes(box, f, onCode, offCode);
    m_bindings.back().anyOtherChecked = true;
    noteShownAsGiven();
    return *this;
}

SettingBindings &SettingBindings::flag(QAbstractButton *box, const ParamField &f)
{
    checkCodes(box, f, 1, 0);
    m_bindings.back().anyNonZeroTicks = true;
    noteShownAsGiven();
    return *this;
}

void SettingBindings::noteShownAsGiven()
{
    const Binding &b = m_bindings.back();
    if (b.slot >= 0 && b.bytes)
        m_edits->fields[size_t(b.slot)].last().atGiven = shownAsGiven(b);
}

SettingBindings &SettingBindings::time(QTimeEdit *edit, const ParamField &f)
{
    return add(Kind::Time, edit, f, 0);
}

SettingBindings &SettingBindings::number(QLineEdit *edit, const ParamField &f)
{
    return add(Kind::Number, edit, f, 0);
}

SettingBindings &SettingBindings::text(QLineEdit *edit, const ParamField &f)
{
    if (!edit->inputMask().isEmpty() && !edit->validator())
        edit->setValidator(new MaskedTextValidator(edit));
    return add(Kind::Text, edit, f, 0);
}

SettingBindings &SettingBindings::editor(QWidget *editor, const QList<EditorRecord> &records,
                                         std::function<void()> fill, std::function<void()> collect)
{
    add(Kind::Editor, editor, records.isEmpty() ? ParamField{} : field(records.first().id), 0);
    Binding &b = m_bindings.back();
    b.records = records;
    b.editorFill = std::move(fill);
    b.editorCollect = std::move(collect);
    return *this;
}

SettingBindings &SettingBindings::typedNumbers(std::function<QList<TypedNumber>()> numbers)
{
    if (Binding *b = last(); b && b->kind == Kind::Editor)
        b->typedNumbers = std::move(numbers);
    return *this;
}

SettingBindings &SettingBindings::typedTexts(std::function<QList<TypedText>()> texts)
{
    if (Binding *b = last(); b && b->kind == Kind::Editor)
        b->typedTexts = std::move(texts);
    return *this;
}

SettingBindings &SettingBindings::reportsUnreadable(std::function<QList<UnreadableBytes>()> report)
{
    if (Binding *b = last(); b && b->kind == Kind::Editor)
        b->unreadable = std::move(report);
    return *this;
}

SettingBindings &SettingBindings::reportsValuesNotShown(std::function<QList<UnreadableBytes>()> report)
{
    if (Binding *b = last(); b && b->kind == Kind::Editor)
        b->valuesNotShown = std::move(report);
    return *this;
}

SettingBindings &SettingBindings::namesSettings(std::function<FieldProblems::Caption(uint16_t id)> caption)
{
    if (Binding *b = last(); b && b->kind == Kind::Editor)
        b->settingCaption = std::move(caption);
    return *this;
}

int SettingBindings::watch(QWidget *widget)
{
    const auto known = m_edits->slotOf.constFind(widget);
    if (known != m_edits->slotOf.cend())
        return known.value();
    const int slot = int(m_edits->fields.size());
    m_edits->slotOf.insert(widget, slot);
    m_edits->fields.emplace_back();
    m_edits->choice.emplace_back();
    // The widget is the context: its connection ends with it. A time edit is
    // a spin box too, so it is asked first.
    const std::shared_ptr<Edits> edits = m_edits;
    const auto changed = [edits, slot, widget] {
        if (UserEdits::ruleMoving())
            edits->movedByRule(slot, widget);
        else if (!UserEdits::programChanging())
            edits->userChanged(slot, widget);
    };
    if (auto *list = qobject_cast<QComboBox *>(widget))
        QObject::connect(list, &QComboBox::currentIndexChanged, list, changed);
    else if (auto *timeEdit = qobject_cast<QTimeEdit *>(widget))
        QObject::connect(timeEdit, &QTimeEdit::timeChanged, timeEdit, changed);
    else if (auto *spinBox = qobject_cast<QSpinBox *>(widget))
        QObject::connect(spinBox, &QSpinBox::valueChanged, spinBox, changed);
    else if (auto *doubleBox = qobject_cast<QDoubleSpinBox *>(widget))
        QObject::connect(doubleBox, &QDoubleSpinBox::valueChanged, doubleBox, changed);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QObject::connect(button, &QAbstractButton::toggled, button, changed);
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        QObject::connect(edit, &QLineEdit::textChanged, edit, changed);
    return slot;
}

bool SettingBindings::edited(const Binding &b)
{
    return b.slot >= 0 && b.bytes && UserEdits::isSet(b.widget, b.field.id, b.field.offset, b.width);
}

void SettingBindings::forgetEdits(Binding &b)
{
    if (b.slot < 0) {
        UserEdits::forget(b.widget);
        return;
    }
    m_edits->choice[size_t(b.slot)].reset();
    if (b.bytes)
        UserEdits::forget(b.widget, b.field.id, b.field.offset, b.width);
}

SettingBindings &SettingBindings::setsUp(QWidget *feature, const QList<QWidget *> &fields, EmptyLists emptyLists)
{
    Edits::Rule rule;
    rule.feature = watch(feature);
    if (auto *button = qobject_cast<QAbstractButton *>(feature)) {
        rule.isOn = [button] { return button->isChecked(); };
    } else if (auto *list = qobject_cast<QComboBox *>(feature)) {
        rule.isOn = [list] { return currentItemData(list).value_or(0) != 0; };
    } else {
        rule.isOn = [] { return true; };
    }
    for (QWidget *target : fields) {
        if (auto *list = qobject_cast<QComboBox *>(target))
            rule.lists << list;
        for (const Binding &b : m_bindings) {
            if (b.widget != target)
                continue;
            if (b.kind == Kind::Editor) {
                for (const EditorRecord &record : b.records)
                    rule.targets << Edits::Target{target, field(record.id).at(0, parameterSize(record.id)), 0, {}};
                // An editor's own lists that show no item get one too.
                for (QComboBox *list : target->findChildren<QComboBox *>())
                    rule.lists << list;
            } else if (b.bytes) {
                rule.targets << Edits::Target{target, b.field.at(b.field.offset, b.width), b.width <= 8 ? b.mask : 0, {}};
            }
        }
    }
    if (emptyLists == EmptyLists::StayEmpty)
        rule.lists.clear();
    m_edits->rules.push_back(std::move(rule));
    return *this;
}

SettingBindings &SettingBindings::forTypes(std::initializer_list<EDeviceType> types)
{
    if (!last())
        return *this;
    for (EDeviceType type : types) {
        if (type == m_type)
            return *this;
    }
    const Binding &leftOut = m_bindings.back();
    if (leftOut.slot >= 0 && leftOut.bytes)
        m_edits->fields[size_t(leftOut.slot)].removeLast();
    m_bindings.pop_back();
    m_lastLeftOut = true;
    return *this;
}

SettingBindings &SettingBindings::imageOnly()
{
    if (Binding *b = last())
        b->imageOnly = true;
    return *this;
}

SettingBindings &SettingBindings::imageOnlyUnless(std::initializer_list<EDeviceType> types)
{
    for (EDeviceType type : types) {
        if (type == m_type)
            return *this;
    }
    return imageOnly();
}

SettingBindings &SettingBindings::shownOnly()
{
    if (Binding *b = last(); b && b->kind == Kind::Editor)
        b->shownOnly = true;
    return *this;
}

SettingBindings &SettingBindings::filledOnlyWhenWritten()
{
    if (Binding *b = last())
        b->filledOnlyWhenWritten = true;
    return *this;
}

SettingBindings &SettingBindings::fromLevel(int level)
{
    if (Binding *b = last())
        b->fromLevel = level;
    return *this;
}

SettingBindings &SettingBindings::belowLevel(int level)
{
    if (Binding *b = last())
        b->belowLevel = level;
    return *this;
}

SettingBindings &SettingBindings::withheldBelow(int level)
{
    Binding *b = last();
    if (!b)
        return *this;
    b->withheldBelow = level;
    if (auto *box = qobject_cast<QComboBox *>(b->widget))
        b->withheld = std::make_shared<WithheldList>(box);
    // A level already given applies at once.
    applyLevel(*b, isLive(*b));
    return *this;
}

SettingBindings &SettingBindings::shownByRule(std::function<bool()> ruled)
{
    if (Binding *b = last(); b && b->kind != Kind::Editor)
        b->shownByRule = std::move(ruled);
    return *this;
}

void SettingBindings::levelNote(const char *context, const char *note)
{
    m_noteContext = context;
    m_note = note;
}

bool SettingBindings::isLive(const Binding &b) const
{
    return !m_level || (*m_level >= b.fromLevel && *m_level < b.belowLevel);
}

bool SettingBindings::isWithheld(const Binding &b) const
{
    return m_level && *m_level < b.withheldBelow;
}

void SettingBindings::applyLevel(Binding &b, bool wasLive)
{
    const UserEdits::ProgramChange program;
    bool giveBack = false;
    if (b.withheldBelow != kAnyLevel && isWithheld(b) != b.heldBack) {
        b.heldBack = !b.heldBack;
        // The list's signals are held while its items change, so rules
        // that watch it (threshold order) never see it without its items.
        const QSignalBlocker hold(b.widget);
        if (b.withheld && b.heldBack)
            b.withheld->withhold(m_noteContext, m_note ? m_note : "");
        else if (b.withheld)
            b.withheld->restore();
        else
            b.widget->setEnabled(!b.heldBack);
        giveBack = !b.heldBack;
    }
    // What comes back shows the images, so nothing it stood in for is
    // written, and no edit of what it showed before waits to finish.
    if (giveBack || (!wasLive && isLive(b))) {
        fillRaw(b);
        forgetEdits(b);
        markGiven(b);
        FinishedEdit::forgetUnder(b.widget);
    }
}

void SettingBindings::setFirmwareLevel(int level)
{
    const UserEdits::ProgramChange program;
    std::vector<bool> wasLive;
    for (const Binding &b : m_bindings)
        wasLive.push_back(isLive(b));
    m_level = level;
    for (size_t i = 0; i < m_bindings.size(); ++i)
        applyLevel(m_bindings[i], wasLive[i]);
    enableWrittenWidgets();
}

void SettingBindings::enableWrittenWidgets()
{
    QHash<QWidget *, bool> written;
    for (const Binding &b : m_bindings) {
        if (b.fromLevel == kAnyLevel && b.belowLevel == kNoLevel)
            continue;
        bool &any = written[b.widget];
        any = any || (isLive(b) && !isWithheld(b));
    }
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        it.key()->setEnabled(it.value());
}

SettingBindings &SettingBindings::names(QWidget *widget, uint16_t id, std::function<QString()> caption)
{
    m_named.push_back({widget, id, std::move(caption)});
    return *this;
}

SettingBindings &SettingBindings::sends(QAbstractButton *button, int command)
{
    m_sent.emplace_back(button, command);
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

void SettingBindings::fillRaw(Binding &b)
{
    if (b.kind == Kind::Editor) {
        if (b.editorFill)
            b.editorFill();
        b.filled = true;
        return;
    }
    // A withheld list keeps showing its note.
    if (b.withheld && b.withheld->isWithheld())
        return;
    if (b.kind == Kind::Text) {
        if (!b.bytes)
            return;
        const char *text = reinterpret_cast<const char *>(b.bytes);
        static_cast<QLineEdit *>(b.widget)->setText(QString::fromUtf8(text, qsizetype(strnlen(text, size_t(b.width)))));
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
    case Kind::Check:
        static_cast<QAbstractButton *>(b.widget)->setChecked(showsTicked(b, *value));
        break;
    case Kind::Number:
        static_cast<QLineEdit *>(b.widget)->setText(QString::number(*value));
        break;
    case Kind::Time: {
        const qint64 seconds = ((*value % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
        static_cast<QTimeEdit *>(b.widget)->setTime(QTime(0, 0).addSecs(int(seconds)));
        break;
    }
    case Kind::Text:
    case Kind::Editor:
        break;
    }
}

bool SettingBindings::writesAsShown(const Binding &b) const
{
    // After the user's word a widget writes what it shows, edited or not; a
    // withheld list shows a note, no value.
    return isLive(b) && !b.shownOnly && (edited(b) || (UserEdits::wholeAsShown(b.field.id) && !isWithheld(b)));
}

bool SettingBindings::numberBesideWrites(const Binding &b) const
{
    // A whole field ticked for any value but 0: a check box with mask 0, or a flag.
    if (b.kind != Kind::Check || b.mask || !b.bytes || (b.codes && !b.anyNonZeroTicks))
        return false;
    return std::any_of(m_bindings.cbegin(), m_bindings.cend(), [&b, this](const Binding &other) {
        const bool number = other.kind == Kind::Spin || other.kind == Kind::DoubleSpin || other.kind == Kind::Number;
        return number && other.bytes == b.bytes && other.width == b.width && !other.mask && writesAsShown(other);
    });
}

void SettingBindings::collectRaw(const Binding &b, bool numberBesideWrites)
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
        const double stored = std::round(box->value() * b.scale);
        if (stored >= double(minimumAt(where)) && stored <= double(maximumAt(where)))
            writeMasked(where, b.mask, qint64(stored));
        break;
    }
    case Kind::Check: {
        auto *box = static_cast<QAbstractButton *>(b.widget);
        const std::optional<qint64> stored = readAt(where);
        if (!stored)
            break;
        // Beside a number of the same field that goes out as shown, the box
        // only says whether there is one: ticked, it writes nothing over the
        // number (only over a 0, which would show it unticked), given or
        // not, on the user's word or not; unticked, the field goes out as 0.
        if (numberBesideWrites) {
            const bool on = box->isChecked() != b.inverted;
            if (!on)
                writeAt(where, b.codes ? b.uncheckedCode : 0);
            else if (*stored == 0)
                writeAt(where, b.codes ? b.checkedCode : 1);
            break;
        }
        // A box the user leaves where the given value showed it keeps that
        // value, whatever code or bits it held: a flag's 3, an odd code. Over
        // a setting nobody gave, sent on the user's word, what it shows goes
        // out in its own code, never the placeholder under it.
        const bool asShown = UserEdits::wholeAsShown(b.field.id);
        if (const std::optional<qint64> given = givenField(b.field.at(b.field.offset, b.width)); given && !asShown) {
            const qint64 value = maskedValue(*given, b.mask);
            if (showsTicked(b, value) == box->isChecked()) {
                writeMasked(where, b.mask, value);
                break;
            }
        }
        if (b.codes) {
            writeMasked(where, 0, box->isChecked() ? b.checkedCode : b.uncheckedCode);
            break;
        }
        const bool set = box->isChecked() != b.inverted;
        if (!b.mask) { // a flag: any non-zero value already means "on"
            if (asShown || !set || *stored == 0)
                writeAt(where, set ? 1 : 0);
            break;
        }
        const uint64_t mask = b.mask;
        const uint64_t merged = set ? (uint64_t(*stored) | mask) : (uint64_t(*stored) & ~mask);
        writeAt(where, qint64(merged));
        break;
    }
    case Kind::Number:
        storeTypedNumber(static_cast<QLineEdit *>(b.widget), b.field);
        break;
    case Kind::Text:
        storeTypedText(static_cast<QLineEdit *>(b.widget), b.field);
        break;
    case Kind::Time: {
        const QTime time = static_cast<QTimeEdit *>(b.widget)->time();
        writeMasked(where, b.mask, time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0);
        break;
    }
    case Kind::Editor:
        if (b.editorCollect)
            b.editorCollect();
        break;
    }
}

void SettingBindings::fillBinding(Binding &b)
{
    if (b.filledOnlyWhenWritten && !isLive(b))
        return;
    // A screen built again shows what its last collect wrote: the record
    // and what was given stay, but for what a settings file wrote over it.
    // A plain fill shows everything anew, and runs for every binding of a
    // page, so it asks nothing per record.
    if (UserEdits::rebuilding()) {
        bool again = false;
        bool anew = false;
        const auto look = [&](uint16_t id) {
            again = again || UserEdits::fillsAgain(id);
            anew = anew || UserEdits::showsAnew(id);
        };
        if (b.kind == Kind::Editor) {
            for (const EditorRecord &record : b.records)
                look(record.id);
        } else {
            look(b.field.id);
        }
        if (!again)
            return;
        fillRaw(b);
        if (!anew)
            return;
    } else {
        fillRaw(b);
    }
    forgetEdits(b);
    markGiven(b);
}

void SettingBindings::markGiven(const Binding &b)
{
    const bool rebuilding = UserEdits::rebuilding();
    if (b.kind == Kind::Editor) {
        for (const EditorRecord &record : b.records) {
            if (!rebuilding || UserEdits::showsAnew(record.id))
                UserEdits::given(record.id);
        }
    } else if (b.bytes && (!rebuilding || UserEdits::showsAnew(b.field.id))) {
        UserEdits::given(b.field.id, b.field.offset, b.width);
    }
}

void SettingBindings::collectBinding(Binding &b)
{
    if (b.kind != Kind::Editor) {
        if (writesAsShown(b))
            collectRaw(b, numberBesideWrites(b));
        return;
    }
    if (!isLive(b) || b.shownOnly)
        return;
    // An editor too writes what it shows on the user's word, record by record.
    const auto asShown = [&b, this](uint16_t id) { return UserEdits::wholeAsShown(id) && !isWithheld(b); };
    if (!b.filled) {
        collectRaw(b);
        return;
    }
    // What nobody set goes back as given: beneath the editor before it
    // writes, where the user's word sends what it shows (what it leaves
    // unwritten, a list showing no item, stays as given), and over what it
    // wrote everywhere else.
    const std::vector<Piece> pieces = piecesOf(b);
    const auto giveBack = [&](bool shown) {
        for (const Piece &piece : pieces) {
            if (asShown(piece.id) != shown || UserEdits::isSet(b.widget, piece.id, piece.offset, piece.size))
                continue;
            const QByteArray given = UserEdits::givenBytes(piece.id, piece.offset, piece.size);
            if (given.size() == piece.size)
                std::memcpy(piece.at, given.constData(), size_t(piece.size));
        }
    };
    giveBack(true);
    collectRaw(b);
    giveBack(false);
}

void SettingBindings::fill()
{
    const UserEdits::ProgramChange program;
    for (Binding &b : m_bindings)
        fillBinding(b);
}

void SettingBindings::fill(QWidget *widget)
{
    const UserEdits::ProgramChange program;
    for (Binding &b : m_bindings) {
        if (b.widget == widget)
            fillBinding(b);
    }
}

void SettingBindings::collect()
{
    for (Binding &b : m_bindings)
        collectBinding(b);
}

void SettingBindings::collect(QWidget *widget)
{
    for (Binding &b : m_bindings) {
        if (b.widget == widget)
            collectBinding(b);
    }
}

void SettingBindings::showListsAgain()
{
    const UserEdits::ProgramChange program;
    for (Binding &b : m_bindings) {
        auto *list = qobject_cast<QComboBox *>(b.widget);
        if (!list || b.kind != Kind::Combo)
            continue;
        if (!edited(b)) {
            fillRaw(b);
            continue;
        }
        const std::optional<qint64> chosen = m_edits->choice[size_t(b.slot)];
        if (chosen)
            selectItemByData(list, *chosen);
        else
            list->setCurrentIndex(-1);
    }
}

QList<uint16_t> SettingBindings::editedIds() const
{
    QList<const QObject *> widgets;
    for (const Binding &b : m_bindings)
        widgets << b.widget;
    return UserEdits::ids(widgets);
}

QList<FieldProblems::Unstored> SettingBindings::numbersNotStored() const
{
    QList<FieldProblems::Unstored> unstored;
    const auto check = [&unstored](QWidget *edit, const QString &text, const ParamField &f, int base) {
        if (!typedNumber(text, f, base))
            unstored.append({edit, fieldMinimum(f), fieldMaximum(f)});
    };
    for (const Binding &b : m_bindings) {
        if (!isLive(b))
            continue;
        if (b.kind == Kind::Number && edited(b))
            check(b.widget, static_cast<const QLineEdit *>(b.widget)->text(), b.field, 10);
        if (b.kind != Kind::Editor || !b.typedNumbers)
            continue;
        // Of an editor, the numbers the user typed: the rest go back as given.
        for (const TypedNumber &number : b.typedNumbers()) {
            const ParamField &f = number.field;
            if (UserEdits::isSet(b.widget, f.id, f.offset, widthOf(f)))
                check(number.edit, number.edit->text(), f, number.base);
        }
    }
    return unstored;
}

QList<FieldProblems::UnstoredText> SettingBindings::textsNotStored() const
{
    QList<FieldProblems::UnstoredText> unstored;
    const auto check = [&unstored](QLineEdit *edit, const ParamField &f) {
        if (const std::optional<FieldProblems::UnstoredText> text = textNotStored(edit, f))
            unstored << *text;
    };
    for (const Binding &b : m_bindings) {
        if (!isLive(b))
            continue;
        if (b.kind == Kind::Text && edited(b))
            check(static_cast<QLineEdit *>(b.widget), b.field);
        if (b.kind != Kind::Editor || !b.typedTexts)
            continue;
        for (const TypedText &text : b.typedTexts()) {
            const ParamField &f = text.field;
            if (UserEdits::isSet(b.widget, f.id, f.offset, widthOf(f)))
                check(text.edit, f);
        }
    }
    return unstored;
}

QList<UnreadableBytes> SettingBindings::valuesNotShown() const
{
    // A field two widgets show is shown when either shows it, and the
    // user's when either is.
    const auto sameField = [](const Binding &a, const Binding &b) {
        return a.kind != Kind::Editor && a.bytes == b.bytes && a.width == b.width && a.mask == b.mask;
    };
    const auto usersOrShown = [](const Binding &b) {
        return UserEdits::ids({b.widget}).contains(b.field.id) || showsStored(b);
    };
    QList<UnreadableBytes> found;
    QList<const Binding *> told;
    for (const Binding &b : m_bindings) {
        if (b.kind == Kind::Editor || !b.bytes || b.imageOnly || isWithheld(b)
            || (b.filledOnlyWhenWritten && !isLive(b)) || replacedByRule(b))
            continue;
        if (std::any_of(told.cbegin(), told.cend(), [&](const Binding *t) { return sameField(*t, b); }))
            continue;
        told << &b;
        if (std::any_of(m_bindings.cbegin(), m_bindings.cend(),
                        [&](const Binding &other) { return sameField(other, b) && usersOrShown(other); }))
            continue;
        found << whatNotShown(b, m_bindings);
    }
    for (const Binding &b : m_bindings) {
        if (b.kind != Kind::Editor || !b.valuesNotShown || (b.filledOnlyWhenWritten && !isLive(b)))
            continue;
        QList<UnreadableBytes> ofEditor = b.valuesNotShown();
        // An editor kept in the image for records its type does not
        // exchange tells of those it does exchange only.
        if (b.imageOnly) {
            ofEditor.removeIf([this](const UnreadableBytes &bytes) {
                return std::any_of(bytes.ids.cbegin(), bytes.ids.cend(),
                                   [this](int id) { return !DeviceTypesSettings.contains(uint8_t(m_type), id); });
            });
        }
        found << ofEditor;
    }
    return ShownSettings::merged(found);
}

bool SettingBindings::replacedByRule(const Binding &b) const
{
    if (b.kind == Kind::Editor || !b.shownByRule || !b.bytes || b.imageOnly || !isLive(b) || isWithheld(b)
        || !b.shownByRule())
        return false;
    return !UserEdits::ids({b.widget}).contains(b.field.id) && !showsStored(b);
}

QList<UnreadableBytes> SettingBindings::unreadable() const
{
    QList<UnreadableBytes> found = valuesNotShown();
    for (const Binding &b : m_bindings) {
        if (b.kind == Kind::Editor && b.unreadable && !b.imageOnly)
            found << b.unreadable();
        if (replacedByRule(b)) {
            UnreadableBytes bytes = whatNotShown(b, m_bindings);
            bytes.replaced = true;
            found << bytes;
        }
    }
    return ShownSettings::merged(found);
}

QList<uint16_t> SettingBindings::idsOf(const Binding &b)
{
    QList<uint16_t> ids;
    if (b.kind != Kind::Editor)
        return {b.field.id};
    for (const EditorRecord &record : b.records)
        ids << record.id;
    return ids;
}

QList<uint16_t> SettingBindings::ids() const
{
    QList<uint16_t> ids;
    for (const Binding &b : m_bindings) {
        for (uint16_t id : idsOf(b)) {
            if (!ids.contains(id))
                ids << id;
        }
    }
    return ids;
}
