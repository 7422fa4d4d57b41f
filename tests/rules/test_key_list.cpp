/*
 * Drives KeyList through scripted operations and checks what each call answered, which entries
 * remain and how many are selected. Each row of operations_data lists operation strings. Run
 * parses each one and applies it in order to a fresh list, turning every result into a short word.
 * operations then compares those words, the entries rendered by Shown, and Count, CountSelected
 * and SelectedEntries against the row. The rows fix the rules the list keeps: exactly six digits
 * after trimming, no repeated number and code pair, at most ten selected entries, and list order
 * kept through removal.
 */
#include "rules/KeyList.h"

#include <QTest>

using namespace orivreg;

namespace {

// "add|text|code", "consider|text|code", "remove|index", "toggle|index": one operation on the
// list, and what it answered: "added N", "refused", "removed", "selected", "deselected",
// "limit", "no such key"; for a key considered, "would select", "would add unselected", "not a
// key number", "already listed".
QString Run(KeyList& list, const QString& operation) {
    // Splitting on '|' keeps empty fields, so "add||IVACD" passes an empty number instead of
    // losing the field, and blanks inside a field reach KeyList untouched.
    const QStringList parts = operation.split(u'|');
    if (parts.front() == u"consider") {
        // Consider answers what Add would do without changing the list, so its four answers follow
        // the same rules as Add's accept, refuse and selected or unselected outcomes.
        switch (list.Consider(parts.at(1), parts.at(2))) {
            case KeyList::Addition::Selected:
                return QStringLiteral("would select");
            case KeyList::Addition::Unselected:
                return QStringLiteral("would add unselected");
            case KeyList::Addition::NotAKeyNumber:
                return QStringLiteral("not a key number");
            case KeyList::Addition::AlreadyListed:
                return QStringLiteral("already listed");
        }
        // Reached only if Consider returns a value outside the four listed; the empty answer then
        // fails the comparison with the expected words.
        return {};
    }
    if (parts.front() == u"add") {
        // Add yields the index the new entry took, which in every row here equals the count before
        // the call, or nothing when it refuses.
        const std::optional<int> index = list.Add(parts.at(1), parts.at(2));
        return index ? QStringLiteral("added %1").arg(*index) : QStringLiteral("refused");
    }
    // Any operation other than consider, add or remove falls through to a toggle; an index such as
    // "-1" parses as a negative number and is passed on as it is.
    const int index = parts.at(1).toInt();
    if (parts.front() == u"remove") {
        return list.Remove(index) ? QStringLiteral("removed") : QStringLiteral("refused");
    }
    switch (list.ToggleSelection(index)) {
        case KeyList::Toggle::Selected:
            return QStringLiteral("selected");
        case KeyList::Toggle::Deselected:
            return QStringLiteral("deselected");
        case KeyList::Toggle::LimitReached:
            return QStringLiteral("limit");
        case KeyList::Toggle::NoSuchKey:
            return QStringLiteral("no such key");
    }
    return {};
}

// An entry as "number code +" (selected) or "number code -".
QString Shown(const KeyEntry& entry) {
    // The trailing mark is the only place selection shows, so an expected entry list checks both
    // order and selection at once.
    return entry.number + u' ' + entry.productCode + (entry.selected ? u" +" : u" -");
}

// Builds an add operation for number 100000 plus key, so small keys give distinct six-digit
// numbers: key 3 gives "add|100003|IVACD".
QString Add(int key, const QString& code = QStringLiteral("IVACD")) {
    return QStringLiteral("add|%1|%2").arg(100000 + key).arg(code);
}

}  // namespace

// Each private slot is a QtTest case; operations runs once per row that operations_data adds.
class KeyListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void operations_data();
    void operations();
    void entriesCarryTheirCatalogueTitle();
    void selectedEntriesKeepListOrder();
};

