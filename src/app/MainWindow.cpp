#include "app/MainWindow.h"

#include "app/Accessibility.h"
#include "customer/CustomerPage.h"
#include "keys/KeyPage.h"
#include "kit/ControlTexts.h"
#include "kit/Controls.h"
#include "kit/Messages.h"
#include "kit/Resources.h"
#include "kit/Typefaces.h"
#include "kit/WizardPage.h"
#include "platform/Screen.h"
#include "rules/FieldRules.h"
#include "rules/Geometry.h"
#include "rules/Palette.h"
#include "submit/Registration.h"
#include "summary/RegistrationTypePage.h"
#include "summary/SummaryPage.h"
#include "texts/PresentationPage.h"
#include "texts/PrivacyPage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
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
constexpr int kCaptionGap = 5;

void SetTextColor(QLabel& label, const QColor& color) {
    QPalette palette = label.palette();
    if (palette.color(QPalette::WindowText) == color) {
        return;
    }
    palette.setColor(QPalette::WindowText, color);
    label.setPalette(palette);
}

// Arrows act as Back and Next only where they do not move a caret or a selection.
bool IsImageOrPictureBox(const QWidget* control) {
    return qobject_cast<const PictureBox*>(control) || qobject_cast<const ImageBox*>(control) ||
           qobject_cast<const ImageButton*>(control);
}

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
    CreatePages();
    LoadWindow();
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::CreateControls() {
    m_logo = new ImageBox(QStringLiteral("imgOriv"), QString::fromLatin1(picture::kLogo), this);
    m_titleStrip = new PictureBox(QStringLiteral("imgBarra"), this);
    m_titleStrip->SetPicture(QString::fromLatin1(picture::kTitleStrip));
    m_titleStrip->resize(PictureSize(QString::fromLatin1(picture::kTitleStrip)));
    m_heading = new ImageBox(QStringLiteral("imgRegistrazione"),
                             QString::fromLatin1(picture::kHeading), this);

    m_stepBar = new PictureBox(QStringLiteral("picStep"), this);
    for (int i = 0; i < kStepCount; ++i) {
        m_pageContainers[i] = new PictureBox(ElementName(QStringLiteral("picData"), i), this);
        m_pageContainers[i]->setFocusPolicy(Qt::ClickFocus);
        m_pageContainers[i]->hide();
        connect(m_pageContainers[i], &PictureBox::FocusEntered, this, [this, i] {
            if (m_pages[i]) {
                m_pages[i]->ForwardFocus();
            }
        });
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
    connect(m_back, &QAbstractButton::clicked, this, &MainWindow::BackClicked);
    connect(m_next, &QAbstractButton::clicked, this, &MainWindow::NextClicked);
    connect(m_complete, &QAbstractButton::clicked, this, &MainWindow::CompleteRegistration);
    connect(m_quit, &QAbstractButton::clicked, this, &MainWindow::QuitClicked);
}

void MainWindow::CreatePages() {
    auto context = [this](int page) {
        return PageContext{*m_pageContainers[page], *m_next, m_services, *this};
    };
    m_presentationPage = new PresentationPage(context(0));
    m_keyPage = new KeyPage(context(1));
    m_customerPage = new CustomerPage(context(2));
    m_privacyPage = new PrivacyPage(context(3));
    auto data = [this] { return CollectRegistrationData(); };
    m_registrationTypePage = new RegistrationTypePage(context(4), data);
    m_summaryPage = new SummaryPage(context(5), data);
    m_pages = {m_presentationPage,     m_keyPage,    m_customerPage, m_privacyPage,
               m_registrationTypePage, m_summaryPage};
    m_registration = new Registration(m_services, m_siteAddress, data, *this, this);
}

RegistrationData MainWindow::CollectRegistrationData() const {
    return {m_keyPage->Entries(), m_customerPage->Data(), m_registrationTypePage->Kind(),
            m_registrationTypePage->ChosenCaption()};
}

void MainWindow::LoadWindow() {
    SetPointers(*this);
    SetToolTips(*this);
    const QString host = SiteHost(m_siteAddress);
    SetCaptions(*this, WindowCaption(host), CaptionEntries(host));
    DescribeForAccessibility(*this, m_steps);
    LayoutWindow();
    GoToStep(0);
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
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, palette::kDarkBlue);
    setPalette(windowPalette);
    setAutoFillBackground(true);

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

    BuildHeader(by, bx);
    BuildButtonBar(by, bx);
    BuildStepBar(by, bx);
    BuildPageContainers(by, bx);
    m_laidOut = true;
}

