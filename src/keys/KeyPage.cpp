#include "keys/KeyPage.h"

#include "keys/KeyListArea.h"
#include "keys/KeyNumberBox.h"
#include "keys/KeyRow.h"
#include "keys/TitleCombo.h"
#include "kit/Controls.h"
#include "platform/MessageBox.h"
#include "rules/Catalogue.h"
#include "rules/Geometry.h"
#include "rules/KeyRules.h"
#include "rules/Palette.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>

namespace orivreg {
namespace {

constexpr int kHeadingHeight = 26;
constexpr double kHeadingPointSize = 9.75;
const QString kNoKeySelected = QStringLiteral("È necessario selezionare almeno una chiave.");

int CentredIn(int containerHeight, int ownHeight) {
    return ToPixels((containerHeight - ownHeight) / 2.0);
}

void SetTextColor(QLabel& label, const QColor& color) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, color);
    label.setPalette(palette);
}

}  // namespace

QString KeyIdentifierOf(const QString& entryTag) {
    return entryTag.left(9);
}
QString ProductCodeOf(const QString& entryTag) {
    return entryTag.mid(10);
}

KeyPage::KeyPage(const PageContext& context) : WizardPage(context) {
    CreateControls();
}

void KeyPage::CreateControls() {
    PictureBox& page = Container();

    m_headingStrip = new PictureBox(QStringLiteral("picTitoliChiavi"), &page);
    m_numberHeading = new QLabel(m_headingStrip);
    m_numberHeading->setObjectName(QStringLiteral("lblTitoloNumero"));
    m_titleHeading = new QLabel(m_headingStrip);
    m_titleHeading->setObjectName(QStringLiteral("lblTitoloOpere"));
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
    m_titleCombo->installEventFilter(this);

    m_listArea = new KeyListArea(&page);
    m_rows.push_back(CreateRow(0));
    m_rows.front()->hide();

    m_scrollBar = new QScrollBar(Qt::Vertical, &page);
    m_scrollBar->setObjectName(QStringLiteral("vscChiavi"));
    m_scrollBar->setRange(0, 0);
    m_scrollBar->hide();

    // Nothing shows before the page is laid out.
    m_headingStrip->hide();
    m_insertStrip->hide();
    m_listArea->hide();

    connect(m_addButton, &QAbstractButton::clicked, this, &KeyPage::AddChosenKey);
    connect(m_numberBox, &KeyNumberBox::EnterPressed, this, &KeyPage::NumberEntered);
    connect(m_listArea, &PictureBox::FocusEntered, this, &KeyPage::ListAreaFocusEntered);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &KeyPage::PlaceRows);
}

void KeyPage::Build() {
    const int pageWidth = Container().width();
    const int pageHeight = Container().height();

    m_headingStrip->show();
    m_headingStrip->setGeometry(0, 0, pageWidth, kHeadingHeight);
    m_headingStrip->SetBackground(palette::kLightGrey);

    for (KeyRow* row : m_rows) {
        if (row->EntryTag().isEmpty()) {
            SelectRow(*row, false);
        }
        row->ArrangeColumns(pageWidth);
    }
    m_fittedRowWidth = pageWidth;
    m_rowsFitted = m_rows.size();

    const int rowHeight = m_rows.front()->height();
    const int listHeight =
        ListAreaHeight(pageHeight, m_headingStrip->height(), m_addButton->height(), rowHeight);
    m_listArea->show();
    m_listArea->setGeometry(0, pageHeight - listHeight, pageWidth, listHeight);
    PlaceRows();

    m_scrollBar->resize(m_scrollBar->sizeHint().width(), m_scrollBar->height());
    LayoutKeyRows();
    FillTitleCombo();
    LayoutInsertionStrip();
    LayoutHeadings();
}

void KeyPage::FillTitleCombo() {
    // Laying the page out again must not lose the title the user has chosen.
    const int chosen = m_titleCombo->currentIndex();
    m_titleCombo->clear();
    for (const TitleChoice& choice : TitleChoices(ProductCodeList())) {
        m_titleCombo->addItem(choice.text, choice.codeIndex);
    }
    m_titleCombo->setCurrentIndex(chosen < m_titleCombo->count() ? chosen : -1);
}

void KeyPage::LayoutInsertionStrip() {
    const int top = m_headingStrip->y() + m_headingStrip->height();
    m_insertStrip->show();
    m_insertStrip->setGeometry(0, top, Container().width(), m_listArea->y() - top);
    m_insertStrip->SetBackground(palette::kWhite);
    const int stripHeight = m_insertStrip->height();

    m_addButton->show();
    m_addButton->move(0, CentredIn(stripHeight, m_addButton->height()));

    const QLabel& numberColumn = m_rows.front()->NumberLabel();
    const QLabel& titleColumn = m_rows.front()->TitleLabel();
    const int fieldHeight = m_titleCombo->sizeHint().height();

    m_numberBox->show();
    m_numberBox->setGeometry(numberColumn.x(), CentredIn(stripHeight, fieldHeight),
                             numberColumn.width(), fieldHeight);

    m_titleCombo->show();
    m_titleCombo->setGeometry(titleColumn.x(), CentredIn(stripHeight, fieldHeight),
                              m_insertStrip->width() - titleColumn.x() - 1, fieldHeight);
}

