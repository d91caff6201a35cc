#pragma once
// The boxes that show a device's text output. A device may print without
// end, so each box keeps only the newest lines.

class QPlainTextEdit;

constexpr int MaxLogLines = 10000;

// Caps the box at MaxLogLines; the oldest lines go first.
void configureLogBox(QPlainTextEdit *box);
