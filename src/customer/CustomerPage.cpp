/*
 * Builds the customer data step. The constructor creates one CustomerField and one label per table
 * row, hands the boxes that have a format or doubt rule to a FormatGuard, and chains the Tab order
 * in table order. Build sizes the labels, then lays out the boxes row by row on a PlacementSheet,
 * with widths taken from sample texts and the page width, and applies them all at the end.
 * CanLeave runs the mandatory check and then the guard over the boxes in Tab order. A paste that
 * did not fit is reported after the paste has finished.
 */
#include "customer/CustomerPage.h"

#include "customer/CustomerField.h"
#include "customer/FormatGuard.h"
#include "customer/Validation.h"
#include "kit/ControlTexts.h"
#include "kit/Controls.h"
#include "kit/PlacementSheet.h"
#include "platform/MessageBox.h"
#include "rules/CustomerFieldTable.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace orivreg {
namespace {

constexpr double kFieldHeight = 23;
constexpr double kFirstRowTop = 6;
// The label column's left edge, where lblRagSociale stands from the start (45 twips).
constexpr int kLabelColumnLeft = 3;
// Room around the text of the narrow boxes.
constexpr int kTextPadding = 12;

const QString kPasteCut = QStringLiteral(
    "Il testo incollato è più lungo di quanto il campo possa contenere: è stato inserito solo "
    "l'inizio.");

}  // namespace

CustomerPage::CustomerPage(const PageContext& context) : WizardPage(context) {
    // The guard's two callbacks go through the page's Tell: notices get an OK button, and
    // questions get Yes/No, where only Yes counts as true.
    m_formatGuard = new FormatGuard(
        [this](const QString& prompt) { Tell(prompt, Buttons::Ok | Icon::Information); },
        [this](const QString& question) {
            return Tell(question, Buttons::YesNo | Icon::Question) == Answer::Yes;
        },
        this);
    const CustomerFieldTable& rows = CustomerFieldRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Each box is named after its row's control and filters input by the row's input rule.
        auto* box = new CustomerField(rows[i].control.toString(), rows[i].input, &Container());
        m_fields.boxes[i] = box;
        // Only rows with a format or a doubt rule are watched; the guard never checks the other
        // boxes.
        if (rows[i].format || rows[i].doubt) {
            m_formatGuard->Watch(*box, rows[i].format, rows[i].doubt, rows[i].caption.toString());
        }
        connect(box, &CustomerField::PasteCut, this, &CustomerPage::TellPasteCut);
        // The Tab key visits the boxes in the table's order.
        if (i > 0) {
            // Each call places the box right after the previous one, so the Tab chain runs in
            // table order until Build moves estensione and piva.
            QWidget::setTabOrder(m_fields.boxes[i - 1], box);
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        m_fields.labels[i] = new QLabel(&Container());
        // Only the object name is set here, from the row; the caption text is not set in this
        // file.
        m_fields.labels[i]->setObjectName(LabelNameOf(rows[i]));
    }
    // This label gets its spot before Build, which later reads its left edge from the sheet to
    // align the mandatory note.
    m_fields.Label(&CustomerData::ragSociale)->move(kLabelColumnLeft, 0);
    m_mandatoryNote = new QLabel(&Container());
    m_mandatoryNote->setObjectName(QStringLiteral("lblCampiObbligatori"));
}