void KeyListTest::operations_data() {
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selectedCount");

    // An empty list selects its first key and places it at index 0.
    QTest::newRow("a new key is selected")
        << QStringList{QStringLiteral("add|123456|IVACD")} << QStringList{QStringLiteral("added 0")}
        << QStringList{QStringLiteral("123456 IVACD +")} << 1;
    // Spaces at both ends are trimmed before the six-digit check, and the stored number keeps its
    // leading zeros.
    QTest::newRow("blanks around the number are dropped")
        << QStringList{QStringLiteral("add|  000042 |PAGHECD")}
        << QStringList{QStringLiteral("added 0")} << QStringList{QStringLiteral("000042 PAGHECD +")}
        << 1;
    // Five digits, seven digits, empty text, a letter and an inner blank are each refused, and
    // nothing is stored.
    QTest::newRow("texts that are no key number")
        << QStringList{QStringLiteral("add|12345|IVACD"), QStringLiteral("add|1234567|IVACD"),
                       QStringLiteral("add||IVACD"), QStringLiteral("add|12a456|IVACD"),
                       QStringLiteral("add|12 456|IVACD")}
        << QStringList{QStringLiteral("refused"), QStringLiteral("refused"),
                       QStringLiteral("refused"), QStringLiteral("refused"),
                       QStringLiteral("refused")}
        << QStringList{} << 0;
    // Duplicates are judged on the trimmed number together with the code: " 111111" matches the
    // entry already there, while PAGHECD forms a new pair that is also selected.
    QTest::newRow("a key twice with its code, once more with another")
        << QStringList{QStringLiteral("add|111111|IVACD"), QStringLiteral("add|111111|IVACD"),
                       QStringLiteral("add| 111111|IVACD"), QStringLiteral("add|111111|PAGHECD")}
        << QStringList{QStringLiteral("added 0"), QStringLiteral("refused"),
                       QStringLiteral("refused"), QStringLiteral("added 1")}
        << QStringList{QStringLiteral("111111 IVACD +"), QStringLiteral("111111 PAGHECD +")} << 2;
    // Removing index 1 drops 100002 and shifts 100003 down to index 1; adding 100002 again appends
    // it at index 2 instead of restoring its old place.
    QTest::newRow("removing from the middle keeps the order and frees the key")
        << QStringList{Add(1), Add(2), Add(3), QStringLiteral("remove|1"), Add(2)}
        << QStringList{QStringLiteral("added 0"), QStringLiteral("added 1"),
                       QStringLiteral("added 2"), QStringLiteral("removed"),
                       QStringLiteral("added 2")}
        << QStringList{QStringLiteral("100001 IVACD +"), QStringLiteral("100003 IVACD +"),
                       QStringLiteral("100002 IVACD +")}
        << 3;
    // Remove refuses indexes below zero and at or past the count, both on an empty list and after
    // the only entry has gone.
    QTest::newRow("removing outside the list")
        << QStringList{QStringLiteral("remove|0"),  Add(1),
                       QStringLiteral("remove|-1"), QStringLiteral("remove|1"),
                       QStringLiteral("remove|0"),  QStringLiteral("remove|0")}
        << QStringList{QStringLiteral("refused"), QStringLiteral("added 0"),
                       QStringLiteral("refused"), QStringLiteral("refused"),
                       QStringLiteral("removed"), QStringLiteral("refused")}
        << QStringList{} << 0;
    // Toggling the same entry twice restores its selection, so only the second entry ends
    // deselected and one stays selected.
    QTest::newRow("deselecting and selecting again")
        << QStringList{Add(1), Add(2), QStringLiteral("toggle|0"), QStringLiteral("toggle|0"),
                       QStringLiteral("toggle|1")}
        << QStringList{QStringLiteral("added 0"), QStringLiteral("added 1"),
                       QStringLiteral("deselected"), QStringLiteral("selected"),
                       QStringLiteral("deselected")}
        << QStringList{QStringLiteral("100001 IVACD +"), QStringLiteral("100002 IVACD -")} << 1;
    QTest::newRow("toggling outside the list")
        << QStringList{QStringLiteral("toggle|0"), Add(1), QStringLiteral("toggle|1"),
                       QStringLiteral("toggle|-1")}
        << QStringList{QStringLiteral("no such key"), QStringLiteral("added 0"),
                       QStringLiteral("no such key"), QStringLiteral("no such key")}
        << QStringList{QStringLiteral("100001 IVACD +")} << 1;

    // Eleven keys: the first ten come selected, the eleventh does not and cannot be selected
    // until one of the ten is let go.
    QStringList eleven;
    QStringList elevenAnswers;
    QStringList elevenEntries;
    // Keys 0 to 10 give numbers 100000 to 100010; each answer expects an index equal to the key,
    // and only the first ten carry the + mark.
    for (int key = 0; key < 11; ++key) {
        eleven << Add(key);
        elevenAnswers << QStringLiteral("added %1").arg(key);
        elevenEntries << QStringLiteral("%1 IVACD %2")
                             .arg(100000 + key)
                             .arg(key < 10 ? QStringLiteral("+") : QStringLiteral("-"));
    }
    QTest::newRow("the eleventh key comes unselected")
        << eleven << elevenAnswers << elevenEntries << 10;
    // Considering stores nothing: the list afterwards holds only the key added in the middle, and
    // the same number with another code would still be selected.
    QTest::newRow("considering a key changes nothing")
        << QStringList{QStringLiteral("consider|123456|IVACD"),
                       QStringLiteral("consider|12345|IVACD"),
                       QStringLiteral("consider||IVACD"),
                       QStringLiteral("consider| 1x3456|IVACD"),
                       Add(1),
                       QStringLiteral("consider| 100001 |IVACD"),
                       QStringLiteral("consider|100001|PAGHECD")}
        << QStringList{QStringLiteral("would select"),     QStringLiteral("not a key number"),
                       QStringLiteral("not a key number"), QStringLiteral("not a key number"),
                       QStringLiteral("added 0"),          QStringLiteral("already listed"),
                       QStringLiteral("would select")}
        << QStringList{QStringLiteral("100001 IVACD +")} << 1;
    // With ten selected, a new number would come unselected, and 100010 counts as already listed
    // even though it is unselected. After 100000 is deselected, nine are selected and a new key
    // would be selected again.
    QTest::newRow("a key considered with ten selected would come unselected")
        << (QStringList(eleven) << QStringLiteral("consider|200000|IVACD")
                                << QStringLiteral("consider|100010|IVACD")
                                << QStringLiteral("toggle|0")
                                << QStringLiteral("consider|200000|IVACD"))
        << (QStringList(elevenAnswers)
            << QStringLiteral("would add unselected") << QStringLiteral("already listed")
            << QStringLiteral("deselected") << QStringLiteral("would select"))
        << QStringList(elevenEntries)
               .replaceInStrings(QStringLiteral("100000 IVACD +"), QStringLiteral("100000 IVACD -"))
        << 9;
    // Selecting entry 10 is refused while ten are selected. Deselecting entry 3 lets entry 10 in,
    // and then selecting entry 3 again hits the limit, so ten stay selected.
    QTest::newRow("the limit holds until a selection is let go")
        << (QStringList(eleven) << QStringLiteral("toggle|10") << QStringLiteral("toggle|3")
                                << QStringLiteral("toggle|10") << QStringLiteral("toggle|3"))
        << (QStringList(elevenAnswers) << QStringLiteral("limit") << QStringLiteral("deselected")
                                       << QStringLiteral("selected") << QStringLiteral("limit"))
        << (QStringList(elevenEntries)
                .replaceInStrings(QStringLiteral("100003 IVACD +"),
                                  QStringLiteral("100003 IVACD -"))
                .replaceInStrings(QStringLiteral("100010 IVACD -"),
                                  QStringLiteral("100010 IVACD +")))
        << 10;
    // Removing index 0 shifts every entry down by one, so the unselected 100010 moves from index
    // 10 to 9, where the toggle selects it.
    QStringList afterRemoval = elevenEntries;
    afterRemoval.removeFirst();
    afterRemoval.back() = QStringLiteral("100010 IVACD +");
    QTest::newRow("removing a selected key makes room")
        << (QStringList(eleven) << QStringLiteral("remove|0") << QStringLiteral("toggle|9"))
        << (QStringList(elevenAnswers) << QStringLiteral("removed") << QStringLiteral("selected"))
        << afterRemoval << 10;
    // Removing the selected 100002 leaves nine selected, so 100011 is appended at index 10 and
    // comes selected, bringing the count back to ten.
    QStringList twelfth = elevenEntries;
    twelfth.removeAt(2);
    twelfth << QStringLiteral("100011 IVACD +");
    QTest::newRow("a key added after a selected one went is selected")
        << (QStringList(eleven) << QStringLiteral("remove|2") << Add(11))
        << (QStringList(elevenAnswers) << QStringLiteral("removed") << QStringLiteral("added 10"))
        << twelfth << 10;
}

