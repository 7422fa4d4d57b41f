/*
 * Widget-level checks of the wizard's summary step, driven through a WizardFixture. Each slot
 * starts the fixture, fills customer fields or adds keys, moves to Step::Summary and finds the
 * page's controls by object name. They cover the layout of the three bands, the four customer
 * lines, the key list and its scroll bar. They also cover the striped key lines, scrolling and
 * rebuilding on re-entry, and the text of the bottom band. Lines too wide for the page must expose
 * their full text through a tooltip, an accessible description and a focus note. Tab order and
 * bidirectional isolation are checked as well. QTEST_MAIN is used because real widgets, focus and
 * tooltips need a QApplication.
 */
#include "keys/KeyPage.h"
#include "kit/Controls.h"
#include "rules/Catalogue.h"
#include "rules/Palette.h"
#include "summary/SummaryPage.h"
#include "support/UserSteps.h"
#include "support/VisualOrder.h"
#include "support/WizardFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <array>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// The controls of the summary, all found by name.
struct Summary {
    // The outer picture box of the summary step, found under the step's page name.
    PictureBox* page = nullptr;
    QLabel* customerHeading = nullptr;
    // Value-initialised to null, so found() fails when any of the four lines is missing.
    std::array<QLabel*, 4> customerLines{};
    QLabel* keysHeading = nullptr;
    PictureBox* keyList = nullptr;
    QScrollBar* scrollBar = nullptr;
    QLabel* typeBand = nullptr;

    // True only when every pointer, all four customer lines included, is non-null; the tests call
    // it before dereferencing any control.
    bool found() const {
        return page && customerHeading && keysHeading && keyList && scrollBar && typeBand &&
               std::all_of(customerLines.begin(), customerLines.end(),
                           [](const QLabel* line) { return line != nullptr; });
    }
};

Summary FindSummary(const WizardFixture& fixture) {
    // Aggregate initialisation follows the member order, with `{}` holding the place of
    // customerLines, which the loop below fills.
    Summary summary{fixture.Find<PictureBox>(PageName(Step::Summary)),
                    fixture.Find<QLabel>(QStringLiteral("lblDatiAnagrafici")),
                    {},
                    fixture.Find<QLabel>(QStringLiteral("lblListaOpere")),
                    fixture.Find<PictureBox>(QStringLiteral("picRiepChiavi")),
                    fixture.Find<QScrollBar>(QStringLiteral("vscRiepChiavi")),
                    fixture.Find<QLabel>(QStringLiteral("lblTipoInvio"))};
    for (int i = 0; i < 4; ++i) {
        // The object names count from 1 (lblRiepRiga1 to lblRiepRiga4) while the array counts from
        // 0, hence i + 1.
        summary.customerLines[i] =
            fixture.Find<QLabel>(QStringLiteral("lblRiepRiga") + QString::number(i + 1));
    }
    return summary;
}

QLabel* KeyLine(const WizardFixture& fixture, int index) {
    // Returns null when no line exists at that index, which the tests use to prove there are no
    // extra lines.
    return fixture.Find<QLabel>(ElementName(QStringLiteral("lblRiepChiavi"), index));
}

QColor BackgroundOf(const QWidget* control) {
    // Stripe and band colours are checked through the Window role of the widget's own palette.
    return control->palette().color(QPalette::Window);
}

// Adds keys 100001, 100002, ... under the first titles of the catalogue.
bool AddKeys(WizardFixture& fixture, int count) {
    const QStringList codes = ProductCodeList();
    for (int i = 0; i < count; ++i) {
        // Codes are reused cyclically with i % codes.size(), so key i always gets code i mod
        // count. ExpectedKeyLine depends on this same mapping, and the loop stops at the first
        // refused key so the caller's QVERIFY fails.
        if (!fixture.window().Keys().AddKey(QString::number(100001 + i),
                                            codes.at(i % codes.size()))) {
            return false;
        }
    }
    return true;
}

QString ExpectedKeyLine(int i) {
    // This rebuilds the expected text independently of the page, using the same number and code as
    // AddKeys. For i = 0 it gives "100001 - <title of the first code> (n.s.: MA-100001)".
    const QString number = QString::number(100001 + i);
    const QString code = ProductCodeList().at(i % ProductCodeList().size());
    return number + u" - " + TitleForCode(code) + u" (n.s.: MA-" + number + u')';
}

bool SetCustomerField(const WizardFixture& fixture, const QString& name, const QString& text) {
    // Sets the text directly, without typing, and returns false when no line edit has that name,
    // so a misspelt field fails the caller's QVERIFY.
    auto* box = fixture.Find<QLineEdit>(name);
    if (!box) {
        return false;
    }
    box->setText(text);
    return true;
}

