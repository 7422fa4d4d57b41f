#include "app/Accessibility.h"

#include "app/MainWindow.h"
#include "keys/KeyListArea.h"
#include "keys/KeyRow.h"
#include "keys/TitleCombo.h"
#include "kit/ControlTexts.h"
#include "kit/Controls.h"
#include "kit/InputHint.h"
#include "summary/SummaryKeyList.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace orivreg {
namespace {

const QString kButtonBarObjectName = QStringLiteral("picBottoni");
// The button bar has no caption of its own; keyboard users act on it with the arrows, Enter
// and Space, and on its buttons from anywhere with Alt and their letters.
const QString kButtonBarName = QStringLiteral("Navigazione");
const QString kButtonBarKeys = QStringLiteral(
    "Freccia destra, Invio o Spazio: fase successiva. Freccia sinistra: fase precedente. "
    "Invio nel riepilogo: completa la registrazione. Da ogni punto della finestra: Alt+A fase "
    "successiva, Alt+I fase precedente, Alt+E interrompi.");

const QString kRowNotSelected = QStringLiteral("Non selezionata: non sarà registrata.");

// A control that takes its accessible name or description from another control's caption.
struct CaptionSource {
    const char16_t* control;
    const char16_t* label;
};

// The key-entry fields stand under column headings, in another container than the headings:
// Qt finds a label buddy only among siblings, so they are named directly.
constexpr CaptionSource kNamedByHeading[] = {
    {u"txtNumeroChiave", u"lblTitoloNumero"}, {u"cmbOpere", u"lblTitoloOpere"},
    {u"picChiavi", u"lblListaOpere"},         {u"vscChiavi", u"lblListaOpere"},
    {u"picRiepChiavi", u"lblListaOpere"},     {u"vscRiepChiavi", u"lblListaOpere"},
};

// Qt reads a widget's tooltip as its description when it has none of its own. Where the
// tooltip is the name itself (the image buttons are named by theirs), a screen reader would
// say it twice: then there is no description.
QString DescriptionApartFromName(const QWidget& widget, const QString& name) {
    QString description = widget.accessibleDescription();
    if (description.isEmpty()) {
        description = widget.toolTip();
    }
    return description == name ? QString() : description;
}

// A surface that holds controls: a step's page, or the button bar. Qt would expose it, as any
// frame, with the role of a top-level window, and a screen reader takes a focus change inside
// it for one in a window that is not active, and stays silent.
class SurfaceAccessible final : public QAccessibleWidget {
public:
    SurfaceAccessible(PictureBox* box, QAccessible::Role role) : QAccessibleWidget(box, role) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description) {
            return DescriptionApartFromName(*widget(), text(QAccessible::Name));
        }
        return QAccessibleWidget::text(kind);
    }
};

// An image button reads as a push button named by its tooltip, pressed through the interface
// as by a click of the pointer.
class ImageButtonAccessible final : public QAccessibleWidget {
public:
    explicit ImageButtonAccessible(ImageButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description) {
            return DescriptionApartFromName(*widget(), text(QAccessible::Name));
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction() && widget()->isEnabled()) {
            // As Qt's own buttons: the press shows, and lands after a short timer.
            button().animateClick();
        }
    }

    // The navigation buttons' Alt shortcuts, which a screen reader reads with the button.
    QStringList keyBindingsForAction(const QString& actionName) const override {
        if (actionName != pressAction() || button().shortcut().isEmpty()) {
            return {};
        }
        return {button().shortcut().toString()};
    }

private:
    ImageButton& button() const { return *static_cast<ImageButton*>(widget()); }
};

