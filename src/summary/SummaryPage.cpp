/*
 * Builds and fills the read-only summary step: a heading band over four customer lines, a heading
 * over a scrollable list of key lines, and a bottom band naming the registration type. The
 * constructor creates the widgets once, and Build lays them out from the container's size, fitting
 * the key list to whole lines between its heading and the bottom band. FillSummary, run on each
 * Enter, reads the data afresh, drops every key line but the first, makes one label per key and
 * shows the scroll bar only when they overflow. It relies on Build having sized the first key
 * line, whose height is used for every other. The scroll bar's value is the index of the first
 * line shown; ScrollKeyLines moves every line by it.
 */
#include "summary/SummaryPage.h"

#include "kit/ControlTexts.h"
#include "kit/Controls.h"
#include "kit/FullTextLabel.h"
#include "kit/LabelStyle.h"
#include "rules/Palette.h"
#include "rules/StepTable.h"
#include "summary/SummaryKeyList.h"
#include "summary/SummaryLines.h"

#include <QLabel>
#include <QScrollBar>

#include <algorithm>

namespace orivreg {
namespace {

const QString kKeyLineArray = QStringLiteral("lblRiepChiavi");
constexpr int kCustomerLineGap = 2;
// The lines and the bottom band were designed taller than their text: 2 pixels above and below.
constexpr int kLinePadding = 4;

// Every line and band gets this height: the text's own line height plus the designed padding.
int PaddedLineHeight(const QLabel& label) {
    return LineHeight(label) + kLinePadding;
}

void MakeBand(QLabel& band) {
    band.setAlignment(Qt::AlignCenter);
    SetBackground(band, palette::kDarkGrey);
    SetTextColour(band, palette::kWhite);
}

}  // namespace

SummaryPage::SummaryPage(const PageContext& context, RegistrationSource data)
    : WizardPage(context), m_data(std::move(data)) {
    PictureBox& container = Container();
    m_customerHeading = CreateLabel(QStringLiteral("lblDatiAnagrafici"), container);
    for (int i = 0; i < static_cast<int>(m_customerLines.size()); ++i) {
        // A customer line can be far longer than the page is wide: its whole text stays readable.
        m_customerLines[i] =
            CreateLineLabel(QStringLiteral("lblRiepRiga") + QString::number(i + 1), container);
    }
    m_keysHeading = CreateLabel(QStringLiteral("lblListaOpere"), container);
    m_keyList = new SummaryKeyList(&container);
    // Element 0 is created here and never deleted, so this connection lasts for the page's life;
    // it also serves as the model for every key line added later.
    m_keyLines.push_back(CreateLineLabel(ElementName(kKeyLineArray, 0), *m_keyList));
    connect(m_keyLines.front(), &FullTextLabel::FocusEntered, this,
            [this] { ShowKeyLine(*m_keyLines.front()); });
    m_scrollBar = new QScrollBar(Qt::Vertical, &container);
    m_scrollBar->setObjectName(QStringLiteral("vscRiepChiavi"));
    // The scroll bar never takes the focus: its keys are handled by the list itself.
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    m_scrollBar->hide();
    m_keyList->ScrollWith(*m_scrollBar);
    m_typeBand = CreateLineLabel(QStringLiteral("lblTipoInvio"), container);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &SummaryPage::ScrollKeyLines);
}

QLabel* SummaryPage::CreateLabel(const QString& name, QWidget& parent) {
    auto* label = new QLabel(&parent);
    label->setObjectName(name);
    // What the user typed is shown as typed, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::NoFrame);
    return label;
}

FullTextLabel* SummaryPage::CreateLineLabel(const QString& name, QWidget& parent) {
    auto* label = new FullTextLabel(&parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::NoFrame);
    // Every datum can be reached and read from the keyboard, each line once.
    label->SetReachable(true);
    return label;
}

