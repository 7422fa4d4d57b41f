/*
 * Builds and runs the key-selection step: a heading strip, an insertion strip holding the add
 * button, the key-number box and the title combo, and a KeyRowList below them. CreateControls
 * makes the widgets at construction and hides the strips; Build lays everything out against the
 * container's size. The key data lives in m_list, and each change to it is followed by the
 * matching KeyRowList call and CompleteChanged, so the wizard checks IsComplete again. The add
 * button, Enter in the box or the combo, and OfferUnaddedKey on leaving all add keys through
 * AddChosenKey.
 */
#include "keys/KeyPage.h"

#include "keys/KeyListArea.h"
#include "keys/KeyNumberBox.h"
#include "keys/KeyRow.h"
#include "keys/KeyRowList.h"
#include "keys/TitleCombo.h"
#include "kit/Controls.h"
#include "kit/InputHint.h"
#include "kit/LabelStyle.h"
#include "platform/MessageBox.h"
#include "rules/Catalogue.h"
#include "rules/Geometry.h"
#include "rules/KeyRules.h"
#include "rules/Palette.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace orivreg {
namespace {

// Height of the heading strip in pixels; the insertion strip starts right below it.
constexpr int kHeadingHeight = 26;
constexpr double kHeadingPointSize = 9.75;
// These three go to a message box through Tell; the others are hints shown at a control.
const QString kNoKeySelected = QStringLiteral("È necessario selezionare almeno una chiave.");
const QString kSelectionLimit = QStringLiteral("Non è possibile selezionare nessuna altra chiave.");
const QString kDeleteQuestion = QStringLiteral("Confermi l'eliminazione della chiave selezionata?");

// Why the add button did less than asked, said at the control concerned.
const QString kChooseTitleFirst = QStringLiteral("Scegliere prima il titolo del CD-ROM.");
const QString kTypeNumberFirst = QStringLiteral("Scrivere prima il numero della chiave.");
const QString kSixDigits = QStringLiteral("Il numero della chiave è di sei cifre.");
const QString kAlreadyListed = QStringLiteral("La chiave è già nell'elenco con questo titolo.");
// What the list has just done, for the user who does not see it: %1 is the key number.
const QString kAddedSelected = QStringLiteral("Chiave %1 aggiunta e selezionata.");
const QString kNowSelected = QStringLiteral("Chiave %1 selezionata.");
const QString kNowUnselected = QStringLiteral("Chiave %1 non selezionata: non sarà registrata.");
const QString kRemoved = QStringLiteral("Chiave %1 eliminata.");
const QString kAddedUnselected =
    QStringLiteral("Chiave aggiunta ma non selezionata: sono già selezionate dieci chiavi.");

// A key number left in the box when the user goes on: %1 is the number.
const QString kUnaddedQuestion =
    QStringLiteral("La chiave %1 non è stata aggiunta all'elenco. Aggiungerla?");
const QString kCannotAddNoTitle = QStringLiteral(
    "Non è possibile aggiungere la chiave %1: scegliere prima il titolo del CD-ROM.");
const QString kCannotAddNotANumber = QStringLiteral(
    "Non è possibile aggiungere la chiave %1: il numero della chiave è di sei cifre.");
const QString kCannotAddListed =
    QStringLiteral("Non è possibile aggiungere la chiave %1: è già nell'elenco con questo titolo.");
const QString kCannotAddSelectionFull = QStringLiteral(
    "Non è possibile aggiungere la chiave %1: sono già selezionate dieci chiavi e non sarebbe "
    "registrata. Deselezionarne una per aggiungerla.");

// A key as its row shows it: the number, and the title when there is one.
QString KeyAsShown(const KeyEntry& entry) {
    // For number "012345" and title "X" this gives "012345 - X"; an empty title shows the number
    // alone.
    return entry.title.isEmpty() ? entry.number : entry.number + u" - " + entry.title;
}

// Top offset that centres a child in its container: heights 26 and 20 give 3.0 before ToPixels. A
// child taller than its container gets a negative top.
int CentredIn(int containerHeight, int ownHeight) {
    return ToPixels((containerHeight - ownHeight) / 2.0);
}

}  // namespace

