#include "summary/RegistrationTypePage.h"

#include "kit/ControlTexts.h"
#include "kit/Controls.h"
#include "kit/LabelStyle.h"
#include "kit/Typefaces.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "rules/Geometry.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>

namespace orivreg {
namespace {

const QString kNoChoiceMessage =
    QStringLiteral("È necessario selezionare un tipo di registrazione.");
// The fax note where no printer is installed: the card goes into a file instead.
const QString kSaveNote =
    QStringLiteral("Salverà il modulo in un file PDF, da stampare o inviare via fax (¹).");
constexpr int kHeadingMargin = 5;
// Room for the option's round indicator beside its caption.
constexpr int kIndicatorAllowance = 20;
// Notes stand indented under their option's caption.
constexpr int kNoteIndent = 18;
constexpr int kNoteGap = 5;

// Qt keeps the checked button of an exclusive group checked: let go of the group to clear it.
void Unchoose(QRadioButton& option) {
    option.setAutoExclusive(false);
    option.setChecked(false);
    option.setAutoExclusive(true);
}

}  // namespace

RegistrationTypePage::RegistrationTypePage(const PageContext& context, RegistrationSource data)
    : WizardPage(context), m_data(std::move(data)) {
    m_heading = CreateLabel(QStringLiteral("lblSpiegazioneTipoInvio"));
    m_fax = CreateOption(QStringLiteral("optStampa"));
    m_faxNote = CreateLabel(QStringLiteral("lblNoteViaFax"));
    m_onLine = CreateOption(QStringLiteral("optOnLine"));
    m_onLineNote = CreateLabel(QStringLiteral("lblNoteOnLine"));
    m_faxCondition = CreateLabel(QStringLiteral("lblCondizioniViaFax"));
    m_onLineCondition = CreateLabel(QStringLiteral("lblCondizioniOnLine"));
}

QLabel* RegistrationTypePage::CreateLabel(const QString& name) {
    auto* label = new QLabel(&Container());
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::NoFrame);
    label->setWordWrap(true);
    return label;
}

QRadioButton* RegistrationTypePage::CreateOption(const QString& name) {
    auto* option = new QRadioButton(&Container());
    option->setObjectName(name);
    option->setAutoExclusive(true);
    UseDesignedLook(*option);
    connect(option, &QAbstractButton::clicked, this, &WizardPage::CompleteChanged);
    // An assistive tool's Toggle checks the option without a click: it counts as the choice.
    connect(option, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked) {
            Q_EMIT CompleteChanged();
        }
    });
    return option;
}

void RegistrationTypePage::Build() {
    const PictureBox& container = Container();
    const int W = container.width();
    const int H = container.height();
    const QColor background = container.Background();
    const QFontMetrics windowMetrics(container.font());

    QFont headingFont = m_heading->font();
    headingFont.setFamily(SuppliedTextFont().family());
    m_heading->setFont(headingFont);
    m_heading->setGeometry(kHeadingMargin, kHeadingMargin, W - 2 * kHeadingMargin,
                           H - 2 * kHeadingMargin);
    FitWrappedLabel(*m_heading, m_heading->width());
    SetBackground(*m_heading, background);

    auto sizeOption = [&](QRadioButton& option) {
        SetBackground(option, background);
        option.resize(windowMetrics.horizontalAdvance(option.text()) + kIndicatorAllowance,
                      option.sizeHint().height());
    };
    auto placeNote = [&](QLabel& note, const QRadioButton& option) {
        const int left = option.x() + kNoteIndent;
        FitWrappedLabel(note, W - left - kNoteGap);
        note.move(left, option.y() + option.height() + kNoteGap);
    };

    // Each option stands one option's height below what precedes it, the fax option centred.
    sizeOption(*m_fax);
    m_fax->move(ToPixels((W - m_fax->width()) / 2.0),
                m_heading->y() + m_heading->height() + m_fax->height());
    placeNote(*m_faxNote, *m_fax);
    sizeOption(*m_onLine);
    m_onLine->move(m_fax->x(), m_faxNote->y() + m_faxNote->height() + m_onLine->height());
    placeNote(*m_onLineNote, *m_onLine);

    const int margin = m_heading->x();
    for (QLabel* condition : {m_onLineCondition, m_faxCondition}) {
        condition->setFont(m_heading->font());
        SetBackground(*condition, background);
        FitWrappedLabel(*condition, W - 2 * margin);
    }
    m_onLineCondition->move(margin, H - m_onLineCondition->height() - margin);
    m_faxCondition->move(W - m_faxCondition->width() - margin,
                         m_onLineCondition->y() - m_faxCondition->height() - margin);

    for (QWidget* control :
         std::initializer_list<QWidget*>{m_heading, m_fax, m_faxNote, m_onLine, m_onLineNote,
                                         m_faxCondition, m_onLineCondition}) {
        control->show();
    }
}

void RegistrationTypePage::Enter() {
    // A way that can no longer work is withdrawn; one that can is offered again as it was left.
    if (m_data().customer.email.isEmpty()) {
        Unchoose(*m_onLine);
        m_onLine->setEnabled(false);
    } else {
        m_onLine->setEnabled(true);
    }
    // The fax stays open without a printer: the card is then saved as a PDF file, which the
    // customer prints elsewhere or sends through a fax service. The note says which will happen.
    m_fax->setEnabled(true);
    if (m_printNote.isEmpty()) {
        m_printNote = m_faxNote->text();
    }
    m_savesCardToFile = services().printers.InstalledPrinterCount() == 0;
    const QString note = m_savesCardToFile ? kSaveNote : m_printNote;
    if (m_faxNote->text() != note) {
        m_faxNote->setText(note);
        Build();
    }
    // Screen readers read each option with the note under it, as it reads now.
    m_fax->setAccessibleDescription(m_faxNote->text());
    m_onLine->setAccessibleDescription(m_onLineNote->text());
}

bool RegistrationTypePage::CanLeave() {
    if (OnLineChosen() || FaxChosen()) {
        return true;
    }
    Tell(kNoChoiceMessage, Buttons::Ok | Icon::Information);
    return false;
}

void RegistrationTypePage::ForwardFocus() {
    // The first way offered; with none, the page keeps the focus for its arrows.
    for (QRadioButton* option : {m_fax, m_onLine}) {
        if (option->isEnabled()) {
            option->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

bool RegistrationTypePage::OnLineChosen() const {
    return m_onLine->isChecked();
}

bool RegistrationTypePage::FaxChosen() const {
    return m_fax->isChecked();
}

RegistrationKind RegistrationTypePage::Kind() const {
    if (OnLineChosen()) {
        return RegistrationKind::OnLine;
    }
    return FaxChosen() ? RegistrationKind::Fax : RegistrationKind::None;
}

QString RegistrationTypePage::ChosenCaption() const {
    QString caption;
    if (OnLineChosen()) {
        caption += m_onLine->text();
    }
    if (FaxChosen()) {
        caption += m_fax->text();
    }
    return caption;
}

}  // namespace orivreg
