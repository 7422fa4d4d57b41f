/*
 * Checks what assistive tools get from the registration wizard, through Qt's accessibility layer.
 * Each slot starts its own WizardFixture and moves the window to a step, either by GoToStep or by
 * simulated clicks and keys. It then finds controls by object name and compares the role, name,
 * description, value, state, relations and actions of their QAccessibleInterface with the expected
 * captions. The helpers in the anonymous namespace wrap the interface lookup and build up state:
 * FillEverything gives every step content, so whole-window sweeps have rows and summary lines to
 * inspect. Several slots also press or toggle through the action interface and check that the
 * window reacts as it would to the mouse.
 */
#include "keys/KeyPage.h"
#include "kit/Controls.h"
#include "rules/Catalogue.h"
#include "rules/StepTable.h"
#include "summary/SummaryPage.h"
#include "support/WizardFixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// A null control yields null, so the result of a failed Find can be passed straight in and fails
// at the caller's QVERIFY.
QAccessibleInterface* Interface(QWidget* control) {
    return control ? QAccessible::queryAccessibleInterface(control) : nullptr;
}

// An empty string stands both for a missing control or interface and for an empty name, so a
// comparison with a non-empty expected name fails in either case.
QString NameOf(QWidget* control) {
    QAccessibleInterface* iface = Interface(control);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Gives the text of the label with that object name, or an empty string if there is none; used to
// compare an option's description with the note label shown beside it.
QString LabelCaption(const WizardFixture& fixture, const QString& label) {
    const auto* caption = fixture.Find<QLabel>(label);
    return caption ? caption->text() : QString();
}

// Whether the user can reach the control now: shown, on the page on show, and of a kind that
// takes input or the focus.
bool UserCanActOn(QWidget* control, const QWidget& window) {
    // isVisibleTo is taken relative to the window, so a control on a page hidden by the current
    // step counts as unreachable even though the widget itself was never hidden.
    if (!control->isVisibleTo(&window) || !control->isEnabled()) {
        return false;
    }
    // Page panels take click focus but are left out by their picData prefix; other PictureBox
    // controls with click focus, such as key rows, are counted.
    return qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
           qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QComboBox*>(control) ||
           qobject_cast<QScrollBar*>(control) || (control->focusPolicy() & Qt::TabFocus) ||
           (control->focusPolicy() & Qt::ClickFocus && qobject_cast<PictureBox*>(control) &&
            !control->objectName().startsWith(u"picData"));
}

// Adds keys through the page, deselects the first, fills the customer data and consents.
bool FillEverything(WizardFixture& fixture) {
    MainWindow& window = fixture.window();
    // Both calls to at() need the catalogue to hold at least two product codes.
    const QStringList codes = ProductCodeList();
    // Either refused key ends the setup with false, and each caller then fails its QVERIFY.
    if (!window.Keys().AddKey(QStringLiteral("123456"), codes.at(0)) ||
        !window.Keys().AddKey(QStringLiteral("000042"), codes.at(1))) {
        return false;
    }
    // Row controls carry the row index in brackets; clicking the first row's select button leaves
    // only the second key, 000042, selected.
    auto* select = fixture.Find<ImageButton>(QStringLiteral("imgSelChiave(0)"));
    if (!select) {
        return false;
    }
    select->click();
    // These seven are exactly the boxes whose captions end in (*) in the label table below; the
    // other customer boxes stay empty.
    const std::vector<std::pair<QString, QString>> fields{
        {"txtRagSociale", "ORIV SRL"}, {"txtIndirizzo", "VIA ROMA 1"}, {"txtCitta", "BOLOGNA"},
        {"txtCAP", "40121"},           {"txtProvincia", "BO"},         {"txtEmail", "a@oriv.it"},
        {"txtTel", "051 123456"}};
    for (const auto& [name, text] : fields) {
        auto* box = fixture.Find<QLineEdit>(name);
        if (!box) {
            return false;
        }
        box->setText(text);
    }
    auto* consent = fixture.Find<QRadioButton>(QStringLiteral("optPrivacySi"));
    if (!consent) {
        return false;
    }
    consent->setChecked(true);
    window.GoToStep(Step::RegistrationType);
    auto* onLine = fixture.Find<QRadioButton>(QStringLiteral("optOnLine"));
    if (!onLine || !onLine->isEnabled()) {
        return false;
    }
    // A real mouse click, near the left edge and at mid-height, goes through the button's own
    // event handling as a user's click would, rather than setting the state directly.
    QTest::mouseClick(onLine, Qt::LeftButton, {}, QPoint(4, onLine->height() / 2));
    // Success means the click actually checked the option, not just that the button was found
    // enabled.
    return onLine->isChecked();
}

}  // namespace

