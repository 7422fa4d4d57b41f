#pragma once

#include "platform/Services.h"
#include "rules/RegistrationData.h"
#include "rules/StepTable.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>

namespace orivreg {

class CustomerPage;
class KeyPage;
class PictureBox;
class PresentationPage;
class PrivacyPage;
class Registration;
class RegistrationTypePage;
class SummaryPage;
class WizardPage;

// The wizard's six pages, each made and laid out the first time it is needed, always in order:
// a page may rely on the pages before it. The window asks for the first page before its first
// frame and for the others right after it, or earlier when the user reaches one.
class PageSet final : public QObject {
    Q_OBJECT
public:
    // `dress` gives the window's controls their texts; it runs once the pages asked for are
    // made and before they are laid out, which measures those texts.
    PageSet(const std::array<PictureBox*, kStepCount>& containers, Services& services,
            QString siteAddress, std::function<void()> dress, QObject* parent = nullptr);

    // The page of container `index`, made with every page before it if it is not yet. A page
    // asked for while it is being made is returned as it stands.
    WizardPage& Page(int index);
    bool AllMade() const { return m_made == kStepCount; }
    void MakeAll() { Page(kStepCount - 1); }
    // Lays the pages already made out again, after their containers changed size.
    void LayOutMade();

    KeyPage& Keys();
    CustomerPage& Customer();
    PrivacyPage& Privacy();
    RegistrationTypePage& RegistrationType();
    SummaryPage& Summary();
    Registration& Completion();
    // What the pages hold now: the key entries, the customer's data and the chosen kind.
    RegistrationData CollectRegistrationData();

Q_SIGNALS:
    void PageMade(int index, WizardPage& page);

private:
    WizardPage* CreatePage(int index);
    std::function<RegistrationData()> CollectData();

    std::array<PictureBox*, kStepCount> m_containers;
    Services& m_services;
    QString m_siteAddress;
    std::function<void()> m_dress;
    int m_created = 0;
    int m_made = 0;
    std::array<WizardPage*, kStepCount> m_pages{};

    PresentationPage* m_presentationPage = nullptr;
    KeyPage* m_keyPage = nullptr;
    CustomerPage* m_customerPage = nullptr;
    PrivacyPage* m_privacyPage = nullptr;
    RegistrationTypePage* m_registrationTypePage = nullptr;
    SummaryPage* m_summaryPage = nullptr;
    Registration* m_registration = nullptr;
};

}  // namespace orivreg
