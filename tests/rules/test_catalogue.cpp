// The catalogue rules over the tests' own catalogue (tests/support/catalogue.txt), which holds
// the edge cases the rules allow: a code without a title, two codes with one title, aliases.
#include "rules/Catalogue.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace orivreg;

class CatalogueTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void titleForCode_data();
    void titleForCode();
    void aliasGivesTheTitleOfItsListedCode_data();
    void aliasGivesTheTitleOfItsListedCode();
    void listHasAboutFiftyWellFormedCodes();
    void everyTitleIsShortItalianText();
    void catalogueHoldsTheCasesTheComboMustShow();
    void titleChoices_data();
    void titleChoices();
    void shippedChoicesFollowTheCodeList();
};

// Rows cover an exact lookup, titles with a middle dot or a leading asterisk returned as written,
// and an alias. They also cover codes that must find nothing: unknown, listed but titleless, wrong
// case, a bare prefix, a trailing blank and empty. Each miss must compare equal to an empty
// QString.
void CatalogueTest::titleForCode_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");

    QTest::newRow("listed code") << "IVACD" << QStringLiteral("IVA: adempimenti e scadenze");
    QTest::newRow("middle dot") << "FISCO24CD"
                                << QStringLiteral("Guida pratica al fisco · Edizione 2024");
    QTest::newRow("leading asterisk")
        << "CONDOMCD" << QStringLiteral("*Novità* Il condominio in pratica");
    QTest::newRow("alias") << "FISCD" << QStringLiteral("Guida pratica al fisco · Edizione 2024");
    QTest::newRow("unknown code") << "XYZCD" << QString();
    QTest::newRow("listed code without title") << "DEMO1CD" << QString();
    QTest::newRow("lower case is another code") << "ivacd" << QString();
    QTest::newRow("prefix of a code") << "IVA" << QString();
    QTest::newRow("code with a blank") << "IVACD " << QString();
    QTest::newRow("empty code") << "" << QString();
}

void CatalogueTest::titleForCode() {
    QFETCH(QString, code);
    QFETCH(QString, title);
    QCOMPARE(TitleForCode(code), title);
}

void CatalogueTest::aliasGivesTheTitleOfItsListedCode_data() {
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("listedCode");
    QTest::newRow("FISCD") << "FISCD"
                           << "FISCO24CD";
    QTest::newRow("CONDCD") << "CONDCD"
                            << "CONDOMCD";
    QTest::newRow("LAVCD") << "LAVCD"
                           << "LAVOROCD";
}

// Each alias must be missing from the code list, shorter than its listed code and give the same
// title; FISCD gives the FISCO24CD title. The non-empty check stops two missing titles from
// passing the last comparison as equal.
void CatalogueTest::aliasGivesTheTitleOfItsListedCode() {
    QFETCH(QString, alias);
    QFETCH(QString, listedCode);
    QVERIFY(!ProductCodeList().contains(alias));
    QVERIFY(ProductCodeList().contains(listedCode));
    QVERIFY(alias.size() < listedCode.size());
    QVERIFY(!TitleForCode(alias).isEmpty());
    QCOMPARE(TitleForCode(alias), TitleForCode(listedCode));
}

// The 45 to 55 bounds let the list change by a few codes. Each code must be upper-case letters or
// digits ending in CD. The QSet catches duplicates, because its size then falls below the list's.
void CatalogueTest::listHasAboutFiftyWellFormedCodes() {
    const QStringList codes = ProductCodeList();
    QVERIFY2(codes.size() >= 45 && codes.size() <= 55, qPrintable(QString::number(codes.size())));
    const QRegularExpression form(QStringLiteral("^[A-Z0-9]+CD$"));
    for (const QString& code : codes) {
        QVERIFY2(form.match(code).hasMatch(), qPrintable(code));
    }
    QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), codes.size());
}

// The empty title of the titleless code passes both checks, since it is short and has nothing to
// trim.
void CatalogueTest::everyTitleIsShortItalianText() {
    for (const QString& code : ProductCodeList()) {
        const QString title = TitleForCode(code);
        QVERIFY2(title.size() <= 80, qPrintable(code));
        QVERIFY2(title == title.trimmed(), qPrintable(code));
    }
}

