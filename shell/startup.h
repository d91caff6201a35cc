#pragma once

#include <QString>
#include <QtGlobal>

class QApplication;
class QWidget;

// Discards every diagnostic message; the handler the program runs with.
void dummyOutput(QtMsgType type, const QMessageLogContext &context, const QString &message);
// Appends every diagnostic message as one line to "output.log" in the working
// directory (for a developer's build; start-up does not install it).
void toFileOutput(QtMsgType type, const QMessageLogContext &context, const QString &message);

// Message pattern of the whole process.
extern const char *const kMessagePattern;

// Starts reading the system's font configuration on a worker thread, so that
// it overlaps with creating the application object; registerEmbeddedFonts
// waits for it before the first font is used. Call before the application
// object.
void startFontConfigWarmUp();

// Identity (which also names the settings store), window icon and style.
void prepareIdentity(QApplication &app);

// The embedded fonts, registered on the first call: the label printer's
// barcode font and the condensed face. Returns the family the condensed face
// registered under, or an empty string when its resource is missing. Due
// before the first text is measured: a font registered later makes every
// font be looked up again.
QString registerEmbeddedFonts();

// prepareIdentity and registerEmbeddedFonts together.
QString prepareApplication(QApplication &app);

// Benchmark and test seam: when CONFIGURATOR_READY_FD names a descriptor, the
// first idle moment after the window is shown writes "ready\n" to it, then
// one line "phase <name> <monotonic clock in ns>" per start-up mark when
// CONFIGURATOR_STARTUP_PHASES is set; when CONFIGURATOR_QUIT_WHEN_READY is
// set, the program then quits.
void armStartupMarker(QWidget *shownWindow);

// Notes that start-up has reached `phase` (a literal). Costs nothing unless
// CONFIGURATOR_STARTUP_PHASES is set.
void startupMark(const char *phase);
