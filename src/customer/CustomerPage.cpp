#include "customer/CustomerPage.h"

#include "customer/CustomerField.h"
#include "customer/FormatGuard.h"
#include "customer/Validation.h"
#include "kit/ControlTexts.h"
#include "kit/Controls.h"
#include "kit/PlacementSheet.h"
#include "platform/MessageBox.h"
#include "rules/FieldRules.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace orivreg {
namespace {

constexpr double kFieldHeight = 23;
constexpr double kFirstRowTop = 6;
// The label column's left edge, where lblRagSociale stands from the start (45 twips).
constexpr int kLabelColumnLeft = 3;
// Room around the text of the narrow boxes.
constexpr int kTextPadding = 12;

// Typed letters become capitals; the whole text is selected on entry.
InputRule Capitals(int maxLength) {
    return {maxLength, true, false, {}, true};
}

InputRule AsTyped(int maxLength, bool selectAllOnFocus) {
    return {maxLength, false, false, {}, selectAllOnFocus};
}

// Digits and the extra set only.
InputRule Numeric(int maxLength, QStringView extraSet) {
    return {maxLength, false, true, extraSet.toString(), false};
}

// Digits and capitals: small letters are taken as capitals, accented ones refused.
InputRule VatOrFiscalCode() {
    return {16, true, true, QString::fromUtf16(kCapitalLetters), true};
}

}  // namespace

CustomerPage::CustomerPage(const PageContext& context) : WizardPage(context) {
    auto& f = m_fields;
    f.ragSociale = AddField(QStringLiteral("txtRagSociale"), Capitals(40));
    f.codCli = AddField(QStringLiteral("txtCodCli"), AsTyped(6, false));
    f.estensione = AddField(QStringLiteral("txtEstensione"), Capitals(40));
    f.indirizzo = AddField(QStringLiteral("txtIndirizzo"), Capitals(120));
    f.citta = AddField(QStringLiteral("txtCitta"), Capitals(40));
    f.cap = AddField(QStringLiteral("txtCAP"), Numeric(5, {}));
    f.provincia = AddField(QStringLiteral("txtProvincia"), Capitals(2));
    f.piva = AddField(QStringLiteral("txtPIVA"), VatOrFiscalCode());
    f.email = AddField(QStringLiteral("txtEmail"), AsTyped(120, true));
    f.tel = AddField(QStringLiteral("txtTel"), Numeric(22, kPhoneExtraSet));
    f.fax = AddField(QStringLiteral("txtFax"), Numeric(22, kPhoneExtraSet));

    for (const CustomerField* field : {f.ragSociale, f.codCli, f.estensione, f.indirizzo, f.citta,
                                       f.cap, f.provincia, f.piva, f.email, f.tel, f.fax}) {
        AddLabel(u"lbl" + field->objectName().mid(3));
    }
    LabelOf(Window(), *f.ragSociale)->move(kLabelColumnLeft, 0);
    m_mandatoryNote = new QLabel(&Container());
    m_mandatoryNote->setObjectName(QStringLiteral("lblCampiObbligatori"));

    m_formatGuard = new FormatGuard(
        [this](const QString& prompt) { Tell(prompt, Buttons::Ok | Icon::Information); }, this);
    m_formatGuard->Watch(*f.cap, FormatRule::PostCode);
    m_formatGuard->Watch(*f.email, FormatRule::Email);
    m_formatGuard->Watch(*f.piva, FormatRule::VatOrFiscalCode);
    m_formatGuard->Watch(*f.tel, FormatRule::Phone);
    m_formatGuard->Watch(*f.fax, FormatRule::Phone);
}

CustomerField* CustomerPage::AddField(const QString& name, const InputRule& rule) {
    return new CustomerField(name, rule, &Container());
}

void CustomerPage::AddLabel(const QString& name) {
    auto* label = new QLabel(&Container());
    label->setObjectName(name);
}