// The tooltip that pointing at the control brings up: its text as the user reads it, and
// whether all of it lies on the control's screen. Empty when none comes up.
struct ShownTip {
    QString text;
    bool onScreen = false;
};

ShownTip TipOver(QWidget& control) {
    // Any earlier tooltip is hidden and its disappearance awaited for up to 2 s, so a stale tip
    // cannot be read as the new one. A timeout returns an empty result.
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000)) {
        return {};
    }
    const QPoint at(control.width() / 2, control.height() / 2);
    // A ToolTip help event at the control's centre, carrying both local and global positions, is
    // what a hover would deliver.
    QHelpEvent hover(QEvent::ToolTip, at, control.mapToGlobal(at));
    QApplication::sendEvent(&control, &hover);
    ShownTip tip;
    // When no tip shows within 1 s, the result has empty text and onScreen false.
    if (!QTest::qWaitFor([] { return QToolTip::isVisible(); }, 1000)) {
        return tip;
    }
    QTextDocument document;
    // The tooltip text may be rich text, so it is parsed into a document to get the plain text a
    // user reads.
    document.setHtml(QToolTip::text());
    // Invisible break opportunities aside.
    tip.text = document.toPlainText().remove(QChar(0x200B));
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The tooltip window is found by the object name Qt gives it, and its whole frame must lie
        // inside the control's screen.
        if (window->objectName() == QLatin1String("qtooltip_label") && window->isVisible()) {
            tip.onScreen = control.screen()->geometry().contains(window->frameGeometry());
        }
    }
    // Hidden again so the next call starts with no tip showing.
    QToolTip::hideText();
    return tip;
}

QString AccessibleDescription(QWidget& control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control);
    // When the control has no accessible interface the description is empty.
    return accessible ? accessible->text(QAccessible::Description) : QString();
}

}  // namespace

class SummaryPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layout();
    void customerLines_data();
    void customerLines();
    void everyDatumReadable_data();
    void everyDatumReadable();
    void cutLinesAreReadFromTheKeyboard_data();
    void cutLinesAreReadFromTheKeyboard();
    void oneSelectedKey();
    void noSelectedKey();
    void tenKeysScroll();
    void reenteringRebuildsLines();
    void bottomBand_data();
    void bottomBand();
    void readOnlyAndArrows();
    void anOverrideDoesNotReverseTheFollowingFields();
};

void SummaryPageTest::layout() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    fixture.window().GoToStep(Step::Summary);
    const Summary summary = FindSummary(fixture);
    QVERIFY(summary.found());
    QLabel* firstLine = KeyLine(fixture, 0);
    QVERIFY(firstLine);
    QCOMPARE(firstLine->parentWidget(), summary.keyList);
    // W and H, the page size, are the reference for every geometry check below.
    const int W = summary.page->width();
    const int H = summary.page->height();

    QCOMPARE(summary.customerHeading->text(), QStringLiteral("Dati anagrafici"));
    QCOMPARE(summary.keysHeading->text(), QStringLiteral("CD-ROM da registrare"));
    // All three bands share the same look: full width from x 0, centred text, dark grey
    // background, white text and room for at least one text line.
    for (const QLabel* band : {summary.customerHeading, summary.keysHeading, summary.typeBand}) {
        QVERIFY(band->isVisible());
        QCOMPARE(band->x(), 0);
        QCOMPARE(band->width(), W);
        QCOMPARE(band->alignment(), Qt::AlignCenter);
        QCOMPARE(BackgroundOf(band), palette::kDarkGrey);
        QCOMPARE(band->palette().color(QPalette::WindowText), palette::kWhite);
        QVERIFY(band->height() >= band->fontMetrics().height());
    }

    // The customer lines follow the heading two pixels apart, centred, across the page.
    QCOMPARE(summary.customerHeading->y(), 0);
    const QLabel* previous = summary.customerHeading;
    for (const QLabel* line : summary.customerLines) {
        // QRect::bottom() is the last pixel row, so bottom() + 3 leaves exactly two empty rows
        // before the next line.
        QCOMPARE(line->geometry(), QRect(0, previous->geometry().bottom() + 3, W, line->height()));
        QCOMPARE(line->alignment(), Qt::AlignCenter);
        QVERIFY(line->height() >= line->fontMetrics().height());
        previous = line;
    }

    // The list holds whole lines, ends on the bottom band, and its heading sits right above it.
    QCOMPARE(summary.typeBand->geometry().bottom() + 1, H);
    QCOMPARE(summary.keyList->geometry().bottom() + 1, summary.typeBand->y());
    QCOMPARE(summary.keysHeading->geometry().bottom() + 1, summary.keyList->y());
    QVERIFY(summary.keysHeading->y() >= summary.customerLines[3]->geometry().bottom() + 3);
    QCOMPARE(summary.keyList->x(), 0);
    QCOMPARE(summary.keyList->width(), W);
    const int lineHeight = firstLine->height();
    QVERIFY(lineHeight >= firstLine->fontMetrics().height());
    // The list height is a whole number of lines, so no line is shown cut at the bottom.
    QCOMPARE(summary.keyList->height() % lineHeight, 0);
    // The gap between the fourth customer line and the key heading is at least two pixels and less
    // than two pixels plus one line. The height lost by rounding the list down therefore goes into
    // that gap.
    QVERIFY(summary.keysHeading->y() - summary.customerLines[3]->geometry().bottom() - 1 <
            2 + lineHeight);

    // The first key line sits at the top of the list across its full width, left-aligned and light
    // grey as stripe 0.
    QCOMPARE(firstLine->geometry(), QRect(0, 0, W, lineHeight));
    QCOMPARE(firstLine->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(BackgroundOf(firstLine), palette::kLightGrey);

    // The scroll bar, when it shows, stands flush right beside the whole list.
    QVERIFY(summary.scrollBar->isHidden());
    // The scroll bar is hidden with no keys, yet its geometry must already match the list's top,
    // height and right edge.
    QCOMPARE(summary.scrollBar->y(), summary.keyList->y());
    QCOMPARE(summary.scrollBar->height(), summary.keyList->height());
    QCOMPARE(summary.scrollBar->geometry().right() + 1, W);
}