// Each slot builds a fresh fixture, so no window state passes from one slot to the next; each
// _data slot supplies rows to the slot of the same name through QFETCH.
class AccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyControlOfEveryStepHasARoleAndAName();
    void pagesAndTextPanelsAreNamedByTheirStep();
    void imageButtonsArePushButtonsNamedByTheirTooltip();
    void nextCanBePressedThroughTheInterface();
    void hiddenButtonPressedThroughTheInterfaceDoesNothing();
    void textBoxesCarryTheirLabelsCaption_data();
    void textBoxesCarryTheirLabelsCaption();
    void textBoxesReadTheirValue();
    void optionButtonsReadCaptionStateAndNote_data();
    void optionButtonsReadCaptionStateAndNote();
    void comboReadsItsHeadingThenTheChosenTitle();
    void keyRowsReadNumberTitleAndSelection();
    void keyRowSelectionTogglesThroughTheInterface();
    void summaryLinesAreReadable();
};

void AccessibilityTest::everyControlOfEveryStepHasARoleAndAName() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    // Filling everything first gives the later steps their key rows and summary lines, so those
    // controls are swept too.
    QVERIFY(FillEverything(fixture));
    MainWindow& window = fixture.window();

    for (const StepRow& row : WizardSteps()) {
        const int step = StepIndex(row.step);
        window.GoToStep(row.step);
        QCOMPARE(window.CurrentStep(), row.step);
        int checked = 0;
        // findChildren searches recursively, so every widget in the window is visited, including
        // those on hidden pages; UserCanActOn filters them.
        for (QWidget* control : window.findChildren<QWidget*>()) {
            if (!UserCanActOn(control, window)) {
                continue;
            }
            ++checked;
            const QString what = control->objectName() + u" on step " + QString::number(step);
            QAccessibleInterface* iface = Interface(control);
            // A failed QVERIFY2 returns from the slot, so the dereferences below run only with a
            // valid interface.
            QVERIFY2(iface && iface->isValid(), qPrintable(what));
            // Client is the role Qt gives a plain QWidget with no more specific interface, so
            // rejecting it catches controls left without a role of their own.
            QVERIFY2(iface->role() != QAccessible::NoRole && iface->role() != QAccessible::Client,
                     qPrintable(what));
            // Trimming makes a name made only of spaces fail as well.
            QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(what));
            QVERIFY2(!iface->state().invisible, qPrintable(what));
        }
        // The step's controls and the button bar, at the least.
        QVERIFY2(checked >= 3, qPrintable(QString::number(step)));
    }
}

void AccessibilityTest::pagesAndTextPanelsAreNamedByTheirStep() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    for (const StepRow& step : WizardSteps()) {
        // ElementName builds the indexed object name, of the same form as the literal picChiave(1)
        // used further down.
        QWidget* page = fixture.Find(ElementName("picData", StepIndex(step.step)));
        QVERIFY(page);
        QCOMPARE(NameOf(page), step.name);
    }
    QCOMPARE(NameOf(fixture.Find("txtPres")), QStringLiteral("Inizio registrazione"));
    QCOMPARE(NameOf(fixture.Find("txtPrivacy")), QStringLiteral("Consenso dati personali"));
    // The presentation text is exposed as editable text but marked read-only, so a reader can move
    // through it without being offered editing.
    QCOMPARE(Interface(fixture.Find("txtPres"))->role(), QAccessible::EditableText);
    QVERIFY(Interface(fixture.Find("txtPres"))->state().readOnly);

    // The button bar is a tab stop: it says what the keys do there.
    QAccessibleInterface* bar = Interface(fixture.Find("picBottoni"));
    QVERIFY(bar);
    QVERIFY(!bar->text(QAccessible::Name).isEmpty());
    // The description names the Right arrow key, which moves the wizard on when the bar has the
    // focus.
    QVERIFY(bar->text(QAccessible::Description).contains(u"Freccia destra"));
    QVERIFY(bar->state().focusable);
}