// A key row reads as a checkable list item: its key number and title, and whether the key is
// selected for registration. Toggling it is what Enter or Space on the row does. Qt 6.4 does
// not pass "checkable" on to AT-SPI, so a screen reader says "checked" of a selected row and
// nothing of an unselected one: the row's description says it.
class KeyRowAccessible final : public QAccessibleWidget {
public:
    explicit KeyRowAccessible(KeyRow* row) : QAccessibleWidget(row, QAccessible::ListItem) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description) {
            if (row().HoldsEntry() && !row().IsSelected()) {
                return kRowNotSelected;
            }
            return DescriptionApartFromName(*widget(), text(QAccessible::Name));
        }
        if (kind != QAccessible::Name || !widget()->accessibleName().isEmpty()) {
            return QAccessibleWidget::text(kind);
        }
        const QString number = row().Number();
        const QString title = row().Title();
        return title.isEmpty() ? number : number + u" - " + title;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = row().IsSelected();
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (IsShown(&row().SelectImage())) {
            names << toggleAction();
        }
        return names;
    }

    void doAction(const QString& actionName) override {
        if (actionName == toggleAction()) {
            row().SelectImage().click();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    KeyRow& row() const { return *static_cast<KeyRow*>(widget()); }
};

// The title list reads as Qt's own combo box does, and a title can also be chosen through the
// interface: Increase and Decrease step to the next and the previous title. Qt 6.4 offers only
// opening the list there, so where no keyboard reaches the program (a Wayland session driven
// by an assistive tool) no title could be chosen and no key added.
// The title shown is also the box's text, which is where Orca 43 reads a combo box's value:
// Qt 6.4 offers it no selection to read it from.
class TitleComboAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TitleComboAccessible(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // The text: the title shown, read-only and selected whole, as in a combo box's entry: a
    // screen reader speaks a title that comes in selected, and keeps quiet about other text
    // that changes on its own.
    QString text(int startOffset, int endOffset) const override {
        return combo().currentText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(combo().currentText().size()); }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
    }
    int selectionCount() const override { return characterCount() > 0 ? 1 : 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return combo().currentText();
        }
        if (kind == QAccessible::Description) {
            return DescriptionApartFromName(*widget(), text(QAccessible::Name));
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = combo().view()->isVisible();
        return state;
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo().view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == combo().view() ? 0 : -1;
    }

    QStringList actionNames() const override {
        return {showMenuAction(), pressAction(), increaseAction(), decreaseAction()};
    }

    void doAction(const QString& actionName) override {
        QComboBox& box = combo();
        if (actionName == showMenuAction() || actionName == pressAction()) {
            if (box.view()->isVisible()) {
                box.hidePopup();
            } else {
                box.showPopup();
            }
        } else if (actionName == increaseAction() && box.currentIndex() + 1 < box.count()) {
            box.setCurrentIndex(box.currentIndex() + 1);
        } else if (actionName == decreaseAction() && box.currentIndex() > 0) {
            box.setCurrentIndex(box.currentIndex() - 1);
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox& combo() const { return *static_cast<QComboBox*>(widget()); }
};

// An option button reads as Qt's own, and is labelled by the step it stands on: screen readers
// say the group's name ("Consenso dati personali") with the option. Qt 6.4 labels a radio
// button by a group box only.
class OptionAccessible final : public QAccessibleWidget {
public:
    explicit OptionAccessible(QRadioButton* option)
        : QAccessibleWidget(option, QAccessible::RadioButton) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return widget()->accessibleName().isEmpty() ? QString(option().text()).remove(u'&')
                                                        : widget()->accessibleName();
        }
        if (kind == QAccessible::Description) {
            return DescriptionApartFromName(*widget(), text(QAccessible::Name));
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = option().isChecked();
        return state;
    }

    // As Qt's own option buttons: Toggle chooses the option at once.
    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) {
            names << toggleAction();
        }
        return names << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override {
        if (actionName == toggleAction() && widget()->isEnabled()) {
            option().click();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto related = QAccessibleWidget::relations(match);
        QWidget* group = widget()->parentWidget();
        if ((match & QAccessible::Label) && group && !group->accessibleName().isEmpty()) {
            if (QAccessibleInterface* label = QAccessible::queryAccessibleInterface(group)) {
                related.append({label, QAccessible::Label});
            }
        }
        return related;
    }

private:
    QRadioButton& option() const { return *static_cast<QRadioButton*>(widget()); }
};

// A hint reads as a notification, which screen readers speak as it shows: its text is its
// name. Orca does not speak a description that changes on a Qt 6.4 control, nor a label that
// comes on show.
class HintAccessible final : public QAccessibleWidget {
public:
    explicit HintAccessible(InputHint* hint) : QAccessibleWidget(hint, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return static_cast<InputHint*>(widget())->text();
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(QRadioButton::staticMetaObject.className())) {
        return new OptionAccessible(static_cast<QRadioButton*>(object));
    }
    if (className == QLatin1String(InputHint::staticMetaObject.className())) {
        return new HintAccessible(static_cast<InputHint*>(object));
    }
    if (className == QLatin1String(TitleCombo::staticMetaObject.className())) {
        return new TitleComboAccessible(static_cast<TitleCombo*>(object));
    }
    if (className == QLatin1String(KeyRow::staticMetaObject.className())) {
        return new KeyRowAccessible(static_cast<KeyRow*>(object));
    }
    // The wizard's window is what a screen reader calls a frame, the only one.
    if (className == QLatin1String(MainWindow::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    if (className == QLatin1String(ImageButton::staticMetaObject.className())) {
        return new ImageButtonAccessible(static_cast<ImageButton*>(object));
    }
    if (className == QLatin1String(PictureBox::staticMetaObject.className())) {
        auto* box = static_cast<PictureBox*>(object);
        const bool buttonBar = box->objectName() == kButtonBarObjectName;
        return new SurfaceAccessible(box, buttonBar ? QAccessible::ToolBar : QAccessible::Pane);
    }
    if (className == QLatin1String(KeyListArea::staticMetaObject.className()) ||
        className == QLatin1String(SummaryKeyList::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::List);
    }
    return nullptr;
}

QString CaptionOf(const QWidget& window, QStringView labelName) {
    const auto* label = qobject_cast<const QLabel*>(FindControl(window, labelName));
    return label ? label->text() : QString();
}

// A caption label and the text box that its name pairs with ("lblCAP" and "txtCAP"), when
// they stand side by side in one container.
void PairLabelsWithTextBoxes(QWidget& window) {
    for (QLabel* label : window.findChildren<QLabel*>()) {
        const QString name = label->objectName();
        if (!name.startsWith(u"lbl")) {
            continue;
        }
        auto* box = qobject_cast<QLineEdit*>(FindControl(window, QString(u"txt" + name.mid(3))));
        if (box && box->parentWidget() == label->parentWidget()) {
            label->setBuddy(box);
        }
    }
}

void NamePages(QWidget& window, const StepTable& steps) {
    for (const StepRow& step : steps) {
        QWidget* page =
            FindControl(window, ElementName(QStringLiteral("picData"), StepIndex(step.step)));
        if (!page) {
            continue;
        }
        page->setAccessibleName(step.name);
        // The text panels of the presentation and consent steps are what those steps are.
        for (QPlainTextEdit* text : page->findChildren<QPlainTextEdit*>()) {
            text->setAccessibleName(step.name);
        }
    }
}

}  // namespace

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(CreateInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void DescribeForAccessibility(QWidget& window, const StepTable& steps) {
    PairLabelsWithTextBoxes(window);
    for (const CaptionSource& source : kNamedByHeading) {
        if (QWidget* control = FindControl(window, source.control)) {
            control->setAccessibleName(CaptionOf(window, source.label));
        }
    }
    NamePages(window, steps);
    if (QWidget* buttonBar = FindControl(window, kButtonBarObjectName)) {
        buttonBar->setAccessibleName(kButtonBarName);
        buttonBar->setAccessibleDescription(kButtonBarKeys);
    }
}

}  // namespace orivreg