void SummaryPageTest::customerLines_data() {
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("lines");

    // Each field is written as "objectName=value", and the customerLines slot splits it at the
    // first '='.
    QTest::newRow("every field")
        << QStringList{"txtRagSociale=ROSSI SRL", "txtEstensione=MARIO ROSSI", "txtCodCli=12345",
                       "txtPIVA=01234567890",     "txtIndirizzo=VIA ROMA 1",   "txtCAP=40100",
                       "txtCitta=BOLOGNA",        "txtProvincia=BO",           "txtTel=051 123456",
                       "txtFax=051 654321",       "txtEmail=info@rossi.it"}
        << QStringList{"ROSSI SRL - MARIO ROSSI - 12345", "P.I./C.F. 01234567890",
                       "VIA ROMA 1 - 40100 BOLOGNA (BO)",
                       "Tel.: 051 123456 - Fax: 051 654321 - E-Mail: info@rossi.it"};
    QTest::newRow("only a company name")
        << QStringList{"txtRagSociale=ROSSI SRL"} << QStringList{"ROSSI SRL", "", "", ""};
    QTest::newRow("fax without telephone")
        << QStringList{"txtRagSociale=ROSSI SRL", "txtFax=051 654321"}
        << QStringList{"ROSSI SRL", "", "", " - Fax: 051 654321"};
    QTest::newRow("city without postcode")
        << QStringList{"txtIndirizzo=VIA ROMA 1", "txtCitta=BOLOGNA"}
        << QStringList{"", "", "VIA ROMA 1 BOLOGNA", ""};
    QTest::newRow("province without city")
        << QStringList{"txtIndirizzo=VIA ROMA 1", "txtProvincia=BO"}
        << QStringList{"", "", "VIA ROMA 1 (BO)", ""};
    QTest::newRow("blanks count as content")
        << QStringList{"txtRagSociale=ROSSI SRL", "txtEstensione= ", "txtTel= "}
        << QStringList{"ROSSI SRL -  ", "", "", "Tel.:  "};
    // The customer lines must be plain-text labels, so tags and ampersands are shown literally and
    // not interpreted.
    QTest::newRow("markup is shown as typed") << QStringList{"txtRagSociale=<b>ROSSI</b> & C."}
                                              << QStringList{"<b>ROSSI</b> & C.", "", "", ""};
}

