/*
 * Checks the customer data page of the wizard on a started window. It covers the captions, maximum
 * lengths and geometry of the eleven fields and their labels, the Tab order, how each field
 * filters typed and pasted characters, editing and clipboard keys, selection on entry, where the
 * caret stays, and reading the boxes back as CustomerData. Each test builds its own WizardFixture,
 * starts it and opens the customer step, which succeeds only when the company field takes the
 * focus. A label is found from its field's name by putting lbl in place of the first three
 * characters. Several tests also check that the fixture's fakes recorded no message.
 */
#include "customer/CustomerPage.h"
#include "support/UserSteps.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// The gap in pixels between a label's right edge and its box, between neighbouring boxes in a row,
// and between the right-hand boxes and the page's right edge.
constexpr int kGap = 6;

// The right edge as x plus width, one column past the last pixel; QRect::right would give one
// less.
int Right(const QWidget* widget) {
    return widget->x() + widget->width();
}

// The label's vertical middle stands on the field's.
bool CentredOn(const QWidget* label, const QWidget* field) {
    // Middles are compared as doubles with one pixel of tolerance. For a 23-high field at y 6 the
    // middle is 17.5. A 17-high label at y 9 also has middle 17.5 and passes. At y 8 its middle is
    // 16.5 and still passes. At y 7 its middle is 15.5 and fails.
    const double labelMiddle = label->y() + label->height() / 2.0;
    const double fieldMiddle = field->y() + field->height() / 2.0;
    return std::abs(labelMiddle - fieldMiddle) <= 1.0;
}

// The widest caption among all eleven labels, each measured in its own font; this is the expected
// width of the label column. Every label is assumed to be found.
int WidestCaption(WizardFixture& fixture) {
    int widest = 0;
    for (const QString& name : kCustomerFieldNames) {
        const auto* label = fixture.Find<QLabel>(u"lbl" + name.mid(3));
        widest = std::max(widest, QFontMetrics(label->font()).horizontalAdvance(label->text()));
    }
    return widest;
}

}  // namespace

