// The largest device page (the hub, code 157): building it, filling and
// collecting it and a language change, each as a ratio to building its bare
// form; and the page's setting bindings against the same fields read and
// written by hand-written code. The bindings may cost at most 1.2 times the
// hand-written code.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "DevicesInterface.h"
#include "apptranslation.h"
#include "fake_system.h"
#include "pageregistry.h"
#include "settingbindings.h"
#include "startup.h"
#include "ui_DW.h"

namespace {

// Used both as the current device type and as the code the page registry builds.
constexpr uint8_t kCode = DEV_DW2_V2;

// Expects at least one value; main guarantees at least five runs.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Median time of `runs` calls of `work`, in microseconds.
double timeIt(int runs, const std::function<void()> &work)
{
    // The timer restarts for each call, so a sample covers only that call of `work`.
    std::vector<double> samples;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        work();
        samples.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    return median(samples);
}

// What a page would do by hand for the same fields: each binding turned into
// direct code on its widget and its bytes, with nothing looked up.
struct HandWritten {
    // One fill closure and one collect closure per binding the switch supports, in the same order
    // as the bindings.
    std::vector<std::function<void()>> fill;
    std::vector<std::function<void()>> collect;
};

// Builds the value from the highest byte down, then sign-extends from the field's top bit.
// Example: width 2, bytes FE FF: raw 0xFFFE has bit 15 set, so the upper bits are filled and the
// result is -2. Width 8 skips the extension, since it needs none.
qint64 readLittleEndian(const uint8_t *bytes, int width, bool isSigned)
{
    uint64_t raw = 0;
    for (int i = width - 1; i >= 0; --i)
        raw = (raw << 8) | bytes[i];
    if (isSigned && width < 8 && (raw >> (width * 8 - 1)) & 1)
        raw |= ~uint64_t(0) << (width * 8);
    return qint64(raw);
}

// Writes the low byte first and keeps only `width` bytes. Example: -2 at width 2 gives FE FF.
void writeLittleEndian(uint8_t *bytes, int width, qint64 value)
{
    for (int i = 0; i < width; ++i)
        bytes[i] = uint8_t(uint64_t(value) >> (8 * i));
}

// Each closure holds the widget and byte pointers by value, so it is valid only while the page
// that owns them exists.
HandWritten handWritten(const SettingBindings &bindings)
{
    using Kind = SettingBindings::Kind;
    HandWritten code;
    for (const SettingBindings::Binding &b : bindings.bindings()) {
        uint8_t *bytes = b.bytes;
        const int width = b.width;
        const bool isSigned = b.field.isSigned;
        if (!bytes || b.mask || b.mapping.toWidget)
            continue; // the hub binds whole fields only; others are left out of both sides
        switch (b.kind) {
        case Kind::Combo: {
            auto *box = static_cast<QComboBox *>(b.widget);
            // findData returns -1 when no item holds the stored value, which leaves no item
            // selected. The collect step then writes nothing.
            code.fill.push_back([=] { box->setCurrentIndex(box->findData(int(readLittleEndian(bytes, width, isSigned)))); });
            code.collect.push_back([=] {
                if (box->currentIndex() >= 0)
                    writeLittleEndian(bytes, width, box->currentData().toLongLong());
            });
            break;
        }
        case Kind::Spin: {
            auto *box = static_cast<QSpinBox *>(b.widget);
            code.fill.push_back([=] { box->setValue(int(readLittleEndian(bytes, width, isSigned))); });
            code.collect.push_back([=] { writeLittleEndian(bytes, width, box->value()); });
            break;
        }
        case Kind::Check: {
            auto *box = static_cast<QAbstractButton *>(b.widget);
            // Read as unsigned, so any nonzero value checks the box; collect writes back exactly 1
            // or 0.
            code.fill.push_back([=] { box->setChecked(readLittleEndian(bytes, width, false) != 0); });
            code.collect.push_back([=] { writeLittleEndian(bytes, width, box->isChecked() ? 1 : 0); });
            break;
        }
        case Kind::Number: {
            auto *edit = static_cast<QLineEdit *>(b.widget);
            code.fill.push_back([=] { edit->setText(QString::number(readLittleEndian(bytes, width, isSigned))); });
            // Text that does not parse as a number gives 0, and 0 is written.
            code.collect.push_back([=] { writeLittleEndian(bytes, width, edit->text().toLongLong()); });
            break;
        }
        // Other kinds are left out here and in comparable alike, so both sides time the same set.
        default:
            break;
        }
    }
    return code;
}

// The bindings the hand-written code covers, run through the kit.
void comparable(const SettingBindings &bindings, SettingBindings &kit)
{
    using Kind = SettingBindings::Kind;
    // The skip rule must match handWritten's exactly, or the kit and the hand-written code would
    // time different sets of fields.
    for (const SettingBindings::Binding &b : bindings.bindings()) {
        if (!b.bytes || b.mask || b.mapping.toWidget)
            continue;
        switch (b.kind) {
        case Kind::Combo: kit.combo(static_cast<QComboBox *>(b.widget), b.field); break;
        case Kind::Spin: kit.spin(static_cast<QSpinBox *>(b.widget), b.field); break;
        case Kind::Check: kit.check(static_cast<QAbstractButton *>(b.widget), b.field, 0); break;
        case Kind::Number: kit.number(static_cast<QLineEdit *>(b.widget), b.field); break;
        default: break;
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before the QApplication is created, so the bench runs with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dummyOutput);
    QApplication app(argc, argv);
    prepareApplication(app);
    set_default_settings();
    CurrentDeviceType = kCode;
    // At least five runs, 41 by default.
    const int runs = argc > 1 ? std::max(5, atoi(argv[1])) : 41;

    // The baseline: only the generated form's setup on a plain widget. Every other row is divided
    // by it.
    const double form = timeIt(runs, [] {
        QWidget widget;
        Ui::DW ui;
        ui.setupUi(&widget);
    });
    // Each sample includes deleting the built page as well as building it.
    const double build = timeIt(runs, [] { delete PageRegistry::instance().build(kCode); });

    // A single page is kept for the fill, collect and language timings and for the binding
    // comparison.
    std::unique_ptr<DevicesInterface> page(PageRegistry::instance().build(kCode));
    const double fill = timeIt(runs, [&] { page->fillCurrentDevSettings(); });
    const double collect = timeIt(runs, [&] { page->collectNewDevSettings(); });

    AppTranslation russian;
    russian.load();
    bool inRussian = false;
    const double language = timeIt(runs, [&] {
        // Every other run back to English, so each one changes the language.
        if (inRussian)
            russian.remove();
        else
            russian.install();
        inRussian = !inRussian;
        // sendEvent delivers the event synchronously, so the page's handling of it falls inside
        // the sample.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(page.get(), &change);
    });
    // After an odd number of runs the Russian translation is still installed; this leaves the
    // application in English.
    russian.remove();

    SettingBindings kit;
    comparable(page->settingBindings(), kit);
    const HandWritten hand = handWritten(page->settingBindings());
    // Each sample repeats fill and collect 200 times, so a sample is long enough to time reliably.
    const int rounds = 200;
    const double kitTime = timeIt(runs, [&] {
        for (int i = 0; i < rounds; ++i) {
            kit.fill();
            kit.collect();
        }
    });
    const double handTime = timeIt(runs, [&] {
        for (int i = 0; i < rounds; ++i) {
            for (const auto &step : hand.fill)
                step();
            for (const auto &step : hand.collect)
                step();
        }
    });

    std::printf("page: hub (code %d), %zu bindings (%zu compared with hand-written code), median of %d runs\n",
                kCode, page->settingBindings().bindings().size(), hand.fill.size(), runs);
    std::printf("bare form          %9.1f us  1.00\n", form);
    std::printf("build page         %9.1f us  %.2f\n", build, build / form);
    std::printf("fill               %9.1f us  %.2f\n", fill, fill / form);
    std::printf("collect            %9.1f us  %.2f\n", collect, collect / form);
    std::printf("language change    %9.1f us  %.2f\n", language, language / form);
    // Exit 1 when the kit costs more than 1.2 times the hand-written code.
    const double ratio = kitTime / handTime;
    std::printf("bindings fill+collect x%d: kit %.1f us, hand-written %.1f us, ratio %.2f (limit 1.20) %s\n", rounds,
                kitTime, handTime, ratio, ratio <= 1.2 ? "OK" : "TOO SLOW");
    return ratio <= 1.2 ? 0 : 1;
}
