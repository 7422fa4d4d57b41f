/*
 * Tests the customer field table against the customer page and the readers shown here: the
 * mandatory-field check, the summary lines, the registration URL and the printed card. kPageOrder
 * restates each field's control and label names, caption, maximum length and format rule in tab
 * order. NamedValues fills each CustomerData member with its own control name, so a value shown in
 * the wrong place reveals where it came from. Only the page test starts a WizardFixture and opens
 * the customer step; the rest call the table functions directly.
 */
#include "rules/CustomerFieldTable.h"
#include "submit/RegistrationCard.h"
#include "submit/RegistrationUrl.h"
#include "summary/SummaryLines.h"
#include "support/UserSteps.h"

#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>

#include <optional>

using namespace orivreg;
using namespace orivreg::testing;

Q_DECLARE_METATYPE(orivreg::testing::FieldValues)

namespace {

// The fields as the page shows them and Tab visits them, with their captions, maximum lengths
// and the format each must keep when left.
struct ExpectedField {
    const char* control;
    const char* label;
    QString caption;
    // Compared with both the row's input.maxLength and the page box's maxLength.
    int maxLength;
    std::optional<FormatRule> format;
};

// Eleven entries, in tab order; the table's size, the row order and the number of Tab presses are
// all checked against this list.
const std::vector<ExpectedField> kPageOrder{
    {"txtRagSociale", "lblRagSociale", QStringLiteral("Rag. Sociale (*)"), 40, std::nullopt},
    {"txtCodCli", "lblCodCli", QStringLiteral("Cod. Cli."), 6, std::nullopt},
    {"txtEstensione", "lblEstensione", QStringLiteral("Nominativo"), 40, std::nullopt},
    {"txtIndirizzo", "lblIndirizzo", QStringLiteral("Indirizzo (*)"), 120, std::nullopt},
    {"txtCitta", "lblCitta", QStringLiteral("Città (*)"), 40, std::nullopt},
    {"txtCAP", "lblCAP", QStringLiteral("CAP (*)"), 5, FormatRule::PostCode},
    {"txtProvincia", "lblProvincia", QStringLiteral("Provincia (*)"), 2, std::nullopt},
    {"txtPIVA", "lblPIVA", QStringLiteral("P. IVA/C.F."), 16, FormatRule::VatOrFiscalCode},
    {"txtEmail", "lblEmail", QStringLiteral("E-mail (*)"), 120, FormatRule::Email},
    {"txtTel", "lblTel", QStringLiteral("Tel. (*)"), 22, FormatRule::Phone},
    {"txtFax", "lblFax", QStringLiteral("Fax"), 22, FormatRule::Phone},
};

// Each field's value names its own box, so that a value out of place shows where it came from.
CustomerData NamedValues() {
    CustomerData data;
    data.ragSociale = QStringLiteral("txtRagSociale");
    data.codCli = QStringLiteral("txtCodCli");
    data.estensione = QStringLiteral("txtEstensione");
    data.indirizzo = QStringLiteral("txtIndirizzo");
    data.citta = QStringLiteral("txtCitta");
    data.cap = QStringLiteral("txtCAP");
    data.provincia = QStringLiteral("txtProvincia");
    data.piva = QStringLiteral("txtPIVA");
    data.email = QStringLiteral("txtEmail");
    data.tel = QStringLiteral("txtTel");
    data.fax = QStringLiteral("txtFax");
    return data;
}

}  // namespace

class CustomerFieldTableTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Compares each row with kPageOrder at the same index. values.*row.text reads the member named
    // by the row's pointer-to-member; since NamedValues stores each control's name in its own
    // member, a row aimed at the wrong member yields the wrong name. CustomerFieldOf must map that
    // pointer back to this same row, checked by address. The set size at the end proves no control
    // name repeats.
    void rowsAreTheFieldsOfThePageInTabOrder() {
        const CustomerFieldTable& rows = CustomerFieldRows();
        QCOMPARE(rows.size(), kPageOrder.size());
        const CustomerData values = NamedValues();
        QSet<QString> controls;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const CustomerFieldRow& row = rows[i];
            const ExpectedField& expected = kPageOrder[i];
            QCOMPARE(row.control.toString(), QString::fromLatin1(expected.control));
            QCOMPARE(LabelNameOf(row), QString::fromLatin1(expected.label));
            QCOMPARE(row.caption.toString(), expected.caption);
            QCOMPARE(row.input.maxLength, expected.maxLength);
            QCOMPARE(row.format, expected.format);
            // The row's member is the one that holds the field's value.
            QCOMPARE(values.*row.text, QString::fromLatin1(expected.control));
            QCOMPARE(&CustomerFieldOf(row.text), &row);
            controls.insert(row.control.toString());
        }
        QCOMPARE(controls.size(), static_cast<qsizetype>(rows.size()));
    }

    // Checks the built page rather than the table. Each row's box and label must exist, the box
    // must keep the row's maximum length, and the label must share the box's parent.
    void pageHasEveryFieldWithItsLabelAndTabVisitsThemInOrder() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        for (const CustomerFieldRow& row : CustomerFieldRows()) {
            const QString control = row.control.toString();
            auto* box = fixture.Find<QLineEdit>(control);
            QVERIFY2(box, qPrintable(control));
            QCOMPARE(box->maxLength(), row.input.maxLength);
            auto* label = fixture.Find<QLabel>(LabelNameOf(row));
            QVERIFY2(label, qPrintable(LabelNameOf(row)));
            QCOMPARE(label->text(), row.caption.toString());
            QCOMPARE(label->parentWidget(), box->parentWidget());
        }

        // The Tab key, pressed as the user does, from the first field on.
        QStringList visited{QApplication::focusWidget()->objectName()};
        // The visited list starts from the widget focused on opening, so the first field must hold
        // focus then; ten presses cover the other ten fields. QTRY_VERIFY retries while events are
        // processed until focus moves, and fails if it never leaves the same widget.
        for (std::size_t i = 1; i < kPageOrder.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_VERIFY(QApplication::focusWidget()->objectName() != visited.last());
            visited << QApplication::focusWidget()->objectName();
        }
        QStringList expected;
        for (const ExpectedField& field : kPageOrder) {
            expected << QString::fromLatin1(field.control);
        }
        QCOMPARE(visited, expected);
    }

    // E-mail and telephone are EitherOfPair, so one of the two suffices. The caption check ties
    // the (*) marker to the need: Required and EitherOfPair captions must end with it, and
    // Optional ones must not.
    void requiredFieldsAreMarkedAndTheContactPairIsOne() {
        const QList<std::pair<QString, FieldNeed>> expected{
            {"txtRagSociale", FieldNeed::Required}, {"txtCodCli", FieldNeed::Optional},
            {"txtEstensione", FieldNeed::Optional}, {"txtIndirizzo", FieldNeed::Required},
            {"txtCitta", FieldNeed::Required},      {"txtCAP", FieldNeed::Required},
            {"txtProvincia", FieldNeed::Required},  {"txtPIVA", FieldNeed::Optional},
            {"txtEmail", FieldNeed::EitherOfPair},  {"txtTel", FieldNeed::EitherOfPair},
            {"txtFax", FieldNeed::Optional}};
        QList<std::pair<QString, FieldNeed>> needs;
        for (const CustomerFieldRow& row : CustomerFieldRows()) {
            needs.append({row.control.toString(), row.need});
            // The caption marks what must be filled, the pair included.
            QCOMPARE(row.caption.endsWith(u"(*)"), row.need != FieldNeed::Optional);
        }
        QCOMPARE(needs, expected);
    }

    // Only the first empty required field in table order is named. So with nothing filled only
    // txtRagSociale appears, and a blank postcode is named before a blank province. The pair is
    // named, as both txtEmail and txtTel, only when all required fields are filled and both are
    // empty. A single blank counts as filled.
    void missingFieldsAreTheFirstRequiredOrThePair_data() {
        QTest::addColumn<FieldValues>("values");
        QTest::addColumn<QStringList>("missing");
        const FieldValues required = RequiredCustomerValues();
        QTest::newRow("nothing filled") << FieldValues{} << QStringList{"txtRagSociale"};
        QTest::newRow("only the pair")
            << FieldValues{{"txtEmail", "a@b.it"}, {"txtTel", "1"}} << QStringList{"txtRagSociale"};
        QTest::newRow("company filled")
            << FieldValues{{"txtRagSociale", "ORIV"}} << QStringList{"txtIndirizzo"};
        QTest::newRow("no province")
            << With(required, {{"txtProvincia", ""}}) << QStringList{"txtProvincia"};
        QTest::newRow("postcode before province")
            << With(required, {{"txtCAP", ""}, {"txtProvincia", ""}}) << QStringList{"txtCAP"};
        QTest::newRow("neither of the pair") << With(required, {{"txtEmail", ""}, {"txtTel", ""}})
                                             << QStringList{"txtEmail", "txtTel"};
        QTest::newRow("e-mail alone") << With(required, {{"txtTel", ""}}) << QStringList{};
        QTest::newRow("telephone alone") << With(required, {{"txtEmail", ""}}) << QStringList{};
        QTest::newRow("blanks fill a field")
            << With(required, {{"txtCitta", " "}, {"txtEmail", ""}, {"txtTel", " "}})
            << QStringList{};
        QTest::newRow("everything") << ValidCustomerValues() << QStringList{};
    }
    void missingFieldsAreTheFirstRequiredOrThePair() {
        QFETCH(FieldValues, values);
        QFETCH(QStringList, missing);
        CustomerData data;
        // Each value is stored through the pointer-to-member of the row whose control has that
        // name; a name matching no row is dropped.
        for (const auto& [name, value] : values) {
            for (const CustomerFieldRow& row : CustomerFieldRows()) {
                if (row.control == name) {
                    data.*row.text = value;
                }
            }
        }
        QStringList named;
        for (const CustomerFieldRow* row : MissingMandatoryFields(data)) {
            named << row->control.toString();
        }
        QCOMPARE(named, missing);
    }

    // The summary uses its own order: company, name and customer code, then VAT, address, phone,
    // fax and e-mail. With NamedValues, each slot in the four lines must hold its own control
    // name, so two swapped members show up as swapped names.
    void summaryShowsEachFieldInItsPlace() {
        QStringList order;
        for (const CustomerFieldRow* row : CustomerFieldsOnSummary()) {
            order << row->control.toString();
        }
        QCOMPARE(order, (QStringList{"txtRagSociale", "txtEstensione", "txtCodCli", "txtPIVA",
                                     "txtIndirizzo", "txtCAP", "txtCitta", "txtProvincia", "txtTel",
                                     "txtFax", "txtEmail"}));
        // Each value on its own line, in its own place.
        const std::array<QString, 4> lines = CustomerSummaryLines(NamedValues());
        QCOMPARE(lines[0], QStringLiteral("txtRagSociale - txtEstensione - txtCodCli"));
        QCOMPARE(lines[1], QStringLiteral("P.I./C.F. txtPIVA"));
        QCOMPARE(lines[2], QStringLiteral("txtIndirizzo - txtCAP txtCitta (txtProvincia)"));
        QCOMPARE(lines[3], QStringLiteral("Tel.: txtTel - Fax: txtFax - E-Mail: txtEmail"));
    }

    // The query keys keep their own order, each with its leading & and trailing =, so the URL is
    // index.asp? followed by keys and values with no separators. Only the tail from index.asp? is
    // checked. NamedValues holds only letters, so they appear unchanged.
    void requestNamesTheFieldsInTheScriptsOrder() {
        const QStringList expectedKeys{
            "&RAGSOCIALE=", "&ESTENSIONE=", "&COD_INTERL=", "&E_MAIL=", "&INDIRIZZO=", "&CAP=",
            "&CITTA=",      "&PROVINCIA=",  "&TELEFONO=",   "&FAX=",    "&PI="};
        QStringList keys;
        for (const CustomerFieldRow* row : CustomerFieldsInQueryOrder()) {
            keys << row->queryKey.toString();
        }
        QCOMPARE(keys, expectedKeys);

        // Each parameter carries its own field's value.
        const QString url =
            BuildRegistrationUrl(QStringLiteral("https://www.oriv.example"), {}, NamedValues());
        QVERIFY(url.endsWith(
            "index.asp?&RAGSOCIALE=txtRagSociale&ESTENSIONE=txtEstensione&COD_INTERL=txtCodCli"
            "&E_MAIL=txtEmail&INDIRIZZO=txtIndirizzo&CAP=txtCAP&CITTA=txtCitta"
            "&PROVINCIA=txtProvincia&TELEFONO=txtTel&FAX=txtFax&PI=txtPIVA"));
    }

    // The card uses a third order. Row tops in twips rise by 300, except by 315 from Tel to Fax.
    // Each row has two labels named after the field's label: (0) for the caption and (1) for the
    // value, both at the row's top. The value must read txt plus the label name after lbl, so
    // lblCAP gives txtCAP. Card captions end with a colon and blank and drop the (*) marker.
    void cardShowsTheFieldsTopToBottom() {
        const QList<std::pair<QString, double>> expectedRows{
            {"lblRagSociale", 2025}, {"lblEstensione", 2325}, {"lblIndirizzo", 2625},
            {"lblPIVA", 2925},       {"lblCitta", 3225},      {"lblProvincia", 3525},
            {"lblCAP", 3825},        {"lblTel", 4125},        {"lblFax", 4440},
            {"lblEmail", 4740},      {"lblCodCli", 5040}};
        QList<std::pair<QString, double>> rows;
        for (const CustomerFieldRow* row : CustomerFieldsOnCard()) {
            rows.append({LabelNameOf(*row), row->cardTopTwips});
        }
        QCOMPARE(rows, expectedRows);

        // On the card itself: each row's caption and its own field's value, at the row's top.
        RegistrationCard card(QStringLiteral("051 000000"));
        card.SetFields(NamedValues());
        for (const auto& [name, top] : expectedRows) {
            const CardLabel* caption = card.Label(QString(name + u"(0)"));
            const CardLabel* value = card.Label(QString(name + u"(1)"));
            QVERIFY2(caption && value, qPrintable(name));
            QCOMPARE(caption->geometry.top(), top);
            QCOMPARE(value->geometry.top(), top);
            QCOMPARE(value->text, u"txt" + name.mid(3));
            QVERIFY(caption->text.endsWith(u": "));
            QVERIFY(!caption->text.contains(u"(*)"));
        }
    }
};

QTEST_MAIN(CustomerFieldTableTest)
#include "test_customer_field_table.moc"