double CustomerPage::MeasureLabelColumn(PlacementSheet& sheet) {
    double column = 0;
    const QWidget* page = m_fields.ragSociale->parentWidget();
    for (QLabel* label : Window().findChildren<QLabel*>()) {
        const QString name = label->objectName();
        if (label->parentWidget() != page || !name.startsWith(u"lbl") ||
            !FindControl(Window(), QString(u"txt" + name.mid(3)))) {
            continue;
        }
        label->setWordWrap(false);
        const QSizeF fitted = CaptionSize(*label);
        sheet.Exact(*label).setSize(fitted);
        column = std::max(column, fitted.width());
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return column;
}

void CustomerPage::Build() {
    const auto& f = m_fields;
    const double pageWidth = Container().width();
    const double pageHeight = Container().height();
    const QFontMetrics metrics(Window().font());
    auto textWidth = [&metrics](const QString& sample) {
        return static_cast<double>(metrics.horizontalAdvance(sample) + kTextPadding);
    };

    PlacementSheet sheet(Window(), pageWidth);
    auto exact = [&sheet](QWidget* control) -> QRectF& { return sheet.Exact(*control); };
    auto widthToRightMargin = [pageWidth](QRectF& box) {
        box.setWidth(pageWidth - box.left() - kPlacementGap);
    };
    auto labelOf = [this](const CustomerField* field) { return LabelOf(Window(), *field); };

    const double column = MeasureLabelColumn(sheet);
    exact(labelOf(f.ragSociale)).setWidth(column);

    QRectF& ragSociale = exact(f.ragSociale);
    ragSociale.setHeight(kFieldHeight);
    ragSociale.moveLeft(exact(labelOf(f.ragSociale)).width() + kPlacementGap);
    ragSociale.moveTop(kFirstRowTop);
    widthToRightMargin(ragSociale);
    sheet.PlaceBelow(*f.ragSociale, nullptr);

    exact(f.codCli).setWidth(textWidth(QStringLiteral("000000")));
    sheet.PlaceRightOf(*f.codCli, f.ragSociale, true);
    ragSociale.setWidth(exact(labelOf(f.codCli)).left() - kPlacementGap - ragSociale.left());

    sheet.PlaceBelow(*f.estensione, f.ragSociale);
    widthToRightMargin(exact(f.estensione));
    QWidget::setTabOrder(f.codCli, f.estensione);

    sheet.PlaceBelow(*f.indirizzo, f.estensione);
    widthToRightMargin(exact(f.indirizzo));

    exact(f.citta).setWidth(50);
    sheet.PlaceBelow(*f.citta, f.indirizzo);

    exact(f.provincia).setWidth(textWidth(QStringLiteral("WW")));
    sheet.PlaceBelow(*f.provincia, f.indirizzo, true);

    exact(f.cap).setWidth(textWidth(QStringLiteral("00000")));
    sheet.PlaceBetween(*f.cap, *f.citta, *f.provincia, true);
    QRectF& citta = exact(f.citta);
    citta.setWidth(exact(labelOf(f.cap)).left() - kPlacementGap - citta.left());

    sheet.PlaceBelow(*f.piva, f.citta);
    QWidget::setTabOrder(f.provincia, f.piva);
    exact(f.piva).setWidth(citta.width());

    sheet.PlaceBelow(*f.email, f.piva);
    widthToRightMargin(exact(f.email));

    sheet.PlaceBelow(*f.tel, f.email);
    QRectF& tel = exact(f.tel);
    tel.setWidth(pageWidth / 2 - tel.left());

    sheet.PlaceRightOf(*f.fax, f.tel, false);
    widthToRightMargin(exact(f.fax));

    QRectF& note = exact(m_mandatoryNote);
    note.setSize(CaptionSize(*m_mandatoryNote));
    note.moveTop(pageHeight - note.height() - kPlacementGap);
    note.moveLeft(exact(labelOf(f.ragSociale)).left());

    sheet.Apply();
}

bool CustomerPage::CanLeave() {
    // Every value that has a format is checked, not only the one last left: a value typed and
    // left by going back a step has had no check of its own.
    return m_formatGuard->AcceptAllValues(FieldsInTabOrder(),
                                          [this] { return CheckMandatoryFields(true); });
}

std::vector<CustomerField*> CustomerPage::FieldsInTabOrder() const {
    std::vector<CustomerField*> fields;
    QWidget* first = m_fields.ragSociale;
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
    m_fields.ragSociale->setFocus(Qt::OtherFocusReason);
}

CustomerData CustomerPage::Data() const {
    return m_fields.Texts();
}

bool CustomerPage::CheckMandatoryFields(bool tellUser) {
    return orivreg::CheckMandatoryFields(
        m_fields, Window(), tellUser,
        [this](const QString& prompt) { Tell(prompt, Buttons::Ok | Icon::Information); });
}

}  // namespace orivreg
