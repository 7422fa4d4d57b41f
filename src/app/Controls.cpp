/*
 * Provides the picture-drawn controls: a frame that fills a colour and draws a picture, a plain
 * picture, and a picture button, all painted from SVG resources. Pictures go through two
 * process-wide caches keyed by resource path, one of icons for painting and one of default sizes
 * read with QSvgRenderer, so each file is loaded once per cache. Setting a picture on a control
 * resizes the control to the picture. Tags are kept as a dynamic property on any QObject.
 */
#include "app/Controls.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionFocusRect>
#include <QSvgRenderer>

namespace orivreg {
namespace {

// Property name under which TagOf and SetTag keep a tag, so any QObject can carry one without a
// member of its own.
const char kTagProperty[] = "orivregTag";

// An empty path paints nothing, so a control without a picture shows only its background; mode
// draws the disabled look.
void PaintPicture(QPainter& painter, const QString& resourcePath, const QRect& target,
                  QIcon::Mode mode = QIcon::Normal) {
    if (resourcePath.isEmpty()) {
        return;
    }
    PictureIcon(resourcePath).paint(&painter, target, Qt::AlignLeft | Qt::AlignTop, mode);
}

}  // namespace

// Each path gets one QIcon, made on its first request and reused on every later paint.
const QIcon& PictureIcon(const QString& resourcePath) {
    static QHash<QString, QIcon> cache;
    auto it = cache.find(resourcePath);
    if (it == cache.end()) {
        it = cache.insert(resourcePath, QIcon(resourcePath));
    }
    return it.value();
}

// A missing or unreadable file caches an empty QSize, so it is not retried and anything sized by
// it gets an empty size.
QSize PictureSize(const QString& resourcePath) {
    static QHash<QString, QSize> cache;
    auto it = cache.find(resourcePath);
    if (it == cache.end()) {
        QSvgRenderer renderer(resourcePath);
        it = cache.insert(resourcePath, renderer.isValid() ? renderer.defaultSize() : QSize());
    }
    return it.value();
}

// A 32 by 32 picture at ratio 2 renders into 64 by 64 pixels; setting the ratio afterwards makes
// it count as 32 by 32 again, so the hot spot stays in logical units.
QCursor PointerCursor() {
    // The finger tip of the pointer picture.
    constexpr QPoint kHotSpot{10, 2};
    const QSize logical = PictureSize(QString::fromLatin1(picture::kPointer));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    QPixmap pixmap(logical * ratio);
    pixmap.fill(Qt::transparent);
    {
        QSvgRenderer renderer(QString::fromLatin1(picture::kPointer));
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    pixmap.setDevicePixelRatio(ratio);
    return QCursor(pixmap, kHotSpot.x(), kHotSpot.y());
}

// For example, "picData" and 3 give "picData(3)".
QString ElementName(const QString& arrayName, int index) {
    return arrayName + u'(' + QString::number(index) + u')';
}

// A null control and a control with no tag both give an empty string.
QString TagOf(const QObject* control) {
    return control ? control->property(kTagProperty).toString() : QString();
}

void SetTag(QObject* control, const QString& tag) {
    if (control) {
        control->setProperty(kTagProperty, tag);
    }
}

PictureBox::PictureBox(const QString& name, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
}

// An invalid colour means no fill at all, since paintEvent checks isValid.
void PictureBox::SetBackground(const QColor& color) {
    if (m_background == color) {
        return;
    }
    m_background = color;
    update();
}

void PictureBox::SetPicture(const QString& resourcePath) {
    m_picture = resourcePath;
    update();
}

// Paints the background, then the picture at its natural size from the top-left, not stretched,
// then a focus rectangle inset by one pixel, then the frame.
void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (m_background.isValid()) {
        painter.fillRect(rect(), m_background);
    }
    if (!m_picture.isEmpty()) {
        PaintPicture(painter, m_picture, QRect(QPoint(0, 0), PictureSize(m_picture)));
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        option.backgroundColor = m_background;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    QFrame::paintEvent(event);
}

// Repaints so the focus rectangle appears here and disappears in focusOutEvent.
void PictureBox::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    update();
    Q_EMIT FocusEntered();
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    update();
    Q_EMIT FocusLeft();
}

ImageBox::ImageBox(const QString& name, const QString& resourcePath, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    SetPicture(resourcePath);
}

// An empty path keeps the current size.
void ImageBox::SetPicture(const QString& resourcePath) {
    m_picture = resourcePath;
    if (!resourcePath.isEmpty()) {
        resize(PictureSize(resourcePath));
    }
    update();
}

QSize ImageBox::sizeHint() const {
    return m_picture.isEmpty() ? QSize() : PictureSize(m_picture);
}

// Unlike PictureBox, stretches the picture to the whole box.
void ImageBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintPicture(painter, m_picture, rect());
}

ImageButton::ImageButton(const QString& name, const QString& resourcePath, QWidget* parent)
    : QAbstractButton(parent) {
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    SetPicture(resourcePath);
}

void ImageButton::SetPicture(const QString& resourcePath) {
    m_picture = resourcePath;
    if (!resourcePath.isEmpty()) {
        resize(PictureSize(resourcePath));
    }
    update();
}

QSize ImageButton::sizeHint() const {
    return m_picture.isEmpty() ? QSize() : PictureSize(m_picture);
}

// Pressed, the picture shifts one pixel right and down; hovered, enabled and unpressed, a faint
// white wash with alpha 28 covers it.
void ImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect target = rect();
    if (isDown()) {
        target.translate(1, 1);
    }
    PaintPicture(painter, m_picture, target, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    if (underMouse() && !isDown() && isEnabled() && !m_picture.isEmpty()) {
        painter.fillRect(rect(), QColor(255, 255, 255, 28));
    }
}

// Enter and Leave repaint so the hover wash follows the pointer.
bool ImageButton::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ToolTipChange:
            // Screen readers announce a button by its name; ours is the tooltip.
            setAccessibleName(toolTip());
            break;
        case QEvent::Enter:
        case QEvent::Leave:
            update();
            break;
        default:
            break;
    }
    return QAbstractButton::event(event);
}

}  // namespace orivreg