void SummaryPageTest::customerLines() {
    QFETCH(QStringList, fields);
    QFETCH(QStringList, lines);
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    for (const QString& field : fields) {
        // Splitting at the first '=' lets values themselves contain '='.
        const qsizetype equals = field.indexOf(u'=');
        QVERIFY2(SetCustomerField(fixture, field.left(equals), field.mid(equals + 1)),
                 qPrintable(field));
    }
    fixture.window().GoToStep(Step::Summary);
    const Summary summary = FindSummary(fixture);
    QVERIFY(summary.found());
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(summary.customerLines[i]->text(), lines.at(i));
        QCOMPARE(summary.customerLines[i]->textFormat(), Qt::PlainText);
    }

    // The lines follow the fields as they stand on each entry.
    QVERIFY(SetCustomerField(fixture, QStringLiteral("txtRagSociale"), QStringLiteral("BIANCHI")));
    QVERIFY(SetCustomerField(fixture, QStringLiteral("txtEstensione"), QString()));
    QVERIFY(SetCustomerField(fixture, QStringLiteral("txtCodCli"), QString()));
    fixture.window().GoToStep(Step::RegistrationType);
    fixture.window().GoToStep(Step::Summary);
    QCOMPARE(summary.customerLines[0]->text(), QStringLiteral("BIANCHI"));
}

void SummaryPageTest::everyDatumReadable_data() {
    QTest::addColumn<FieldValues>("typed");
    QTest::addColumn<QStringList>("lines");
    // Which lines the page is too narrow for.
    QTest::addColumn<QList<bool>>("cut");

    const QString email = QStringLiteral("amministrazione.contabilita.fornitori.") +
                          QString(56, u'x') + QStringLiteral("@studio-esempio.it");
    // The three values override part of a valid customer. The expected address and city are upper
    // case although typed in mixed case, while the e-mail stays as typed.
    QTest::newRow("realistic address")
        << With(ValidCustomerValues(),
                {{"txtIndirizzo", QString::fromUtf8("Località San Giovanni in Persiceto, via "
                                                    "Provinciale per Cento km 2,300 interno 4")},
                 {"txtCitta", "San Giovanni in Persiceto"},
                 {"txtEmail", email}})
        << QStringList{"ORIV SRL - MARIO ROSSI - C42", "P.I./C.F. 01234567897",
                       QString::fromUtf8("LOCALITÀ SAN GIOVANNI IN PERSICETO, VIA PROVINCIALE PER "
                                         "CENTO KM 2,300 INTERNO 4 - 40121 SAN GIOVANNI IN "
                                         "PERSICETO (BO)"),
                       u"Tel.: 051 123456 - Fax: 051 654321 - E-Mail: " + email}
        << QList<bool>{false, false, true, true};

    // Runs of W and accented capitals make each line as wide as possible for its length. Only the
    // P.I./C.F. line is expected to fit.
    const QString wide40 = QString(40, u'W');
    const QString wideAccented = QString::fromUtf8("ÀÈÌÒÙ").repeated(8);
    const QString address = QString::fromUtf8("WÀ MW ").repeated(20);
    const QString longEmail = QString(100, u'm') + QStringLiteral("@wwwwwwww.it");
    const QString digits22 = QStringLiteral("0123456789 0123456789 ");
    QTest::newRow("every field at its maximum")
        << FieldValues{{"txtRagSociale", wide40},
                       {"txtCodCli", "WWWWWW"},
                       {"txtEstensione", wideAccented},
                       {"txtIndirizzo", address},
                       {"txtCitta", wide40},
                       {"txtCAP", "40121"},
                       {"txtProvincia", "WW"},
                       {"txtPIVA", "WWWWWWWWWWWWWWWW"},
                       {"txtEmail", longEmail},
                       {"txtTel", digits22},
                       {"txtFax", digits22}}
        << QStringList{wide40 + u" - " + wideAccented + u" - WWWWWW",
                       QStringLiteral("P.I./C.F. WWWWWWWWWWWWWWWW"),
                       address + u" - 40121 " + wide40 + u" (WW)",
                       u"Tel.: " + digits22 + u" - Fax: " + digits22 + u" - E-Mail: " + longEmail}
        << QList<bool>{true, false, true, true};
}

