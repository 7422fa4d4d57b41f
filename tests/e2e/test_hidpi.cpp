#include "kit/Controls.h"
#include "support/WizardFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include <cstdlib>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

constexpr int kScale = 2;

// The mean difference per colour channel between two images of the same size, 0 to 255.
double MeanDifference(const QImage& a, const QImage& b) {
    const QImage first = a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32);
    if (first.size() != second.size()) {
        return 255;
    }
    double total = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            const QRgb q = second.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q));
        }
    }
    return total / (3.0 * first.width() * first.height());
}

// How sharp an image is: the mean step in grey between horizontal neighbours.
double EdgeStrength(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    double total = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 1; x < image.width(); ++x) {
            total += std::abs(qGray(image.pixel(x, y)) - qGray(image.pixel(x - 1, y)));
        }
    }
    return total / std::max(1, image.width() * image.height());
}

// The picture drawn straight at device pixels, on the background the control shows it on.
QImage RenderedSharp(const QString& resource, QSize devicePixels, const QColor& background) {
    QImage image(devicePixels, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    QSvgRenderer(resource).render(&painter);
    return image;
}

// The same picture drawn at its logical size and blown up, as a bitmap would be.
QImage RenderedBlownUp(const QString& resource, QSize devicePixels, const QColor& background) {
    return RenderedSharp(resource, devicePixels / kScale, background)
        .scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

// At a scale factor of 2 (QT_SCALE_FACTOR=2, set before the application starts) the window
// keeps its layout in logical pixels and draws pictures, pointer and text at device pixels.
class HiDpiTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runsAtTheScaleAsked();
    void layoutIsTheSameInLogicalPixels();
    void picturesAreDrawnAtDevicePixels_data();
    void picturesAreDrawnAtDevicePixels();
    void pointerIsSharpWithItsHotSpotOnTheFingerTip();
    void textIsDrawnAtDevicePixels();
};

void HiDpiTest::runsAtTheScaleAsked() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    QCOMPARE(fixture.window().devicePixelRatio(), qreal(kScale));
}

void HiDpiTest::layoutIsTheSameInLogicalPixels() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    MainWindow& window = fixture.window();
    const QSize frame = window.FrameSizeUsed();
    QCOMPARE(window.size(), QSize(579 - frame.width(), 355 - frame.height()));
    QCOMPARE(fixture.Find("imgOriv")->geometry(), QRect(0, 0, 124, 81));
    QCOMPARE(fixture.Find("imgRegistrazione")->geometry(), QRect(124, 15, 320, 39));
    QCOMPARE(fixture.Find("imgAvanti")->geometry(), QRect(105, 7, 100, 36));
    QCOMPARE(fixture.Find("picStepNo(0)")->size(), QSize(24, 24));
    const QWidget* bar = fixture.Find("picBottoni");
    QCOMPARE(bar->geometry(), QRect(124, window.height() - 50, window.width() - 124, 50));
}

void HiDpiTest::picturesAreDrawnAtDevicePixels_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("resource");

    QTest::newRow("logo") << "imgOriv" << picture::kLogo;
    QTest::newRow("heading") << "imgRegistrazione" << picture::kHeading;
    QTest::newRow("next button") << "imgAvanti" << picture::kNext;
    QTest::newRow("quit button") << "imgEsci" << picture::kQuit;
    QTest::newRow("step indicator") << "picStepNo(0)" << picture::kStepTodo;
}

void HiDpiTest::picturesAreDrawnAtDevicePixels() {
    QFETCH(QString, control);
    QFETCH(QString, resource);

    WizardFixture fixture;
    QVERIFY(fixture.Start());
    QWidget* widget = fixture.Find(control);
    QVERIFY(widget);
    // The window's dark blue shows through the pictures' transparent parts.
    const QColor background = fixture.window().palette().color(QPalette::Window);
    const QPixmap grabbed = widget->grab();
    QCOMPARE(grabbed.devicePixelRatio(), qreal(kScale));
    const QSize devicePixels = widget->size() * kScale;
    QCOMPARE(grabbed.size(), devicePixels);

    const QImage shown = grabbed.toImage();
    const double fromSharp =
        MeanDifference(shown, RenderedSharp(resource, devicePixels, background));
    const double fromBlownUp =
        MeanDifference(shown, RenderedBlownUp(resource, devicePixels, background));
    QVERIFY2(fromSharp < 1.0, qPrintable(QString::number(fromSharp)));
    QVERIFY2(fromSharp < fromBlownUp, qPrintable(QString::number(fromBlownUp)));
}

void HiDpiTest::pointerIsSharpWithItsHotSpotOnTheFingerTip() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    const QCursor pointer = fixture.Find("imgAvanti")->cursor();
    QCOMPARE(pointer.shape(), Qt::BitmapCursor);
    const QPixmap pixmap = pointer.pixmap();
    QCOMPARE(pixmap.devicePixelRatio(), qreal(kScale));
    QCOMPARE(pixmap.size(), QSize(32, 32) * kScale);
    // Off X11 the hot spot is given in logical pixels: the finger tip of the 32 x 32 picture.
    // On X11 it is given in the pixmap's pixels; the end-to-end run at scale 2 checks the
    // pointer the X server shows.
    QCOMPARE(pointer.hotSpot(), QPoint(10, 2));
    const QImage image = pixmap.toImage();
    QVERIFY(qAlpha(image.pixel(10 * kScale + 1, 2 * kScale + 2)) > 0);
}

void HiDpiTest::textIsDrawnAtDevicePixels() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    auto* label = fixture.Find<QLabel>("lblStep(0)");
    QVERIFY(label);
    const QPixmap grabbed = label->grab();
    QCOMPARE(grabbed.devicePixelRatio(), qreal(kScale));
    QCOMPARE(grabbed.size(), label->size() * kScale);

    // The same label drawn at one pixel per logical pixel and blown up has softer edges.
    QImage logical(label->size(), QImage::Format_ARGB32);
    logical.fill(Qt::transparent);
    label->render(&logical);
    const QImage blownUp =
        logical.scaled(label->size() * kScale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double shown = EdgeStrength(grabbed.toImage());
    QVERIFY2(
        shown > 1.3 * EdgeStrength(blownUp),
        qPrintable(QString::number(shown) + u" against " + QString::number(EdgeStrength(blownUp))));
}

int main(int argc, char* argv[]) {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kScale));
    QApplication app(argc, argv);
    HiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hidpi.moc"
