#pragma once
// Setting bindings: a page declares which widget shows which parameter field,
// by parameter id, and fill and collect run over the declarations. Places and
// sizes come from the parameter dictionary when the binding is made, so no
// page types a byte offset.
//
//     bindings.combo(ui->TransmissionPeriod, field(ID_TRANS_PERIOD));
//     bindings.spin(ui->HeatTime, field(ID_ZP_HEAT_TIME));
//     bindings.check(ui->OneWireEnable, field(ID_ONEWIRE_CONFIG), 0x01);
//     bindings.checkCodes(ui->InstantSend, field(ID_INSTANT_SEND), 1, 0);
//     bindings.toggle(ui->LeakAlarm, field(ID_INPUT1_GUARD_MODE), 2, 4);
//     bindings.flag(ui->EnableSound, field(ID_SOUND));
//     bindings.time(ui->CommPeriod, field(ID_REQUEST_CYCLE));
//     bindings.number(ui->MeterAddress, field(ID_DEVICE_ADDRESS));
//     bindings.text(ui->Password, field(ID_DLMS_PASSWORD));
//
// Rules every binding keeps:
// - only the user's own action is an edit, and what the user set is kept
//   field by field in one record (useredits.h): a fill, a refill at a
//   firmware level, a list the program rebuilds and a language switch are
//   not edits. A widget nobody edited since its last fill writes nothing, so a
//   value it can only show repaired (clamped, rounded, a code its list
//   lacks, a bit pattern a box cannot hold) goes back as read; once edited,
//   it writes what it shows, whatever its bytes. A switch or list the user
//   turns back to what its field was given is no edit again: what the user
//   passed through on the way is not kept;
// - a setting nobody gave (a placeholder) that the user, asked by Apply,
//   sends anyway (UserEdits::AsShown) goes out as every widget of it shows
//   it, edited or not;
// - a list showing no item (a stored code with no list item) leaves its
//   stored value unchanged;
// - an emptied number field writes 0, and shows it once collected; a
//   numeric text that cannot be stored (not a number, out of the field's
//   range) keeps the stored value, and Apply and Export refuse it
//   (numbersNotStored); a hosted editor's number fields keep the same rule
//   (typedNumbers()); a text its field cannot hold (longer than the field,
//   or with a character an input mask's place does not stand for: those
//   take plain ASCII, as a masked edit bound here is kept to) keeps the
//   stored one, and Apply and Export refuse it (textsNotStored); a hosted
//   editor's text fields keep the same rule (typedTexts());
// - bit-field bindings change only their own bits;
// - a check box with codes of its own (a flag too) writes one of its codes
//   once edited; a toggle writes its codes;
// - a check box that turns on a number of the same field (a start-up time,
//   0 for none) writes nothing over the number while ticked, and 0 unticked;
// - a time of day shows a stored count modulo a day;
// - a switch that turns a feature on (setsUp) makes the fields that set the
//   feature up go out as shown, and a list among them that shows no item
//   gets its first item (unless the page keeps such lists empty, where no
//   item is a value of its own); turned off again, it takes them back (they
//   go out as stored, the list shows no item again) unless the user edited
//   them by hand. A list used as the switch (a mode) sets them up again, as
//   shown, at each mode the user turns it to. A switch turned back to what
//   its field was given sets up nothing: the fields go out as given, as if
//   it had never been turned;
// - a spin box whose field stores steps (ValueMapping) settles on the value
//   its field holds once its edit finishes, so what it shows goes out.
//
// When a binding applies is said right after it, in the same declaration:
//
//     bindings.combo(ui->TimeZone, field(ID_TIMEZONE).signedValue()).fromLevel(1);
//     bindings.combo(ui->Hidden, field(ID_SWITCH)).imageOnly();
//     bindings.combo(ui->Period, field(ID_TRANS_PERIOD)).withheldBelow(1);
//     bindings.flag(ui->Gnss, field(ID_GNSS)).forTypes({DEV_A, DEV_B});
//     bindings.editor(rows, {{ID_ROWS, 5}}, load, store).fromLevel(1).filledOnlyWhenWritten();
//     bindings.flag(ui->Accel, field(ID_ACCEL)).imageOnlyUnless({DEV_A});
//     bindings.editor(ui->SensorCaption, {ID_SENSOR_TYPE}, show, {}).shownOnly();
//     bindings.combo(ui->DataBits, field(ID_DATABITS)).shownByRule([=] { return currentItemData(ui->DataBits) == 1; });
//
// - forTypes: only pages built for one of these types have the binding;
// - imageOnly: no device type's lists carry the field (a test's id check
//   lets it pass); it still travels between its image and its widget;
// - imageOnlyUnless: a page that shows the field for every type it serves,
//   though only these types exchange it: for the others it is imageOnly;
// - shownOnly: an editor that shows records the device keeps for itself
//   (a caption naming a value): collect never writes them, so they go out
//   as the images hold them, and it still tells what it cannot show;
// - fromLevel / belowLevel: collect writes the field only at those firmware
//   levels (setFirmwareLevel; an unknown level opens every window), and the
//   widget is disabled at the others; fill shows it at every level;
// - filledOnlyWhenWritten: fill too leaves the widget alone at levels where
//   collect does not write it (it keeps what it showed); the widget is
//   filled from the images when its window opens;
// - withheldBelow: below that level a list shows only the note set with
//   levelNote() (data 0) and other widgets are disabled; when the level
//   reaches it again the widget is filled from the images once more.
// - shownByRule: while the function says so, a rule of the page, not the
//   user, made the widget show what it shows (a meter type that forces the
//   serial line as a fill shows it). Nobody having set it, a value other
//   than the one its field was given is no value the widget cannot show
//   (valuesNotShown) but one the rule replaced (unreadable(), marked
//   replaced): it goes out as given until the user agrees to what the
//   screen shows (Apply asks, then collects under UserEdits::AsShown).
//
// A hosted editor (a widget of the kit that shows several records) is one
// binding too: the page names the records it writes and how to load and
// store it. The editor records each field the user sets, and those a
// feature turned on sets up (UserEdits::set, UserEdits::setUp), naming
// itself; collect writes exactly those, and every other piece goes back as
// given, field by field when the record names its fields
// (EditorRecord::withFields), else piece by piece. A field the user did not
// edit keeps its value whichever neighbour of its record was edited.
//
//     using Record = SettingBindings::EditorRecord;
//     bindings.editor(inputs, {{ID_INPUT1_MODE}, Record::withFields(ID_PULSE_FILTER1, {2, 2})},
//                     [=] { inputs->updateUI(); }, [=] { inputs->updateSetting(); });
//
// The kit's editors name their records themselves (records()), so a page
// binds one in a line: bindings.editor(inputs).
//
// What goes out as given though no widget shows it (a code no item of a list
// carries, a number a box can only show clamped) is told by
// valuesNotShown(): each binding nobody set whose widget does not show what
// its field holds, and what each editor tells of its own fields: an editor
// of the kit by its valuesNotShown(), another by the report the page gives
// it. unreadable() adds the stored bytes an editor cannot read at all, which
// it tells of itself as it loads them:
//
//     bindings.editor(table, table->records(), load, store)
//         .reportsValuesNotShown([this] { return table->valuesNotShown(); });
//     bindings.editor(blocks, blocks->records(), load, store)
//         .reportsUnreadable([this] { return blocks->unreadable(); });
//
// The main window asks before such bytes a settings file gave go out.
//
// Widgets that a rule of the page moves together (a low and a high threshold
// kept in order) are tied, so a change of one may rewrite the other's field.
// The rule moves the partner under a UserEdits::RuleMove: the partner goes
// out as it shows, but its value is nobody's, so over a setting nobody gave
// Apply asks.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "device_types.h"
#include "fieldproblems.h"
#include "unreadablebytes.h"