void KeyListTest::operations() {
    QFETCH(QStringList, operations);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, entries);
    QFETCH(int, selectedCount);

    // A fresh list for each row, so every row's operations start from an empty list.
    KeyList list;
    QStringList given;
    for (const QString& operation : operations) {
        given << Run(list, operation);
    }
    // The answers are compared as one list, so an extra or missing answer fails the row just as a
    // wrong one does.
    QCOMPARE(given, answers);

    QStringList shown;
    for (const KeyEntry& entry : list.Entries()) {
        shown << Shown(entry);
    }
    QCOMPARE(shown, entries);
    // The counts are checked against the expected entries, so Count, CountSelected and
    // SelectedEntries must all agree with the + marks.
    QCOMPARE(list.Count(), entries.size());
    QCOMPARE(list.CountSelected(), selectedCount);
    QCOMPARE(static_cast<int>(list.SelectedEntries().size()), selectedCount);
}

void KeyListTest::entriesCarryTheirCatalogueTitle() {
    KeyList list;
    // Add accepts both codes. Only the first has a catalogue title in these expectations, and a
    // code without one still gives an entry, with an empty title.
    QVERIFY(list.Add(u"123456", QStringLiteral("FISCO24CD")));
    QVERIFY(list.Add(u"123456", QStringLiteral("DEMO1CD")));
    QCOMPARE(list.At(0).title, QStringLiteral("Guida pratica al fisco · Edizione 2024"));
    // The identifier depends on the number only, not on the code.
    QCOMPARE(list.At(0).Identifier(), QStringLiteral("MA-123456"));
    QVERIFY(list.At(1).title.isEmpty());
    QCOMPARE(list.At(1).productCode, QStringLiteral("DEMO1CD"));
}

