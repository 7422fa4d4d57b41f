#include "kit/InputHint.h"

#include <QEvent>
#include <QKeyEvent>

#include <algorithm>

namespace orivreg {
namespace {

constexpr int kShownMs = 6000;
constexpr int kGap = 2;
const QString kHintName = QStringLiteral("lblSuggerimento");

bool IsModifierKey(int key) {
    return key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock;
}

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
    // The control's description carries the words to screen readers; the note is for the eye.
    setAccessibleName(QString());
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

void InputHint::ShowAt(QWidget& at, const QString& text, Lasting lasting) {
    if (m_target != &at) {
        Release();
        m_target = &at;
        m_targetDescription = at.accessibleDescription();
        at.installEventFilter(this);
    }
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
    // Said again when the same hint comes twice in a row.
    if (at.accessibleDescription() == text) {
        at.setAccessibleDescription(m_targetDescription);
    }
    at.setAccessibleDescription(text);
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
    m_target->setAccessibleDescription(m_targetDescription);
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