class CustomerPageTest : public QObject {
    Q_OBJECT
private:
    // Checks the seven boxes that start a row. Each begins at the column width plus the gap, and
    // its label begins at x 3. With a widest caption of 100 pixels, every one of these boxes must
    // be at x 106.
    void VerifyLeftColumn(WizardFixture& fixture) {
        const int column = WidestCaption(fixture);
        for (const char* name : {"txtRagSociale", "txtEstensione", "txtIndirizzo", "txtCitta",
                                 "txtPIVA", "txtEmail", "txtTel"}) {
            auto* field = fixture.Find<QLineEdit>(name);
            auto* label = fixture.Find<QLabel>(u"lbl" + QString::fromLatin1(name).mid(3));
            QVERIFY2(field && label, name);
            QCOMPARE(field->x(), column + kGap);
            QCOMPARE(label->x(), 3);
        }
    }

private Q_SLOTS:
    void fieldsAndLabelsExistWithTheirCaptions_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("maxLength");
        // Each row gives the field's caption and its maxLength. A caption ending in (*) marks a
        // required field, which is what the page's note states.
        QTest::newRow("txtRagSociale") << "txtRagSociale"
                                       << "Rag. Sociale (*)" << 40;
        QTest::newRow("txtCodCli") << "txtCodCli"
                                   << "Cod. Cli." << 6;
        QTest::newRow("txtEstensione") << "txtEstensione"
                                       << "Nominativo" << 40;
        QTest::newRow("txtIndirizzo") << "txtIndirizzo"
                                      << "Indirizzo (*)" << 120;
        QTest::newRow("txtCitta") << "txtCitta"
                                  << "Città (*)" << 40;
        QTest::newRow("txtCAP") << "txtCAP"
                                << "CAP (*)" << 5;
        QTest::newRow("txtProvincia") << "txtProvincia"
                                      << "Provincia (*)" << 2;
        QTest::newRow("txtPIVA") << "txtPIVA"
                                 << "P. IVA/C.F." << 16;
        QTest::newRow("txtEmail") << "txtEmail"
                                  << "E-mail (*)" << 120;
        QTest::newRow("txtTel") << "txtTel"
                                << "Tel. (*)" << 22;
        QTest::newRow("txtFax") << "txtFax"
                                << "Fax" << 22;
    }
    void fieldsAndLabelsExistWithTheirCaptions() {
        QFETCH(QString, field);
        QFETCH(QString, caption);
        QFETCH(int, maxLength);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* box = fixture.Find<QLineEdit>(field);
        auto* label = fixture.Find<QLabel>(u"lbl" + field.mid(3));
        QVERIFY(box && label);
        QVERIFY(box->isVisible() && label->isVisible());
        QCOMPARE(box->text(), QString());
        QCOMPARE(label->text(), caption);
        QCOMPARE(box->maxLength(), maxLength);
        // Every box is 23 pixels high, the same height the row-spacing test assumes.
        QCOMPARE(box->height(), 23);
        QVERIFY(CentredOn(label, box));
        // Each label is as wide as its caption; the first one as wide as the label column.
        const int captionWidth = QFontMetrics(label->font()).horizontalAdvance(caption);
        // The company label is the first in the column and may be stretched to the widest caption,
        // so only a lower bound holds for it; the other labels must match their caption exactly.
        if (field == QLatin1String("txtRagSociale")) {
            QVERIFY(label->width() >= captionWidth);
        } else {
            QCOMPARE(label->width(), captionWidth);
        }
    }

    void sevenRowsOfEqualHeight() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        // Row tops step by 29 pixels from 6, which is the gap plus the 23-pixel box. Row n,
        // counting from 0, starts at 6 + 29n; the fourth row, for example, starts at 6 + 87 = 93.
        const std::vector<std::pair<int, QStringList>> rows{
            {6, {"txtRagSociale", "txtCodCli"}},
            {35, {"txtEstensione"}},
            {64, {"txtIndirizzo"}},
            {93, {"txtCitta", "txtCAP", "txtProvincia"}},
            {122, {"txtPIVA"}},
            {151, {"txtEmail"}},
            {180, {"txtTel", "txtFax"}}};
        for (const auto& [top, names] : rows) {
            for (const QString& name : names) {
                auto* field = fixture.Find<QLineEdit>(name);
                QVERIFY2(field, qPrintable(name));
                QCOMPARE(field->y(), top);
                QCOMPARE(field->height(), 23);
            }
        }
    }

    void leftColumnStartsAfterTheWidestLabel() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        VerifyLeftColumn(fixture);
        // The column is as wide as the widest caption: its label is not cut.
        auto* company = fixture.Find<QLabel>("lblRagSociale");
        QVERIFY(company);
        QCOMPARE(company->width(), WidestCaption(fixture));
    }

    void aWiderCaptionMovesTheWholeColumn() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* vat = fixture.Find<QLabel>("lblPIVA");
        auto* company = fixture.Find<QLineEdit>("txtRagSociale");
        QVERIFY(vat && company);
        const int before = company->x();
        vat->setText(QStringLiteral("Partita IVA o codice fiscale"));
        // Build is called again by hand after the caption changes. The final count shows it moves
        // the existing boxes instead of adding a second txtPIVA.
        fixture.window().Customer().Build();
        QVERIFY(company->x() > before);
        VerifyLeftColumn(fixture);
        QCOMPARE(fixture.window().findChildren<QLineEdit*>("txtPIVA").size(), 1);
    }

    void buildingAgainPlacesTheSame() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        // Each field's rectangle is stored, then its label's. Both lists are filled in the same
        // order, so the comparison pairs each widget with itself after the second Build.
        QList<QRect> before;
        for (const QString& name : kCustomerFieldNames) {
            before << fixture.Find(name)->geometry()
                   << fixture.Find(u"lbl" + name.mid(3))->geometry();
        }
        fixture.window().Customer().Build();
        QList<QRect> after;
        for (const QString& name : kCustomerFieldNames) {
            after << fixture.Find(name)->geometry()
                  << fixture.Find(u"lbl" + name.mid(3))->geometry();
        }
        QCOMPARE(after, before);
    }

    void rowsAreLaidOutFromTheEdges() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        QWidget* page = fixture.Find(PageName(Step::Customer));
        QVERIFY(page);
        const int pageWidth = page->width();
        auto field = [&fixture](const char* name) { return fixture.Find<QLineEdit>(name); };
        auto label = [&fixture](const char* name) { return fixture.Find<QLabel>(name); };
        // The window's font measures the sample strings. A box sized to its content is that text's
        // width plus 12; a six-digit code 48 pixels wide, for example, needs a 60-pixel box.
        const QFontMetrics metrics(fixture.window().font());

        // Right-aligned boxes, and full-width ones, end 6 pixels before the page's edge.
        for (const char* name :
             {"txtCodCli", "txtEstensione", "txtIndirizzo", "txtProvincia", "txtEmail", "txtFax"}) {
            QVERIFY2(field(name), name);
            // Every box listed here ends at the page width minus the gap, so a 500-pixel page puts
            // its right edge at 494.
            QCOMPARE(Right(field(name)), pageWidth - kGap);
        }
        QCOMPARE(field("txtCodCli")->width(), metrics.horizontalAdvance("000000") + 12);
        QCOMPARE(field("txtProvincia")->width(), metrics.horizontalAdvance("WW") + 12);
        QCOMPARE(field("txtCAP")->width(), metrics.horizontalAdvance("00000") + 12);

        // First row: company name, then "Cod. Cli." and its box.
        QCOMPARE(Right(label("lblCodCli")) + kGap, field("txtCodCli")->x());
        // Each row reads from its right end leftwards: box, gap, label, gap, then the previous box
        // ends. The company box therefore takes whatever width remains.
        QCOMPARE(Right(field("txtRagSociale")) + kGap, label("lblCodCli")->x());
        // Fourth row: city, postcode, province.
        QCOMPARE(Right(label("lblProvincia")) + kGap, field("txtProvincia")->x());
        // The fourth row chains the same way: the province box, its label, the postcode box, its
        // label, then the city box.
        QCOMPARE(Right(field("txtCAP")) + kGap, label("lblProvincia")->x());
        QCOMPARE(Right(label("lblCAP")) + kGap, field("txtCAP")->x());
        QCOMPARE(Right(field("txtCitta")) + kGap, label("lblCAP")->x());
        // Both boxes start at the label column, so equal widths mean the VAT box ends where the
        // city box does.
        QCOMPARE(field("txtPIVA")->width(), field("txtCitta")->width());
        // Last row: the telephone ends at the middle of the page, the fax follows.
        QVERIFY(std::abs(Right(field("txtTel")) - pageWidth / 2.0) <= 0.5);
        QVERIFY(std::abs(label("lblFax")->x() - (pageWidth / 2.0 + kGap)) <= 0.5);
        QCOMPARE(Right(label("lblFax")) + kGap, field("txtFax")->x());

        for (const QString& name : kCustomerFieldNames) {
            QVERIFY2(CentredOn(fixture.Find(u"lbl" + name.mid(3)), fixture.Find(name)),
                     qPrintable(name));
        }
        auto* note = label("lblCampiObbligatori");
        QVERIFY(note && note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("(*) = Campo obbligatorio"));
        QCOMPARE(note->x(), 3);
        // The note sits at the foot of the page: its y plus its height plus the gap equals the
        // page height.
        QCOMPARE(note->y() + note->height() + kGap, page->height());
        QVERIFY(note->width() >= QFontMetrics(note->font()).horizontalAdvance(note->text()));
    }

    void tabVisitsTheFieldsInOrder() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        // The walk starts from the focused company field and presses Tab ten times, once for each
        // remaining field, reading the focus after each press.
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < kCustomerFieldNames.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, kCustomerFieldNames);
        QVERIFY(fixture.fakes().messages.shown().empty());
    }

    void typedCharactersFollowTheFieldRules_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        // Names, person, address, city, province and VAT come out in capitals as typed. The e-mail
        // and the customer code keep the case that was typed.
        QTest::newRow("company name in capitals") << "txtRagSociale"
                                                  << "oriv srl"
                                                  << "ORIV SRL";
        // The accented letter goes through the non-ASCII path of TypeText and must still be turned
        // into a capital.
        QTest::newRow("accented capital") << "txtCitta"
                                          << "forlì"
                                          << "FORLÌ";
        QTest::newRow("a in the e-mail stays small") << "txtEmail"
                                                     << "a"
                                                     << "a";
        QTest::newRow("e-mail as typed") << "txtEmail"
                                         << "Mario.Rossi@oriv.it"
                                         << "Mario.Rossi@oriv.it";
        QTest::newRow("accent in the e-mail stays") << "txtEmail"
                                                    << "à"
                                                    << "à";
        QTest::newRow("customer code as typed") << "txtCodCli"
                                                << "ab12"
                                                << "ab12";
        QTest::newRow("province") << "txtProvincia"
                                  << "bo"
                                  << "BO";
        QTest::newRow("person") << "txtEstensione"
                                << "mario rossi"
                                << "MARIO ROSSI";
        QTest::newRow("address") << "txtIndirizzo"
                                 << "via dell'indipendenza, 9"
                                 << "VIA DELL'INDIPENDENZA, 9";
        QTest::newRow("vat: small x becomes X") << "txtPIVA"
                                                << "x"
                                                << "X";
        // The VAT field keeps only letters and digits, in capitals. Accents, hyphens, spaces and
        // the characters * ? # [ are dropped.
        QTest::newRow("vat: accent, hyphen and space dropped") << "txtPIVA"
                                                               << "è- 7"
                                                               << "7";
        QTest::newRow("vat: fiscal code") << "txtPIVA"
                                          << "rssmra80a01a944x"
                                          << "RSSMRA80A01A944X";
        QTest::newRow("vat: wildcards dropped") << "txtPIVA"
                                                << "*?#[1"
                                                << "1";
        // Only the digits survive in the postcode, so this mixed input leaves 40121.
        QTest::newRow("postcode: only digits") << "txtCAP"
                                               << "4a0- 1x2*1"
                                               << "40121";
        QTest::newRow("postcode: wildcards dropped") << "txtCAP"
                                                     << "*?#["
                                                     << "";
        QTest::newRow("telephone separators") << "txtTel"
                                              << "051/12.34-5 6"
                                              << "051/12.34-5 6";
        // A plus typed as the telephone's first character becomes 00. A plus typed later is
        // dropped, as are parentheses. Slash, dot, hyphen and space are kept.
        QTest::newRow("telephone: a leading plus is the prefix 00") << "txtTel"
                                                                    << "+39 0543 123 456"
                                                                    << "0039 0543 123 456";
        QTest::newRow("telephone: a plus inside and parentheses dropped") << "txtTel"
                                                                          << "39 +(051)"
                                                                          << "39 051";
        QTest::newRow("telephone: wildcards dropped") << "txtTel"
                                                      << "*?#["
                                                      << "";
        QTest::newRow("fax separators") << "txtFax"
                                        << "051-123 45/6."
                                        << "051-123 45/6.";
        // Letters in the fax are dropped but the following space is kept, which leaves a leading
        // blank.
        QTest::newRow("fax: letters dropped") << "txtFax"
                                              << "fax 051"
                                              << " 051";
        // Characters beyond maxLength are refused: the seventh code digit, the 41st company
        // character and the third province letter.
        QTest::newRow("seventh customer code character") << "txtCodCli"
                                                         << "1234567"
                                                         << "123456";
        QTest::newRow("41st company name character")
            << "txtRagSociale" << QString(41, u'x') << QString(40, u'X');
        QTest::newRow("third province character") << "txtProvincia"
                                                  << "bol"
                                                  << "BO";
    }
    void typedCharactersFollowTheFieldRules() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* box = fixture.Find<QLineEdit>(field);
        // The click must leave the box focused before any key is sent; otherwise the keys would go
        // elsewhere.
        QVERIFY(ClickInto(box));
        TypeText(box, typed);
        QCOMPARE(box->text(), text);
        QVERIFY(fixture.fakes().messages.shown().empty());
    }

    void editingKeysWorkInEveryField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("txtCAP") << "txtCAP"
                                << "1234";
        QTest::newRow("txtPIVA") << "txtPIVA"
                                 << "1234";
        QTest::newRow("txtTel") << "txtTel"
                                << "1234";
        QTest::newRow("txtRagSociale") << "txtRagSociale"
                                       << "1234";
        QTest::newRow("txtEmail") << "txtEmail"
                                  << "1234";
        QTest::newRow("txtCodCli") << "txtCodCli"
                                   << "1234";
    }
    void editingKeysWorkInEveryField() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* box = fixture.Find<QLineEdit>(field);
        QVERIFY(ClickInto(box));
        TypeText(box, typed);
        // After typing 1234 the caret is at 4. Two Left presses move it to 2, so the 9 lands
        // between 12 and 34, giving 12934.
        QTest::keyClick(box, Qt::Key_Left);
        QTest::keyClick(box, Qt::Key_Left);
        TypeText(box, QStringLiteral("9"));
        QCOMPARE(box->text(), QStringLiteral("12934"));
        // Backspace removes the 9 just typed. Home with Delete then removes the 1, and End with
        // Backspace removes the last 4, leaving 23.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("1234"));
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->text(), QStringLiteral("234"));
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("23"));
        // None of these keys may move the wizard off the customer step.
        QCOMPARE(fixture.window().CurrentStep(), Step::Customer);
    }

    // The filters see typed characters only: the clipboard and editing shortcuts work in every
    // field, filtered or not.
    void clipboardKeysWorkInEveryField_data() {
        // Every field is listed here, including those whose filters would refuse the letters of a
        // typed shortcut.
        QTest::addColumn<QString>("field");
        for (const char* field :
             {"txtCAP", "txtPIVA", "txtTel", "txtFax", "txtRagSociale", "txtEmail", "txtCodCli"}) {
            QTest::newRow(field) << field;
        }
    }
    void clipboardKeysWorkInEveryField() {
        QFETCH(QString, field);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* box = fixture.Find<QLineEdit>(field);
        QVERIFY(ClickInto(box));
        QApplication::clipboard()->setText(QStringLiteral("12"));
        // The clipboard holds 12, which every listed field accepts, since digits pass even the
        // postcode, VAT and telephone filters.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("12"));

        // Ctrl+A, then typing replaces the whole value.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        TypeText(box, QStringLiteral("34"));
        QCOMPARE(box->text(), QStringLiteral("34"));

        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("34"));
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(box->text(), QString());
        // Ctrl+Z undoes the cut and Ctrl+Shift+Z redoes it, emptying the box again. Shift+Insert
        // then pastes the 34 still on the clipboard from Ctrl+C, and Shift+Delete cuts the
        // selection.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("34"));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(box->text(), QString());
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(box->text(), QStringLiteral("34"));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(box->text(), QString());
        QVERIFY(fixture.fakes().messages.shown().empty());
    }

    // Pasted text obeys the rules of typing, and a box keeps its maximum length and one line.
    void pastedTextFollowsTheTypingRules_data() {
        // The pasted text is filtered like typed text and then cut at maxLength, as the postcode
        // rows show.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("text");
        QTest::newRow("small letters become capitals") << "txtRagSociale"
                                                       << "oriv srl"
                                                       << "ORIV SRL";
        QTest::newRow("address in capitals") << "txtIndirizzo"
                                             << "Via dell'Arcoveggio 49/2"
                                             << "VIA DELL'ARCOVEGGIO 49/2";
        QTest::newRow("e-mail as pasted") << "txtEmail"
                                          << "Mario.Rossi@Oriv.it"
                                          << "Mario.Rossi@Oriv.it";
        QTest::newRow("letters in the postcode left out") << "txtCAP"
                                                          << "ab"
                                                          << "";
        QTest::newRow("blank in the postcode left out") << "txtCAP"
                                                        << "40 121"
                                                        << "40121";
        QTest::newRow("leading plus in the telephone") << "txtTel"
                                                       << "+39 051"
                                                       << "0039 051";
        QTest::newRow("fiscal code in small letters") << "txtPIVA"
                                                      << "rssmra85t10a562s"
                                                      << "RSSMRA85T10A562S";
        QTest::newRow("maximum length") << "txtCAP"
                                        << "1234567"
                                        << "12345";
        // A CR LF pair inside the pasted text becomes a single space, so the second line is joined
        // to the first.
        QTest::newRow("second line kept") << "txtIndirizzo"
                                          << "via roma 1\r\n40121 bologna"
                                          << "VIA ROMA 1 40121 BOLOGNA";
        QTest::newRow("trailing line break beyond the maximum") << "txtCAP"
                                                                << "40121\n"
                                                                << "40121";
        // The line break comes after the province's two-character limit, so nothing after BO is
        // kept.
        QTest::newRow("break after the maximum length") << "txtProvincia"
                                                        << "BOX\nY"
                                                        << "BO";
    }
    void pastedTextFollowsTheTypingRules() {
        QFETCH(QString, field);
        QFETCH(QString, clipboard);
        QFETCH(QString, text);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* box = fixture.Find<QLineEdit>(field);
        QVERIFY(ClickInto(box));
        QApplication::clipboard()->setText(clipboard);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), text);
    }

    void pastingIntoTheMiddleKeepsTheRest() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* address = fixture.Find<QLineEdit>("txtIndirizzo");
        QVERIFY(ClickInto(address));
        // The typed text holds two spaces, and caret position 4 lies between them. The 12 pasted
        // characters go in there in capitals, with the line break turned into a space. The caret
        // then rests after them, at 4 + 12 = 16.
        TypeText(address, QStringLiteral("via  1"));
        address->setCursorPosition(4);
        QApplication::clipboard()->setText(QStringLiteral("roma\nbologna"));
        QTest::keyClick(address, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(address->text(), QStringLiteral("VIA ROMA BOLOGNA 1"));
        QCOMPARE(address->cursorPosition(), 16);
    }

    void enteringSomeFieldsSelectsTheirText_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("selects");
        // Entering by Tab selects the whole value in the city, person, VAT, e-mail and province
        // boxes, but not in the code, postcode, telephone and fax boxes. Each source field is the
        // one just before its target in Tab order.
        QTest::newRow("txtCitta") << "txtIndirizzo"
                                  << "txtCitta"
                                  << "BOLOGNA" << true;
        QTest::newRow("txtEstensione") << "txtCodCli"
                                       << "txtEstensione"
                                       << "MARIO" << true;
        QTest::newRow("txtPIVA") << "txtProvincia"
                                 << "txtPIVA"
                                 << "12345678901" << true;
        QTest::newRow("txtEmail") << "txtPIVA"
                                  << "txtEmail"
                                  << "mario@oriv.it" << true;
        QTest::newRow("txtProvincia") << "txtCAP"
                                      << "txtProvincia"
                                      << "BO" << true;
        QTest::newRow("txtCodCli") << "txtRagSociale"
                                   << "txtCodCli"
                                   << "123" << false;
        QTest::newRow("txtCAP") << "txtCitta"
                                << "txtCAP"
                                << "40121" << false;
        QTest::newRow("txtTel") << "txtEmail"
                                << "txtTel"
                                << "051 123456" << false;
        QTest::newRow("txtFax") << "txtTel"
                                << "txtFax"
                                << "051 123456" << false;
    }
    void enteringSomeFieldsSelectsTheirText() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, value);
        QFETCH(bool, selects);
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* target = fixture.Find<QLineEdit>(to);
        auto* source = fixture.Find<QLineEdit>(from);
        QVERIFY(source && target);
        // The value is set through code before the source takes the focus, so any selection seen
        // afterwards comes only from entering by Tab.
        target->setText(value);
        QVERIFY(ClickInto(source));
        QTest::keyClick(source, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        QCOMPARE(target->selectedText(), selects ? value : QString());
        // The next typed character replaces a selected text, and follows it otherwise.
        TypeText(target, QStringLiteral("1"));
        // Without a selection, the typed 1 is added only if there is room. The five-digit postcode
        // already fills its limit and stays as it was, while a code of 123 becomes 1231.
        const QString appended = value.size() < target->maxLength() ? value + u'1' : value;
        QCOMPARE(target->text(), selects ? QStringLiteral("1") : appended);
    }

    // A paste chosen from the context menu goes where the caret was, not over the text.
    void aMenuOrAnotherWindowLeavesTheCaretWhereItWas() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* address = fixture.Find<QLineEdit>("txtIndirizzo");
        QVERIFY(ClickInto(address));
        TypeText(address, QStringLiteral("via 1"));
        address->setCursorPosition(4);

        // The menu opens and closes without its action being chosen. When the focus returns it
        // must not select the text; otherwise paste would replace the whole value instead of
        // inserting at position 4.
        QMenu menu;
        menu.addAction(QStringLiteral("Incolla"));
        menu.popup(address->mapToGlobal(QPoint(0, address->height())));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.close();
        QTRY_COMPARE(QApplication::focusWidget(), address);
        QVERIFY(!address->hasSelectedText());
        QApplication::clipboard()->setText(QStringLiteral("roma "));
        address->paste();
        QCOMPARE(address->text(), QStringLiteral("VIA roma 1"));

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        fixture.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fixture.window()));
        QTRY_COMPARE(QApplication::focusWidget(), address);
        QVERIFY(!address->hasSelectedText());
        // The caret, at 4 before the five pasted characters, now stands at 9. Switching to another
        // window and back must leave it there with nothing selected.
        QCOMPARE(address->cursorPosition(), 9);
    }

    void thePageHandsItsFocusToTheCompanyName() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        auto* company = fixture.Find<QLineEdit>("txtRagSociale");
        QVERIFY(company);
        company->setText(QStringLiteral("ORIV"));
        auto* page = fixture.Find(PageName(Step::Customer));
        QVERIFY(page);
        // The click at the page's bottom-right corner hits none of the boxes. The page must then
        // hand the focus to the company field with its text selected.
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(page->width() - 2, page->height() - 2));
        QTRY_COMPARE(QApplication::focusWidget(), company);
        QCOMPARE(company->selectedText(), QStringLiteral("ORIV"));
    }

    void dataReadsTheBoxesAsTheyStand() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(OpenCustomerStep(fixture));
        // Each box receives its position in kCustomerFieldNames, 1 to 11, so a field read into the
        // wrong CustomerData member shows up as a number out of place.
        int i = 0;
        for (const QString& name : kCustomerFieldNames) {
            auto* field = fixture.Find<QLineEdit>(name);
            QVERIFY(field);
            field->setText(QString::number(++i));
        }
        const CustomerData data = fixture.window().Customer().Data();
        const QStringList texts{data.ragSociale, data.codCli, data.estensione, data.indirizzo,
                                data.citta,      data.cap,    data.provincia,  data.piva,
                                data.email,      data.tel,    data.fax};
        QCOMPARE(texts, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    }
};

// A full QApplication is created, which the widgets, focus changes and clipboard need.
QTEST_MAIN(CustomerPageTest)
#include "test_customer_page.moc"
