/*
 * Renders the program's SVG pictures for QIcon. One QSvgRenderer per file is shared through
 * PictureDocument. Each PictureIconEngine keeps its own cache of pixmaps, keyed by requested size
 * and icon mode.
 */
#include "kit/PictureEngine.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace orivreg {
namespace {

quint64 PixmapKey(const QSize& size, QIcon::Mode mode) {
    // Width goes in the upper 32 bits, height in bits 8 to 23 and the mode in the low byte.
    // Example: 32×16 in mode Normal (0) gives (32 << 32) | (16 << 8).
    return (static_cast<quint64>(static_cast<quint32>(size.width())) << 32) |
           (static_cast<quint64>(static_cast<quint16>(size.height())) << 8) |
           static_cast<quint64>(mode);
}

}  // namespace

QSvgRenderer* PictureDocument(const QString& resourcePath) {
    // Owned by the application, so that they go with it; a test that makes a new application
    // parses the files again.
    static QHash<QString, QPointer<QSvgRenderer>> documents;
    QPointer<QSvgRenderer>& document = documents[resourcePath];
    // A null pointer means the file was never loaded, or its renderer went with an application
    // that no longer exists. An invalid document stays in the table, so later calls return nullptr
    // without parsing the file again.
    if (!document) {
        document = new QSvgRenderer(resourcePath, QCoreApplication::instance());
    }
    return document->isValid() ? document.data() : nullptr;
}

PictureIconEngine::PictureIconEngine(QString resourcePath)
    : m_resourcePath(std::move(resourcePath)) {}

QSize PictureIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    const QSvgRenderer* document = PictureDocument(m_resourcePath);
    if (!document) {
        return {};
    }
    // The picture's own size is shrunk or grown to fit the request with its proportions kept. For
    // example, 100×50 asked at 40×40 gives 40×20. An empty natural size is returned as it is, and
    // pixmap then draws nothing.
    QSize fitted = document->defaultSize();
    if (!fitted.isEmpty()) {
        fitted.scale(size, Qt::KeepAspectRatio);
    }
    return fitted;
}

QPixmap PictureIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    const quint64 key = PixmapKey(size, mode);
    if (const auto cached = m_pixmaps.constFind(key); cached != m_pixmaps.cend()) {
        return *cached;
    }
    QSvgRenderer* document = PictureDocument(m_resourcePath);
    const QSize rendered = actualSize(size, mode, state);
    if (!document || rendered.isEmpty()) {
        return {};
    }
    QImage image(rendered, QImage::Format_ARGB32_Premultiplied);
    // Starts from a fully transparent image, so the parts the SVG does not cover stay see-through.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        document->render(&painter);
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    // Disabled and other modes get their look from the widget style only when a QApplication
    // exists. Otherwise, or if the style gives no pixmap, the plain rendering is used.
    if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // The greyed look of the style in use, as Qt gives any icon.
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        const QPixmap styled = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        if (!styled.isNull()) {
            pixmap = styled;
        }
    }
    // Stored under the requested size, not the fitted one, so the same request finds it next time.
    m_pixmaps.insert(key, pixmap);
    return pixmap;
}

void PictureIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                              QIcon::State state) {
    QSize deviceSize = rect.size();
    if (painter->device()) {
        // Renders at device pixels: a 16×16 rect on a device with ratio 2 asks for 32×32.
        // drawPixmap then fits the result into the logical rect, so it stays sharp.
        deviceSize *= painter->device()->devicePixelRatio();
    }
    painter->drawPixmap(rect, pixmap(deviceSize, mode, state));
}

QIconEngine* PictureIconEngine::clone() const {
    // The copy starts with an empty pixmap cache. It shares the parsed document through
    // PictureDocument.
    return new PictureIconEngine(m_resourcePath);
}

QString PictureIconEngine::key() const {
    return QStringLiteral("orivreg-picture");
}

bool PictureIconEngine::isNull() {
    return PictureDocument(m_resourcePath) == nullptr;
}

}  // namespace orivreg