class QAbstractButton;
class QObject;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QTimeEdit;
class QWidget;
class WithheldList;

// One little-endian number (or text) inside a parameter's record.
struct ParamField {
    uint16_t id = 0;
    int offset = 0;  // bytes from the start of the record
    int width = 0;   // bytes; 0 means the whole record
    bool isSigned = false;

    // The same parameter's field `width` bytes wide at `offset`.
    ParamField at(int byteOffset, int byteWidth) const { return {id, byteOffset, byteWidth, isSigned}; }
    ParamField signedValue() const { return {id, offset, width, true}; }
};

// The whole record of parameter `id`, unsigned.
inline ParamField field(uint16_t id) { return ParamField{id}; }

// The bytes of parameter `id` in its image, or null for an id without a record.
uint8_t *parameterBytes(uint16_t id);
// The record size of `id`; 0 for an id without a record.
int parameterSize(uint16_t id);
// A copy of the record's bytes (empty for an id without a record).
QByteArray parameterBytesCopy(uint16_t id);
// The record read as UTF-8 text up to its first zero byte, never past its end.
QString parameterText(uint16_t id);

// Reads and writes one field. A field that does not fit its record (or an id
// without one) reads as nothing and ignores writes.
std::optional<qint64> readField(const ParamField &f);
bool writeField(const ParamField &f, qint64 value);
// The field as last given (read, loaded, shown by a fill or taken by the
// device), whatever a collect wrote into the images since.
std::optional<qint64> givenField(const ParamField &f);
// The field as decimal text (a count of 2^32-1 shows as 4294967295, a signed
// field with its sign); empty for a field that does not fit its record.
QString fieldNumber(const ParamField &f);
// Smallest and largest value the field can hold.
qint64 fieldMinimum(const ParamField &f);
qint64 fieldMaximum(const ParamField &f);

