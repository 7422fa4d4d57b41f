/*
 * Provides the drawn controls and the helpers they share. The helpers are SVG pictures and their
 * sizes cached by resource path, the pointer cursor, element names, and string tags kept as a
 * dynamic property. PictureBox fills its background and paints its picture at natural size. When
 * it gets the focus, it creates a FocusRing child once; the ring follows the box's size and stays
 * above its children, and the box emits FocusEntered and FocusLeft, which the key list connects
 * to. ImageBox and ImageButton size themselves to their picture. The button shifts the picture
 * when pressed, washes it lighter on hover, and takes its accessible name from its tooltip.
 */
#include "kit/Controls.h"

#include "kit/LabelStyle.h"
#include "kit/PictureEngine.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QSvgRenderer>

namespace orivreg {
namespace {

const char kTagProperty[] = "orivregTag";

void PaintPicture(QPainter& painter, const QString& resourcePath, const QRect& target,
                  QIcon::Mode mode = QIcon::Normal) {
    // An empty path draws nothing.
    if (resourcePath.isEmpty()) {
        return;
    }
    PictureIcon(resourcePath).paint(&painter, target, Qt::AlignLeft | Qt::AlignTop, mode);
}

QColor FocusFrameColour(const QColor& background) {
    // A dark background, with lightness below 128, gets a white frame. An invalid colour means no
    // background was set, and the designed highlight is used.
    if (background.isValid() && background.lightness() < 128) {
        return Qt::white;
    }
    // Drawn on the program's own surface: a theme's highlight may not stand out from it.
    return DesignedPalette().color(QPalette::Highlight);
}

// The focus frame of a picture container. It lies over the controls the box holds, which may
// cover the whole box (the summary's bands do), and stands out from the box's background,
// the window's dark blue included: keyboard users act where it is.
class FocusRing final : public QWidget {
public:
    explicit FocusRing(PictureBox& box) : QWidget(&box), m_box(box) {
        // Clicks pass through the ring to the controls under it, and the ring never takes the
        // focus.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(box.rect());
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_box) {
            if (event->type() == QEvent::Resize) {
                setGeometry(m_box.rect());
            } else if (event->type() == QEvent::ChildAdded && isVisible()) {
                raise();
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(FocusFrameColour(m_box.Background()), 1, Qt::DashLine));
        // Example: for a box 100 wide the rect runs from x 1 with width 97. The 1-pixel pen then
        // reaches x 98, one pixel inside each edge.
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }

private:
    const PictureBox& m_box;
};

}  // namespace

const QIcon& PictureIcon(const QString& resourcePath) {
    // One icon and one engine per path, kept for the life of the program.
    static QHash<QString, QIcon> cache;
    auto it = cache.find(resourcePath);
    if (it == cache.end()) {
        it = cache.insert(resourcePath, QIcon(new PictureIconEngine(resourcePath)));
    }
    return it.value();
}

QSize PictureSize(const QString& resourcePath) {
    static QHash<QString, QSize> cache;
    auto it = cache.find(resourcePath);
    if (it == cache.end()) {
        const QSvgRenderer* document = PictureDocument(resourcePath);
        // A path with no document caches an empty size, so the lookup is not tried again.
        it = cache.insert(resourcePath, document ? document->defaultSize() : QSize());
    }
    return it.value();
}

QCursor PointerCursor() {
    // The finger tip of the pointer picture.
    constexpr QPoint kHotSpot{10, 2};
    const QSize logical = PictureSize(QString::fromLatin1(picture::kPointer));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    // The pixmap is made in device pixels. For example, a 32×32 picture at ratio 2 gives 64×64.
    QPixmap pixmap(logical * ratio);
    pixmap.fill(Qt::transparent);
    if (QSvgRenderer* document = PictureDocument(QString::fromLatin1(picture::kPointer))) {
        QPainter painter(&pixmap);
        document->render(&painter);
    }
    pixmap.setDevicePixelRatio(ratio);
    // Qt's X11 backend places the hot spot in the pixmap's own pixels, the others in logical
    // pixels: at a scale of 2 the X server would otherwise point half-way to the finger tip.
    const bool hotSpotInDevicePixels = QGuiApplication::platformName() == QLatin1String("xcb");
    // Example: at ratio 2 on xcb the hot spot (10, 2) becomes (20, 4).
    const QPoint hotSpot = hotSpotInDevicePixels ? kHotSpot * ratio : kHotSpot;
    return QCursor(pixmap, hotSpot.x(), hotSpot.y());
}

QString ElementName(const QString& arrayName, int index) {
    // Example: ("imgDelete", 0) gives "imgDelete(0)", the form the text tables use.
    return arrayName + u'(' + QString::number(index) + u')';
}

QString TagOf(const QObject* control) {
    // Gives an empty string for a null control or one never tagged.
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

void PictureBox::SetBackground(const QColor& color) {
    // The same colour skips the restyle and the repaint.
    if (m_background == color) {
        return;
    }
    m_background = color;
    UseDesignedText(*this);
    update();
}

void PictureBox::SetPicture(const QString& resourcePath) {
    m_picture = resourcePath;
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (m_background.isValid()) {
        painter.fillRect(rect(), m_background);
    }
    if (!m_picture.isEmpty()) {
        // Drawn at the top-left at the picture's own size, not stretched to the box.
        PaintPicture(painter, m_picture, QRect(QPoint(0, 0), PictureSize(m_picture)));
    }
    // The frame is painted last, over the background and the picture.
    QFrame::paintEvent(event);
}

void PictureBox::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    // The ring is made on the first focus and reused after that.
    if (!m_focusRing) {
        m_focusRing = new FocusRing(*this);
    }
    // Raised each time, so children added since then stay below it.
    m_focusRing->raise();
    m_focusRing->show();
    Q_EMIT FocusEntered();
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    if (m_focusRing) {
        m_focusRing->hide();
    }
    Q_EMIT FocusLeft();
}

ImageBox::ImageBox(const QString& name, const QString& resourcePath, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    SetPicture(resourcePath);
}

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

void ImageBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The picture is stretched to the widget's whole rect.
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

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect target = rect();
    // While pressed, the picture is drawn one pixel right and down.
    if (isDown()) {
        target.translate(1, 1);
    }
    PaintPicture(painter, m_picture, target, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    if (underMouse() && !isDown() && isEnabled() && !m_picture.isEmpty()) {
        // A white wash at alpha 28 of 255 marks hovering on an enabled, unpressed button with a
        // picture.
        painter.fillRect(rect(), QColor(255, 255, 255, 28));
    }
}

bool ImageButton::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ToolTipChange:
            // Screen readers announce a button by its name; ours is the tooltip.
            setAccessibleName(toolTip());
            break;
        case QEvent::Enter:
        case QEvent::Leave:
            // Repaints so the hover wash appears and disappears as the mouse enters and leaves.
            update();
            break;
        default:
            break;
    }
    return QAbstractButton::event(event);
}

}  // namespace orivreg
