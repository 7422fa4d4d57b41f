#include "app/MainWindow.h"

#include "app/Accessibility.h"
#include "app/KeyPreview.h"
#include "app/Navigator.h"
#include "app/PageSet.h"
#include "app/StepBar.h"
#include "kit/ControlTexts.h"
#include "kit/Controls.h"
#include "kit/LabelStyle.h"
#include "kit/Messages.h"
#include "kit/Resources.h"
#include "kit/Typefaces.h"
#include "kit/WizardPage.h"
#include "platform/Screen.h"
#include "rules/FieldRules.h"
#include "rules/Palette.h"
#include "submit/Registration.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWindow>

namespace orivreg {
namespace {

const QString kQuitQuestion = QStringLiteral("Interrompo la procedura di registrazione?");
constexpr int kWindowHeight = 355;
constexpr int kStripOverhang = 200;
constexpr int kButtonBarHeight = 50;
constexpr int kButtonGap = 5;

}  // namespace

MainWindow::MainWindow(const Services& services, QString siteAddress, const StepTable& steps,
                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_services(services),
      m_siteAddress(std::move(siteAddress)),
      m_steps(steps) {
    InitResources();
    InstallAccessibleInterfaces();
    setObjectName(QStringLiteral("frmOrivReg"));
    setWindowIcon(PictureIcon(QString::fromLatin1(picture::kAppIcon)));
    // The font the window was designed with, as installed here; every position is computed
    // from the text as measured in it.
    setFont(DesignFont(u"MS Sans Serif", 8));
    CreateControls();
    m_pages = new PageSet(
        m_pageContainers, m_services, [this] { DressControls(); }, this);
    m_navigator = new Navigator(*m_stepBar, {*m_back, *m_next, *m_complete, *m_quit},
                                m_pageContainers, *m_pages, *this);
    m_registration = new Registration(
        m_services, m_siteAddress, [this] { return CollectRegistrationData(); }, this);
    LayoutWindow();
    GoToStep(kFirstStep);
    new KeyPreview(
        *this,
        [this] {
            const QWidget* focused = QApplication::focusWidget();
            return KeyContext{IsImageOrPictureBox(focused),
                              IsShown(m_back),
                              IsShown(m_next),
                              m_navigator->Current() == Step::Summary,
                              IsShown(m_complete),
                              focused == m_buttonBar};
        },
        [this](KeyAction action) { Act(action); });
}

MainWindow::~MainWindow() = default;

void MainWindow::CreateControls() {
    m_logo = new ImageBox(QStringLiteral("imgOriv"), QString::fromLatin1(picture::kLogo), this);
    m_titleStrip = new PictureBox(QStringLiteral("imgBarra"), this);
    m_titleStrip->SetPicture(QString::fromLatin1(picture::kTitleStrip));
    m_titleStrip->resize(PictureSize(QString::fromLatin1(picture::kTitleStrip)));
    m_heading = new ImageBox(QStringLiteral("imgRegistrazione"),
                             QString::fromLatin1(picture::kHeading), this);

    m_stepBar = new StepBar(m_steps, this);
    for (const StepRow& row : m_steps) {
        const Step step = row.step;
        PictureBox*& container = m_pageContainers[static_cast<std::size_t>(StepIndex(step))];
        container = new PictureBox(ElementName(QStringLiteral("picData"), StepIndex(step)), this);
        container->setFocusPolicy(Qt::ClickFocus);
        container->hide();
        connect(container, &PictureBox::FocusEntered, this,
                [this, step] { m_pages->Page(step).ForwardFocus(); });
    }

    m_buttonBar = new PictureBox(QStringLiteral("picBottoni"), this);
    m_buttonBar->setFocusPolicy(Qt::StrongFocus);
    m_back = new ImageButton(QStringLiteral("imgIndietro"), QString::fromLatin1(picture::kBack),
                             m_buttonBar);
    m_next = new ImageButton(QStringLiteral("imgAvanti"), QString::fromLatin1(picture::kNext),
                             m_buttonBar);
    m_complete = new ImageButton(QStringLiteral("imgStampa"),
                                 QString::fromLatin1(picture::kComplete), m_buttonBar);
    m_quit = new ImageButton(QStringLiteral("imgEsci"), QString::fromLatin1(picture::kQuit),
                             m_buttonBar);
    // The window's custom pointer is kept with the quit button, as its mouse icon.
    m_quit->SetMouseIcon(PointerCursor());
    // Alt and a letter press a navigation button, as in any wizard; the button announces its
    // shortcut to screen readers. The window's key preview does the same where a shortcut does
    // not fire, so that the letter never lands in a field.
    for (const AltKey& altKey : kAltKeys) {
        if (ImageButton* button = ButtonFor(altKey.action)) {
            button->setShortcut(QKeySequence(Qt::ALT | altKey.key));
        }
    }
    connect(m_back, &QAbstractButton::clicked, this, &MainWindow::BackClicked);
    connect(m_next, &QAbstractButton::clicked, this, &MainWindow::NextClicked);
    connect(m_complete, &QAbstractButton::clicked, this, &MainWindow::CompleteRegistration);
    connect(m_quit, &QAbstractButton::clicked, this, &MainWindow::QuitClicked);
}

ImageButton* MainWindow::ButtonFor(KeyAction action) const {
    switch (action) {
        case KeyAction::Next:
            return m_next;
        case KeyAction::Back:
            return m_back;
        case KeyAction::Quit:
            return m_quit;
        case KeyAction::Complete:
            return m_complete;
        case KeyAction::PassOn:
        case KeyAction::Swallow:
            break;
    }
    return nullptr;
}

void MainWindow::DressControls() {
    SetPointers(*this);
    SetToolTips(*this);
    const QString host = SiteHost(m_siteAddress);
    SetCaptions(*this, WindowCaption(host), CaptionEntries(host));
    DescribeForAccessibility(*this, m_steps);
}

QSize MainWindow::MeasureFrame() const {
    if (!testAttribute(Qt::WA_WState_Created) || !isVisible()) {
        return {0, 0};
    }
    const QRect outer = frameGeometry();
    return {std::max(0, outer.width() - width()), std::max(0, outer.height() - height())};
}

void MainWindow::LayoutWindow() {
    m_frameUsed = MeasureFrame();
    const int bx = m_frameUsed.width();
    const int by = m_frameUsed.height();

    setWindowState(Qt::WindowNoState);
    SetBackground(*this, palette::kDarkBlue);

    const QSize screen = m_services.screen.AvailableSize();
    int outerWidth = m_titleStrip->width() + m_logo->width() - kStripOverhang;
    int outerHeight = kWindowHeight;
    if (screen.width() > 0 && outerWidth > screen.width()) {
        outerWidth = screen.width();
    }
    if (screen.height() > 0 && outerHeight > screen.height()) {
        outerHeight = screen.height();
    }
    m_outerSize = QSize(outerWidth, outerHeight);
    setFixedSize(std::max(1, outerWidth - bx), std::max(1, outerHeight - by));

    BuildHeader();
    BuildButtonBar(by, bx);
    BuildStepBar();
    BuildPageContainers(bx);
    m_laidOut = true;
}

void MainWindow::BuildHeader() {
    m_logo->move(0, 0);
    m_titleStrip->move(m_logo->width(), 0);
    m_heading->move(m_logo->x() + m_logo->width(), m_titleStrip->y() + m_titleStrip->height());
}

void MainWindow::BuildButtonBar(int by, int bx) {
    const int W = m_outerSize.width();
    const int H = m_outerSize.height();
    const int left = m_logo->width();
    m_buttonBar->setGeometry(left, H - (kButtonBarHeight + by), W - (left + bx), kButtonBarHeight);
    m_buttonBar->SetBackground(palette::kDarkBlue);

    auto centreVertically = [this](ImageButton* button) {
        return (m_buttonBar->height() - button->height()) / 2;
    };
    m_back->move(0, centreVertically(m_back));
    m_next->move(m_back->x() + m_back->width() + kButtonGap, centreVertically(m_next));
    m_complete->move(m_next->x() + m_next->width() + kButtonGap, centreVertically(m_complete));
    m_quit->move(m_buttonBar->width() - m_quit->width() - kButtonGap, centreVertically(m_quit));
}

void MainWindow::BuildStepBar() {
    const int top = m_logo->height();
    m_stepBar->setGeometry(0, top, m_logo->width(), m_buttonBar->y() - top);
    m_stepBar->LayOut();
}

void MainWindow::BuildPageContainers(int bx) {
    const int W = m_outerSize.width();
    const int top = m_heading->y() + m_heading->height();
    const int left = m_logo->width();
    for (PictureBox* page : m_pageContainers) {
        page->setGeometry(left, top, W - (left + bx), m_buttonBar->y() - top);
        page->SetBackground(palette::kLightGrey);
    }
    // The first page is on the first frame; the others follow it (see paintEvent).
    m_pages->Page(kFirstStep);
    m_pages->LayOutMade();
}

void MainWindow::GoToStep(Step step) {
    m_navigator->GoTo(step);
}

bool MainWindow::CanLeaveStep(Step step) {
    return m_navigator->CanLeave(step);
}

Step MainWindow::CurrentStep() const {
    return m_navigator->Current();
}

bool MainWindow::AllPagesMade() const {
    return m_pages->AllMade();
}

RegistrationData MainWindow::CollectRegistrationData() const {
    return m_pages->CollectRegistrationData();
}

KeyPage& MainWindow::Keys() const {
    return m_pages->Keys();
}

CustomerPage& MainWindow::Customer() const {
    return m_pages->Customer();
}

PrivacyPage& MainWindow::Privacy() const {
    return m_pages->Privacy();
}

RegistrationTypePage& MainWindow::RegistrationType() const {
    return m_pages->RegistrationType();
}

SummaryPage& MainWindow::Summary() const {
    return m_pages->Summary();
}

void MainWindow::NextClicked() {
    m_navigator->Next();
}

void MainWindow::BackClicked() {
    m_navigator->Back();
}

void MainWindow::QuitClicked() {
    // While a registration is being completed, its outcome is still to be asked: quitting then
    // would leave the question with no window behind it.
    if (!IsShown(m_quit) || m_closeState.completing) {
        return;
    }
    m_closeState.exitRequested = true;
    CloseByProgram();
}

void MainWindow::CompleteRegistration() {
    // One press, one attempt: a press while an attempt waits or asks does nothing.
    if (!IsShown(m_complete) || m_closeState.completing) {
        return;
    }
    m_closeState.registrationCompleted = false;
    // No value goes out in the address or on the card without keeping its rule. The checks of
    // the customer step let none through; should one have got past them all the same, the user
    // is taken back to the step and told, as on leaving it.
    const RegistrationData data = CollectRegistrationData();
    if (!KeepsFormatRules(data.customer)) {
        GoToStep(Step::Customer);
        CanLeaveStep(Step::Customer);
        return;
    }
    QScopedValueRollback<bool> completing(m_closeState.completing, true);
    switch (data.kind) {
        case RegistrationKind::OnLine:
            m_closeState.registrationCompleted = m_registration->RegisterOnLine();
            break;
        case RegistrationKind::Fax:
            m_closeState.registrationCompleted = m_registration->PrintRegistrationCard();
            break;
        case RegistrationKind::None:
            break;
    }
    if (m_closeState.registrationCompleted) {
        CloseByProgram();
    }
}

void MainWindow::CloseByProgram() {
    QScopedValueRollback<bool> byProgram(m_closingByProgram, true);
    close();
}

bool MainWindow::AskToQuit() {
    QScopedValueRollback<bool> asking(m_closeState.askingToQuit, true);
    return ShowMessage(m_services.messages, kQuitQuestion, Buttons::YesNo | Icon::Question) ==
           Answer::Yes;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    CloseOrigin origin = CloseOrigin::User;
    if (m_closingByProgram) {
        origin = CloseOrigin::Program;
    } else if (qApp->isSavingSession()) {
        origin = CloseOrigin::Session;
    }
    switch (DecideClose(origin, m_closeState)) {
        case CloseDecision::Allow:
            event->accept();
            break;
        case CloseDecision::Ask:
            event->setAccepted(AskToQuit());
            break;
        case CloseDecision::Refuse:
            event->ignore();
            break;
    }
}

void MainWindow::Act(KeyAction action) {
    switch (action) {
        case KeyAction::Quit:
            QuitClicked();
            break;
        case KeyAction::Back:
            BackClicked();
            break;
        case KeyAction::Next:
            NextClicked();
            break;
        case KeyAction::Complete:
            CompleteRegistration();
            break;
        case KeyAction::PassOn:
        case KeyAction::Swallow:
            break;
    }
}

bool MainWindow::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowActivate:
            if (!m_activatedOnce) {
                m_activatedOnce = true;
                // The first step's page puts the focus where its reading starts.
                m_pages->Page(kFirstStep).ForwardFocus();
            }
            FollowWindowFrame();
            break;
        case QEvent::Show:
            // Where the frame is drawn by Qt itself (Wayland), it is known only once the window
            // is exposed, and no move or activation need follow.
            if (QWindow* handle = windowHandle()) {
                handle->removeEventFilter(this);
                handle->installEventFilter(this);
            }
            FollowWindowFrame();
            break;
        case QEvent::Move:
            FollowWindowFrame();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        QTimer::singleShot(0, this, &MainWindow::FollowWindowFrame);
    }
    return false;
}

void MainWindow::FollowWindowFrame() {
    // The window manager's frame is known only once the window is on screen; keep the outer
    // size that the layout asks for by laying out again for the frame it really has.
    if (!m_laidOut) {
        return;
    }
    const QSize frame = MeasureFrame();
    if (frame != m_frameUsed) {
        LayoutWindow();
        // The step bar was built anew: show the current step on it again.
        GoToStep(m_navigator->Current());
    }
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || m_restoringState) {
        return;
    }
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
        QScopedValueRollback<bool> restoring(m_restoringState, true);
        setWindowState(Qt::WindowNoState);
    }
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!m_painted) {
        m_painted = true;
        // The pages not on the first frame are made right after it, before the user can act.
        QTimer::singleShot(0, this, [this] { m_pages->MakeAll(); });
    }
}

}  // namespace orivreg
