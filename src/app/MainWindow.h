#pragma once

#include "app/ClosePolicy.h"
#include "platform/Services.h"
#include "rules/RegistrationData.h"
#include "rules/StepTable.h"

#include <QSize>
#include <QWidget>

#include <array>

namespace orivreg {

class CustomerPage;
class ImageBox;
class ImageButton;
class KeyPage;
class Navigator;
class PageSet;
class PictureBox;
class PrivacyPage;
class Registration;
class RegistrationTypePage;
class StepBar;
class SummaryPage;
enum class KeyAction;

// frmOrivReg: the one window of the program, a wizard of six steps. It places its regions,
// keeps its outer size and normal state, and decides whether it may close; the pages are made
// by a PageSet and switched by a Navigator.
class MainWindow final : public QWidget {
    Q_OBJECT
public:
    MainWindow(const Services& services, QString siteAddress, const StepTable& steps,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The only operation that switches pages; a value that is no step changes nothing.
    void GoToStep(Step step);
    // Whether the user may go forward from a step; when not, the user has been told why.
    bool CanLeaveStep(Step step);

    Step CurrentStep() const;
    bool ExitRequested() const { return m_closeState.exitRequested; }
    bool RegistrationCompleted() const { return m_closeState.registrationCompleted; }
    // What the pages hold now, for the pages and the completion that read it.
    RegistrationData CollectRegistrationData() const;
    // The window frame the layout was computed for: horizontal and vertical size in pixels.
    QSize FrameSizeUsed() const { return m_frameUsed; }
    // Whether every page has been made; the first is made with the window, the others right
    // after its first frame, or as soon as something reaches for them.
    bool AllPagesMade() const;

    KeyPage& Keys() const;
    CustomerPage& Customer() const;
    PrivacyPage& Privacy() const;
    RegistrationTypePage& RegistrationType() const;
    SummaryPage& Summary() const;

public Q_SLOTS:
    void NextClicked();
    void BackClicked();
    void QuitClicked();
    void CompleteRegistration();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateControls();
    void DressControls();
    void LayoutWindow();
    void BuildHeader();
    void BuildButtonBar(int by, int bx);
    void BuildStepBar();
    void BuildPageContainers(int bx);
    void FollowWindowFrame();
    QSize MeasureFrame() const;
    void Act(KeyAction action);
    // The button whose click handler does the action, if one does.
    ImageButton* ButtonFor(KeyAction action) const;
    void CloseByProgram();
    bool AskToQuit();

    Services m_services;
    QString m_siteAddress;
    const StepTable& m_steps;

    CloseState m_closeState;
    bool m_closingByProgram = false;
    bool m_activatedOnce = false;
    bool m_restoringState = false;
    bool m_laidOut = false;
    bool m_painted = false;
    QSize m_frameUsed{0, 0};
    QSize m_outerSize;

    ImageBox* m_logo = nullptr;                              // imgOriv
    PictureBox* m_titleStrip = nullptr;                      // imgBarra
    ImageBox* m_heading = nullptr;                           // imgRegistrazione
    StepBar* m_stepBar = nullptr;                            // picStep
    PictureBox* m_buttonBar = nullptr;                       // picBottoni
    ImageButton* m_back = nullptr;                           // imgIndietro
    ImageButton* m_next = nullptr;                           // imgAvanti
    ImageButton* m_complete = nullptr;                       // imgStampa
    ImageButton* m_quit = nullptr;                           // imgEsci
    std::array<PictureBox*, kStepCount> m_pageContainers{};  // picData

    PageSet* m_pages = nullptr;
    Navigator* m_navigator = nullptr;
    Registration* m_registration = nullptr;
};

}  // namespace orivreg
