/*
 * Checks two helpers used when saving a document: the default paper size for a territory, and a
 * file name that does not collide with existing files. PaperForTerritory gives Letter for the
 * territories listed with it and A4 for every other row, including an unknown territory.
 * FreeFileName receives the wanted name and a predicate that says whether a name is taken, and
 * returns the first free candidate.
 */
#include "rules/SavedDocument.h"

#include <QSet>
#include <QTest>

using namespace orivreg;

class SavedDocumentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paperForTerritory_data();
    void paperForTerritory();
    void freeFileName_data();
    void freeFileName();
};

void SavedDocumentTest::paperForTerritory_data() {
    QTest::addColumn<QLocale::Territory>("territory");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::newRow("Italy") << QLocale::Italy << QPageSize::A4;
    QTest::newRow("San Marino") << QLocale::SanMarino << QPageSize::A4;
    QTest::newRow("Switzerland") << QLocale::Switzerland << QPageSize::A4;
    QTest::newRow("United Kingdom") << QLocale::UnitedKingdom << QPageSize::A4;
    QTest::newRow("Brazil") << QLocale::Brazil << QPageSize::A4;
    QTest::newRow("Australia") << QLocale::Australia << QPageSize::A4;
    QTest::newRow("unknown") << QLocale::AnyTerritory << QPageSize::A4;
    QTest::newRow("United States") << QLocale::UnitedStates << QPageSize::Letter;
    QTest::newRow("Canada") << QLocale::Canada << QPageSize::Letter;
    QTest::newRow("Mexico") << QLocale::Mexico << QPageSize::Letter;
    QTest::newRow("Chile") << QLocale::Chile << QPageSize::Letter;
    QTest::newRow("Colombia") << QLocale::Colombia << QPageSize::Letter;
    QTest::newRow("Philippines") << QLocale::Philippines << QPageSize::Letter;
    QTest::newRow("Puerto Rico") << QLocale::PuertoRico << QPageSize::Letter;
    QTest::newRow("Venezuela") << QLocale::Venezuela << QPageSize::Letter;
}

void SavedDocumentTest::paperForTerritory() {
    QFETCH(QLocale::Territory, territory);
    QFETCH(QPageSize::PageSizeId, paper);
    QCOMPARE(PaperForTerritory(territory), paper);
}

// A taken name gets " (n)" before its last extension, starting at 2 and taking the lowest free n,
// so a gap at 2 is filled before 4. A name whose only dot leads it counts as having no extension.
void SavedDocumentTest::freeFileName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("free");
    const QString card = QStringLiteral("Scheda di registrazione OrivReg.pdf");
    QTest::newRow("free") << card << QStringList{} << card;
    QTest::newRow("another file there") << card << QStringList{"altro.pdf"} << card;
    QTest::newRow("taken") << card << QStringList{card}
                           << QStringLiteral("Scheda di registrazione OrivReg (2).pdf");
    QTest::newRow("taken twice") << card
                                 << QStringList{card, "Scheda di registrazione OrivReg (2).pdf"}
                                 << QStringLiteral("Scheda di registrazione OrivReg (3).pdf");
    QTest::newRow("a gap is filled")
        << card << QStringList{card, "Scheda di registrazione OrivReg (3).pdf"}
        << QStringLiteral("Scheda di registrazione OrivReg (2).pdf");
    QTest::newRow("no extension") << "scheda" << QStringList{"scheda"} << "scheda (2)";
    QTest::newRow("dots in the name")
        << "scheda v.1.pdf" << QStringList{"scheda v.1.pdf"} << "scheda v.1 (2).pdf";
    QTest::newRow("hidden file") << ".scheda" << QStringList{".scheda"} << ".scheda (2)";
}

void SavedDocumentTest::freeFileName() {
    QFETCH(QString, name);
    QFETCH(QStringList, taken);
    QFETCH(QString, free);
    // The set backs the predicate, so FreeFileName learns about taken names only by asking.
    const QSet<QString> used(taken.cbegin(), taken.cend());
    QCOMPARE(FreeFileName(name, [&used](const QString& each) { return used.contains(each); }),
             free);
}

// QTEST_MAIN creates an application object before running the cases.
QTEST_MAIN(SavedDocumentTest)
#include "test_saved_document.moc"
