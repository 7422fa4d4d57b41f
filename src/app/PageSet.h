#pragma once

#include "platform/Services.h"
#include "rules/RegistrationData.h"
#include "rules/StepTable.h"

#include <QObject>

#include <array>
#include <functional>

namespace orivreg {

class CustomerPage;
class KeyPage;
class PictureBox;
class PrivacyPage;
class RegistrationTypePage;
class SummaryPage;
class WizardPage;
struct PageContext;

// The wizard's pages, one registered for each step, each made and laid out the first time it
// is needed, always in step order: a page may rely on the pages before it. The window asks for
// the first page before its first frame and for the others right after it, or earlier when the
// user reaches one.
class PageSet final : public QObject {
    Q_OBJECT
public:
    // `dress` gives the window's controls their texts; it runs once the pages asked for are
    // made and before they are laid out, which measures those texts.
    PageSet(const std::array<PictureBox*, kStepCount>& containers, Services& services,
            std::function<void()> dress, QObject* parent = nullptr);

    // The page of a step, made with every page before it if it is not yet. A page asked for
    // while it is being made is returned as it stands.
    WizardPage& Page(Step step);
    bool AllMade() const { return m_made == kStepCount; }
    void MakeAll() { Page(kLastStep); }
    // Lays the pages already made out again, after their containers changed size.
    void LayOutMade();

    KeyPage& Keys();
    CustomerPage& Customer();
    PrivacyPage& Privacy();
    RegistrationTypePage& RegistrationType();
    SummaryPage& Summary();
    // What the pages hold now: the selected key entries, the customer's data and the chosen
    // kind.
    RegistrationData CollectRegistrationData();

Q_SIGNALS:
    void PageMade(WizardPage& page);

private:
    using PageMaker = std::function<WizardPage*(const PageContext&)>;

    // The page of a step, as Qt's own wizard takes a page under its id.
    void Register(Step step, PageMaker make);
    template <typename P>
    P& PageAs(Step step);
    RegistrationSource CollectData();

    std::array<PictureBox*, kStepCount> m_containers;
    Services& m_services;
    std::function<void()> m_dress;
    std::array<PageMaker, kStepCount> m_makers{};
    std::array<WizardPage*, kStepCount> m_pages{};
    int m_created = 0;
    int m_made = 0;
};

}  // namespace orivreg
