// The catalogue that ships in the repository (resources/catalogue.txt), compiled in as the
// program compiles the publisher's: what a customer choosing a CD-ROM sees.
#include "rules/Catalogue.h"

#include <QSet>
#include <QTest>

using namespace orivreg;

class DefaultCatalogueTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyCodeHasATitleOfItsOwn();
    void theTitleListShowsEachTitleOnceAndNoCode();
};

// The shipped catalogue must give every code a non-empty title, and no title may appear under two
// codes. The hash keeps the first code of each title, so a failure names both codes.
void DefaultCatalogueTest::everyCodeHasATitleOfItsOwn() {
    const QStringList codes = ProductCodeList();
    QVERIFY2(codes.size() >= 45 && codes.size() <= 55, qPrintable(QString::number(codes.size())));
    QHash<QString, QString> codeOfTitle;
    for (const QString& code : codes) {
        const QString title = TitleForCode(code);
        QVERIFY2(!title.isEmpty(), qPrintable(code + u" has no title"));
        QVERIFY2(!codeOfTitle.contains(title),
                 qPrintable(title + u" under " + codeOfTitle.value(title) + u" and " + code));
        codeOfTitle.insert(title, code);
    }
}

// No choice may show a code, which would mean a code without a title, and no text may repeat. A
// count of distinct texts equal to the code count means one choice per code.
void DefaultCatalogueTest::theTitleListShowsEachTitleOnceAndNoCode() {
    const QStringList codes = ProductCodeList();
    const QSet<QString> codeSet(codes.begin(), codes.end());
    QSet<QString> shown;
    for (const TitleChoice& choice : TitleChoices(codes)) {
        QVERIFY2(!codeSet.contains(choice.text), qPrintable(choice.text));
        QVERIFY2(!shown.contains(choice.text), qPrintable(choice.text));
        shown.insert(choice.text);
    }
    QCOMPARE(shown.size(), codes.size());
}

QTEST_APPLESS_MAIN(DefaultCatalogueTest)
#include "test_default_catalogue.moc"