void MainWindow::BuildHeader(int /*by*/, int /*bx*/) {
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

void MainWindow::BuildStepBar(int /*by*/, int /*bx*/) {
    const int top = m_logo->height();
    m_stepBar->setGeometry(0, top, m_logo->width(), m_buttonBar->y() - top);
    m_stepBar->SetBackground(palette::kDarkBlue);

    const long pitch = RoundHalfEven(static_cast<double>(m_stepBar->height()) / (kStepCount - 1));
    QFont captionFont = DesignFont(u"MS Sans Serif", 8);
    captionFont.setBold(false);
    captionFont.setItalic(false);

    for (int i = 0; i < kStepCount; ++i) {
        if (!m_stepDone[i]) {
            m_stepDone[i] = new ImageBox(ElementName(QStringLiteral("picStepSi"), i),
                                         QString::fromLatin1(picture::kStepDone), m_stepBar);
            m_stepTodo[i] = new ImageBox(ElementName(QStringLiteral("picStepNo"), i),
                                         QString::fromLatin1(picture::kStepTodo), m_stepBar);
            m_stepLabels[i] = new QLabel(m_stepBar);
            m_stepLabels[i]->setObjectName(ElementName(QStringLiteral("lblStep"), i));
        }
        ImageBox* done = m_stepDone[i];
        ImageBox* todo = m_stepTodo[i];
        QLabel* label = m_stepLabels[i];

        done->hide();
        done->move(0, static_cast<int>(i * pitch + done->height() / 2));
        todo->show();
        todo->move(0, done->y());

        label->show();
        label->setAutoFillBackground(false);
        label->setFrameShape(QFrame::NoFrame);
        label->setWordWrap(true);
        label->setText(m_steps[i].name);
        SetTag(label, m_steps[i].pageNumber);
        SetTextColor(*label, palette::kWhite);
        label->setFont(captionFont);
        const int left = todo->x() + todo->width();
        const int width = m_stepBar->width() - left - kCaptionGap;
        const int height = label->heightForWidth(width);
        label->setGeometry(left, 0, width, height > 0 ? height : label->sizeHint().height());
        label->move(left, ToPixels(done->y() + done->height() / 2.0 - label->height() / 2.0));
    }
}

void MainWindow::BuildPageContainers(int by, int bx) {
    const int W = m_outerSize.width();
    const int top = m_heading->y() + m_heading->height();
    const int left = m_logo->width();
    for (PictureBox* page : m_pageContainers) {
        page->setGeometry(left, top, W - (left + bx), m_buttonBar->y() - top);
        page->SetBackground(palette::kLightGrey);
    }
    Q_UNUSED(by);
    for (WizardPage* page : m_pages) {
        page->Build();
    }
}

int MainWindow::PageNumberOfStep(int step) const {
    bool ok = false;
    const int page = TagOf(m_stepLabels[step]).toInt(&ok);
    return (ok && page >= 0 && page < kStepCount) ? page : -1;
}

void MainWindow::GoToStep(int step) {
    if (step < 0 || step >= kStepCount) {
        return;
    }
    // Switch all pages in one go, without showing half-switched states.
    setUpdatesEnabled(false);

    const int leaving = PageNumberOfStep(m_currentStep);
    if (leaving >= 0) {
        m_pageContainers[leaving]->hide();
    }
    m_currentStep = static_cast<qint16>(step);
    const int page = PageNumberOfStep(step);
    if (page >= 0) {
        m_pageContainers[page]->show();
    }

    for (int i = 0; i <= kStepCount - 2; ++i) {
        if (i < step) {
            m_stepTodo[i]->hide();
            m_stepDone[i]->show();
        }
        if (i == step) {
            SetTextColor(*m_stepLabels[i], palette::kWhite);
            m_pageContainers[i]->show();
        } else {
            SetTextColor(*m_stepLabels[i], palette::kDarkGrey);
            m_pageContainers[i]->hide();
        }
        if (i >= step) {
            m_stepTodo[i]->show();
            m_stepDone[i]->hide();
        }
    }
    const int last = kStepCount - 1;
    m_stepTodo[last]->hide();
    m_stepDone[last]->hide();
    m_stepLabels[last]->hide();

    m_back->setVisible(step >= 1);
    m_next->setVisible(step < last);
    m_complete->setVisible(step == last);
    m_quit->setVisible(true);

    if (page >= 0) {
        m_pages[page]->Enter();
    }

    setUpdatesEnabled(true);
    if (page >= 0) {
        m_pageContainers[page]->setFocus(Qt::OtherFocusReason);
        m_pageContainers[page]->update();
    }
}

bool MainWindow::CanLeaveStep(int step) {
    if (step < 0 || step >= kStepCount) {
        return false;
    }
    const int page = PageNumberOfStep(step);
    return page < 0 || m_pages[page]->CanLeave();
}

void MainWindow::NextClicked() {
    if (!IsShown(m_next)) {
        return;
    }
    if (CanLeaveStep(m_currentStep)) {
        GoToStep(m_currentStep + 1);
    }
}

void MainWindow::BackClicked() {
    if (!IsShown(m_back)) {
        return;
    }
    GoToStep(m_currentStep - 1);
}

void MainWindow::QuitClicked() {
    // While a registration is being completed, its outcome is still to be asked: quitting then
    // would leave the question with no window behind it.
    if (!IsShown(m_quit) || m_completing) {
        return;
    }
    m_exitRequested = true;
    CloseByProgram();
}

void MainWindow::CompleteRegistration() {
    // One press, one attempt: a press while an attempt waits or asks does nothing.
    if (!IsShown(m_complete) || m_completing) {
        return;
    }
    m_registrationCompleted = false;
    // No value goes out in the address or on the card without keeping its rule. The checks of
    // the customer step let none through; should one have got past them all the same, the user
    // is taken back to the step and told, as on leaving it.
    if (!KeepsFormatRules(m_customerPage->Data())) {
        for (int step = 0; step < kStepCount; ++step) {
            const int page = PageNumberOfStep(step);
            if (page >= 0 && m_pages[page] == m_customerPage) {
                GoToStep(step);
                break;
            }
        }
        m_customerPage->CanLeave();
        return;
    }
    QScopedValueRollback<bool> completing(m_completing, true);
    if (m_registrationTypePage->OnLineChosen()) {
        m_registrationCompleted = m_registration->RegisterOnLine();
    }
    if (m_registrationTypePage->FaxChosen()) {
        m_registrationCompleted = m_registration->PrintRegistrationCard();
    }
    if (m_registrationCompleted) {
        CloseByProgram();
    }
}

void MainWindow::CloseByProgram() {
    QScopedValueRollback<bool> byProgram(m_closingByProgram, true);
    close();
}

bool MainWindow::AskToQuit() {
    QScopedValueRollback<bool> asking(m_askingToQuit, true);
    return ShowMessage(m_services.messages, kQuitQuestion, Buttons::YesNo | Icon::Question) ==
           Answer::Yes;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A close request while the quit question is open would stack a second question; one
    // while a registration is being completed would end it before its outcome is known. Only
    // the program's own close after a confirmed registration passes then.
    if (m_askingToQuit || (m_completing && !m_closingByProgram)) {
        event->ignore();
        return;
    }
    bool accept = false;
    if (m_closingByProgram) {
        accept = m_exitRequested ? AskToQuit() : m_registrationCompleted;
    } else if (qApp->isSavingSession()) {
        // Logging off or shutting down does not end a registration behind the user's back.
        accept = false;
    } else {
        // The user's own close request: the close box, the system menu, Alt+F4.
        accept = AskToQuit();
    }
    event->setAccepted(accept);
}

bool MainWindow::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowActivate:
            if (!m_activatedOnce) {
                m_activatedOnce = true;
                if (QWidget* text = FindControl(*this, u"txtPres")) {
                    text->setFocus(Qt::ActiveWindowFocusReason);
                }
            }
            FollowWindowFrame();
            break;
        case QEvent::Move:
        case QEvent::Show:
            FollowWindowFrame();
            break;
        default:
            break;
    }
    return QWidget::event(event);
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
        GoToStep(m_currentStep);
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
    QPainter painter(this);
    painter.setPen(QColor(255, 0, 0));
    const int bx = m_frameUsed.width();
    const int by = m_frameUsed.height();
    painter.drawLine(QPoint(-bx, -by), QPoint(m_outerSize.width(), 0));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Where the frame is drawn by Qt itself (Wayland), it is known only once the window is
    // exposed, and no move or activation need follow.
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        QTimer::singleShot(0, this, &MainWindow::FollowWindowFrame);
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != this) {
        return false;
    }
    // The window sees each key once, before the focused control does.
    QWidget* focused = QApplication::focusWidget();
    if (target != (focused ? focused : this)) {
        return false;
    }
    return HandlePreviewKey(static_cast<QKeyEvent*>(event)->key());
}

bool MainWindow::HandlePreviewKey(int key) {
    switch (key) {
        case Qt::Key_Escape:
            QuitClicked();
            return true;
        case Qt::Key_Left:
            if (!IsImageOrPictureBox(QApplication::focusWidget())) {
                return false;
            }
            if (IsShown(m_back)) {
                BackClicked();
            }
            return true;
        case Qt::Key_Right:
            if (!IsImageOrPictureBox(QApplication::focusWidget())) {
                return false;
            }
            if (IsShown(m_next)) {
                NextClicked();
            }
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_currentStep == kStepCount - 1 && IsShown(m_complete)) {
                CompleteRegistration();
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace orivreg