void AccessibilityTest::imageButtonsArePushButtonsNamedByTheirTooltip() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    QVERIFY(fixture.window().Keys().AddKey(QStringLiteral("123456"), ProductCodeList().at(0)));
    QVERIFY(fixture.window().Keys().AddKey(QStringLiteral("654321"), ProductCodeList().at(0)));

    // findChildren also returns hidden buttons, so the total does not depend on the step shown;
    // adding two keys is what makes the per-row buttons count four.
    const QList<ImageButton*> buttons = fixture.window().findChildren<ImageButton*>();
    // Back, Next, Complete, Quit, Add, and select and delete of two rows.
    QCOMPARE(buttons.size(), 9);
    for (ImageButton* button : buttons) {
        const QByteArray what = button->objectName().toUtf8();
        QAccessibleInterface* iface = Interface(button);
        QVERIFY2(iface, what);
        QCOMPARE(iface->role(), QAccessible::Button);
        QVERIFY2(!button->toolTip().isEmpty(), what);
        // The accessible name must equal the tooltip exactly, so editing a tooltip changes what a
        // screen reader says.
        QCOMPARE(iface->text(QAccessible::Name), button->toolTip());
        QAccessibleActionInterface* actions = iface->actionInterface();
        QVERIFY2(actions, what);
        QVERIFY2(actions->actionNames().contains(QAccessibleActionInterface::pressAction()), what);
    }
    QCOMPARE(NameOf(fixture.Find("imgAvanti")), QStringLiteral("Fase successiva"));
    // imgDelete(1) is the delete button of the second row added above.
    QCOMPARE(NameOf(fixture.Find("imgDelete(1)")), QStringLiteral("Elimina la chiave dalla lista"));
}

void AccessibilityTest::nextCanBePressedThroughTheInterface() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    QAccessibleInterface* next = Interface(fixture.Find("imgAvanti"));
    QVERIFY(next && next->actionInterface());

    // The press may be handled later through the event loop, so the step is checked with
    // QTRY_COMPARE, which polls until it matches or times out.
    next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

    QTRY_COMPARE(fixture.window().CurrentStep(), Step::Keys);
    QAccessibleInterface* back = Interface(fixture.Find("imgIndietro"));
    QVERIFY(back && back->actionInterface());
    back->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(fixture.window().CurrentStep(), Step::Presentation);
}

// On the Keys step with no key added, Next is hidden; the accessible press must neither change the
// step nor bring up a message.
void AccessibilityTest::hiddenButtonPressedThroughTheInterfaceDoesNothing() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    fixture.window().GoToStep(Step::Keys);
    auto* next = fixture.Find<ImageButton>("imgAvanti");
    QVERIFY(next);
    QVERIFY(next->isHidden());
    QAccessibleInterface* iface = Interface(next);
    QVERIFY(iface && iface->state().invisible);

    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // A change that must not happen cannot be polled for, so the test waits a fixed time to let
    // any queued work run before checking.
    QTest::qWait(300);

    QCOMPARE(fixture.window().CurrentStep(), Step::Keys);
    // The fake message service records every message box, so an empty record means nothing was
    // shown.
    QVERIFY(fixture.fakes().messages.shown().empty());
}