void SummaryPageTest::everyDatumReadable() {
    QFETCH(FieldValues, typed);
    QFETCH(QStringList, lines);
    QFETCH(QList<bool>, cut);
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    QVERIFY(OpenCustomerStep(fixture));
    // Values are typed through ClickInto and TypeText rather than set directly, so the fields' own
    // input handling shapes the text.
    for (const auto& [name, value] : typed) {
        auto* field = fixture.Find<QLineEdit>(name);
        QVERIFY2(ClickInto(field), qPrintable(name));
        TypeText(field, value);
    }
    fixture.window().GoToStep(Step::Summary);
    const Summary summary = FindSummary(fixture);
    QVERIFY(summary.found());

    for (int i = 0; i < 4; ++i) {
        QLabel& line = *summary.customerLines[i];
        const QString name = line.objectName();
        QCOMPARE(line.text(), lines.at(i));
        // Whether a line is cut is measured with the label's font metrics against its width, so
        // the cut column depends on the actual font.
        QCOMPARE(line.fontMetrics().horizontalAdvance(line.text()) > line.width(), cut.at(i));
        // The tooltip is checked on every line: a cut line must offer its whole text, and a line
        // that fits must offer none.
        const ShownTip tip = TipOver(line);
        if (cut.at(i)) {
            // What the line cannot show is one tooltip away, all of it on the screen, and read
            // out by a screen reader.
            QCOMPARE(tip.text, lines.at(i));
            QVERIFY2(tip.onScreen, qPrintable(name));
            QCOMPARE(AccessibleDescription(line), lines.at(i));
        } else {
            QVERIFY2(tip.text.isEmpty(), qPrintable(name + u": " + tip.text));
            QVERIFY2(AccessibleDescription(line).isEmpty(), qPrintable(name));
        }
    }
}

void SummaryPageTest::oneSelectedKey() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    QVERIFY(AddKeys(fixture, 1));
    fixture.window().GoToStep(Step::Summary);
    const Summary summary = FindSummary(fixture);
    QVERIFY(summary.found());

    QLabel* line = KeyLine(fixture, 0);
    QVERIFY(line);
    QCOMPARE(line->text(), ExpectedKeyLine(0));
    QVERIFY(line->isVisible());
    // One key: its line is light grey as stripe 0, and the list background is white.
    QCOMPARE(BackgroundOf(line), palette::kLightGrey);
    QCOMPARE(summary.keyList->Background(), palette::kWhite);
    QVERIFY(!KeyLine(fixture, 1));
    QVERIFY(summary.scrollBar->isHidden());
    // KeyLines() returns the same texts as the labels show, in order.
    QCOMPARE(fixture.window().Summary().KeyLines(), QStringList{ExpectedKeyLine(0)});
}

void SummaryPageTest::noSelectedKey() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    fixture.window().GoToStep(Step::Summary);
    const Summary summary = FindSummary(fixture);
    QVERIFY(summary.found());

    QLabel* line = KeyLine(fixture, 0);
    QVERIFY(line);
    // With no keys, one empty line still exists at index 0, visible and light grey.
    QVERIFY(line->text().isEmpty());
    QVERIFY(line->isVisible());
    QCOMPARE(BackgroundOf(line), palette::kLightGrey);
    QCOMPARE(summary.keyList->Background(), palette::kWhite);
    QVERIFY(!KeyLine(fixture, 1));
    QVERIFY(summary.scrollBar->isHidden());
    QVERIFY(fixture.window().Summary().KeyLines().isEmpty());
}

void SummaryPageTest::tenKeysScroll() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    QVERIFY(AddKeys(fixture, 10));
    fixture.window().GoToStep(Step::Summary);
    const Summary summary = FindSummary(fixture);
    QVERIFY(summary.found());
    QLabel* first = KeyLine(fixture, 0);
    QVERIFY(first);
    const int lineHeight = first->height();
    // shown is the number of whole lines the list can hold, and the test requires it to be under
    // 10 so that scrolling occurs.
    const int shown = summary.keyList->height() / lineHeight;
    QVERIFY2(shown < 10, "the list is meant to show fewer lines than ten");

    QVERIFY(summary.scrollBar->isVisible());
    QCOMPARE(summary.scrollBar->minimum(), 0);
    // The range matches ScrollMaximum: lines that do not fit, from 0 up to 10 - shown.
    QCOMPARE(summary.scrollBar->maximum(), 10 - shown);
    QCOMPARE(summary.scrollBar->value(), 0);
    // When the bar is visible, the list narrows by the bar's width and ends where the bar begins.
    QCOMPARE(summary.keyList->width(), summary.page->width() - summary.scrollBar->width());
    QCOMPARE(summary.keyList->geometry().right() + 1, summary.scrollBar->x());

    QStringList expected;
    for (int i = 0; i < 10; ++i) {
        QLabel* line = KeyLine(fixture, i);
        QVERIFY(line);
        expected << ExpectedKeyLine(i);
        QCOMPARE(line->text(), expected.last());
        QCOMPARE(line->geometry(), QRect(0, i * lineHeight, summary.keyList->width(), lineHeight));
        // Alternating stripes follow StripeColour by line index.
        QCOMPARE(BackgroundOf(line), i % 2 == 0 ? palette::kLightGrey : palette::kWhite);
    }
    QVERIFY(!KeyLine(fixture, 10));
    // The list background takes the stripe colour of the index after the last line. With 10 lines
    // that is index 10, light grey; with one line it is index 1, white.
    QCOMPARE(summary.keyList->Background(), palette::kLightGrey);
    QCOMPARE(fixture.window().Summary().KeyLines(), expected);

    // At the end of the scroll bar the last lines fill the list exactly, the first ones above.
    summary.scrollBar->setValue(summary.scrollBar->maximum());
    // Scrolling moves every line up by value * lineHeight, so the lines before index top lie above
    // the list.
    const int top = summary.scrollBar->maximum();
    for (int i = 0; i < 10; ++i) {
        QLabel* line = KeyLine(fixture, i);
        QCOMPARE(line->y(), (i - top) * lineHeight);
        const bool inside = summary.keyList->rect().contains(line->geometry());
        QCOMPARE(inside, i >= top);
    }
    // At the maximum, the last line ends exactly on the list's bottom edge.
    QCOMPARE(KeyLine(fixture, 9)->geometry().bottom() + 1, summary.keyList->height());
}

