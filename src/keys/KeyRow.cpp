#include "keys/KeyRow.h"

#include "rules/Geometry.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>

namespace orivreg {
namespace {

constexpr double kRowTextPointSize = 9.75;
constexpr int kTitleGap = 5;
const QString kSelectToolTip = QStringLiteral("Seleziona/Deseleziona la chiave");
const QString kDeleteToolTip = QStringLiteral("Elimina la chiave dalla lista");
const QString kNumberColumnSample = QStringLiteral("0000000");

bool IsRowKey(int key) {
    switch (key) {
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Delete:
        case Qt::Key_Cancel:
            return true;
        default:
            return false;
    }
}

void SetBold(QLabel& label, bool bold) {
    QFont font = label.font();
    if (font.bold() != bold) {
        font.setBold(bold);
        label.setFont(font);
    }
}

// The top that centres a control of the given height on the select image.
int CentredOn(const QWidget& select, int height) {
    return ToPixels(select.y() + select.height() / 2.0 - height / 2.0);
}

}  // namespace

KeyRow::KeyRow(int index, QWidget* listArea, const KeyRow* model)
    : PictureBox(ElementName(QStringLiteral("picChiave"), index), listArea),
      m_select(new ImageButton(ElementName(QStringLiteral("imgSelChiave"), index),
                               QString::fromLatin1(picture::kStepTodo), this)),
      m_number(new QLabel(this)),
      m_title(new QLabel(this)),
      m_delete(new ImageButton(ElementName(QStringLiteral("imgDelete"), index),
                               QString::fromLatin1(picture::kDeleteKey), this)) {
    setFocusPolicy(Qt::ClickFocus);
    m_number->setObjectName(ElementName(QStringLiteral("lblNumChiave"), index));
    m_title->setObjectName(ElementName(QStringLiteral("lblOpera"), index));
    m_title->setWordWrap(true);
    // Numbers and catalogue titles are plain text, never markup.
    m_number->setTextFormat(Qt::PlainText);
    m_title->setTextFormat(Qt::PlainText);
    if (model) {
        CopyDesign(*model);
        return;
    }
    for (QLabel* label : {m_number, m_title}) {
        QFont font = label->font();
        font.setPointSizeF(kRowTextPointSize);
        label->setFont(font);
    }
    // The tooltip table names these two arrays without an element, which reaches no row.
    m_select->setToolTip(kSelectToolTip);
    m_delete->setToolTip(kDeleteToolTip);
}

void KeyRow::CopyDesign(const KeyRow& model) {
    resize(model.size());
    m_number->setFont(model.m_number->font());
    m_number->setGeometry(model.m_number->geometry());
    m_title->setFont(model.m_title->font());
    m_title->setGeometry(model.m_title->geometry());
    m_delete->move(model.m_delete->pos());
    for (auto [copy, original] :
         {std::pair{m_select, model.m_select}, std::pair{m_delete, model.m_delete}}) {
        copy->setToolTip(original->toolTip());
        if (original->testAttribute(Qt::WA_SetCursor)) {
            copy->setCursor(original->cursor());
        }
    }
    SetFocusedLook(false);
}

void KeyRow::ShowSelected(bool selected) {
    const QString picture = QString::fromLatin1(selected ? picture::kStepDone : picture::kStepTodo);
    if (m_select->Picture() != picture) {
        m_select->SetPicture(picture);
    }
    const bool changed = selected != m_selected;
    m_selected = selected;
    // A row that is only being filled or emptied has nothing to say yet.
    if (changed && m_holdsEntry && isVisible() && QAccessible::isActive()) {
        QAccessible::State checked;
        checked.checked = true;
        QAccessibleStateChangeEvent event(this, checked);
        QAccessible::updateAccessibility(&event);
        // An unselected row says so in its description (screen readers do not hear Qt's
        // "checkable"): the readers' copy of it must change with the selection.
        QAccessibleEvent description(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&description);
    }
}

QString KeyRow::Number() const {
    return m_number->text();
}

QString KeyRow::Title() const {
    return m_title->text();
}

void KeyRow::ShowTexts(const QString& number, const QString& title) {
    if (m_number->text() != number) {
        m_number->setText(number);
    }
    if (m_title->text() != title) {
        m_title->setText(title);
        m_titleFitCurrent = false;
    }
}

void KeyRow::ShowEntry(const KeyEntry& entry, const KeyRow* fittedLike) {
    ShowSelected(entry.selected);
    m_holdsEntry = true;
    const bool titleChanges = m_title->text() != entry.title;
    ShowTexts(entry.number, entry.title);
    if (!titleChanges && m_titleFitCurrent) {
        return;
    }
    // A row of the same columns and look wraps the title as the other row did: its fit holds
    // here too, and laying the text out again for every row that moves up costs the most.
    if (fittedLike && SameTitleFit(*fittedLike)) {
        m_title->setGeometry(fittedLike->m_title->geometry());
        m_titleFitCurrent = true;
    } else {
        FitTitle();
    }
}

void KeyRow::ShowNoEntry() {
    m_holdsEntry = false;
    ShowTexts({}, {});
    m_select->SetPicture({});
    m_selected = false;
}

bool KeyRow::SameTitleFit(const KeyRow& other) const {
    return other.m_titleFitCurrent && other.m_title->text() == m_title->text() &&
           m_title->font() == other.m_title->font() && m_title->x() == other.m_title->x() &&
           m_delete->x() == other.m_delete->x() && height() == other.height();
}

void KeyRow::ArrangeColumns(int width) {
    m_select->show();
    m_select->move(0, 0);

    m_number->show();
    const QString number = m_number->text();
    const bool bold = m_number->font().bold();
    SetBold(*m_number, true);
    m_number->setText(kNumberColumnSample);
    m_number->resize(m_number->sizeHint());
    m_number->move(m_select->x() + m_select->width(), CentredOn(*m_select, m_number->height()));
    SetBold(*m_number, bold);
    m_number->setText(number);

    m_title->show();
    const int titleLeft = m_number->x() + m_number->width() + kTitleGap;
    m_title->setGeometry(titleLeft, 0, std::max(0, width - titleLeft), m_title->height());

    setGeometry(0, y(), width, m_select->height());
    FitWidth(width);
}

void KeyRow::FitWidth(int width) {
    resize(width, height());
    m_delete->move(width - m_delete->width(), ToPixels((height() - m_delete->height()) / 2.0));
    FitTitle();
}

void KeyRow::FitTitle() {
    const int width = std::max(0, m_delete->x() - m_title->x());
    // An empty title keeps the height of one line, as a label sized to its text would.
    const int wrapped = m_title->text().isEmpty() ? 0 : m_title->heightForWidth(width);
    const int height = std::max(wrapped, m_title->fontMetrics().height());
    m_title->setGeometry(m_title->x(), CentredOn(*m_select, height), width, height);
    m_titleFitCurrent = true;
}

void KeyRow::SetFocusedLook(bool focused) {
    SetBold(*m_number, focused);
    if (m_title->font().bold() != focused) {
        SetBold(*m_title, focused);
        m_titleFitCurrent = false;
    }
}

void KeyRow::AnnounceAdded() {
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&event);
    }
}

void KeyRow::AnnounceRemoved() {
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&event);
    }
}

void KeyRow::keyPressEvent(QKeyEvent* event) {
    if (!IsRowKey(event->key())) {
        PictureBox::keyPressEvent(event);
        return;
    }
    event->accept();
    // The list may destroy this row in answer; nothing of it is touched afterwards.
    Q_EMIT KeyPressed(event->key());
}

}  // namespace orivreg