// Counts the edge cases across the list: exactly one code without a title, at least two titles
// with a middle dot and two starting with an asterisk, and one title under two codes. Empty titles
// stay out of codesPerTitle, so the titleless code is not counted as a shared title.
void CatalogueTest::catalogueHoldsTheCasesTheComboMustShow() {
    const QStringList codes = ProductCodeList();
    int withoutTitle = 0;
    int withMiddleDot = 0;
    int withAsterisk = 0;
    QHash<QString, int> codesPerTitle;
    for (const QString& code : codes) {
        const QString title = TitleForCode(code);
        withoutTitle += title.isEmpty() ? 1 : 0;
        withMiddleDot += title.contains(u'·') ? 1 : 0;
        withAsterisk += title.startsWith(u'*') ? 1 : 0;
        if (!title.isEmpty()) {
            ++codesPerTitle[title];
        }
    }
    QCOMPARE(withoutTitle, 1);
    QVERIFY(withMiddleDot >= 2);
    QVERIFY(withAsterisk >= 2);
    QCOMPARE(codesPerTitle.value(QStringLiteral("Formulario del processo civile")), 2);
}

// Each row gives the codes passed in, the texts expected in order, and for each text the index of
// its code in the input. An unknown code shows as itself. Empty codes give no choice, but later
// choices keep their input index: IVACD at 1 and PREVCD at 3 give indexes 1 and 3. A repeated
// title appears twice.
void CatalogueTest::titleChoices_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("codeIndexes");

    QTest::newRow("titles in list order")
        << QStringList{"IVACD", "FISCO24CD"}
        << QStringList{"IVA: adempimenti e scadenze", "Guida pratica al fisco · Edizione 2024"}
        << QList<int>{0, 1};
    QTest::newRow("unknown code shows itself")
        << QStringList{"IVACD", "NOCD", "PREVCD"}
        << QStringList{"IVA: adempimenti e scadenze", "NOCD", "Previdenza e pensioni"}
        << QList<int>{0, 1, 2};
    QTest::newRow("empty codes are skipped, indexes kept")
        << QStringList{"", "IVACD", "", "PREVCD"}
        << QStringList{"IVA: adempimenti e scadenze", "Previdenza e pensioni"} << QList<int>{1, 3};
    QTest::newRow("same title twice")
        << QStringList{"PROCCIVCD", "PROCCIV2CD"}
        << QStringList{"Formulario del processo civile", "Formulario del processo civile"}
        << QList<int>{0, 1};
    QTest::newRow("no codes") << QStringList{} << QStringList{} << QList<int>{};
}

void CatalogueTest::titleChoices() {
    QFETCH(QStringList, codes);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, codeIndexes);

    const std::vector<TitleChoice> choices = TitleChoices(codes);
    // Sizes are compared first, so the loop never reads past the expected lists.
    QCOMPARE(static_cast<qsizetype>(choices.size()), texts.size());
    for (size_t i = 0; i < choices.size(); ++i) {
        QCOMPARE(choices[i].text, texts.at(static_cast<qsizetype>(i)));
        QCOMPARE(choices[i].codeIndex, codeIndexes.at(static_cast<qsizetype>(i)));
    }
}

// The real list has no empty codes, so each choice must sit at its code's own index. It must show
// the title, or the code itself when the title is empty, as for DEMO1CD.
void CatalogueTest::shippedChoicesFollowTheCodeList() {
    const QStringList codes = ProductCodeList();
    const std::vector<TitleChoice> choices = TitleChoices(codes);
    QCOMPARE(static_cast<qsizetype>(choices.size()), codes.size());
    for (size_t i = 0; i < choices.size(); ++i) {
        const QString& code = codes.at(choices[i].codeIndex);
        QCOMPARE(choices[i].codeIndex, static_cast<int>(i));
        const QString title = TitleForCode(code);
        QCOMPARE(choices[i].text, title.isEmpty() ? code : title);
    }
}

QTEST_APPLESS_MAIN(CatalogueTest)
#include "test_catalogue.moc"