void KeyPage::LayoutHeadings() {
    const int stripHeight = m_headingStrip->height();
    QFont font = m_numberHeading->font();
    font.setPointSizeF(kHeadingPointSize);
    m_numberHeading->setFont(font);
    SetTextColor(*m_numberHeading, palette::kDarkGrey);
    m_titleHeading->setFont(m_numberHeading->font());
    SetTextColor(*m_titleHeading, m_numberHeading->palette().color(QPalette::WindowText));

    const QLabel& numberColumn = m_rows.front()->NumberLabel();
    const QLabel& titleColumn = m_rows.front()->TitleLabel();
    for (auto [heading, column] :
         {std::pair{m_numberHeading, &numberColumn}, std::pair{m_titleHeading, &titleColumn}}) {
        heading->show();
        heading->adjustSize();
        heading->move(column->x(), CentredIn(stripHeight, heading->height()));
    }
}

ListGeometry KeyPage::Geometry() const {
    return {static_cast<int>(m_rows.size()), m_rows.front()->height(), m_listArea->height()};
}

void KeyPage::LayoutKeyRows() {
    const ListGeometry geometry = Geometry();
    const int pageWidth = Container().width();
    if (geometry.Overflows()) {
        m_scrollBar->setGeometry(pageWidth - m_scrollBar->width(), m_listArea->y(),
                                 m_scrollBar->width(), m_listArea->height());
        m_scrollBar->setRange(0, geometry.ScrollMaximum());
        m_scrollBar->setPageStep(geometry.rowCount - geometry.ScrollMaximum());
        m_scrollBar->show();
        m_listArea->resize(m_scrollBar->x() - m_listArea->x(), m_listArea->height());
    } else {
        m_scrollBar->hide();
        // The rows fit again: row 0 goes back to the top.
        m_scrollBar->setRange(0, 0);
        m_listArea->resize(pageWidth - m_listArea->x(), m_listArea->height());
    }
    m_listArea->SetBackground(ListAreaBackground(geometry.rowCount));

    // Only rows whose width changes are touched: a new row, or all of them when the scroll bar
    // comes or goes.
    const int rowWidth = m_listArea->width();
    if (rowWidth != m_fittedRowWidth) {
        m_fittedRowWidth = rowWidth;
        m_rowsFitted = 0;
    }
    for (size_t i = m_rowsFitted; i < m_rows.size(); ++i) {
        KeyRow& row = *m_rows[i];
        if (row.width() != rowWidth - row.x()) {
            row.FitWidth(rowWidth - row.x());
        }
    }
    m_rowsFitted = m_rows.size();
}

void KeyPage::PlaceRows() {
    const ListGeometry geometry = Geometry();
    const int scrollValue = m_scrollBar->value();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        KeyRow& row = *m_rows[i];
        row.move(row.x(), geometry.RowTop(static_cast<int>(i), scrollValue));
    }
}

bool KeyPage::IsComplete() const {
    return CountSelectedKeys() >= 1;
}

bool KeyPage::CanLeave() {
    if (CountSelectedKeys() >= 1) {
        return true;
    }
    Tell(kNoKeySelected, Buttons::Ok | Icon::Information);
    return false;
}

void KeyPage::ForwardFocus() {
    if (CountKeys() < 1) {
        m_numberBox->setFocus(Qt::OtherFocusReason);
    } else {
        m_listArea->setFocus(Qt::OtherFocusReason);
    }
}

void KeyPage::AddChosenKey() {
    if (!IsShown(m_addButton) || m_titleCombo->currentIndex() < 0) {
        return;
    }
    const int codeIndex = m_titleCombo->currentData().toInt();
    if (!AddKey(m_numberBox->text(), ProductCodeList().value(codeIndex))) {
        return;
    }
    m_numberBox->clear();
    m_titleCombo->setCurrentIndex(-1);
    m_numberBox->setFocus(Qt::OtherFocusReason);
}

void KeyPage::NumberEntered() {
    if (m_titleCombo->currentIndex() >= 0) {
        AddChosenKey();
    } else {
        m_titleCombo->setFocus(Qt::OtherFocusReason);
    }
}

bool KeyPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_titleCombo || event->type() != QEvent::KeyPress) {
        return WizardPage::eventFilter(watched, event);
    }
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            AddChosenKey();
            return true;
        case Qt::Key_Delete:
        case Qt::Key_Cancel:
            m_titleCombo->setCurrentIndex(-1);
            return true;
        default:
            return false;
    }
}

}  // namespace orivreg