void KeyListTest::selectedEntriesKeepListOrder() {
    KeyList list;
    // The numbers are added out of numeric order, so keeping list order can be told apart from
    // sorting.
    for (const char16_t* number : {u"300000", u"100000", u"200000"}) {
        QVERIFY(list.Add(QStringView(number), QStringLiteral("IVACD")));
    }
    // Deselecting index 1 takes 100000 out of the selection, leaving the first and third entries
    // in list order.
    QCOMPARE(list.ToggleSelection(1), KeyList::Toggle::Deselected);
    const std::vector<KeyEntry> selected = list.SelectedEntries();
    QCOMPARE(selected.size(), size_t(2));
    QCOMPARE(selected[0].number, QStringLiteral("300000"));
    QCOMPARE(selected[1].number, QStringLiteral("200000"));
    // Each summary line joins the number, the entry's title and its identifier, in the order of
    // the selected entries.
    QCOMPARE(
        KeySummaryLines(selected),
        (QStringList{QStringLiteral("300000 - IVA: adempimenti e scadenze (n.s.: MA-300000)"),
                     QStringLiteral("200000 - IVA: adempimenti e scadenze (n.s.: MA-200000)")}));
}

// QTEST_APPLESS_MAIN runs the cases without creating an application object.
QTEST_APPLESS_MAIN(KeyListTest)
#include "test_key_list.moc"
