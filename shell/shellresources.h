#pragma once

// Registers the shell's embedded pictures and font. The resources live in a
// static library, so they must be pulled in by name; safe to call repeatedly.
void initShellResources();
