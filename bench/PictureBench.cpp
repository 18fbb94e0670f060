// The largest outside picture the door lets in (40 megapixels), read for a
// place on the news board as the window does. A JPEG is decoded at the size
// shown; a PNG must be decoded whole. What this costs is the time the door
// does not read a card while the news is drawn.
#include "BenchApplication.h"
#include "support/OutsidePicture.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QString LargestPicture(const QTemporaryDir& pvFolder, const char* pvFormat, const char* pvName) {
    QImage lvImage(7300, 5475, QImage::Format_RGB32); // 39.97 megapixels
    lvImage.fill(Qt::white);
    QPainter lvPainter(&lvImage);
    for (int y = 0; y < lvImage.height(); y += 40) {
        lvPainter.fillRect(0, y, lvImage.width(), 20, QColor((y * 7) % 256, 80, 160));
    }
    lvPainter.end();
    const QString lvPath = pvFolder.path() + QLatin1Char('/') + QLatin1String(pvName);
    lvImage.save(lvPath, pvFormat);
    return lvPath;
}

void ReadForTheBoard(benchmark::State& pvState, const char* pvFormat, const char* pvName) {
    BenchApplication();
    QTemporaryDir lvFolder;
    const QString lvPath = LargestPicture(lvFolder, pvFormat, pvName);
    for (auto _ : pvState) {
        QString lvWhy;
        benchmark::DoNotOptimize(ReadOutsidePicture(lvPath, QSize(300, 300), lvWhy));
    }
}

void BM_LargestJpegForTheNewsBoard(benchmark::State& pvState) {
    ReadForTheBoard(pvState, "JPG", "largest.jpg");
}
void BM_LargestPngForTheNewsBoard(benchmark::State& pvState) {
    ReadForTheBoard(pvState, "PNG", "largest.png");
}
BENCHMARK(BM_LargestJpegForTheNewsBoard)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LargestPngForTheNewsBoard)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