void SummaryPage::Build() {
    const PictureBox& container = Container();
    const int W = container.width();
    const int H = container.height();

    MakeBand(*m_customerHeading);
    // The heading has no padding: it is exactly one line of text high.
    m_customerHeading->setGeometry(0, 0, W, LineHeight(*m_customerHeading));
    const QLabel* previous = m_customerHeading;
    for (QLabel* line : m_customerLines) {
        line->setAlignment(Qt::AlignCenter);
        SetBackground(*line, container.Background());
        line->setGeometry(0, previous->y() + previous->height() + kCustomerLineGap, W,
                          PaddedLineHeight(*line));
        previous = line;
    }

    MakeBand(*m_keysHeading);
    m_keysHeading->setGeometry(0, previous->y() + previous->height() + kCustomerLineGap, W,
                               LineHeight(*m_keysHeading));

    MakeBand(*m_typeBand);
    const int bandHeight = PaddedLineHeight(*m_typeBand);
    m_typeBand->setGeometry(0, H - bandHeight, W, bandHeight);

    // The list holds whole lines and ends on the bottom band.
    QLabel& firstLine = *m_keyLines.front();
    const int lineHeight = PaddedLineHeight(firstLine);
    const int listTop = m_keysHeading->y() + m_keysHeading->height();
    // For example, with the band at 300, the list's top at 143 and 20-pixel lines, 157 pixels hold
    // 140 of whole lines, so the list runs from 160 to 300.
    const int listHeight = WholeLinesHeight(m_typeBand->y() - listTop, lineHeight);
    m_keyList->setGeometry(0, m_typeBand->y() - listHeight, W, listHeight);
    m_keyList->setFrameShape(QFrame::NoFrame);

    const int scrollBarWidth = m_scrollBar->sizeHint().width();
    m_scrollBar->setGeometry(W - scrollBarWidth, m_keyList->y(), scrollBarWidth,
                             m_keyList->height());
    m_scrollBar->raise();
    // The heading is moved down onto the list, so the pixels lost to whole lines end up above the
    // heading instead of inside the list.
    m_keysHeading->move(0, m_keyList->y() - m_keysHeading->height());

    firstLine.setGeometry(0, 0, m_keyList->width(), lineHeight);
    firstLine.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetBackground(firstLine, palette::kLightGrey);

    // The scroll bar is left hidden here: only FillSummary shows it, when the key lines overflow.
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_customerHeading, m_customerLines[0], m_customerLines[1], m_customerLines[2],
             m_customerLines[3], m_keysHeading, m_keyList, &firstLine, m_typeBand}) {
        control->show();
    }
}

void SummaryPage::Enter() {
    FillSummary();
}

void SummaryPage::FillSummary() {
    const RegistrationData data = m_data();
    const std::array<QString, 4> customerLines = CustomerSummaryLines(data.customer);
    for (std::size_t i = 0; i < customerLines.size(); ++i) {
        m_customerLines[i]->SetLine(customerLines[i]);
    }

    // Back to a single empty first line: the loop below takes an empty first line as one still
    // free to fill.
    RemoveExtraKeyLines();
    FullTextLabel& firstLine = *m_keyLines.front();
    firstLine.SetLine(QString());

    const int W = Container().width();
    m_keyList->SetBackground(Container().Background());
    // Full width again, since an earlier filling may have narrowed the list and its line to make
    // room for the scroll bar.
    m_keyList->resize(W - m_keyList->x(), m_keyList->height());
    firstLine.resize(m_keyList->width() - firstLine.x(), firstLine.height());
    m_scrollBar->hide();

    const QStringList keyLines = KeySummaryLines(data.keys);
    const int lineCount = static_cast<int>(keyLines.size());
    const int lineHeight = firstLine.height();
    // For example, 8 lines of 20 pixels in a 140-pixel list: 160 > 140, so the scroll bar shows 7
    // lines per page and its maximum is 8 - 7 = 1.
    if (lineCount * lineHeight > m_keyList->height()) {
        m_scrollBar->show();
        m_keyList->resize(W - m_keyList->x() - m_scrollBar->width(), m_keyList->height());
        firstLine.resize(m_keyList->width() - firstLine.x(), lineHeight);
        const int shownLines = m_keyList->height() / std::max(1, lineHeight);
        m_scrollBar->setRange(0, ScrollMaximum(lineCount, m_keyList->height(), lineHeight));
        m_scrollBar->setPageStep(std::max(1, shownLines));
        // Lines are placed below as if none were scrolled away, so the value must start at 0 to
        // match them.
        m_scrollBar->setValue(0);
    }

    for (const QString& text : keyLines) {
        FullTextLabel* line = firstLine.text().isEmpty() ? &firstLine : AppendKeyLine();
        // The line just taken is always the last in the vector: 0 for the first line, then 1, 2
        // and so on.
        const int index = static_cast<int>(m_keyLines.size()) - 1;
        line->setGeometry(firstLine.x(), index * lineHeight, firstLine.width(), lineHeight);
        line->show();
        line->SetLine(text);
    }
    // The stripes run on below the last line.
    m_keyList->SetBackground(StripeColour(static_cast<int>(m_keyLines.size())));

    m_typeBand->SetLine(RegistrationTypeStepName() + u": " + data.kindCaption);
    OrderTabStops();
}