// The one list-selection rule: selects the first item whose data equals
// `value` (itemOfData); with no such item the list shows no item. Returns
// whether one was found.
bool selectItemByData(QComboBox *box, qint64 value);
// The index of the first item whose data equals `value`, or -1.
int itemOfData(const QComboBox *box, qint64 value);
// For lists the program rebuilds: as selectItemByData, but with no value or no
// item for it the list keeps the item it showed.
void reselectItemByData(QComboBox *box, std::optional<qint64> value);
// The data of the current item, or nothing when the list shows no item.
std::optional<qint64> currentItemData(const QComboBox *box);
// Writes the current item's data, `width` bytes little-endian; a list showing
// no item (a stored code it does not offer) keeps the stored bytes.
void storeItemData(const QComboBox *box, uint8_t *target, int width = 1);

// Whether a widget shows what field `f` holds (in the bits of `mask`): what
// an editor tells of the fields it cannot show (valuesNotShown()). A list
// shows the item of the code; a box the number, not clamped; a check box
// 1 ticked and 0 unticked; a check box beside a box of numbers the number
// ticked and 0 unticked; an edit the number typed in `base`, or the text up
// to its first zero byte as it would store it again (one with an input mask
// shows only what the mask lets through, and its literals alone are no
// text).
bool showsField(const QComboBox *list, const ParamField &f, uint64_t mask = 0);
bool showsField(const QSpinBox *box, const ParamField &f, uint64_t mask = 0);
bool showsField(const QAbstractButton *box, const ParamField &f, uint64_t mask = 0);
bool showsField(const QAbstractButton *box, const QSpinBox *number, const ParamField &f);
bool showsNumber(const QLineEdit *edit, const ParamField &f, int base = 10);
bool showsText(const QLineEdit *edit, const ParamField &f);
// Names field `f`, which `widget` does not show, and the value it holds (in
// the bits of `mask`), for a message about what no widget shows, as the
// screen shows them (ShownSettings): "TX power (TX_POWER): 77, which its list
// does not show". A text is named alone: its bytes make no number. With no
// widget the setting is named as the screen shows it anywhere.
UnreadableBytes notShown(const QWidget *widget, const ParamField &f, uint64_t mask = 0);
UnreadableBytes notShownText(const QWidget *widget, const ParamField &f);

// What an editor tells of its fields (its valuesNotShown()): each one that
// goes out as given, nobody having set it (UserEdits::isSet, shown by the
// editor that records its edits), though its widget does not show it.
//
//     return NotShownFields(this).look(row.mode, modeField).look(row.count, countField).found();
class NotShownFields
{
public:
    explicit NotShownFields(const QObject *shownBy) : m_shownBy(shownBy) {}

