#include "kit/InputHint.h"

#include <QEvent>
#include <QKeyEvent>

#include <algorithm>

namespace orivreg {
namespace {

constexpr int kShownMs = 6000;
// How long a hint waits for its window to come back before it shows all the same.
constexpr int kActivationWaitMs = 1500;
constexpr int kGap = 2;
const QString kHintName = QStringLiteral("lblSuggerimento");

bool IsModifierKey(int key) {
    return key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock;
}

// Shows a hint when its window becomes active, or at the latest after a while; then goes.
class PendingHint final : public QObject {
public:
    PendingHint(QWidget& at, const QString& text) : QObject(at.window()), m_at(&at), m_text(text) {
        at.window()->installEventFilter(this);
        m_wait.setSingleShot(true);
        connect(&m_wait, &QTimer::timeout, this, &PendingHint::ShowNow);
        m_wait.start(kActivationWaitMs);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            // After the focus has come back, which the activation brings next.
            QTimer::singleShot(0, this, &PendingHint::ShowNow);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void ShowNow() {
        if (m_done) {
            return;
        }
        m_done = true;
        if (m_at && m_at->isVisible()) {
            InputHint::Show(*m_at, m_text);
        }
        deleteLater();
    }

    QPointer<QWidget> m_at;
    QString m_text;
    QTimer m_wait;
    bool m_done = false;
};

}  // namespace

InputHint::InputHint(QWidget& window) : QLabel(&window) {
    setObjectName(kHintName);
    setWordWrap(true);
    setMargin(3);
    setFrameShape(QFrame::Box);
    // Drawn as the desktop draws its tooltips, over whatever lies below the control.
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, &InputHint::Dismiss);
    hide();
}

InputHint* InputHint::Current(const QWidget& in) {
    QWidget* window = in.window();
    auto* hint =
        window ? window->findChild<InputHint*>(kHintName, Qt::FindDirectChildrenOnly) : nullptr;
    return hint && hint->m_target ? hint : nullptr;
}

void InputHint::Show(QWidget& at, const QString& text, Lasting lasting) {
    QWidget* window = at.window();
    auto* hint = window->findChild<InputHint*>(kHintName, Qt::FindDirectChildrenOnly);
    if (!hint) {
        hint = new InputHint(*window);
    }
    hint->ShowAt(at, text, lasting);
}

void InputHint::ShowWhenActive(QWidget& at, const QString& text) {
    if (at.window()->isActiveWindow()) {
        Show(at, text);
        return;
    }
    new PendingHint(at, text);
}

void InputHint::ShowAt(QWidget& at, const QString& text, Lasting lasting) {
    if (m_target != &at) {
        Release();
        m_target = &at;
        at.installEventFilter(this);
    }
    // A screen reader reads a notification as it comes on show: a hint given again, or
    // replaced by the next, shows anew.
    hide();
    m_lasting = lasting;
    setText(text);
    QWidget* window = parentWidget();
    const int maxWidth = std::max(80, window->width() - 2 * kGap);
    setMaximumWidth(maxWidth);
    adjustSize();
    QPoint below = at.mapTo(window, QPoint(0, at.height() + kGap));
    if (below.y() + height() > window->height()) {
        below.setY(at.mapTo(window, QPoint(0, 0)).y() - height() - kGap);
    }
    below.setX(std::clamp(below.x(), kGap, std::max(kGap, window->width() - width() - kGap)));
    move(below);
    raise();
    show();
    if (lasting == Lasting::AFewSeconds) {
        m_timeout.start(kShownMs);
    } else {
        m_timeout.stop();
    }
}

void InputHint::Release() {
    if (!m_target) {
        return;
    }
    m_target->removeEventFilter(this);
    m_target = nullptr;
}

void InputHint::Dismiss() {
    m_timeout.stop();
    Release();
    hide();
}

bool InputHint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_target) {
        switch (event->type()) {
            case QEvent::KeyPress:
                if (m_lasting == Lasting::AFewSeconds &&
                    !IsModifierKey(static_cast<QKeyEvent*>(event)->key())) {
                    // A key refused again shows its hint anew while it is handled.
                    Dismiss();
                }
                break;
            case QEvent::FocusOut:
            case QEvent::Hide:
                Dismiss();
                break;
            default:
                break;
        }
    }
    return QLabel::eventFilter(watched, event);
}

}  // namespace orivreg