// A row whose lbl label exists goes through the buddy checks; a box without one must instead carry
// the key-number description, which fits only txtNumeroChiave.
void AccessibilityTest::textBoxesCarryTheirLabelsCaption_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");

    QTest::newRow("txtRagSociale") << "txtRagSociale"
                                   << "Rag. Sociale (*)";
    QTest::newRow("txtCodCli") << "txtCodCli"
                               << "Cod. Cli.";
    QTest::newRow("txtEstensione") << "txtEstensione"
                                   << "Nominativo";
    QTest::newRow("txtIndirizzo") << "txtIndirizzo"
                                  << "Indirizzo (*)";
    QTest::newRow("txtCitta") << "txtCitta"
                              << "Città (*)";
    QTest::newRow("txtCAP") << "txtCAP"
                            << "CAP (*)";
    QTest::newRow("txtProvincia") << "txtProvincia"
                                  << "Provincia (*)";
    QTest::newRow("txtPIVA") << "txtPIVA"
                             << "P. IVA/C.F.";
    QTest::newRow("txtEmail") << "txtEmail"
                              << "E-mail (*)";
    QTest::newRow("txtTel") << "txtTel"
                            << "Tel. (*)";
    QTest::newRow("txtFax") << "txtFax"
                            << "Fax";
    QTest::newRow("txtNumeroChiave") << "txtNumeroChiave"
                                     << "Numero";
}

void AccessibilityTest::textBoxesCarryTheirLabelsCaption() {
    QFETCH(QString, box);
    QFETCH(QString, name);

    WizardFixture fixture;
    QVERIFY(fixture.Start());
    auto* field = fixture.Find<QLineEdit>(box);
    QVERIFY(field);
    QAccessibleInterface* iface = Interface(field);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QCOMPARE(iface->text(QAccessible::Name), name);

    // The customer fields are labelled by their caption label, as a label buddy.
    const QString label = u"lbl" + box.mid(3);
    if (auto* caption = fixture.Find<QLabel>(label)) {
        QCOMPARE(caption->buddy(), field);
        QCOMPARE(caption->text(), name);
        // Exactly one labelling relation is expected, pointing at the caption label, so a label
        // attached twice fails the size check.
        const auto labelledBy = iface->relations(QAccessible::Label);
        QCOMPARE(labelledBy.size(), 1);
        QCOMPARE(labelledBy.front().first->object(), caption);
    } else {
        QCOMPARE(iface->text(QAccessible::Description),
                 QStringLiteral("Numero chiave da registrare"));
    }
}

void AccessibilityTest::textBoxesReadTheirValue() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    fixture.window().GoToStep(Step::Customer);
    auto* city = fixture.Find<QLineEdit>("txtCitta");
    QVERIFY(city);
    // Typed in lower case, the text is read back as BOLOGNA, so the accessible value reflects the
    // box's stored, upper-cased text; characterCount is its length of 7.
    QTest::keyClicks(city, QStringLiteral("bologna"));

    QAccessibleInterface* iface = Interface(city);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("BOLOGNA"));
    QVERIFY(iface->textInterface());
    QCOMPARE(iface->textInterface()->characterCount(), 7);
}

void AccessibilityTest::optionButtonsReadCaptionStateAndNote_data() {
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("printers");
    // A non-empty note names the label whose text must be the option's description; an empty note
    // skips that check.
    QTest::addColumn<QString>("group");  // the options' group, which labels each of them

    QTest::newRow("optPrivacySi") << Step::Consent << "optPrivacySi"
                                  << "Acconsento"
                                  << "" << 1 << "Consenso dati personali";
    QTest::newRow("optPrivacyNo") << Step::Consent << "optPrivacyNo"
                                  << "Non acconsento"
                                  << "" << 1 << "Consenso dati personali";
    QTest::newRow("optStampa") << Step::RegistrationType << "optStampa"
                               << "Tramite fax"
                               << "lblNoteViaFax" << 1 << "Tipo di registrazione";
    // With a printer count of 0, the fax option's note must still match its label, whatever text
    // the page gives that label without a printer.
    QTest::newRow("optStampa, no printer: the note on saving a file")
        << Step::RegistrationType << "optStampa"
        << "Tramite fax"
        << "lblNoteViaFax" << 0 << "Tipo di registrazione";
    QTest::newRow("optOnLine") << Step::RegistrationType << "optOnLine"
                               << "On line"
                               << "lblNoteOnLine" << 1 << "Tipo di registrazione";
}

