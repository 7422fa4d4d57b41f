#include "app/Navigator.h"

#include "app/PageSet.h"
#include "app/StepBar.h"
#include "kit/Controls.h"
#include "kit/WizardPage.h"

namespace orivreg {

Navigator::Navigator(StepBar& stepBar, NavigationButtons buttons,
                     const std::array<PictureBox*, kStepCount>& containers, PageSet& pages,
                     QWidget& window)
    : QObject(&window),
      m_stepBar(stepBar),
      m_buttons(buttons),
      m_containers(containers),
      m_pages(pages),
      m_window(window) {
    connect(&m_pages, &PageSet::PageMade, this, &Navigator::Follow);
}

void Navigator::Follow(WizardPage& page) {
    // Next is offered by the completeness of the page on show, whichever page reports.
    connect(&page, &WizardPage::CompleteChanged, this, &Navigator::OfferNext);
}

void Navigator::GoTo(Step step) {
    if (!IsStep(step)) {
        return;
    }
    WizardPage& entered = m_pages.Page(step);
    PictureBox& container = ContainerOf(step);
    // Switch all at once, without showing half-switched states.
    m_window.setUpdatesEnabled(false);

    m_current = step;
    for (PictureBox* other : m_containers) {
        if (other != &container) {
            other->hide();
        }
    }
    container.show();
    m_stepBar.ShowStep(step);

    m_buttons.back.setVisible(step != kFirstStep);
    m_buttons.complete.setVisible(step == kLastStep);
    m_buttons.quit.setVisible(true);
    entered.Enter();
    OfferNext();

    m_window.setUpdatesEnabled(true);
    // The page's first control takes the focus directly. Through the container, a screen
    // reader would hear of the control first and of the container last, and read the page
    // as where the focus is.
    entered.ForwardFocus();
    QWidget* focused = m_window.focusWidget();
    if (!focused || !container.isAncestorOf(focused)) {
        container.setFocus(Qt::OtherFocusReason);
    }
    container.update();
}

void Navigator::OfferNext() {
    m_buttons.next.setVisible(m_current != kLastStep && m_pages.Page(m_current).IsComplete());
}

bool Navigator::CanLeave(Step step) {
    return IsStep(step) && m_pages.Page(step).CanLeave();
}

void Navigator::Next() {
    const std::optional<Step> next = StepAfter(m_current);
    if (!IsShown(&m_buttons.next) || !next) {
        return;
    }
    if (CanLeave(m_current)) {
        GoTo(*next);
    }
}

void Navigator::Back() {
    const std::optional<Step> back = StepBefore(m_current);
    if (!IsShown(&m_buttons.back) || !back) {
        return;
    }
    GoTo(*back);
}

}  // namespace orivreg
