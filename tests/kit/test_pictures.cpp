/*
 * Checks how the picture engine turns SVG resources into icons: their natural sizes, fitting a
 * requested size without changing shape, matching QSvgRenderer's own drawing pixel for pixel,
 * painting on high-density devices, the style's disabled look, and caching. Resources are
 * registered once in initTestCase, before any row looks up a ":/images/" path. Each data function
 * feeds rows to the test of the same name through QFETCH. The helpers draw reference images with
 * QSvgRenderer alone, so each comparison sets the engine against the library and not against
 * itself.
 */
#include "kit/Controls.h"
#include "kit/PictureEngine.h"
#include "kit/Resources.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTest>

using namespace orivreg;

namespace {

// A path under the resource prefix that the tests expect to yield no size, a null icon and no
// parsed document.
const QString kMissing = QStringLiteral(":/images/no-such-picture.svg");

QString Resource(const char* path) {
    return QString::fromLatin1(path);
}

// The picture as the SVG renderer itself draws it on a transparent image of the given size.
QImage RenderedDirectly(const QString& resource, const QSize& size) {
    // Premultiplied ARGB is the format AsPremultiplied converts engine pixmaps to, so both sides
    // of a comparison have the same format and only their pixels can differ.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&image);
    // render without a target rectangle fills the whole image, so rows compare at sizes in the
    // picture's own proportions.
    renderer.render(&painter);
    return image;
}

QImage AsPremultiplied(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { InitResources(); }

    void naturalSize_data() {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QSize>("size");
        QTest::newRow("step todo") << Resource(picture::kStepTodo) << QSize(24, 24);
        QTest::newRow("next button") << Resource(picture::kNext) << QSize(100, 36);
        QTest::newRow("heading") << Resource(picture::kHeading) << QSize(320, 39);
        QTest::newRow("title strip") << Resource(picture::kTitleStrip) << QSize(655, 15);
        QTest::newRow("application icon") << Resource(picture::kAppIcon) << QSize(256, 256);
        // An invalid QSize is the expected answer for a file that cannot be read.
        QTest::newRow("missing file") << kMissing << QSize();
    }
    void naturalSize() {
        QFETCH(QString, resource);
        QFETCH(QSize, size);
        QCOMPARE(PictureSize(resource), size);
        // Ties the two results together: the icon is null exactly when no valid size was found.
        QCOMPARE(PictureIcon(resource).isNull(), !size.isValid());
    }

    void pixmapFitsTheRequestedSizeKeepingItsShape_data() {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("drawn");
        QTest::newRow("square in square")
            << Resource(picture::kStepDone) << QSize(48, 48) << QSize(48, 48);
        QTest::newRow("square in wide")
            << Resource(picture::kStepDone) << QSize(48, 24) << QSize(24, 24);
        QTest::newRow("button in square")
            << Resource(picture::kNext) << QSize(50, 50) << QSize(50, 18);
        QTest::newRow("natural size")
            << Resource(picture::kLogo) << QSize(124, 81) << QSize(124, 81);
    }
    void pixmapFitsTheRequestedSizeKeepingItsShape() {
        QFETCH(QString, resource);
        QFETCH(QSize, requested);
        QFETCH(QSize, drawn);
        const QIcon& icon = PictureIcon(resource);
        // actualSize must report the same fitted size that pixmap then draws.
        QCOMPARE(icon.actualSize(requested), drawn);
        QCOMPARE(icon.pixmap(requested).size(), drawn);
    }

    void pixmapIsThePictureAsTheSvgRendererDrawsIt_data() {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QSize>("size");
        QTest::newRow("logo") << Resource(picture::kLogo) << QSize(124, 81);
        QTest::newRow("heading with text") << Resource(picture::kHeading) << QSize(320, 39);
        QTest::newRow("delete image, twice as large")
            << Resource(picture::kDeleteKey) << QSize(48, 48);
    }
    void pixmapIsThePictureAsTheSvgRendererDrawsIt() {
        QFETCH(QString, resource);
        QFETCH(QSize, size);
        // Converting first keeps a difference in image format from counting as a pixel difference.
        QCOMPARE(AsPremultiplied(PictureIcon(resource).pixmap(size)),
                 RenderedDirectly(resource, size));
    }

    void paintingOnADenserDeviceRendersAtItsPixels() {
        const QString resource = Resource(picture::kAddKey);
        QPixmap device(QSize(48, 48));
        // At ratio 2, the 48x48 pixmap is 24x24 in logical units, so the 24x24 paint rectangle
        // covers every pixel; a 24 pixel image scaled up would not match the 48 pixel reference.
        device.setDevicePixelRatio(2.0);
        device.fill(Qt::transparent);
        {
            QPainter painter(&device);
            PictureIcon(resource).paint(&painter, QRect(0, 0, 24, 24));
        }
        QImage drawn = AsPremultiplied(device);
        // Gives the image the same ratio as the reference, so only the pixels are compared.
        drawn.setDevicePixelRatio(1.0);
        QCOMPARE(drawn, RenderedDirectly(resource, QSize(48, 48)));
    }

    void disabledPictureIsTheStylesGreyedPicture() {
        const QIcon& icon = PictureIcon(Resource(picture::kNext));
        const QPixmap normal = icon.pixmap(QSize(100, 36));
        const QPixmap disabled = icon.pixmap(QSize(100, 36), QIcon::Disabled);
        QStyleOption option;
        // The expected greyed pixmap is made from the application palette, as the style would make
        // it.
        option.palette = QGuiApplication::palette();
        const QPixmap greyed =
            QApplication::style()->generatedIconPixmap(QIcon::Disabled, normal, &option);
        QCOMPARE(disabled.toImage(), greyed.toImage());
        // Makes sure the equality above is not met by a disabled pixmap that is just the normal
        // one.
        QVERIFY(disabled.toImage() != normal.toImage());
    }

    void eachSizeAndModeIsRenderedOnce() {
        const QIcon& icon = PictureIcon(Resource(picture::kBack));
        // cacheKey identifies a pixmap's data, so an equal key on the second call shows the stored
        // pixmap came back instead of a new rendering.
        const qint64 first = icon.pixmap(QSize(100, 36)).cacheKey();
        QCOMPARE(icon.pixmap(QSize(100, 36)).cacheKey(), first);
        QVERIFY(icon.pixmap(QSize(50, 18)).cacheKey() != first);
        // The disabled mode at the same size is stored apart from the normal one.
        QVERIFY(icon.pixmap(QSize(100, 36), QIcon::Disabled).cacheKey() != first);
    }

    void documentIsParsedOncePerFile() {
        QSvgRenderer* document = PictureDocument(Resource(picture::kQuit));
        QVERIFY(document);
        QCOMPARE(PictureDocument(Resource(picture::kQuit)), document);
        QVERIFY(PictureDocument(Resource(picture::kNext)) != document);
        // A missing file gives nullptr rather than a stored empty renderer.
        QCOMPARE(PictureDocument(kMissing), nullptr);
    }
};

QTEST_MAIN(PicturesTest)
#include "test_pictures.moc"
