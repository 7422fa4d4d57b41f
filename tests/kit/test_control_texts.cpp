/*
 * Tests for control text tables: splitting "key=value" entries, parsing keys of the form name or
 * name(index), finding a window's control by such a key, and applying captions and tooltips. Each
 * GUI case starts its own WizardFixture, so captions changed in one test do not leak into another.
 */
#include "kit/ControlTexts.h"
#include "kit/Controls.h"
#include "support/WizardFixture.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>

using namespace orivreg;
using namespace orivreg::testing;

class ControlTextsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An entry splits at its first '=' only, so later '=' signs stay in the value. An entry with
    // no '=' is all key with an empty value.
    void splitsAtTheFirstEquals_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "lblCAP=CAP (*)"
                               << "lblCAP"
                               << "CAP (*)";
        QTest::newRow("value with equals") << "lblCampiObbligatori=(*) = Campo obbligatorio"
                                           << "lblCampiObbligatori"
                                           << "(*) = Campo obbligatorio";
        QTest::newRow("several equals") << "a=b=c=="
                                        << "a"
                                        << "b=c==";
        QTest::newRow("empty value") << "optOnLine="
                                     << "optOnLine"
                                     << "";
        QTest::newRow("no equals") << "lblFax"
                                   << "lblFax"
                                   << "";
        QTest::newRow("element key") << "imgDelete(0)=x"
                                     << "imgDelete(0)"
                                     << "x";
    }
    void splitsAtTheFirstEquals() {
        QFETCH(QString, entry);
        const ControlTextEntry parsed = SplitEntry(entry);
        QTEST(parsed.key, "key");
        QTEST(parsed.value, "value");
    }

    // An index of -1 marks a plain name. Invalid rows leave name and index unchecked. Leading
    // zeros parse as a number ("03" gives 3), while an empty, lettered or negative index is
    // rejected.
    void parsesControlKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");  // -1: no index
        QTest::newRow("name") << "lblCAP" << true << "lblCAP" << -1;
        QTest::newRow("element 0") << "imgDelete(0)" << true << "imgDelete" << 0;
        QTest::newRow("element 12") << "lblStep(12)" << true << "lblStep" << 12;
        QTest::newRow("leading zero") << "lblStep(03)" << true << "lblStep" << 3;
        QTest::newRow("empty index") << "imgDelete()" << false << "" << -1;
        QTest::newRow("letters") << "imgDelete(a)" << false << "" << -1;
        QTest::newRow("negative") << "imgDelete(-1)" << false << "" << -1;
        QTest::newRow("no opening") << "imgDelete0)" << false << "" << -1;
        QTest::newRow("no name") << "(0)" << false << "" << -1;
    }
    void parsesControlKeys() {
        QFETCH(QString, key);
        QFETCH(bool, valid);
        const std::optional<ControlKey> parsed = ParseControlKey(key);
        QCOMPARE(parsed.has_value(), valid);
        if (valid) {
            QTEST(parsed->name, "name");
            QFETCH(int, index);
            QCOMPARE(parsed->index.value_or(-1), index);
        }
    }

    // The index is compared as a number, so "lblStep(02)" finds the same widget as "lblStep(2)". A
    // bare array name, an index with no element, an unknown name and an empty key all return null.
    void findControlFindsElementsButNotWholeArrays() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        MainWindow& window = fixture.window();
        QWidget* step2 = FindControl(window, u"lblStep(2)");
        QVERIFY(step2);
        QCOMPARE(step2->objectName(), QStringLiteral("lblStep(2)"));
        QCOMPARE(FindControl(window, u"lblStep(02)"), step2);
        QVERIFY(FindControl(window, u"imgAvanti"));
        QVERIFY(!FindControl(window, u"lblStep"));
        QVERIFY(!FindControl(window, u"lblStep(6)"));
        QVERIFY(!FindControl(window, u"lblNoSuchControl"));
        QVERIFY(!FindControl(window, u""));
    }

    // Each image button's accessible name must equal its tooltip, and each uses a bitmap pointer.
    void captionsTooltipsAndPointersComeFromTheTables() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        MainWindow& window = fixture.window();
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("Registrazione nuovo utente - Oriv - www.oriv.example"));

        const QList<std::pair<QString, QString>> tooltips{
            {"imgEsci", "Interrompi la registrazione"},
            {"imgStampa", "Completa la registrazione"},
            {"imgAvanti", "Fase successiva"},
            {"imgIndietro", "Fase precedente"},
        };
        for (const auto& [name, tip] : tooltips) {
            auto* button = fixture.Find<ImageButton>(name);
            QVERIFY2(button, qPrintable(name));
            QCOMPARE(button->toolTip(), tip);
            // Screen readers name an image button by its tooltip.
            QCOMPARE(button->accessibleName(), tip);
            QCOMPARE(button->cursor().shape(), Qt::BitmapCursor);
        }
    }

    // An empty entry, an unknown control and a bare array name are skipped without affecting the
    // rest. The value keeps every '=' after the first one.
    void setCaptionsKeepsEqualsSignsAndSkipsUnknownControls() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        MainWindow& window = fixture.window();
        auto* label = fixture.Find<QLabel>("lblStep(1)");
        QVERIFY(label);

        SetCaptions(window, QStringLiteral("Titolo = prova"),
                    {QString(), QStringLiteral("lblNoSuchControl=x"),
                     QStringLiteral("lblStep(1)=a = b=c"), QStringLiteral("lblStep=ignored")});
        QCOMPARE(window.windowTitle(), QStringLiteral("Titolo = prova"));
        QCOMPARE(label->text(), QStringLiteral("a = b=c"));

        // The %vbCrLf% marker turns into a line break. A size hint above one and a half lines
        // shows the label really lays out two lines.
        SetCaptions(window, window.windowTitle(),
                    {QStringLiteral("lblStep(1)=prima riga%vbCrLf%seconda riga")});
        QCOMPARE(label->text(), QStringLiteral("prima riga\nseconda riga"));
        QVERIFY(label->sizeHint().height() > label->fontMetrics().height() * 3 / 2);
    }

    // An empty value still clears the tooltip ("imgAvanti=" removes "Fase successiva"). A bare
    // array name reaches none of its elements, and an unknown element key is ignored.
    void setToolTipsSetsEmptyValuesAndIgnoresWholeArrays() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        MainWindow& window = fixture.window();
        auto* next = fixture.Find<ImageButton>("imgAvanti");
        QVERIFY(next);
        SetToolTips(window, {QStringLiteral("imgAvanti="), QStringLiteral("lblStep=x"),
                             QStringLiteral("nothing(3)=y")});
        QCOMPARE(next->toolTip(), QString());
        for (int i = 0; i < kStepCount; ++i) {
            QCOMPARE(fixture.Find(ElementName("lblStep", i))->toolTip(), QString());
        }
    }

    void optionButtonsHaveEmptyTooltips() {
        WizardFixture fixture;
        QVERIFY(fixture.Start());
        for (const char* name : {"optOnLine", "optStampa"}) {
            auto* option = fixture.Find<QRadioButton>(name);
            QVERIFY2(option, name);
            QCOMPARE(option->toolTip(), QString());
        }
    }
};

QTEST_MAIN(ControlTextsTest)
#include "test_control_texts.moc"