KeyPage::KeyPage(const PageContext& context) : WizardPage(context) {
    // Only the widgets are made here; sizes and positions wait for Build, which needs the
    // container's final size.
    CreateControls();
}

void KeyPage::CreateControls() {
    PictureBox& page = Container();

    m_headingStrip = new PictureBox(QStringLiteral("picTitoliChiavi"), &page);
    m_numberHeading = new QLabel(m_headingStrip);
    m_numberHeading->setObjectName(QStringLiteral("lblTitoloNumero"));
    m_titleHeading = new QLabel(m_headingStrip);
    m_titleHeading->setObjectName(QStringLiteral("lblTitoloOpere"));
    // Both headings are made bold here; LayoutHeadings later changes only the point size of this
    // font, so the bold stays.
    for (QLabel* heading : {m_numberHeading, m_titleHeading}) {
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
    }

    m_insertStrip = new PictureBox(QStringLiteral("picInsertChiave"), &page);
    m_addButton = new ImageButton(QStringLiteral("imgAggiungiChiave"),
                                  QString::fromLatin1(picture::kAddKey), m_insertStrip);
    m_numberBox = new KeyNumberBox(m_insertStrip);
    m_titleCombo = new TitleCombo(m_insertStrip);
    m_titleCombo->setObjectName(QStringLiteral("cmbOpere"));
    // The page filters the combo's key presses so that Enter adds the key and Delete or Cancel
    // clears the choice, before the combo handles them itself.
    m_titleCombo->installEventFilter(this);

    // The row list builds its list area and rows inside the page container.
    m_rows = new KeyRowList(page);

    // Nothing shows before the page is laid out.
    m_headingStrip->hide();
    m_insertStrip->hide();

    // The row list reports requests by row index; the page decides and then tells the row list
    // what to show.
    connect(m_addButton, &QAbstractButton::clicked, this, &KeyPage::AddChosenKey);
    connect(m_numberBox, &KeyNumberBox::EnterPressed, this, &KeyPage::NumberEntered);
    connect(m_rows, &KeyRowList::SelectRequested, this, &KeyPage::ToggleSelection);
    connect(m_rows, &KeyRowList::DeleteRequested, this, &KeyPage::DeleteKey);
}

void KeyPage::Build() {
    const int pageWidth = Container().width();
    const int pageHeight = Container().height();

    m_headingStrip->show();
    m_headingStrip->setGeometry(0, 0, pageWidth, kHeadingHeight);
    m_headingStrip->SetBackground(palette::kLightGrey);

    // Columns are arranged first: the row height and the first row's label positions read below
    // depend on them.
    m_rows->ArrangeColumns(pageWidth);
    const int rowHeight = m_rows->FirstRow().height();
    // The list area's height is derived from the page height, the heading strip, the add button
    // and one row.
    m_rows->Place(
        pageWidth, pageHeight,
        ListAreaHeight(pageHeight, m_headingStrip->height(), m_addButton->height(), rowHeight));
    // Order matters: the insertion strip is placed in the gap above the list area, and the
    // headings line up with the first row's columns, so both follow the row placement.
    FillTitleCombo();
    LayoutInsertionStrip();
    LayoutHeadings();
}

void KeyPage::FillTitleCombo() {
    // Laying the page out again must not lose the title the user has chosen.
    const int chosen = m_titleCombo->currentIndex();
    m_titleCombo->clear();
    for (const TitleChoice& choice : TitleChoices(ProductCodeList())) {
        // Each item keeps codeIndex as its data, an index into ProductCodeList, so the item order
        // need not follow the code list.
        m_titleCombo->addItem(choice.text, choice.codeIndex);
    }
    // An index the new list no longer has becomes -1, no title: 4 with three items gives -1; -1
    // stays -1.
    m_titleCombo->setCurrentIndex(chosen < m_titleCombo->count() ? chosen : -1);
}

