#pragma once

#include <QString>

// Makes the label pictures and the embedded barcode font "Code 128"
// available; call once the application object exists (repeated calls do
// nothing more). Returns the barcode font's family, empty if it could not be
// registered.
QString registerLabelFonts();
