/*
 * Builds the wizard's pages lazily and always in step order. The constructor records one maker per
 * step. Page constructs every missing page up to the one asked for, runs the dress callback once,
 * then builds each new page and emits PageMade for it. m_created counts constructed pages and
 * m_made counts built ones. The typed accessors go through Page, so asking for a late page also
 * makes all the earlier ones.
 */
#include "app/PageSet.h"

#include "customer/CustomerPage.h"
#include "keys/KeyPage.h"
#include "kit/Controls.h"
#include "kit/WizardPage.h"
#include "summary/RegistrationTypePage.h"
#include "summary/SummaryPage.h"
#include "texts/PresentationPage.h"
#include "texts/PrivacyPage.h"

#include <cstdlib>

namespace orivreg {

PageSet::PageSet(const std::array<PictureBox*, kStepCount>& containers, Services& services,
                 std::function<void()> dress, QObject* parent)
    : QObject(parent), m_containers(containers), m_services(services), m_dress(std::move(dress)) {
    Register(Step::Presentation, [](const PageContext& c) { return new PresentationPage(c); });
    Register(Step::Keys, [](const PageContext& c) { return new KeyPage(c); });
    Register(Step::Customer, [](const PageContext& c) { return new CustomerPage(c); });
    Register(Step::Consent, [](const PageContext& c) { return new PrivacyPage(c); });
    // These two pages get a callable rather than the data itself: each call runs
    // CollectRegistrationData, which reads the key, customer and registration-type pages as they
    // stand at that moment.
    Register(Step::RegistrationType,
             [this](const PageContext& c) { return new RegistrationTypePage(c, CollectData()); });
    Register(Step::Summary,
             [this](const PageContext& c) { return new SummaryPage(c, CollectData()); });
}

void PageSet::Register(Step step, PageMaker make) {
    m_makers[static_cast<std::size_t>(StepIndex(step))] = std::move(make);
}

template <typename P>
P& PageSet::PageAs(Step step) {
    // Page makes the step and every page before it if needed; a failed cast means another page
    // type was registered under that step, and the program aborts rather than return a bad
    // reference.
    P* page = qobject_cast<P*>(&Page(step));
    if (!page) {
        // Each typed accessor names the step its page is registered under.
        std::abort();
    }
    return *page;
}

KeyPage& PageSet::Keys() {
    return PageAs<KeyPage>(Step::Keys);
}

CustomerPage& PageSet::Customer() {
    return PageAs<CustomerPage>(Step::Customer);
}

PrivacyPage& PageSet::Privacy() {
    return PageAs<PrivacyPage>(Step::Consent);
}

RegistrationTypePage& PageSet::RegistrationType() {
    return PageAs<RegistrationTypePage>(Step::RegistrationType);
}

SummaryPage& PageSet::Summary() {
    return PageAs<SummaryPage>(Step::Summary);
}

RegistrationSource PageSet::CollectData() {
    return [this] { return CollectRegistrationData(); };
}

RegistrationData PageSet::CollectRegistrationData() {
    return {Keys().SelectedEntries(), Customer().Data(), RegistrationType().Kind(),
            RegistrationType().ChosenCaption(), RegistrationType().SavesCardToFile()};
}

WizardPage& PageSet::Page(Step step) {
    const int index = StepIndex(step);
    // A page below m_created already exists, even one whose Build is still running further up the
    // call stack, so a re-entrant request returns it as it stands.
    if (index < m_created) {
        return *m_pages[static_cast<std::size_t>(index)];
    }
    const int first = m_created;
    for (int i = first; i <= index; ++i) {
        const auto at = static_cast<std::size_t>(i);
        m_pages[at] = m_makers[at](PageContext{*m_containers[at], m_services});
        // Raised inside the loop, so a maker that asks for an earlier page finds it already
        // constructed instead of making it twice.
        m_created = i + 1;
    }
    // The pages made together get their texts before any of them is laid out: the layouts
    // measure those texts.
    m_dress();
    for (int i = first; i <= index; ++i) {
        WizardPage& page = *m_pages[static_cast<std::size_t>(i)];
        page.Build();
        // With two pages made, asking for index 4 constructs pages 2, 3 and 4, dresses once, then
        // builds and announces them in that order; LayOutMade and AllMade read this count.
        m_made = i + 1;
        Q_EMIT PageMade(page);
    }
    return *m_pages[static_cast<std::size_t>(index)];
}

void PageSet::LayOutMade() {
    for (int i = 0; i < m_made; ++i) {
        m_pages[static_cast<std::size_t>(i)]->Build();
    }
}

}  // namespace orivreg