    // By what `widget` shows (showsField); a field is named by its widget's
    // caption.
    template <class Widget>
    NotShownFields &look(const Widget *widget, const ParamField &f, uint64_t mask = 0)
    {
        return tell(showsField(widget, f, mask), widget, f, mask);
    }
    NotShownFields &look(const QAbstractButton *box, const QSpinBox *number, const ParamField &f);
    NotShownFields &lookText(const QLineEdit *edit, const ParamField &f);
    // By what the editor tells itself of a field it shows its own way, in
    // `widget`; without one the field is named by the editor's caption.
    NotShownFields &tell(bool shown, const QWidget *widget, const ParamField &f, uint64_t mask = 0);
    NotShownFields &tell(bool shown, const ParamField &f, uint64_t mask = 0);

    const QList<UnreadableBytes> &found() const { return m_found; }

private:
    bool goesOutUnseen(bool shown, const ParamField &f) const;

    const QObject *m_shownBy;
    QList<UnreadableBytes> m_found;
};

// What a text edit that records its own edits tells of text field `f`.
QList<UnreadableBytes> textNotShown(const QLineEdit *edit, const ParamField &f);

// The one rule for a number typed as text, whether a binding or a hosted
// editor shows it: an emptied text is 0; a text that is no number field `f`
// can hold gives nothing, and Apply and Export refuse it by the field's
// caption (numbersNotStored). Base 16 reads hexadecimal digits.
std::optional<qint64> typedNumber(const QString &text, const ParamField &f, int base = 10);
// Writes what `edit` shows into `f` by that rule, and an emptied edit then
// shows the 0 it gave; a text `f` cannot hold writes nothing. Returns what
// was written.
std::optional<qint64> storeTypedNumber(QLineEdit *edit, const ParamField &f, int base = 10);

// The one rule for a text typed into a field, whether a binding or a hosted
// editor shows it: zero-padded UTF-8, an edit with an input mask that holds
// no input giving no text. A text that is longer than field `f` (the rest of
// its record when it names no width), or that holds a character the edit's
// input mask does not stand for (its places take plain ASCII, X and x any
// character), cannot be stored: Apply and Export refuse it by the field's
// caption (textsNotStored), and storeTypedText writes nothing of it.
std::optional<FieldProblems::UnstoredText> textNotStored(QLineEdit *edit, const ParamField &f);
// Writes what `edit` shows into text field `f` by that rule; returns whether
// it did.
bool storeTypedText(QLineEdit *edit, const ParamField &f);

// Converts between what a widget shows and what the field stores (for
// example minutes shown, 5-minute steps stored). Both must be given together.
struct ValueMapping {
    std::function<qint64(qint64 stored)> toWidget;
    std::function<qint64(qint64 shown)> toStored;

    static ValueMapping scaled(qint64 factor); // shown = stored * factor
};

class SettingBindings
{
public:
    enum class Kind { Combo, Spin, DoubleSpin, Check, Number, Text, Time, Editor };

    // A record a hosted editor writes, in pieces: a piece the user set (or
    // a feature set up) goes out as the editor wrote it, any other as
    // given. The pieces are the record's fields when `fieldWidths` names
    // them (widths in bytes of one slot's fields, repeated over the record,
    // so a record of equal slots names one slot), so an edit of one field
    // leaves its neighbours as read and a number goes back whole, as read or
    // as shown, never mixed byte by byte. Without field widths the pieces
    // are `pieceSize` bytes (0: the whole record), each taken as one.
    struct EditorRecord {
        uint16_t id = 0;
        int pieceSize = 0;
        QList<int> fieldWidths;

        EditorRecord(uint16_t recordId = 0, int piece = 0) : id(recordId), pieceSize(piece) {}
        // The record `id` made of fields `widths` bytes wide, repeated over it.
        static EditorRecord withFields(uint16_t id, QList<int> widths)
        {
            EditorRecord record(id);
            record.fieldWidths = std::move(widths);
            return record;
        }
    };