void KeyPage::LayoutInsertionStrip() {
    const int top = m_headingStrip->y() + m_headingStrip->height();
    m_insertStrip->show();
    // The strip fills the gap from the bottom of the heading strip to the top of the list area.
    m_insertStrip->setGeometry(0, top, Container().width(), m_rows->Area().y() - top);
    m_insertStrip->SetBackground(palette::kWhite);
    const int stripHeight = m_insertStrip->height();

    m_addButton->show();
    m_addButton->move(0, CentredIn(stripHeight, m_addButton->height()));

    const QLabel& numberColumn = m_rows->FirstRow().NumberLabel();
    const QLabel& titleColumn = m_rows->FirstRow().TitleLabel();
    // Box and combo take the combo's preferred height so that the two fields line up.
    const int fieldHeight = m_titleCombo->sizeHint().height();

    m_numberBox->show();
    // The box sits over the first row's number column with the same width, so a typed number lines
    // up with listed ones.
    m_numberBox->setGeometry(numberColumn.x(), CentredIn(stripHeight, fieldHeight),
                             numberColumn.width(), fieldHeight);

    m_titleCombo->show();
    // The combo runs from the title column to one pixel short of the strip's right edge.
    m_titleCombo->setGeometry(titleColumn.x(), CentredIn(stripHeight, fieldHeight),
                              m_insertStrip->width() - titleColumn.x() - 1, fieldHeight);
}

void KeyPage::LayoutHeadings() {
    const int stripHeight = m_headingStrip->height();
    QFont font = m_numberHeading->font();
    font.setPointSizeF(kHeadingPointSize);
    m_numberHeading->setFont(font);
    SetTextColour(*m_numberHeading, palette::kDarkGrey);
    m_titleHeading->setFont(m_numberHeading->font());
    // The title heading takes the colour read back from the number heading's palette, so both
    // headings match.
    SetTextColour(*m_titleHeading, m_numberHeading->palette().color(QPalette::WindowText));

    const QLabel& numberColumn = m_rows->FirstRow().NumberLabel();
    const QLabel& titleColumn = m_rows->FirstRow().TitleLabel();
    for (auto [heading, column] :
         {std::pair{m_numberHeading, &numberColumn}, std::pair{m_titleHeading, &titleColumn}}) {
        heading->show();
        // adjustSize comes first so the height used for centring is that of the text.
        heading->adjustSize();
        heading->move(column->x(), CentredIn(stripHeight, heading->height()));
    }
}

bool KeyPage::IsComplete() const {
    // Listed but unselected keys do not count: only selected keys are registered.
    return CountSelectedKeys() >= 1;
}

bool KeyPage::CanLeave() {
    // The key left in the box is offered first, since adding it can change the selection count
    // checked next.
    if (!OfferUnaddedKey()) {
        return false;
    }
    if (CountSelectedKeys() >= 1) {
        return true;
    }
    // The user stays on the step until a key is selected.
    Tell(kNoKeySelected, Buttons::Ok | Icon::Information);
    return false;
}

void KeyPage::ForwardFocus() {
    // With no key listed, the focus goes to the number box; otherwise to the list area.
    if (CountKeys() < 1) {
        m_numberBox->setFocus(Qt::OtherFocusReason);
    } else {
        m_rows->Area().setFocus(Qt::OtherFocusReason);
    }
}

QString KeyPage::ChosenCode() const {
    if (m_titleCombo->currentIndex() < 0) {
        return {};
    }
    // QList::value returns an empty string for an index out of range, so such an item counts as no
    // title chosen.
    return ProductCodeList().value(m_titleCombo->currentData().toInt());
}