void SummaryPageTest::reenteringRebuildsLines() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    QVERIFY(AddKeys(fixture, 10));
    fixture.window().GoToStep(Step::Summary);
    const Summary summary = FindSummary(fixture);
    QVERIFY(summary.found());
    QVERIFY(summary.scrollBar->isVisible());
    summary.scrollBar->setValue(summary.scrollBar->maximum());
    const int lineHeight = KeyLine(fixture, 0)->height();
    const int shown = summary.keyList->height() / lineHeight;

    // Deselect keys from the front until the rest fit in the list.
    fixture.window().GoToStep(Step::Keys);
    // Deselecting 10 - shown + 1 keys leaves shown - 1, one fewer than fit, so the bar must hide.
    // With 7 shown, 4 are deselected and 6 remain.
    const int deselected = 10 - shown + 1;
    for (int i = 0; i < deselected; ++i) {
        // Each select button sits on the key with the same index, so clicking indices 0 to
        // deselected - 1 removes the first keys.
        auto* select = fixture.Find<ImageButton>(ElementName(QStringLiteral("imgSelChiave"), i));
        QVERIFY(select);
        QTest::mouseClick(select, Qt::LeftButton);
    }
    QCOMPARE(fixture.window().Keys().CountSelectedKeys(), 10 - deselected);

    fixture.window().GoToStep(Step::Summary);
    const int remaining = 10 - deselected;
    for (int i = 0; i < remaining; ++i) {
        QLabel* line = KeyLine(fixture, i);
        QVERIFY(line);
        // Remaining lines are renumbered from 0 and show the keys after the deselected ones.
        QCOMPARE(line->text(), ExpectedKeyLine(deselected + i));
        // The y positions restart at 0 even though the bar was left at its maximum, so re-entry
        // resets the scroll.
        QCOMPARE(line->y(), i * lineHeight);
        QCOMPARE(line->width(), summary.page->width());
        QVERIFY(line->isVisible());
    }
    QVERIFY(!KeyLine(fixture, remaining));
    // Counting QLabel children proves the old lines were removed rather than only hidden.
    QCOMPARE(summary.keyList->findChildren<QLabel*>().size(), remaining);
    QVERIFY(summary.scrollBar->isHidden());
    QCOMPARE(summary.keyList->width(), summary.page->width());
    // With the bar hidden the list spans the full page, and its background is the stripe colour of
    // index remaining.
    QCOMPARE(summary.keyList->Background(),
             remaining % 2 == 0 ? palette::kLightGrey : palette::kWhite);
}

void SummaryPageTest::bottomBand_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("band");
    // The rows pair the object name of a radio option with the band text it must produce.
    QTest::newRow("on line") << "optOnLine"
                             << "Tipo di registrazione: On line";
    QTest::newRow("by fax") << "optStampa"
                            << "Tipo di registrazione: Tramite fax";
}

void SummaryPageTest::bottomBand() {
    QFETCH(QString, option);
    QFETCH(QString, band);
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    QVERIFY(SetCustomerField(fixture, QStringLiteral("txtEmail"), QStringLiteral("a@b.it")));
    fixture.window().GoToStep(Step::RegistrationType);
    auto* chosen = fixture.Find<QRadioButton>(option);
    auto* next = fixture.Find<ImageButton>(QStringLiteral("imgAvanti"));
    QVERIFY(chosen && next);
    QTest::mouseClick(chosen, Qt::LeftButton);
    // The summary is reached with the Next button and not GoToStep, so the band reflects the
    // option the user clicked.
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(fixture.window().CurrentStep(), Step::Summary);

    const Summary summary = FindSummary(fixture);
    QVERIFY(summary.found());
    QCOMPARE(summary.typeBand->text(), band);
    QVERIFY(summary.typeBand->isVisible());
}