void AccessibilityTest::optionButtonsReadCaptionStateAndNote() {
    QFETCH(Step, step);
    QFETCH(QString, option);
    QFETCH(QString, caption);
    QFETCH(QString, note);
    QFETCH(int, printers);
    QFETCH(QString, group);

    WizardFixture fixture;
    // The printer count is set before Start so the window sees it from its first step.
    fixture.fakes().printers.printerCount = printers;
    QVERIFY(fixture.Start());
    auto* email = fixture.Find<QLineEdit>("txtEmail");
    QVERIFY(email);
    email->setText(QStringLiteral("a@oriv.it"));
    fixture.window().GoToStep(step);
    auto* button = fixture.Find<QRadioButton>(option);
    QVERIFY(button);
    QAccessibleInterface* iface = Interface(button);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::RadioButton);
    QCOMPARE(iface->text(QAccessible::Name), caption);
    QVERIFY(iface->state().checkable);
    // Neither option of a pair starts checked, so the click below is what checks it.
    QVERIFY(!iface->state().checked);
    if (!note.isEmpty()) {
        QCOMPARE(iface->text(QAccessible::Description), LabelCaption(fixture, note));
        // The second check stops two empty strings from passing the comparison above.
        QVERIFY(!iface->text(QAccessible::Description).isEmpty());
    }
    // Labelled by the step they stand on, the options' group.
    const auto labels = iface->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    // The first member of the relation pair is the labelling interface, whose name must be the
    // group caption.
    QCOMPARE(labels.front().first->text(QAccessible::Name), group);

    // Assistive tools choose an option as Qt's own option buttons offer it: by Toggle.
    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));

    // The state is read again after the click; it is queried live, not cached at lookup.
    QVERIFY(iface->state().checked);
}

void AccessibilityTest::comboReadsItsHeadingThenTheChosenTitle() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    fixture.window().GoToStep(Step::Keys);
    auto* combo = fixture.Find<QComboBox>("cmbOpere");
    QVERIFY(combo);
    QAccessibleInterface* iface = Interface(combo);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    // No title is chosen at first, so the value is empty until the arrows move the selection.
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Titolo CD-ROM"));
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Lista CD-ROM registrabli"));

    combo->setFocus();
    // From index -1, the first Down chooses index 0 and the second index 1; ChooseTitle in the
    // keyboard test relies on the same count of index + 1 presses.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);

    const QString second = TitleForCode(ProductCodeList().at(1));
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(iface->text(QAccessible::Value), second);
    // The title shown is the box's text too, selected whole, where Orca reads a combo box's
    // value (the Orca test hears it said as the arrows change it).
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text);
    // Reading the whole character range must give the chosen title, not the heading in the
    // accessible name.
    QCOMPARE(text->text(0, text->characterCount()), second);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 0);
    // A single selection from 0 to the title's length means the whole text is selected.
    QCOMPARE(end, static_cast<int>(second.size()));
    // The list of titles is there to be read too.
    QVERIFY(iface->childCount() >= 1);
}

void AccessibilityTest::keyRowsReadNumberTitleAndSelection() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    fixture.window().GoToStep(Step::Keys);
    KeyPage& keys = fixture.window().Keys();
    const QString code = ProductCodeList().at(2);
    // Keys are added selected; the click on row 1's select button below deselects the second one
    // and gives that row the focus.
    QVERIFY(keys.AddKey(QStringLiteral("123456"), code));
    QVERIFY(keys.AddKey(QStringLiteral("000042"), code));
    auto* select = fixture.Find<ImageButton>("imgSelChiave(1)");
    QVERIFY(select);
    QTest::mouseClick(select, Qt::LeftButton);

    QAccessibleInterface* list = Interface(fixture.Find("picChiavi"));
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("CD-ROM da registrare"));

    const QString title = TitleForCode(code);
    QVERIFY(!title.isEmpty());
    // Each row reads as number, a dash and the product title, so the same code gives both rows the
    // same title.
    const std::vector<std::pair<QString, bool>> expected{{u"123456 - " + title, true},
                                                         {u"000042 - " + title, false}};
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* row = Interface(fixture.Find(ElementName("picChiave", i)));
        QVERIFY(row);
        QCOMPARE(row->role(), QAccessible::ListItem);
        QCOMPARE(row->text(QAccessible::Name), expected[i].first);
        QVERIFY(row->state().checkable);
        QCOMPARE(bool(row->state().checked), expected[i].second);
        // Each row must be a child of the list interface, so a reader reaches it by walking the
        // list.
        QCOMPARE(list->indexOfChild(row) >= 0, true);
    }
    // The focused row says so, as a screen reader follows the focus.
    QAccessibleInterface* focusedRow = Interface(fixture.Find("picChiave(1)"));
    QVERIFY(focusedRow->state().focused);
}