    // A number typed into a field of a hosted editor: the edit, the field
    // it gives and the base it is typed in.
    struct TypedNumber {
        QLineEdit *edit = nullptr;
        ParamField field;
        int base = 10;
    };
    // A text typed into a field of a hosted editor and the field it gives.
    struct TypedText {
        QLineEdit *edit = nullptr;
        ParamField field;
    };

    static constexpr int kAnyLevel = std::numeric_limits<int>::min();
    static constexpr int kNoLevel = std::numeric_limits<int>::max();

    struct Binding {
        Kind kind = Kind::Combo;
        QWidget *widget = nullptr;
        ParamField field;
        uint64_t mask = 0;  // bits of the field this binding owns; 0 = all
        bool inverted = false;
        ValueMapping mapping;
        double scale = 1.0; // DoubleSpin: shown = stored / scale
        // Where the field lies, found in the dictionary when the binding is
        // made; null when it does not fit its record (the binding then does nothing).
        uint8_t *bytes = nullptr;
        int width = 0;
        // Check with codes of its own: ticked exactly when the field holds
        // checkedCode; writes checkedCode or uncheckedCode.
        bool codes = false;
        qint64 checkedCode = 1;
        qint64 uncheckedCode = 0;
        // A switch (toggle()): ticked whenever the field holds anything but
        // uncheckedCode, and always written back in one of the two codes.
        bool anyOtherChecked = false;
        bool anyNonZeroTicks = false; // a flag: every value but 0 shows ticked
        bool imageOnly = false;       // no device type's lists carry the field
        bool shownOnly = false;       // an editor collect never writes (shownOnly())
        bool filledOnlyWhenWritten = false; // see filledOnlyWhenWritten()
        // Written at firmware levels fromLevel <= level < belowLevel.
        int fromLevel = kAnyLevel;
        int belowLevel = kNoLevel;
        // Below this level the widget is withheld (see withheldBelow()).
        int withheldBelow = kAnyLevel;
        // Editor: the records it writes and how it loads and stores them.
        QList<EditorRecord> records;
        std::function<void()> editorFill;
        std::function<void()> editorCollect;
        // Editor: its fields typed as numbers, as they stand now.
        std::function<QList<TypedNumber>()> typedNumbers;
        // Editor: its fields typed as text, as they stand now.
        std::function<QList<TypedText>()> typedTexts;
        // Plain widgets: whether a rule of the page made it show what it
        // shows (shownByRule()).
        std::function<bool()> shownByRule;
        // Editor: its fields nobody set that its widgets do not show, and
        // the stored bytes it cannot read, as its last store left them.
        std::function<QList<UnreadableBytes>()> valuesNotShown;
        std::function<QList<UnreadableBytes>()> unreadable;
        // Editor that shows several settings: the caption the screen shows
        // for setting `id` alone and the widget that shows it (no widget:
        // the editor does not tell it apart), for messages that name it.
        std::function<FieldProblems::Caption(uint16_t id)> settingCaption;

    private:
        friend class SettingBindings;
        // Plain widgets: the widget's place in the record of edits.
        int slot = -1;
        // Editors: filled since declared. Before its first fill an editor
        // has shown nothing given, and writes all it holds.
        bool filled = false;
        std::shared_ptr<WithheldList> withheld;
        bool heldBack = false; // withheld at the current level
    };

    SettingBindings();
    ~SettingBindings();
    SettingBindings(SettingBindings &&) noexcept;
    SettingBindings &operator=(SettingBindings &&) noexcept;

    // The device type of the page (forTypes() needs it).
    void setDeviceType(EDeviceType type) { m_type = type; }

