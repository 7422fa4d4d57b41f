/*
 * Checks the wizard's step table: six rows in a fixed order, with names that match StepName. It
 * also checks the neighbours that StepAfter and StepBefore give, and that IsStep accepts only
 * values in the table. Values cast from integers outside 0 to kStepCount - 1 must get no
 * neighbours and must not count as steps.
 */
#include "rules/StepTable.h"

#include <QTest>

using namespace orivreg;

// Registers std::optional<Step> as a meta-type so QTest data columns can hold it.
Q_DECLARE_METATYPE(std::optional<Step>)

class StepTableTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsNameTheStepsInOrder();
    void neighbours_data();
    void neighbours();
    void onlyTheTablesStepsAreSteps();
};

void StepTableTest::rowsNameTheStepsInOrder() {
    const QStringList names{"Inizio registrazione",   "Selezione chiavi",
                            "Inserimento anagrafica", "Consenso dati personali",
                            "Tipo di registrazione",  "Riepilogo"};
    const StepTable& table = WizardSteps();
    QCOMPARE(static_cast<int>(table.size()), names.size());
    for (int i = 0; i < kStepCount; ++i) {
        const StepRow& row = table.at(static_cast<std::size_t>(i));
        // Each row's position equals StepIndex of its step, so table order and step order are the
        // same.
        QCOMPARE(StepIndex(row.step), i);
        QCOMPARE(row.name, names.at(i));
        QCOMPARE(StepName(row.step), names.at(i));
    }
    QCOMPARE(table.front().step, kFirstStep);
    QCOMPARE(table.back().step, kLastStep);
}

void StepTableTest::neighbours_data() {
    QTest::addColumn<Step>("step");
    QTest::addColumn<std::optional<Step>>("after");
    QTest::addColumn<std::optional<Step>>("before");
    // The first step has nothing before it and the last nothing after; values just outside the
    // range have neither.
    const std::optional<Step> none;
    QTest::newRow("presentation") << Step::Presentation << std::optional(Step::Keys) << none;
    QTest::newRow("keys") << Step::Keys << std::optional(Step::Customer)
                          << std::optional(Step::Presentation);
    QTest::newRow("customer") << Step::Customer << std::optional(Step::Consent)
                              << std::optional(Step::Keys);
    QTest::newRow("consent") << Step::Consent << std::optional(Step::RegistrationType)
                             << std::optional(Step::Customer);
    QTest::newRow("type") << Step::RegistrationType << std::optional(Step::Summary)
                          << std::optional(Step::Consent);
    QTest::newRow("summary") << Step::Summary << none << std::optional(Step::RegistrationType);
    QTest::newRow("below the steps") << static_cast<Step>(-1) << none << none;
    QTest::newRow("above the steps") << static_cast<Step>(kStepCount) << none << none;
}

void StepTableTest::neighbours() {
    QFETCH(Step, step);
    QFETCH(std::optional<Step>, after);
    QFETCH(std::optional<Step>, before);
    QVERIFY(StepAfter(step) == after);
    QVERIFY(StepBefore(step) == before);
}

void StepTableTest::onlyTheTablesStepsAreSteps() {
    // Values at both ends of the 16-bit range and just past each end of the table are all
    // rejected, and the offending value is printed if one is accepted.
    for (int value : {-32768, -1, kStepCount, kStepCount + 1, 32767}) {
        QVERIFY2(!IsStep(static_cast<Step>(value)), qPrintable(QString::number(value)));
    }
    for (const StepRow& row : WizardSteps()) {
        QVERIFY(IsStep(row.step));
    }
}

QTEST_APPLESS_MAIN(StepTableTest)
#include "test_step_table.moc"
