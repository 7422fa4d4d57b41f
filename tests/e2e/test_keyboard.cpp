#include "keys/KeyPage.h"
#include "kit/Controls.h"
#include "rules/Catalogue.h"
#include "summary/RegistrationTypePage.h"
#include "support/UserSteps.h"
#include "support/WizardFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

const QString kSite = QStringLiteral("https://www.oriv.example");

QString FocusName() {
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

// A key pressed where the focus is, as the keyboard sends it.
bool Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (!target) {
        qWarning("nothing has the keyboard focus");
        return false;
    }
    QTest::keyClick(target, key, modifiers);
    return true;
}

bool Type(const QString& text) {
    QWidget* target = QApplication::focusWidget();
    if (!target) {
        qWarning("nothing has the keyboard focus");
        return false;
    }
    QTest::keyClicks(target, text);
    return true;
}

}  // namespace

// Both registrations completed with the Tab key, the arrows, Space, Enter and the window's
// shortcuts alone, the focus visible at every stop.
class KeyboardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void completesARegistrationWithTheKeyboardAlone_data();
    void completesARegistrationWithTheKeyboardAlone();
    void shiftTabGoesBackThroughTheFields();
    void focusFrameStandsOutFromTheBackground_data();
    void focusFrameStandsOutFromTheBackground();

private:
    // The focus is on the named control and can be seen there: the control looks different
    // with the focus than without it.
    bool HasVisibleFocus(const QString& name);
    // Exactly `presses` presses of Tab bring the focus to the named control.
    bool TabTo(const QString& name, int presses);
    bool ChooseTitle(int index);

    WizardFixture* m_fixture = nullptr;
};

bool KeyboardTest::HasVisibleFocus(const QString& name) {
    if (!QTest::qWaitFor([&name] { return FocusName() == name; })) {
        qWarning("the focus is on %s, not on %s", qPrintable(FocusName()), qPrintable(name));
        return false;
    }
    QWidget* focused = QApplication::focusWidget();
    const QImage withFocus = focused->grab().toImage();
    // The window itself is no tab stop and runs no rule when it takes the focus.
    m_fixture->window().setFocus(Qt::OtherFocusReason);
    const QImage withoutFocus = focused->grab().toImage();
    focused->setFocus(Qt::TabFocusReason);
    if (withFocus == withoutFocus) {
        qWarning("%s shows no sign of the focus", qPrintable(name));
        return false;
    }
    return FocusName() == name;
}

bool KeyboardTest::TabTo(const QString& name, int presses) {
    for (int i = 0; i < presses; ++i) {
        if (!Press(Qt::Key_Tab)) {
            return false;
        }
    }
    return HasVisibleFocus(name);
}

bool KeyboardTest::ChooseTitle(int index) {
    for (int i = 0; i <= index; ++i) {
        if (!Press(Qt::Key_Down)) {
            return false;
        }
    }
    const auto* combo = m_fixture->Find<QComboBox>(QStringLiteral("cmbOpere"));
    return combo && combo->currentIndex() == index;
}

void KeyboardTest::completesARegistrationWithTheKeyboardAlone_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<int>("printers");
    QTest::newRow("on line, no printer") << Way::OnLine << 0;
    QTest::newRow("on line, a printer") << Way::OnLine << 1;
    QTest::newRow("fax") << Way::Fax << 1;
}

