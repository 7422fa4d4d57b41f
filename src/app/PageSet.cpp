#include "app/PageSet.h"

#include "customer/CustomerPage.h"
#include "keys/KeyPage.h"
#include "kit/Controls.h"
#include "kit/WizardPage.h"
#include "submit/Registration.h"
#include "summary/RegistrationTypePage.h"
#include "summary/SummaryPage.h"
#include "texts/PresentationPage.h"
#include "texts/PrivacyPage.h"

namespace orivreg {

PageSet::PageSet(const std::array<PictureBox*, kStepCount>& containers, Services& services,
                 QString siteAddress, std::function<void()> dress, QObject* parent)
    : QObject(parent),
      m_containers(containers),
      m_services(services),
      m_siteAddress(std::move(siteAddress)),
      m_dress(std::move(dress)) {}

WizardPage* PageSet::CreatePage(int index) {
    const PageContext context{*m_containers[index], m_services};
    switch (index) {
        case 0:
            return m_presentationPage = new PresentationPage(context);
        case 1:
            return m_keyPage = new KeyPage(context);
        case 2:
            return m_customerPage = new CustomerPage(context);
        case 3:
            return m_privacyPage = new PrivacyPage(context);
        case 4:
            return m_registrationTypePage = new RegistrationTypePage(context, CollectData());
        default:
            m_summaryPage = new SummaryPage(context, CollectData());
            m_registration = new Registration(m_services, m_siteAddress, CollectData(), this);
            return m_summaryPage;
    }
}

std::function<RegistrationData()> PageSet::CollectData() {
    return [this] { return CollectRegistrationData(); };
}

RegistrationData PageSet::CollectRegistrationData() {
    return {Keys().Entries(), Customer().Data(), RegistrationType().Kind(),
            RegistrationType().ChosenCaption()};
}

WizardPage& PageSet::Page(int index) {
    if (index < m_created) {
        return *m_pages[index];
    }
    const int first = m_created;
    for (int i = first; i <= index; ++i) {
        m_pages[i] = CreatePage(i);
        m_created = i + 1;
    }
    // The pages made together get their texts before any of them is laid out: the layouts
    // measure those texts.
    m_dress();
    for (int i = first; i <= index; ++i) {
        m_pages[i]->Build();
        m_made = i + 1;
        Q_EMIT PageMade(i, *m_pages[i]);
    }
    return *m_pages[index];
}

void PageSet::LayOutMade() {
    for (int i = 0; i < m_made; ++i) {
        m_pages[i]->Build();
    }
}

KeyPage& PageSet::Keys() {
    Page(1);
    return *m_keyPage;
}

CustomerPage& PageSet::Customer() {
    Page(2);
    return *m_customerPage;
}

PrivacyPage& PageSet::Privacy() {
    Page(3);
    return *m_privacyPage;
}

RegistrationTypePage& PageSet::RegistrationType() {
    Page(4);
    return *m_registrationTypePage;
}

SummaryPage& PageSet::Summary() {
    Page(5);
    return *m_summaryPage;
}

Registration& PageSet::Completion() {
    Page(5);
    return *m_registration;
}

}  // namespace orivreg
