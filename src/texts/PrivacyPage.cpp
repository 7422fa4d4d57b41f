/*
 * Shows the privacy notice in a text panel above two exclusive consent options, and keeps the
 * wizard on this step until the first option is checked. The constructor makes the widgets and
 * groups the options; Build places them from the container's size and reads Privacy.txt on its
 * first call. IsComplete and CanLeave both rest on the yes option, and CanLeave tells the user why
 * when it is not checked.
 */
#include "texts/PrivacyPage.h"

#include "kit/Controls.h"
#include "kit/LabelStyle.h"
#include "kit/Placement.h"
#include "platform/MessageBox.h"
#include "texts/TextFile.h"

#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace orivreg {
namespace {

const QString kConsentNeeded = QStringLiteral(
    "È necessario acconsentire al trattamento dei dati personali per proseguire con la "
    "registrazione.");
// Between the option buttons and the bottom edge, and between the text and the buttons.
constexpr double kOptionGap = 5;

}  // namespace

PrivacyPage::PrivacyPage(const PageContext& context)
    : WizardPage(context),
      m_panel(CreateTextPanel(Container(), QStringLiteral("picTxtPrivacy"),
                              QStringLiteral("txtPrivacy"))),
      m_yes(AddOption(QStringLiteral("optPrivacySi"))),
      m_no(AddOption(QStringLiteral("optPrivacyNo"))) {
    // The group owns no buttons and only makes them exclusive; each of its toggles also tells the
    // wizard that completeness may have changed.
    auto* consent = new QButtonGroup(this);
    consent->setExclusive(true);
    consent->addButton(m_yes);
    consent->addButton(m_no);
    // Keyboard toggles count as much as clicks.
    connect(consent, &QButtonGroup::buttonToggled, this, &WizardPage::CompleteChanged);
}

QRadioButton* PrivacyPage::AddOption(const QString& name) {
    auto* option = new QRadioButton(&Container());
    option->setObjectName(name);
    option->setAutoFillBackground(true);
    UseDesignedLook(*option);
    return option;
}

void PrivacyPage::Build() {
    const double pageWidth = Container().width();
    const double pageHeight = Container().height();
    // Each option is centred in its half of the page. For example, on a 400-pixel page an 80-pixel
    // yes sits at 60, and a 90-pixel no sits at 200 + 55 = 255.
    const double half = pageWidth / 2;

    for (QRadioButton* option : {m_yes, m_no}) {
        SetBackground(*option, Container().Background());
        option->resize(option->sizeHint());
    }
    const QSizeF yesSize = m_yes->size();
    const QSizeF noSize = m_no->size();
    const QRectF yes(
        QPointF((half - yesSize.width()) / 2, pageHeight - yesSize.height() - kOptionGap), yesSize);
    const QRectF no(QPointF(half + (half - noSize.width()) / 2, yes.top()), noSize);
    m_yes->setGeometry(ToPixelRect(yes));
    m_no->setGeometry(ToPixelRect(no));

    // The text ends kOptionGap above the options, so the two never overlap.
    PlaceTextPanel(m_panel, QRectF(0, 0, pageWidth, yes.top() - kOptionGap));
    // The file is read once: a layout repeated for a new window frame does not read it again.
    if (!m_textRead) {
        m_textRead = true;
        ShowText(m_panel, ReadTextFile(ProgramFilePath(services().programDirectory,
                                                       QStringLiteral("Privacy.txt"))));
    }
}

bool PrivacyPage::CanLeave() {
    if (m_yes->isChecked()) {
        return true;
    }
    // Any state but yes, including no option chosen at all, keeps the user on the page.
    Tell(kConsentNeeded, Buttons::Ok | Icon::Information);
    return false;
}

void PrivacyPage::ForwardFocus() {
    m_panel.text->setFocus(Qt::OtherFocusReason);
}

bool PrivacyPage::ConsentGiven() const {
    return m_yes->isChecked();
}

}  // namespace orivreg