void KeyboardTest::completesARegistrationWithTheKeyboardAlone() {
    QFETCH(Way, way);
    QFETCH(int, printers);
    WizardFixture fixture;
    m_fixture = &fixture;
    fixture.fakes().printers.printerCount = printers;
    fixture.fakes().printers.pdfOutputPath = fixture.programDirectory().filePath("card.pdf");
    QVERIFY(fixture.Start());
    MainWindow& window = fixture.window();
    const QStringList codes = ProductCodeList();

    // Presentation: the text, then the button bar, where Right goes on.
    QVERIFY(HasVisibleFocus(QStringLiteral("txtPres")));
    QVERIFY(TabTo(QStringLiteral("picBottoni"), 1));
    QVERIFY(Press(Qt::Key_Right));
    QCOMPARE(window.CurrentStep(), Step::Keys);

    // Keys: number, Tab to the title, a title by the arrows, Enter adds.
    auto addKey = [this](const QString& number, int title) {
        return HasVisibleFocus(QStringLiteral("txtNumeroChiave")) && Type(number) &&
               TabTo(QStringLiteral("cmbOpere"), 1) && ChooseTitle(title) && Press(Qt::Key_Return);
    };
    QVERIFY(addKey(QStringLiteral("123456"), 0));
    QVERIFY(addKey(QStringLiteral("42"), 1));
    QCOMPARE(window.Keys().CountKeys(), 2);
    // Into the list, Space deselects the first key, Down and Up move between rows.
    QVERIFY(TabTo(QStringLiteral("picChiave(0)"), 2));
    QVERIFY(Press(Qt::Key_Space));
    QVERIFY(Press(Qt::Key_Down));
    QVERIFY(HasVisibleFocus(QStringLiteral("picChiave(1)")));
    QVERIFY(Press(Qt::Key_Up));
    QVERIFY(HasVisibleFocus(QStringLiteral("picChiave(0)")));
    QCOMPARE(window.Keys().CountSelectedKeys(), 1);
    // Back out of the list to the number box for a third key.
    QVERIFY(Press(Qt::Key_Tab, Qt::ShiftModifier));
    QVERIFY(HasVisibleFocus(QStringLiteral("cmbOpere")));
    QVERIFY(Press(Qt::Key_Tab, Qt::ShiftModifier));
    QVERIFY(addKey(QStringLiteral("987654"), 2));
    QCOMPARE(window.Keys().CountSelectedKeys(), 2);
    QVERIFY(TabTo(QStringLiteral("picBottoni"), 3));
    QVERIFY(Press(Qt::Key_Right));
    QCOMPARE(window.CurrentStep(), Step::Customer);

    // Customer data, in the tab order of the page.
    const std::vector<std::pair<QString, QString>> fields{{"txtRagSociale", "rossi & figli"},
                                                          {"txtCodCli", "50%"},
                                                          {"txtEstensione", "mario rossi"},
                                                          {"txtIndirizzo", "via dell'orso 3/a"},
                                                          {"txtCitta", "bologna"},
                                                          {"txtCAP", "40121"},
                                                          {"txtProvincia", "bo"},
                                                          {"txtPIVA", "01234567897"},
                                                          {"txtEmail", "m.rossi+ordini@rossi.it"},
                                                          {"txtTel", "051 123456"},
                                                          {"txtFax", "051/654321"}};
    for (const auto& [name, text] : fields) {
        QVERIFY(TabTo(name, name == fields.front().first ? 0 : 1));
        QVERIFY(Type(text));
    }
    QVERIFY(TabTo(QStringLiteral("picBottoni"), 1));
    QVERIFY(Press(Qt::Key_Right));
    QCOMPARE(window.CurrentStep(), Step::Consent);

    // Consent: from the text to the first option, Space chooses it.
    QVERIFY(HasVisibleFocus(QStringLiteral("txtPrivacy")));
    QVERIFY(TabTo(QStringLiteral("optPrivacySi"), 1));
    QVERIFY(Press(Qt::Key_Space));
    QVERIFY(TabTo(QStringLiteral("picBottoni"), 1));
    QVERIFY(Press(Qt::Key_Right));
    QCOMPARE(window.CurrentStep(), Step::RegistrationType);

    // Registration type: the focus starts on the fax option, offered without a printer too (the
    // card is then saved as a file), and Down moves to "On line".
    QVERIFY(HasVisibleFocus(QStringLiteral("optStampa")));
    if (way == Way::OnLine) {
        QVERIFY(Press(Qt::Key_Down));
        QVERIFY(HasVisibleFocus(QStringLiteral("optOnLine")));
    }
    QVERIFY(Press(Qt::Key_Space));
    QCOMPARE(window.RegistrationType().OnLineChosen(), way == Way::OnLine);
    QCOMPARE(window.RegistrationType().FaxChosen(), way == Way::Fax);
    QVERIFY(TabTo(QStringLiteral("picBottoni"), 1));
    QVERIFY(Press(Qt::Key_Right));
    QCOMPARE(window.CurrentStep(), Step::Summary);

    // Summary: the first customer line takes the focus; Enter completes, and Yes to the
    // question ends the program.
    QVERIFY(HasVisibleFocus(QStringLiteral("lblRiepRiga1")));
    fixture.fakes().messages.QueueAnswer(Answer::Yes);
    QVERIFY(Press(Qt::Key_Return));
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(window.RegistrationCompleted());

    if (way == Way::OnLine) {
        const QString expected =
            kSite + u"/home.htm?" + kSite + u"/asp/OrivReg/index.asp?C0=MA-000042&C1=MA-987654" +
            u"&AC0=" + codes.at(1) + u"&AC1=" + codes.at(2) +
            u"&RAGSOCIALE=ROSSI%20%26%20FIGLI&ESTENSIONE=MARIO%20ROSSI&COD_INTERL=50%25"
            u"&E_MAIL=m.rossi%2Bordini@rossi.it&INDIRIZZO=VIA%20DELL%27ORSO%203%2FA&CAP=40121"
            u"&CITTA=BOLOGNA&PROVINCIA=BO&TELEFONO=051%20123456&FAX=051%2F654321&PI=01234567897";
        QCOMPARE(fixture.fakes().browser.launchedUrls, QStringList{expected});
        QCOMPARE(fixture.fakes().printers.printedPages, 0);
    } else {
        QVERIFY(fixture.fakes().browser.launchedUrls.isEmpty());
        QCOMPARE(fixture.fakes().printers.printedPages, 1);
    }
    QCOMPARE(fixture.fakes().messages.unscripted(), 0);
}

