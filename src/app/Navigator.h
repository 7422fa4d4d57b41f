#pragma once

#include "rules/StepTable.h"

#include <QObject>

#include <array>

class QWidget;

namespace orivreg {

class ImageButton;
class PageSet;
class PictureBox;
class StepBar;
class WizardPage;

// The buttons of the button bar.
struct NavigationButtons {
    ImageButton& back;      // imgIndietro
    ImageButton& next;      // imgAvanti
    ImageButton& complete;  // imgStampa
    ImageButton& quit;      // imgEsci
};

// Moves the wizard from step to step: shows the page of the step on show and no other, marks
// the step bar, offers the buttons that apply there, and checks a step before it is left.
class Navigator final : public QObject {
    Q_OBJECT
public:
    Navigator(StepBar& stepBar, NavigationButtons buttons,
              const std::array<PictureBox*, kStepCount>& containers, PageSet& pages,
              QWidget& window);

    Step Current() const { return m_current; }
    // The only operation that switches pages; a value that is no step changes nothing.
    void GoTo(Step step);
    // Whether the user may go forward from a step; when not, the user has been told why. A
    // value that is no step may not be left.
    bool CanLeave(Step step);
    // Next and Back as the buttons do them: a hidden button does nothing.
    void Next();
    void Back();

private:
    PictureBox& ContainerOf(Step step) const {
        return *m_containers[static_cast<std::size_t>(StepIndex(step))];
    }
    void Follow(WizardPage& page);
    void OfferNext();

    StepBar& m_stepBar;
    NavigationButtons m_buttons;
    std::array<PictureBox*, kStepCount> m_containers;
    PageSet& m_pages;
    QWidget& m_window;
    Step m_current = Step::Presentation;
};

}  // namespace orivreg