void KeyPage::AddChosenKey() {
    // Enter in the box or combo reaches here too; while the button is not shown, nothing is added.
    if (!IsShown(m_addButton)) {
        return;
    }
    const QString code = ChosenCode();
    if (code.isEmpty()) {
        InputHint::Show(*m_titleCombo, kChooseTitleFirst);
        return;
    }
    const QString typed = m_numberBox->text();
    // Consider judges the number and title without adding; only the refusals stop here, and both
    // selected and unselected outcomes go on.
    switch (m_list.Consider(typed, code)) {
        case KeyList::Addition::NotAKeyNumber:
            InputHint::Show(*m_numberBox,
                            typed.trimmed().isEmpty() ? kTypeNumberFirst : kSixDigits);
            return;
        case KeyList::Addition::AlreadyListed:
            InputHint::Show(*m_numberBox, kAlreadyListed);
            return;
        case KeyList::Addition::Selected:
        case KeyList::Addition::Unselected:
            break;
    }
    // AddKey may still refuse if the list does not add the entry; the box and combo then keep what
    // the user typed.
    if (!AddKey(typed, code)) {
        return;
    }
    // The focus moves before the box is emptied: a screen reader takes a change in a box
    // without the focus for the focus arriving there, and would not announce the box.
    m_numberBox->setFocus(Qt::OtherFocusReason);
    m_numberBox->clear();
    // The title is cleared as well, so each key needs its title chosen again.
    m_titleCombo->setCurrentIndex(-1);
    // The added key is read as the last entry of the list.
    const KeyEntry& added = m_list.At(m_list.Count() - 1);
    // Only selected keys are registered: the user must know when this one is not.
    InputHint::Show(*m_numberBox,
                    added.selected ? kAddedSelected.arg(added.number) : kAddedUnselected);
}

// Enter in the number box adds only when a title is chosen; otherwise it sends the user to the
// combo.
void KeyPage::NumberEntered() {
    if (m_titleCombo->currentIndex() >= 0) {
        AddChosenKey();
    } else {
        m_titleCombo->setFocus(Qt::OtherFocusReason);
        InputHint::Show(*m_titleCombo, kChooseTitleFirst);
    }
}