void KeyboardTest::shiftTabGoesBackThroughTheFields() {
    WizardFixture fixture;
    m_fixture = &fixture;
    QVERIFY(fixture.Start());
    fixture.window().GoToStep(Step::Customer);
    QVERIFY(HasVisibleFocus(QStringLiteral("txtRagSociale")));
    const QStringList order{"txtCodCli",    "txtEstensione", "txtIndirizzo", "txtCitta", "txtCAP",
                            "txtProvincia", "txtPIVA",       "txtEmail",     "txtTel",   "txtFax"};
    for (const QString& name : order) {
        QVERIFY(Press(Qt::Key_Tab));
        QCOMPARE(FocusName(), name);
    }
    for (qsizetype i = order.size() - 2; i >= 0; --i) {
        QVERIFY(Press(Qt::Key_Tab, Qt::ShiftModifier));
        QCOMPARE(FocusName(), order.at(i));
    }
    QVERIFY(Press(Qt::Key_Tab, Qt::ShiftModifier));
    QCOMPARE(FocusName(), QStringLiteral("txtRagSociale"));
}

void KeyboardTest::focusFrameStandsOutFromTheBackground_data() {
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("box");
    QTest::newRow("button bar, on dark blue") << Step::Keys << "picBottoni";
    QTest::newRow("key row, on light grey") << Step::Keys << "picChiave(0)";
    QTest::newRow("summary's key lines, on their stripes") << Step::Summary << "picRiepChiavi";
}

void KeyboardTest::focusFrameStandsOutFromTheBackground() {
    QFETCH(Step, step);
    QFETCH(QString, box);
    WizardFixture fixture;
    m_fixture = &fixture;
    QVERIFY(fixture.Start());
    QVERIFY(fixture.window().Keys().AddKey(QStringLiteral("123456"), ProductCodeList().at(0)));
    fixture.window().GoToStep(step);
    auto* target = fixture.Find<PictureBox>(box);
    QVERIFY(target);
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(HasVisibleFocus(box));

    // The frame runs along the left edge, one pixel in: most of it differs clearly from the
    // background, in lightness, as a person sees it.
    const QImage image = target->grab().toImage();
    const int background = target->Background().lightness();
    int standingOut = 0;
    for (int y = 2; y < image.height() - 2; ++y) {
        if (std::abs(QColor(image.pixel(1, y)).lightness() - background) >= 60) {
            ++standingOut;
        }
    }
    QVERIFY2(standingOut * 3 >= image.height() - 4, qPrintable(QString::number(standingOut)));
}

QTEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
