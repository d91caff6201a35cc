#pragma once
// Progress of a firmware transfer as the progress window shows it.

// done / (total / 100), truncated and kept within 0..100. A device may report
// more done than its total; the quotient is bounded before it becomes an int.
inline int percentOf(double done, double total)
{
    const double percent = done / (total * 0.01);
    if (!(percent > 0))
        return 0;
    return percent >= 100 ? 100 : int(percent);
}