    // List selected by item data; with `mask` the code lives in those bits.
    SettingBindings &combo(QComboBox *box, const ParamField &f, uint64_t mask = 0);
    // With a mapping, a finished edit settles on the nearest value the field holds.
    SettingBindings &spin(QSpinBox *box, const ParamField &f, ValueMapping mapping = {});
    // shown = stored / divisor, for example millivolts shown as volts. A box
    // showing more decimals than the field keeps rounds to the field's step.
    SettingBindings &doubleSpin(QDoubleSpinBox *box, const ParamField &f, double divisor);
    // Ticked sets the bits of `mask`, unticked clears them (the other way round when inverted).
    // With mask 0 the whole field is an on/off flag: any non-zero value shows
    // ticked and stays stored while ticked; ticking a 0 writes 1, unticking writes 0.
    // Beside a number bound to the same field (spin, doubleSpin, number,
    // declared before the box, so that unticked the 0 wins), the box with
    // mask 0 (or a flag()) never writes over the number that goes out:
    // ticked, what the number shows goes out, also over a setting sent on
    // the user's word.
    SettingBindings &check(QAbstractButton *box, const ParamField &f, uint64_t mask, bool inverted = false);
    // Ticked exactly when the field holds checkedCode. A stored value that is
    // neither code shows unticked and stays stored while the box is untouched.
    SettingBindings &checkCodes(QAbstractButton *box, const ParamField &f, qint64 checkedCode, qint64 uncheckedCode);
    // A switch with codes of its own: ticked whenever the field holds anything
    // but `offCode` (so any non-zero byte shows as on), and written back as
    // `onCode` or `offCode`.
    SettingBindings &toggle(QAbstractButton *box, const ParamField &f, qint64 onCode = 1, qint64 offCode = 0);
    // Ticked when the field is not 0; writes 1 or 0. A stored value other
    // than 0 and 1 shows ticked and stays stored while the box is ticked.
    SettingBindings &flag(QAbstractButton *box, const ParamField &f);
    // A count of seconds shown as a time of day (the count modulo a day, a
    // negative count back from midnight).
    SettingBindings &time(QTimeEdit *edit, const ParamField &f);
    // A number typed as decimal text; an emptied edit is 0.
    SettingBindings &number(QLineEdit *edit, const ParamField &f);
    // A zero-padded UTF-8 text; shown up to its first zero byte, never past the
    // field. An edit with an input mask that holds no input stores all zeros;
    // one with a mask and no validator of its own gets one that keeps it to
    // what its mask stands for (see textNotStored), so a key or a paste of
    // another character is refused as typed.
    SettingBindings &text(QLineEdit *edit, const ParamField &f);
    // A hosted editor that loads (`fill`) and stores (`collect`) the records
    // named; fields (pieces) nobody edited keep the bytes read.
    SettingBindings &editor(QWidget *editor, const QList<EditorRecord> &records, std::function<void()> fill,
                            std::function<void()> collect);
    // An editor of the kit: its records(), loaded by updateUI() and stored
    // by updateSetting(); one with fields typed as numbers names them
    // (typedNumbers()), and one that tells which of its fields it cannot
    // show names them (valuesNotShown()).
    template <class Editor>
    SettingBindings &editor(Editor *kitEditor)
    {
        editor(kitEditor, kitEditor->records(), [kitEditor] { kitEditor->updateUI(); },
               [kitEditor] { kitEditor->updateSetting(); });
        if constexpr (NamesTypedNumbers<Editor>::value)
            typedNumbers([kitEditor] { return kitEditor->typedNumbers(); });
        if constexpr (TellsValuesNotShown<Editor>::value)
            reportsValuesNotShown([kitEditor] { return kitEditor->valuesNotShown(); });
        if constexpr (NamesItsSettings<Editor>::value)
            namesSettings([kitEditor](uint16_t id) { return kitEditor->settingCaption(id); });
        return *this;
    }
    // The fields of the editor declared last that the user types numbers
    // into. They keep the rule of number(): the editor stores each by
    // storeTypedNumber, and numbersNotStored names each the user set whose
    // text its field cannot hold. Asked for anew each time (a base may change).
    SettingBindings &typedNumbers(std::function<QList<TypedNumber>()> numbers);
    // The fields of the editor declared last that the user types texts
    // into. They keep the rule of text(): the editor stores each by
    // storeTypedText, and textsNotStored names each the user set whose text
    // its field cannot hold.
    SettingBindings &typedTexts(std::function<QList<TypedText>()> texts);
    // The editor declared last tells the stored bytes it cannot read
    // (unreadable()), as it tells the user when it loads them.
    SettingBindings &reportsUnreadable(std::function<QList<UnreadableBytes>()> report);
    // The editor declared last tells the fields nobody set that its widgets
    // do not show (valuesNotShown()); NotShownFields gathers them.
    SettingBindings &reportsValuesNotShown(std::function<QList<UnreadableBytes>()> report);
    // The editor declared last shows several settings and names each as the
    // screen shows it alone (Binding::settingCaption); a kit editor that
    // has settingCaption() does so by itself.
    SettingBindings &namesSettings(std::function<FieldProblems::Caption(uint16_t id)> caption);

