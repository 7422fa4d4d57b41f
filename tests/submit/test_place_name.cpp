/*
 * Checks two text helpers through data rows. PlaceName gives each word a capital first letter and
 * a lower-case rest, keeping every other character as typed. PlaceAndDate puts that name before a
 * comma, a blank and the date, formatted with the locale it is given. The rows fix what starts a
 * word: a blank, a full stop or an apostrophe does, a hyphen does not.
 */
#include "submit/PlaceName.h"

#include <QTest>

using namespace orivreg;

class PlaceNameTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void capitalisesEachWord_data();
    void capitalisesEachWord();
    void appendsDate_data();
    void appendsDate();
};

void PlaceNameTest::capitalisesEachWord_data() {
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("place");

    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("one word") << "forlì"
                              << "Forlì";
    QTest::newRow("apostrophe") << "reggio nell'emilia"
                                << "Reggio Nell'Emilia";
    // Accented capitals are lowered too: "DONÀ" becomes "Donà".
    QTest::newRow("upper case with accent") << "SAN DONÀ DI PIAVE"
                                            << "San Donà Di Piave";
    QTest::newRow("full stop") << "s.lazzaro"
                               << "S.Lazzaro";
    QTest::newRow("mixed case") << "bOLOGNA"
                                << "Bologna";
    QTest::newRow("accented first letter") << "èze"
                                           << "Èze";
    // A hyphen starts no word, so "romagna" stays lower case.
    QTest::newRow("hyphen is no word start") << "emilia-romagna"
                                             << "Emilia-romagna";
    // Blanks are kept as they stand, whether leading or doubled; only letters change case.
    QTest::newRow("leading blank") << " roma"
                                   << " Roma";
    QTest::newRow("double blank") << "la  spezia"
                                  << "La  Spezia";
    QTest::newRow("trailing separators") << "roma. '"
                                         << "Roma. '";
    QTest::newRow("digits stay") << "1 maggio"
                                 << "1 Maggio";
    QTest::newRow("one letter") << "x"
                                << "X";
}

void PlaceNameTest::capitalisesEachWord() {
    QFETCH(QString, city);
    QFETCH(QString, place);
    QCOMPARE(PlaceName(city), place);
}

void PlaceNameTest::appendsDate_data() {
    QTest::addColumn<QString>("city");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    const QLocale italian(QLocale::Italian, QLocale::Italy);
    // The day always has two digits, the month is spelled out and the year has four digits: 5
    // March 2027 gives "05 marzo 2027".
    QTest::newRow("italian month")
        << "forlì" << QDate(2026, 12, 12) << italian << "Forlì, 12 dicembre 2026";
    QTest::newRow("day with two digits")
        << "ROMA" << QDate(2027, 3, 5) << italian << "Roma, 05 marzo 2027";
    // An empty city still gets the separator, so the text starts with ", ".
    QTest::newRow("empty city") << "" << QDate(2026, 1, 1) << italian << ", 01 gennaio 2026";
    // The month name follows the locale's language, not its country: German in Italy gives
    // "August".
    QTest::newRow("month of the user's locale")
        << "bolzano" << QDate(2026, 8, 9) << QLocale(QLocale::German, QLocale::Italy)
        << "Bolzano, 09 August 2026";
}

void PlaceNameTest::appendsDate() {
    QFETCH(QString, city);
    QFETCH(QDate, date);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(PlaceAndDate(city, date, locale), text);
}

// No application object is needed: only strings, dates and locales are used.
QTEST_APPLESS_MAIN(PlaceNameTest)
#include "test_place_name.moc"