std::vector<FullTextLabel*> SummaryPage::Lines() const {
    std::vector<FullTextLabel*> lines(m_customerLines.begin(), m_customerLines.end());
    lines.insert(lines.end(), m_keyLines.begin(), m_keyLines.end());
    lines.push_back(m_typeBand);
    return lines;
}

void SummaryPage::OrderTabStops() {
    // Tab reads the page from the top: the customer lines, the key lines, the type line, then
    // the button bar. Qt orders only controls that take the focus: empty lines are ordered
    // as lines that take it, then left out again.
    const std::vector<FullTextLabel*> lines = Lines();
    // Each line's policy is kept, so that it can be given back once the order is set.
    std::vector<Qt::FocusPolicy> policies;
    for (FullTextLabel* line : lines) {
        policies.push_back(line->focusPolicy());
        line->setFocusPolicy(Qt::TabFocus);
    }
    // The chain starts at the page's container, so the first line comes right after it.
    QWidget* previous = &Container();
    for (FullTextLabel* line : lines) {
        QWidget::setTabOrder(previous, line);
        previous = line;
    }
    // Each line gets back the policy it had before, so one that did not take the focus still does
    // not.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i]->setFocusPolicy(policies[i]);
    }
}

void SummaryPage::ForwardFocus() {
    // When no line takes the focus, nothing is given it.
    for (FullTextLabel* line : Lines()) {
        if (line->focusPolicy() & Qt::TabFocus) {
            line->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void SummaryPage::ShowKeyLine(const FullTextLabel& line) {
    // A key line reached by Tab below or above those shown scrolls into sight.
    if (!m_scrollBar->isVisible() || line.height() <= 0) {
        return;
    }
    // The front line is always in the vector, and so is each line appended, so the search finds
    // it.
    const int index = static_cast<int>(std::find(m_keyLines.begin(), m_keyLines.end(), &line) -
                                       m_keyLines.begin());
    const int shownLines = std::max(1, m_keyList->height() / line.height());
    const int firstShown = m_scrollBar->value();
    if (index < firstShown) {
        m_scrollBar->setValue(index);
    } else if (index >= firstShown + shownLines) {
        m_scrollBar->setValue(index - shownLines + 1);
    }
}

// Only the font, the alignment and the stripe are set here: the caller sets position, size and
// text.
FullTextLabel* SummaryPage::AppendKeyLine() {
    const QLabel& firstLine = *m_keyLines.front();
    const int index = static_cast<int>(m_keyLines.size());
    FullTextLabel* line = CreateLineLabel(ElementName(kKeyLineArray, index), *m_keyList);
    line->setFont(firstLine.font());
    line->setAlignment(firstLine.alignment());
    SetBackground(*line, StripeColour(index));
    connect(line, &FullTextLabel::FocusEntered, this, [this, line] { ShowKeyLine(*line); });
    m_keyLines.push_back(line);
    return line;
}

void SummaryPage::RemoveExtraKeyLines() {
    // Deleted at once, so that no line of an earlier filling can still be found or seen.
    while (m_keyLines.size() > 1) {
        delete m_keyLines.back();
        m_keyLines.pop_back();
    }
}

void SummaryPage::ScrollKeyLines(int firstShown) {
    for (std::size_t i = 0; i < m_keyLines.size(); ++i) {
        QLabel* line = m_keyLines[i];
        line->move(line->x(), (static_cast<int>(i) - firstShown) * line->height());
    }
}

QString SummaryPage::RegistrationTypeStepName() const {
    return StepName(Step::RegistrationType);
}

QStringList SummaryPage::KeyLines() const {
    QStringList lines;
    // An empty first line means no keys, so the result is an empty list rather than one empty
    // caption.
    if (m_keyLines.front()->text().isEmpty()) {
        return lines;
    }
    for (const FullTextLabel* line : m_keyLines) {
        lines << line->text();
    }
    return lines;
}

}  // namespace orivreg