    // What a list among a feature's fields that shows no item does when the
    // user turns the feature on: it gets its first item, so what it writes
    // is shown; or, where showing no item is a value of its own, it stays
    // empty and goes out as given.
    enum class EmptyLists { GetFirstItem, StayEmpty };

    // `feature` turns a feature on (a box ticked; a list showing an item
    // whose data is not 0); when the user turns it on, the fields of
    // `fields` (widgets bound here, plain or editors) go out as shown.
    SettingBindings &setsUp(QWidget *feature, const QList<QWidget *> &fields,
                            EmptyLists emptyLists = EmptyLists::GetFirstItem);

    // Conditions of the binding declared last (see the top of this file).
    SettingBindings &forTypes(std::initializer_list<EDeviceType> types);
    SettingBindings &imageOnly();
    SettingBindings &imageOnlyUnless(std::initializer_list<EDeviceType> types);
    SettingBindings &shownOnly();
    SettingBindings &filledOnlyWhenWritten();
    SettingBindings &fromLevel(int level);
    SettingBindings &belowLevel(int level);
    SettingBindings &withheldBelow(int level);
    SettingBindings &shownByRule(std::function<bool()> ruled);
    // The single item a withheld list shows, translated in `context`.
    void levelNote(const char *context, const char *note);

    // The firmware level decides what collect writes and which widgets are
    // withheld; a binding whose window opens again, or whose widget is given
    // back, is filled from the images.
    void setFirmwareLevel(int level);
    std::optional<int> firmwareLevel() const { return m_level; }
    // Whether collect writes the binding at the current level.
    bool isLive(const Binding &binding) const;
    bool isWithheld(const Binding &binding) const;

    // Images into the widgets (every binding, or only those of `widget`);
    // what they show is no edit, and the edits they replace are forgotten.
    void fill();
    void fill(QWidget *widget);
    // Widgets into the images (the bindings live at the current level): the
    // edited ones only, and of editors the fields edited.
    void collect();
    void collect(QWidget *widget);

    // The program rebuilt lists (a model shared with another window, items
    // in another language): each list nobody edited shows the images again,
    // each edited one the item the user chose (no item when it is gone).
    void showListsAgain();
    // The settings the user edited since their fill, each once (an editor's
    // records as of its last collect).
    QList<uint16_t> editedIds() const;
    // The number fields collect would write whose text their field cannot
    // store, so what they show cannot go out.
    QList<FieldProblems::Unstored> numbersNotStored() const;
    // The text fields collect would write whose text their field cannot
    // store (textNotStored), so what they show cannot go out.
    QList<FieldProblems::UnstoredText> textsNotStored() const;
    // The fields that go out as the images hold them (nobody set them since
    // their fill, or the user turned them back) whose widget does not show
    // that value: a list showing no item or another one, a box that shows
    // the value clamped, a check box over a code of neither of its states,
    // a time past a day. One entry each, naming the setting and its value.
    // Widgets of fields no device type exchanges, and withheld ones, are
    // left out. Each editor tells its own fields (reportsValuesNotShown),
    // one kept in the image telling only of the settings its type
    // exchanges; one not written at the level and not filled tells none.
    QList<UnreadableBytes> valuesNotShown() const;
    // valuesNotShown(), what each editor reports of the stored bytes it
    // cannot read (reportsUnreadable), and the fields nobody set whose
    // widget shows another value a rule of the page gave it (shownByRule),
    // marked replaced.
    QList<UnreadableBytes> unreadable() const;