void SummaryPageTest::cutLinesAreReadFromTheKeyboard_data() {
    // Reuses everyDatumReadable's rows so keyboard access is checked on the same cut and fitting
    // lines.
    everyDatumReadable_data();
}

void SummaryPageTest::cutLinesAreReadFromTheKeyboard() {
    QFETCH(FieldValues, typed);
    QFETCH(QStringList, lines);
    QFETCH(QList<bool>, cut);
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    QVERIFY(OpenCustomerStep(fixture));
    for (const auto& [name, value] : typed) {
        auto* field = fixture.Find<QLineEdit>(name);
        QVERIFY2(ClickInto(field), qPrintable(name));
        TypeText(field, value);
    }
    fixture.window().GoToStep(Step::Summary);
    const Summary summary = FindSummary(fixture);
    QVERIFY(summary.found());
    auto shownNote = [&fixture]() -> QLabel* {
        // The note is searched across the whole window, and a hidden note counts as absent, so
        // callers test visibility by null.
        auto* note = fixture.window().findChild<QLabel*>(QStringLiteral("lblSuggerimento"));
        return note && note->isVisible() ? note : nullptr;
    };

    // The first line takes the focus on entry, never the page; Tab visits every line from the
    // top, once each. A cut line shows its whole text in a note just below it while it has
    // the focus; a line that fits has all of it in sight.
    for (int i = 0; i < 4; ++i) {
        QLabel* line = summary.customerLines[i];
        if (i > 0) {
            // Tab goes to whichever widget has focus, as a user's key press would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // QTRY_COMPARE retries because focus on entering the step may arrive after GoToStep
        // returns.
        QTRY_COMPARE(QApplication::focusWidget(), line);
        QCOMPARE(line->text(), lines.at(i));
        QCOMPARE(line->focusPolicy(), Qt::TabFocus);
        QVERIFY(QAccessible::queryAccessibleInterface(line)->state().focusable);
        QVERIFY(QAccessible::queryAccessibleInterface(line)->state().focused);
        // The accessible name carries the full line text even when the label shows only part of
        // it.
        QCOMPARE(QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name), lines.at(i));
        if (!cut.at(i)) {
            QVERIFY2(!shownNote(), qPrintable(line->objectName()));
            QCOMPARE(AccessibleDescription(*line), QString());
            continue;
        }
        QLabel* note = shownNote();
        QVERIFY2(note, qPrintable(line->objectName()));
        QCOMPARE(note->text(), lines.at(i));
        // below is the line's bottom-left corner in window coordinates; the note must start within
        // 10 px under it and end inside the window.
        const QPoint below = line->mapTo(&fixture.window(), QPoint(0, line->height()));
        QVERIFY(note->y() >= below.y());
        QVERIFY(note->y() <= below.y() + 10);
        QVERIFY(note->geometry().right() < fixture.window().width());
        QCOMPARE(AccessibleDescription(*line), lines.at(i));
        // Pressing Shift alone, as at the start of Shift+Tab, must leave the note showing.
        QTest::keyClick(line, Qt::Key_Shift);
        QVERIFY(shownNote());
    }
    // No key chosen: no key line to stop at; the type line comes next, then the button bar.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), summary.typeBand);
    // With no registration type chosen, the band holds only its label.
    QCOMPARE(summary.typeBand->text(), QStringLiteral("Tipo di registrazione: "));
    QVERIFY(!shownNote());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), fixture.Find(QStringLiteral("picBottoni")));

    // Shift+Tab comes back line by line; a cut line shows its text again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), summary.typeBand);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), summary.customerLines[3]);
    QCOMPARE(shownNote() != nullptr, cut.at(3));
    if (cut.at(3)) {
        QCOMPARE(shownNote()->text(), lines.at(3));
    }
}

