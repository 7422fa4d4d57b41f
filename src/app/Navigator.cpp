#include "app/Navigator.h"

#include "app/PageSet.h"
#include "app/StepBar.h"
#include "kit/Controls.h"
#include "kit/WizardPage.h"

namespace orivreg {
namespace {

constexpr Step kLastStep = static_cast<Step>(kStepCount - 1);

}  // namespace

Navigator::Navigator(const StepTable& steps, StepBar& stepBar, NavigationButtons buttons,
                     const std::array<PictureBox*, kStepCount>& containers, PageSet& pages,
                     QWidget& window)
    : QObject(&window),
      m_stepBar(stepBar),
      m_buttons(buttons),
      m_containers(containers),
      m_pages(pages),
      m_window(window) {
    for (int i = 0; i < kStepCount; ++i) {
        bool ok = false;
        const int page = steps[i].pageNumber.toInt(&ok);
        m_pageOfStep[i] = ok && page >= 0 && page < kStepCount ? page : i;
    }
    connect(&m_pages, &PageSet::PageMade, this, [this](int, WizardPage& page) { Follow(page); });
}

void Navigator::Follow(WizardPage& page) {
    // Next is offered by the completeness of the page on show, whichever page reports.
    connect(&page, &WizardPage::CompleteChanged, this, &Navigator::OfferNext);
}

void Navigator::GoTo(Step step) {
    const int page = PageOf(step);
    WizardPage& entered = m_pages.Page(page);
    // Switch all at once, without showing half-switched states.
    m_window.setUpdatesEnabled(false);

    m_current = step;
    for (int i = 0; i < kStepCount; ++i) {
        if (i != page) {
            m_containers[i]->hide();
        }
    }
    m_containers[page]->show();
    m_stepBar.ShowStep(step);

    m_buttons.back.setVisible(step != Step::Presentation);
    m_buttons.complete.setVisible(step == kLastStep);
    m_buttons.quit.setVisible(true);
    entered.Enter();
    OfferNext();

    m_window.setUpdatesEnabled(true);
    m_containers[page]->setFocus(Qt::OtherFocusReason);
    m_containers[page]->update();
}

void Navigator::OfferNext() {
    m_buttons.next.setVisible(m_current != kLastStep &&
                              m_pages.Page(PageOf(m_current)).IsComplete());
}

bool Navigator::CanLeave(Step step) {
    return m_pages.Page(PageOf(step)).CanLeave();
}

void Navigator::Next() {
    if (!IsShown(&m_buttons.next) || m_current == kLastStep) {
        return;
    }
    if (CanLeave(m_current)) {
        GoTo(static_cast<Step>(static_cast<int>(m_current) + 1));
    }
}

void Navigator::Back() {
    if (!IsShown(&m_buttons.back) || m_current == Step::Presentation) {
        return;
    }
    GoTo(static_cast<Step>(static_cast<int>(m_current) - 1));
}

}  // namespace orivreg
