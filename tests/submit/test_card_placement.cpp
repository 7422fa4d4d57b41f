/*
 * Checks that PlaceCard puts a fixed card at the printable rectangle's top-left corner, keeps it
 * at scale 1 when it fits, and otherwise shrinks it by the smaller of the width and height ratios
 * so that it lies wholly inside. One data table feeds one test through QTest's rows.
 */
#include "submit/CardPlacement.h"

#include <QTest>

using namespace orivreg;

// The card's place on the paper: at the printable area's corner, shrunk only where it must be.
class CardPlacementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void placesAtCornerShrinkingOnlyToFit_data();
    void placesAtCornerShrinkingOnlyToFit();
};

void CardPlacementTest::placesAtCornerShrinkingOnlyToFit_data() {
    QTest::addColumn<QRectF>("printable");
    QTest::addColumn<QPointF>("topLeft");
    QTest::addColumn<double>("scale");

    // The card is 549.75 by 575.25 points (10995 by 11505 twips).
    QTest::newRow("A4 edge to edge") << QRectF(0, 0, 595, 842) << QPointF(0, 0) << 1.0;
    QTest::newRow("A4, quarter inch margins") << QRectF(18, 18, 559, 806) << QPointF(18, 18) << 1.0;
    QTest::newRow("exactly the card") << QRectF(5, 7, 549.75, 575.25) << QPointF(5, 7) << 1.0;
    // 540 is narrower than 549.75, while 720 is tall enough, so the width alone sets the scale at
    // about 0.982.
    QTest::newRow("Letter, half inch margins: too narrow")
        << QRectF(36, 36, 540, 720) << QPointF(36, 36) << 540 / 549.75;
    QTest::newRow("A5: much too narrow")
        << QRectF(12, 12, 396, 571) << QPointF(12, 12) << 396 / 549.75;
    QTest::newRow("too short") << QRectF(10, 20, 592, 460) << QPointF(10, 20) << 460 / 575.25;
    // The width ratio is about 0.91 and the height ratio about 0.70; only the smaller one makes
    // both sides fit.
    QTest::newRow("too narrow and too short, height decides")
        << QRectF(0, 0, 500, 400) << QPointF(0, 0) << 400 / 575.25;
}

void CardPlacementTest::placesAtCornerShrinkingOnlyToFit() {
    QFETCH(QRectF, printable);
    QFETCH(QPointF, topLeft);
    QFETCH(double, scale);
    // The expected scales in the table are ratios against these numbers, so this size and that
    // table must change together.
    const QSizeF card(549.75, 575.25);

    const CardPlacement placement = PlaceCard(card, printable);

    QCOMPARE(placement.topLeft, topLeft);
    QCOMPARE(placement.scale, scale);
    // Whole inside the area.
    const QRectF placed(placement.topLeft, card * placement.scale);
    // The 1e-9 slack absorbs rounding in card * scale: 549.75 * (540 / 549.75) may come out a hair
    // above 540.
    QVERIFY(placed.right() <= printable.right() + 1e-9);
    QVERIFY(placed.bottom() <= printable.bottom() + 1e-9);
}

QTEST_MAIN(CardPlacementTest)
#include "test_card_placement.moc"