// Sizes each label to its caption on one line and records that size in the sheet. It returns the
// widest one as the column width: fitted widths of 80, 120 and 95 give 120.
double CustomerPage::MeasureLabelColumn(PlacementSheet& sheet) {
    double column = 0;
    for (QLabel* label : m_fields.labels) {
        label->setWordWrap(false);
        const QSizeF fitted = CaptionSize(*label);
        sheet.Exact(*label).setSize(fitted);
        column = std::max(column, fitted.width());
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return column;
}

void CustomerPage::Build() {
    const CustomerFields& fields = m_fields;
    auto box = [&fields](QString CustomerData::*text) { return fields.Box(text); };
    CustomerField* const ragSociale = box(&CustomerData::ragSociale);
    CustomerField* const codCli = box(&CustomerData::codCli);
    CustomerField* const estensione = box(&CustomerData::estensione);
    CustomerField* const indirizzo = box(&CustomerData::indirizzo);
    CustomerField* const citta = box(&CustomerData::citta);
    CustomerField* const cap = box(&CustomerData::cap);
    CustomerField* const provincia = box(&CustomerData::provincia);
    CustomerField* const piva = box(&CustomerData::piva);
    CustomerField* const email = box(&CustomerData::email);
    CustomerField* const tel = box(&CustomerData::tel);
    CustomerField* const fax = box(&CustomerData::fax);
    const double pageWidth = Container().width();
    const double pageHeight = Container().height();
    const QFontMetrics metrics(Container().font());
    // The width a box needs to show the sample in the container font, plus padding: for "000000"
    // that is six digit advances plus 12.
    auto textWidth = [&metrics](const QString& sample) {
        return static_cast<double>(metrics.horizontalAdvance(sample) + kTextPadding);
    };

    PlacementSheet sheet(Container(), pageWidth);
    auto exact = [&sheet](QWidget* control) -> QRectF& { return sheet.Exact(*control); };
    // Stretches the rectangle so its right edge stops one gap short of the page. With page width
    // 600 and left 130, the width becomes 470 minus the gap.
    auto widthToRightMargin = [pageWidth](QRectF& rect) {
        rect.setWidth(pageWidth - rect.left() - kPlacementGap);
    };
    auto labelOf = [&fields](QString CustomerData::*text) { return fields.Label(text); };

    const double column = MeasureLabelColumn(sheet);
    // Only the ragSociale label takes the column width, and the boxes' left edge is derived from
    // it.
    exact(labelOf(&CustomerData::ragSociale)).setWidth(column);

    QRectF& ragSocialeRect = exact(ragSociale);
    ragSocialeRect.setHeight(kFieldHeight);
    // The box starts one gap right of the label column: with a column of 120, its left is 120 plus
    // the gap.
    ragSocialeRect.moveLeft(exact(labelOf(&CustomerData::ragSociale)).width() + kPlacementGap);
    ragSocialeRect.moveTop(kFirstRowTop);
    widthToRightMargin(ragSocialeRect);
    sheet.PlaceBelow(*ragSociale, nullptr);

    exact(codCli).setWidth(textWidth(QStringLiteral("000000")));
    sheet.PlaceRightOf(*codCli, ragSociale, true);
    // ragSociale was first stretched to the margin so codCli could be placed beside it. Now it is
    // cut back to end one gap before the left edge of codCli's label.
    ragSocialeRect.setWidth(exact(labelOf(&CustomerData::codCli)).left() - kPlacementGap -
                            ragSocialeRect.left());

    sheet.PlaceBelow(*estensione, ragSociale);
    widthToRightMargin(exact(estensione));
    // Tab moves from codCli straight to estensione, the box on the row below.
    QWidget::setTabOrder(codCli, estensione);

    sheet.PlaceBelow(*indirizzo, estensione);
    widthToRightMargin(exact(indirizzo));

    // A provisional width; it is reset once cap's label has been placed.
    exact(citta).setWidth(50);
    sheet.PlaceBelow(*citta, indirizzo);

    exact(provincia).setWidth(textWidth(QStringLiteral("WW")));
    sheet.PlaceBelow(*provincia, indirizzo, true);

    exact(cap).setWidth(textWidth(QStringLiteral("00000")));
    sheet.PlaceBetween(*cap, *citta, *provincia, true);
    QRectF& cittaRect = exact(citta);
    // citta ends one gap before cap's label, so cap and provincia share its row.
    cittaRect.setWidth(exact(labelOf(&CustomerData::cap)).left() - kPlacementGap -
                       cittaRect.left());

    sheet.PlaceBelow(*piva, citta);
    // Tab moves from provincia, the last box on the city row, to piva on the next row.
    QWidget::setTabOrder(provincia, piva);
    // piva takes citta's final width, so the two boxes line up.
    exact(piva).setWidth(cittaRect.width());

    sheet.PlaceBelow(*email, piva);
    widthToRightMargin(exact(email));

    sheet.PlaceBelow(*tel, email);
    QRectF& telRect = exact(tel);
    // tel ends at half the page width: on a page 600 wide with left 130, its width is 170. fax
    // then fills the rest up to the margin.
    telRect.setWidth(pageWidth / 2 - telRect.left());

    sheet.PlaceRightOf(*fax, tel, false);
    widthToRightMargin(exact(fax));

    QRectF& note = exact(m_mandatoryNote);
    note.setSize(CaptionSize(*m_mandatoryNote));
    // The note sits one gap above the page's bottom edge, in the label column.
    note.moveTop(pageHeight - note.height() - kPlacementGap);
    note.moveLeft(exact(labelOf(&CustomerData::ragSociale)).left());

    // Every rectangle above lives in the sheet and the widgets take it only here. So rectangles
    // adjusted after later placements, such as ragSociale's and citta's, land with their final
    // values.
    sheet.Apply();
}

bool CustomerPage::CanLeave() {
    // Every value that has a format is checked, not only the one last left: a value typed and
    // left by going back a step has had no check of its own.
    return m_formatGuard->AcceptAllValues(FieldsInTabOrder(),
                                          [this] { return CheckMandatoryFields(true); });
}

// Walks the focus chain from the first box around to it again and keeps the CustomerFields that
// share its parent. This yields the boxes in the order setTabOrder left them, not in table order.
std::vector<CustomerField*> CustomerPage::FieldsInTabOrder() const {
    std::vector<CustomerField*> fields;
    QWidget* first = m_fields.boxes.front();
    QWidget* widget = first;
    do {
        if (auto* field = qobject_cast<CustomerField*>(widget);
            field && field->parentWidget() == first->parentWidget()) {
            fields.push_back(field);
        }
        widget = widget->nextInFocusChain();
    } while (widget && widget != first);
    return fields;
}

void CustomerPage::ForwardFocus() {
    m_fields.Box(&CustomerData::ragSociale)->setFocus(Qt::OtherFocusReason);
}

CustomerData CustomerPage::Data() const {
    return m_fields.Texts();
}

bool CustomerPage::CheckMandatoryFields(bool tellUser) {
    // Leaves the check and the choice of field to focus to the shared check; the page only
    // supplies how to tell the user.
    return orivreg::CheckMandatoryFields(m_fields, tellUser, [this](const QString& prompt) {
        Tell(prompt, Buttons::Ok | Icon::Information);
    });
}

void CustomerPage::TellPasteCut(CustomerField* field) {
    // Told once the paste is over, and the user is back in the field to see what it holds.
    QTimer::singleShot(0, this, [this, field = QPointer<CustomerField>(field)] {
        Tell(kPasteCut, Buttons::Ok | Icon::Information);
        if (field && field->isVisible()) {
            field->setFocus(Qt::OtherFocusReason);
        }
    });
}

}  // namespace orivreg