bool KeyPage::OfferUnaddedKey() {
    // The box is left for the next step: its number counts as leaving the box leaves it.
    const QString typed = PadKeyNumber(m_numberBox->text().trimmed());
    if (typed.isEmpty()) {
        return true;
    }
    if (typed != m_numberBox->text()) {
        m_numberBox->setText(typed);
    }
    // Any answer but Yes drops the number and lets the step be left.
    if (Tell(kUnaddedQuestion.arg(typed), Buttons::YesNo | Icon::Question) != Answer::Yes) {
        m_numberBox->clear();
        return true;
    }
    // The same checks as AddChosenKey, but a refusal is shown in a message box and keeps the user
    // on the step.
    const QString code = ChosenCode();
    QString refusal;
    if (code.isEmpty()) {
        refusal = kCannotAddNoTitle;
    } else {
        switch (m_list.Consider(typed, code)) {
            case KeyList::Addition::NotAKeyNumber:
                refusal = kCannotAddNotANumber;
                break;
            case KeyList::Addition::AlreadyListed:
                refusal = kCannotAddListed;
                break;
            case KeyList::Addition::Unselected:
                // Added unselected, it would not be registered: not what the user asked for.
                refusal = kCannotAddSelectionFull;
                break;
            case KeyList::Addition::Selected:
                break;
        }
    }
    if (!refusal.isEmpty()) {
        Tell(refusal.arg(typed), Buttons::Ok | Icon::Information);
        // The focus goes to the control to correct: the combo when no title is chosen, otherwise
        // the number box.
        QWidget* fix = code.isEmpty() ? static_cast<QWidget*>(m_titleCombo) : m_numberBox;
        fix->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // AddChosenKey repeats the checks and adds the key, then clears the box and combo.
    AddChosenKey();
    return true;
}

bool KeyPage::AddKey(const QString& keyText, const QString& productCode) {
    // The list returns the new entry's index, or nothing when it refuses the entry.
    const std::optional<int> index = m_list.Add(keyText, productCode);
    if (!index) {
        return false;
    }
    m_rows->ShowAdded(*index, m_list.At(*index));
    Q_EMIT CompleteChanged();
    return true;
}

bool KeyPage::RemoveKey(int index) {
    if (!m_list.Remove(index)) {
        return false;
    }
    // The focus would otherwise wander to whatever follows the emptied list.
    if (m_list.Count() == 0 && m_rows->HasFocusIn(0)) {
        m_numberBox->setFocus(Qt::OtherFocusReason);
    }
    m_rows->ShowRemoved(index, m_list);
    Q_EMIT CompleteChanged();
    return true;
}

int KeyPage::CountSelectedKeys() const {
    return m_list.CountSelected();
}

int KeyPage::CountKeys() const {
    return m_list.Count();
}

void KeyPage::ToggleSelection(int index) {
    // A request from a row whose select image is not shown changes nothing.
    if (!m_rows->SelectShown(index)) {
        return;
    }
    // The row takes the focus first, so that the hint and any message return to it.
    m_rows->FocusRow(index);
    switch (m_list.ToggleSelection(index)) {
        case KeyList::Toggle::Selected:
            m_rows->ShowSelected(index, true);
            InputHint::Show(*m_rows->RowAt(index), kNowSelected.arg(m_list.At(index).number));
            break;
        case KeyList::Toggle::Deselected:
            m_rows->ShowSelected(index, false);
            InputHint::Show(*m_rows->RowAt(index), kNowUnselected.arg(m_list.At(index).number));
            break;
        case KeyList::Toggle::LimitReached:
            // The selection is unchanged; the user is told why.
            Tell(kSelectionLimit, Buttons::Ok | Icon::Information);
            break;
        case KeyList::Toggle::NoSuchKey:
            break;
    }
    // Emitted for every outcome, even when nothing changed.
    Q_EMIT CompleteChanged();
}

void KeyPage::DeleteKey(int index) {
    // One question at a time: a second request while the first is open would remove twice.
    if (m_askingToDelete || !m_rows->DeleteShown(index)) {
        return;
    }
    // The rollback resets m_askingToDelete to false on every return from here.
    QScopedValueRollback<bool> asking(m_askingToDelete, true);
    m_rows->FocusRow(index);
    // Let the row be drawn as focused before the question covers it.
    QCoreApplication::processEvents();
    // A copy, since the entry is gone after RemoveKey while the hint still names its number.
    const KeyEntry entry = m_list.At(index);
    // The question names the key: a screen reader user has no row in sight.
    if (TellWithDetail(kDeleteQuestion, Buttons::YesNo, KeyAsShown(entry)) != Answer::Yes) {
        // The message box took the focus; a refusal gives it back to the row.
        m_rows->FocusRow(index);
        return;
    }
    // The row list is told the removal comes from a row for exactly the span of RemoveKey.
    m_rows->SetRemovingFromRow(true);
    const bool removed = RemoveKey(index);
    m_rows->SetRemovingFromRow(false);
    // The hint goes to whatever holds the focus after the removal, such as the next row or the
    // number box; nothing is said when the removal failed or no widget has the focus.
    if (QWidget* focus = Container().window()->focusWidget(); removed && focus) {
        InputHint::ShowWhenActive(*focus, kRemoved.arg(entry.number));
    }
}

bool KeyPage::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the combo are handled here; everything else goes to the base filter.
    if (watched != m_titleCombo || event->type() != QEvent::KeyPress) {
        return WizardPage::eventFilter(watched, event);
    }
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            AddChosenKey();
            // Returning true keeps the combo from handling Enter too.
            return true;
        case Qt::Key_Delete:
        case Qt::Key_Cancel:
            // Delete or Cancel leaves the combo with no title chosen.
            m_titleCombo->setCurrentIndex(-1);
            return true;
        default:
            // Other keys reach the combo as usual.
            return false;
    }
}

}  // namespace orivreg
