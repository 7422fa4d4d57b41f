#pragma once

#include "platform/Services.h"
#include "rules/RegistrationData.h"
#include "rules/StepTable.h"

#include <QSize>
#include <QWidget>

#include <array>

class QLabel;

namespace orivreg {

class CustomerPage;
class ImageBox;
class ImageButton;
class KeyPage;
class PictureBox;
class PresentationPage;
class PrivacyPage;
class Registration;
class RegistrationTypePage;
class SummaryPage;
class WizardPage;

// frmOrivReg: the one window of the program, a wizard of six steps.
class MainWindow final : public QWidget {
    Q_OBJECT
public:
    MainWindow(const Services& services, QString siteAddress, const StepTable& steps,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The only operation that switches pages; a step outside 0 to 5 changes nothing.
    void GoToStep(int step);
    void GoToStep(Step step) { GoToStep(static_cast<int>(step)); }
    // Whether the user may go forward from a step; when not, the user has been told why.
    bool CanLeaveStep(int step);

    int CurrentStep() const { return m_currentStep; }
    bool ExitRequested() const { return m_exitRequested; }
    bool RegistrationCompleted() const { return m_registrationCompleted; }
    // What the pages hold now, for the pages and the completion that read it.
    RegistrationData CollectRegistrationData() const;
    // The window frame the layout was computed for: horizontal and vertical size in pixels.
    QSize FrameSizeUsed() const { return m_frameUsed; }

    KeyPage& Keys() const { return *m_keyPage; }
    CustomerPage& Customer() const { return *m_customerPage; }
    PrivacyPage& Privacy() const { return *m_privacyPage; }
    RegistrationTypePage& RegistrationType() const { return *m_registrationTypePage; }
    SummaryPage& Summary() const { return *m_summaryPage; }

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
    void CreatePages();
    void LoadWindow();
    void LayoutWindow();
    void BuildHeader(int by, int bx);
    void BuildButtonBar(int by, int bx);
    void BuildStepBar(int by, int bx);
    void BuildPageContainers(int by, int bx);
    void FollowWindowFrame();
    QSize MeasureFrame() const;
    bool HandlePreviewKey(int key);
    void CloseByProgram();
    bool AskToQuit();
    int PageNumberOfStep(int step) const;

    Services m_services;
    QString m_siteAddress;
    const StepTable& m_steps;

    qint16 m_currentStep = 0;
    bool m_exitRequested = false;
    bool m_registrationCompleted = false;
    bool m_activatedOnce = false;
    bool m_restoringState = false;
    bool m_closingByProgram = false;
    bool m_askingToQuit = false;
    bool m_completing = false;
    bool m_laidOut = false;
    QSize m_frameUsed{0, 0};
    QSize m_outerSize;

    ImageBox* m_logo = nullptr;                              // imgOriv
    PictureBox* m_titleStrip = nullptr;                      // imgBarra
    ImageBox* m_heading = nullptr;                           // imgRegistrazione
    PictureBox* m_stepBar = nullptr;                         // picStep
    PictureBox* m_buttonBar = nullptr;                       // picBottoni
    ImageButton* m_back = nullptr;                           // imgIndietro
    ImageButton* m_next = nullptr;                           // imgAvanti
    ImageButton* m_complete = nullptr;                       // imgStampa
    ImageButton* m_quit = nullptr;                           // imgEsci
    std::array<QLabel*, kStepCount> m_stepLabels{};          // lblStep
    std::array<ImageBox*, kStepCount> m_stepTodo{};          // picStepNo
    std::array<ImageBox*, kStepCount> m_stepDone{};          // picStepSi
    std::array<PictureBox*, kStepCount> m_pageContainers{};  // picData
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
