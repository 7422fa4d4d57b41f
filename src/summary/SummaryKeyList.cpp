#include "summary/SummaryKeyList.h"

#include "kit/WheelForwarding.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace orivreg {
namespace {

// The scroll bar's action for a key, or none for a key the list leaves to others.
QAbstractSlider::SliderAction ActionOf(int key) {
    switch (key) {
        case Qt::Key_Up:
            return QAbstractSlider::SliderSingleStepSub;
        case Qt::Key_Down:
            return QAbstractSlider::SliderSingleStepAdd;
        case Qt::Key_PageUp:
            return QAbstractSlider::SliderPageStepSub;
        case Qt::Key_PageDown:
            return QAbstractSlider::SliderPageStepAdd;
        case Qt::Key_Home:
            return QAbstractSlider::SliderToMinimum;
        case Qt::Key_End:
            return QAbstractSlider::SliderToMaximum;
        default:
            return QAbstractSlider::SliderNoAction;
    }
}

}  // namespace

SummaryKeyList::SummaryKeyList(QWidget* parent)
    : PictureBox(QStringLiteral("picRiepChiavi"), parent) {
    // Tab reads its lines one by one; a click gives it the keys that scroll them.
    setFocusPolicy(Qt::ClickFocus);
}

void SummaryKeyList::ScrollWith(QScrollBar& scrollBar) {
    m_scrollBar = &scrollBar;
    new WheelForwarding(*this, scrollBar);
}

void SummaryKeyList::keyPressEvent(QKeyEvent* event) {
    const QAbstractSlider::SliderAction action = ActionOf(event->key());
    if (action == QAbstractSlider::SliderNoAction || !m_scrollBar ||
        (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier)) {
        PictureBox::keyPressEvent(event);
        return;
    }
    // Lines that all fit leave nothing to scroll; the key is still the list's.
    if (m_scrollBar->isVisible()) {
        m_scrollBar->triggerAction(action);
    }
    event->accept();
}

}  // namespace orivreg
