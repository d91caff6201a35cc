// Table-driven front labels at 600 dpi: the median time to render each
// label, set against drawing its template picture alone (load, fit and draw
// on a canvas of the label's size), which every label pays.
//   labels_bench [runs per label, default 15]

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "labelcanvas.h"
#include "labelfonts.h"
#include "labelprinter.h"
#include "labelssettings.h"
#include "startup.h"

namespace {

// Sorts the samples and returns the one at index size/2. With the default 15 runs that is index 7,
// the true median. For an even count it is the upper of the two middle values. Callers always pass
// at least one run.
double medianMs(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

QSizeF canvasOf(LabelsSettings::Sizes size)
{
    // Size 0's 31 mm paper is painted on a 30 mm canvas.
    return size == LabelsSettings::SIZE_31X31 ? QSizeF(30, 30) : LabelsSettings::getPaperSize(size);
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(dummyOutput);
    QApplication app(argc, argv);
    prepareApplication(app);
    registerLabelFonts();
    // atoi gives 0 for a non-numeric argument, which max raises to 1.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    LabelPrinter printer{TPrinterSettings()};
    // The same fixed value is used for every label, so every template is rendered with identical
    // data.
    const QString devEui = QStringLiteral("70B3D5E75E0A1B2C");

    std::printf("%-6s %-4s %-42s %10s %10s %6s\n", "code", "lang", "template", "label ms",
                "picture ms", "ratio");
    std::vector<double> ratios;
    // A label with no Russian template is skipped in both languages. English is timed only where
    // an English template exists.
    for (auto it = LabelsSettings::LABELS.cbegin(); it != LabelsSettings::LABELS.cend(); ++it) {
        if (it->ruImage.isEmpty())
            continue;
        for (int lang : {0, 1}) {
            if (lang == 1 && it->enImage.isEmpty())
                continue;
            CurrentLang = lang;
            const QString path = lang == 1 ? it->enImage : it->ruImage;
            const QSizeF mm = canvasOf(it->size);
            // Times the full composition of the front label at 600 dpi; the image is discarded
            // right away.
            const double label = medianMs(runs, [&] {
                const QImage image = printer.ComposeFrontLabelInt(devEui, 600, it.key());
                Q_UNUSED(image);
            });
            // The baseline loads the template from its file on every run, so file loading is
            // counted on both sides of the ratio.
            const double picture = medianMs(runs, [&] {
                LabelCanvas canvas(mm.width(), mm.height(), 600);
                QPainter painter(&canvas.image());
                canvas.drawTemplate(painter, QImage(path), true);
            });
            ratios.push_back(label / picture);
            // The printed template path drops its first two characters.
            std::printf("%-6d %-4s %-42s %10.2f %10.2f %6.2f\n", int(it.key()),
                        lang == 1 ? "en" : "ru", qPrintable(path.mid(2)), label, picture,
                        label / picture);
        }
    }
    // The summary uses the same index-size/2 rule as medianMs.
    std::sort(ratios.begin(), ratios.end());
    std::printf("median ratio label / picture alone: %.2f over %zu labels\n",
                ratios[ratios.size() / 2], ratios.size());
    return 0;
}