void AccessibilityTest::keyRowSelectionTogglesThroughTheInterface() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    fixture.window().GoToStep(Step::Keys);
    KeyPage& keys = fixture.window().Keys();
    QVERIFY(keys.AddKey(QStringLiteral("123456"), ProductCodeList().at(0)));
    QAccessibleInterface* row = Interface(fixture.Find("picChiave(0)"));
    QVERIFY(row && row->actionInterface());
    const QStringList actions = row->actionInterface()->actionNames();
    QVERIFY(actions.contains(QAccessibleActionInterface::toggleAction()));

    // The one key was added selected, so the first toggle deselects it, leaving no selection and
    // hiding Next.
    row->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());

    QCOMPARE(keys.CountSelectedKeys(), 0);
    QVERIFY(!row->state().checked);
    QVERIFY(fixture.Find("imgAvanti")->isHidden());

    // The second toggle restores the selection and shows Next again, so the toggle action works
    // both ways.
    row->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());

    QCOMPARE(keys.CountSelectedKeys(), 1);
    QVERIFY(row->state().checked);
    QVERIFY(!fixture.Find("imgAvanti")->isHidden());
}

void AccessibilityTest::summaryLinesAreReadable() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    QVERIFY(FillEverything(fixture));
    KeyPage& keys = fixture.window().Keys();
    // FillEverything left only 000042 selected; this key is added selected, which gives the two
    // summary key lines checked below.
    QVERIFY(keys.AddKey(QStringLiteral("777777"), ProductCodeList().at(3)));
    fixture.window().GoToStep(Step::Summary);
    const QStringList keyLines = fixture.window().Summary().KeyLines();
    QCOMPARE(keyLines.size(), 2);

    QStringList lines{QStringLiteral("lblDatiAnagrafici"), QStringLiteral("lblRiepRiga1"),
                      QStringLiteral("lblRiepRiga3"),      QStringLiteral("lblRiepRiga4"),
                      QStringLiteral("lblListaOpere"),     QStringLiteral("lblTipoInvio")};
    // One indexed lblRiepChiavi label is expected per key line of the summary.
    for (int i = 0; i < keyLines.size(); ++i) {
        lines << ElementName(QStringLiteral("lblRiepChiavi"), i);
    }
    for (const QString& name : lines) {
        auto* line = fixture.Find<QLabel>(name);
        QVERIFY2(line, qPrintable(name));
        QAccessibleInterface* iface = Interface(line);
        QVERIFY2(iface, qPrintable(name));
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QVERIFY2(!line->text().isEmpty(), qPrintable(name));
        QCOMPARE(iface->text(QAccessible::Name), line->text());
        QVERIFY2(!iface->state().invisible, qPrintable(name));
    }
    // The summary lines' names are the label texts themselves, so the second key line reads as the
    // page's own text.
    QCOMPARE(NameOf(fixture.Find("lblRiepChiavi(1)")), keyLines.at(1));
    // On line is the registration type that FillEverything chose.
    QCOMPARE(NameOf(fixture.Find("lblTipoInvio")),
             QStringLiteral("Tipo di registrazione: On line"));
}

// QTEST_MAIN creates the application and runs every private slot in turn; the moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