    // `widget` shows or changes setting `id` outside the bindings (a
    // button that opens the dialog that writes it): messages name the
    // setting by its caption (ShownSettings), or, where `caption` is given,
    // by the text it gives (the title of the window the button opens) while
    // the widget is on screen. Such a name goes before any a binding gives.
    struct Named {
        const QWidget *widget = nullptr;
        uint16_t id = 0;
        std::function<QString()> caption;
    };
    SettingBindings &names(QWidget *widget, uint16_t id, std::function<QString()> caption = {});
    const std::vector<Named> &named() const { return m_named; }
    // `button` sends device command `command`: messages about the command
    // name it by the button's text (ShownSettings).
    SettingBindings &sends(QAbstractButton *button, int command);
    const std::vector<std::pair<const QAbstractButton *, int>> &sent() const { return m_sent; }

    // A rule of the page moves one widget when the other changes.
    SettingBindings &tie(QWidget *first, QWidget *second);
    // Every widget tied to `widget`, directly or through others (not itself).
    QList<QWidget *> tiedWith(QWidget *widget) const;

    const std::vector<Binding> &bindings() const { return m_bindings; }
    // Every parameter id bound, in declaration order, each once.
    QList<uint16_t> ids() const;
    // The ids a binding writes (an editor's records, or its field's id).
    static QList<uint16_t> idsOf(const Binding &binding);

private:
    template <class Editor, class = void>
    struct NamesTypedNumbers : std::false_type {};
    template <class Editor>
    struct NamesTypedNumbers<Editor, std::void_t<decltype(std::declval<Editor &>().typedNumbers())>>
        : std::true_type {};
    template <class Editor, class = void>
    struct NamesItsSettings : std::false_type {};
    template <class Editor>
    struct NamesItsSettings<Editor, std::void_t<decltype(std::declval<const Editor &>().settingCaption(uint16_t()))>>
        : std::true_type {};
    template <class Editor, class = void>
    struct TellsValuesNotShown : std::false_type {};
    template <class Editor>
    struct TellsValuesNotShown<Editor, std::void_t<decltype(std::declval<const Editor &>().valuesNotShown())>>
        : std::true_type {};

    SettingBindings &add(Kind kind, QWidget *widget, const ParamField &f, uint64_t mask);
    // The switch or list declared last can tell when it shows again what
    // its field was given (turned back, it is no edit).
    void noteShownAsGiven();
    Binding *last();
    void fillBinding(Binding &b);
    // What the binding's widget shows now is what was given for its field.
    static void markGiven(const Binding &b);
    void collectBinding(Binding &b);
    // Whether a rule of the page shows in a plain binding's widget another
    // value than the one its field holds, nobody having set it.
    bool replacedByRule(const Binding &b) const;
    void applyLevel(Binding &b, bool wasLive);
    // What a widget takes at a level whose collect does not write it would
    // be dropped without a word, so such a widget takes nothing. Widgets
    // written at every level are left to the page (and to the withholding).
    void enableWrittenWidgets();

    static void fillRaw(Binding &b);
    // Whether collect writes a plain binding as its widget shows it: it is
    // live and edited, or sent on the user's word.
    bool writesAsShown(const Binding &b) const;
    // Whether a check box turns on a number bound to the same field (a
    // time, 0 for none) that collect writes as shown.
    bool numberBesideWrites(const Binding &b) const;
    static void collectRaw(const Binding &b, bool numberBesideWrites = false);
    // Gives the widget of a plain binding its place in the record of edits.
    int watch(QWidget *widget);
    static bool edited(const Binding &b);
    void forgetEdits(Binding &b);

    struct Edits;
    std::shared_ptr<Edits> m_edits;

    std::vector<Binding> m_bindings;
    std::vector<std::pair<QWidget *, QWidget *>> m_ties;
    std::vector<Named> m_named;
    std::vector<std::pair<const QAbstractButton *, int>> m_sent;
    EDeviceType m_type = DEV_NONE;
    std::optional<int> m_level;
    const char *m_noteContext = nullptr;
    const char *m_note = nullptr;
    // forTypes() left the binding declared last out: its conditions go with it.
    bool m_lastLeftOut = false;
};