void SummaryPageTest::readOnlyAndArrows() {
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    QVERIFY(AddKeys(fixture, 10));
    fixture.window().GoToStep(Step::Summary);
    const Summary summary = FindSummary(fixture);
    QVERIFY(summary.found());

    // No customer data: the first key line takes the focus on entry, never the page. Of the
    // page's controls only the lines with a text are tab stops; the list takes the focus by
    // click, for its arrows.
    QTRY_COMPARE(QApplication::focusWidget(), KeyLine(fixture, 0));
    // Every descendant of the page is checked. Key lines and the band are Tab stops, the list
    // takes click focus and everything else none. The customer lines are empty here, which is why
    // they fall into the last group.
    for (QWidget* control : summary.page->findChildren<QWidget*>()) {
        const bool line =
            control->objectName().startsWith(u"lblRiepChiavi") || control == summary.typeBand;
        const Qt::FocusPolicy expected = line                         ? Qt::TabFocus
                                         : control == summary.keyList ? Qt::ClickFocus
                                                                      : Qt::NoFocus;
        QVERIFY2(control->focusPolicy() == expected, qPrintable(control->objectName()));
    }
    // Only the Tab bit is tested, so the page itself never becomes a Tab stop.
    QCOMPARE(summary.page->focusPolicy() & Qt::TabFocus, 0);

    // Tab reads the key lines one by one, each scrolled into sight, then the type line, then
    // the button bar; Shift+Tab comes back.
    for (int i = 0; i < 10; ++i) {
        QLabel* line = KeyLine(fixture, i);
        if (i > 0) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), line);
        QCOMPARE(line->text(), ExpectedKeyLine(i));
        QVERIFY2(summary.keyList->rect().contains(line->geometry()), qPrintable(line->text()));
    }
    QCOMPARE(summary.scrollBar->value(), summary.scrollBar->maximum());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), summary.typeBand);
    QTest::keyClick(summary.typeBand, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), fixture.Find(QStringLiteral("picBottoni")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), summary.typeBand);
    QTest::keyClick(summary.typeBand, Qt::Key_Tab, Qt::ShiftModifier);
    // Shift+Tab from the band returns to the last key line, not to the first.
    QCOMPARE(QApplication::focusWidget(), KeyLine(fixture, 9));

    // Back to the first key line: it scrolls into sight again.
    for (int i = 8; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), KeyLine(fixture, i));
        QVERIFY(summary.keyList->rect().contains(KeyLine(fixture, i)->geometry()));
    }
    QCOMPARE(summary.scrollBar->value(), 0);

    // On a line, Right does nothing on the last step and Left goes back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(fixture.window().CurrentStep(), Step::Summary);
    QCOMPARE(QApplication::focusWidget(), KeyLine(fixture, 0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(fixture.window().CurrentStep(), Step::RegistrationType);
}

void SummaryPageTest::anOverrideDoesNotReverseTheFollowingFields() {
    // The override character is put into the company and the telephone, each of which begins a
    // separated run of fields.
    const QString override = QString::fromUtf16(u"\u202E");
    WizardFixture fixture;
    QVERIFY(fixture.Start());
    QVERIFY(SetCustomerField(fixture, QStringLiteral("txtRagSociale"), override + u"ACME SRL"));
    QVERIFY(SetCustomerField(fixture, QStringLiteral("txtEstensione"), QStringLiteral("MARIO")));
    QVERIFY(SetCustomerField(fixture, QStringLiteral("txtCodCli"), QStringLiteral("C42")));
    QVERIFY(SetCustomerField(fixture, QStringLiteral("txtTel"), override + u"051"));
    QVERIFY(SetCustomerField(fixture, QStringLiteral("txtFax"), QStringLiteral("052")));
    fixture.window().GoToStep(Step::Summary);
    const Summary summary = FindSummary(fixture);
    QVERIFY(summary.found());

    const QLabel* company = summary.customerLines[0];
    // The company value is wrapped in isolates, while the person and code after it stay bare.
    QCOMPARE(company->text(), QString::fromUtf16(u"\u2068\u202EACME SRL\u2069 - MARIO - C42"));
    const QString& line = company->text();
    // The span from MARIO to the end of the line is passed with the line and its font.
    QVERIFY(ShownInOrderAfterTheRest(line, company->font(), line.indexOf(u"MARIO"),
                                     line.size() - line.indexOf(u"MARIO")));
    const QLabel* contacts = summary.customerLines[3];
    const QString& contactLine = contacts->text();
    // The contact line must contain the fax separator after some text, so the span checked starts
    // at " - Fax: " and runs to the end.
    const qsizetype fax = contactLine.indexOf(u" - Fax: ");
    QVERIFY(fax > 0);
    QVERIFY(ShownInOrderAfterTheRest(contactLine, contacts->font(), fax, contactLine.size() - fax));
    // The same line without the isolates is shown reversed from the override on: the check
    // above sees the difference.
    const QString unisolated = override + u"ACME SRL - MARIO - C42";
    QVERIFY(
        !ShownInOrderAfterTheRest(unisolated, company->font(), unisolated.indexOf(u"MARIO"), 5));
}

QTEST_MAIN(SummaryPageTest)
#include "test_summarypage.moc"
