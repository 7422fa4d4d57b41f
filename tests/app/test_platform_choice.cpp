/*
 * Checks the platform name the program asks Qt for, given a platform already chosen and the
 * session's Wayland and X display values. Each data row passes these three byte arrays to
 * PreferredPlatform and compares the answer with the expected one. An empty expected value means
 * that no platform is named.
 */
#include "app/Startup.h"

#include <QTest>

using namespace orivreg;

// Which platform the program asks Qt for, from the session's displays.
class PlatformChoiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choosesXOnlyWhereBothDisplaysAreThere_data() {
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("x");
        QTest::addColumn<QByteArray>("expected");
        // xcb is expected only here, where nothing is chosen and both displays are set. Any chosen
        // platform gives an empty answer, even one such as offscreen that names neither display.
        QTest::newRow("Wayland with XWayland")
            << QByteArray() << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("xcb");
        QTest::newRow("Wayland alone")
            << QByteArray() << QByteArray("wayland-0") << QByteArray() << QByteArray();
        QTest::newRow("X alone") << QByteArray() << QByteArray() << QByteArray(":0")
                                 << QByteArray();
        QTest::newRow("no display") << QByteArray() << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("Wayland chosen by the user")
            << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray();
        QTest::newRow("offscreen chosen") << QByteArray("offscreen") << QByteArray("wayland-0")
                                          << QByteArray(":0") << QByteArray();
    }

    void choosesXOnlyWhereBothDisplaysAreThere() {
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, x);
        QFETCH(QByteArray, expected);
        QCOMPARE(PreferredPlatform(chosen, wayland, x), expected);
    }
};

// Only a QCoreApplication is created, which is enough to call PreferredPlatform.
QTEST_GUILESS_MAIN(PlatformChoiceTest)
#include "test_platform_choice.moc"
