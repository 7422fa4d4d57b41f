#include "support/KeyPageDriver.h"
#include "support/ProgramOnX.h"
#include "support/UserSteps.h"
#include "support/WizardFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <memory>
#include <optional>

using namespace orivreg;
using namespace orivreg::testing;

namespace {

// WCAG 2: text this much brighter than its ground, or darker, reads well for most people.
constexpr double kReadable = 4.5;

// Breeze Dark, as a dark Plasma theme or qt6ct hands it to every Qt program.
QPalette DarkPalette() {
    const QColor window(0x31, 0x36, 0x3b);
    const QColor text(0xfc, 0xfc, 0xfc);
    QPalette dark(text, window, window.lighter(130), window.darker(130), window.darker(115), text,
                  Qt::white, QColor(0x1b, 0x1e, 0x20), window);
    dark.setColor(QPalette::AlternateBase, QColor(0x23, 0x26, 0x29));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    dark.setColor(QPalette::HighlightedText, text);
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, text);
    const QColor greyed(0x6e, 0x71, 0x75);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(QPalette::Disabled, role, greyed);
    }
    return dark;
}

double Luminance(QRgb colour) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

double ContrastRatio(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a text as drawn: its ground is the colour most pixels of the rectangle have,
// its ink the pixel that stands out most from that ground.
double DrawnContrast(const QImage& screen, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[screen.pixel(x, y) | 0xff000000];
        }
    }
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    double contrast = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        contrast = std::max(contrast, ContrastRatio(ground, it.key()));
    }
    return contrast;
}

struct DrawnText {
    double contrast = 1;
    // A text box or a list to choose from: it may take the desktop's colours, if readable.
    bool followsDesktop = false;
};
using Texts = QHash<QString, DrawnText>;

struct TextArea {
    // The widget that draws the text, and where in it.
    QWidget* drawer = nullptr;
    QRect rect;
    bool followsDesktop = false;
};

// Where a control draws its text; empty when it shows none.
std::optional<TextArea> FindTextArea(QWidget& control) {
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        if (label->text().isEmpty()) {
            return std::nullopt;
        }
        return TextArea{label, label->contentsRect()};
    }
    if (auto* option = qobject_cast<QRadioButton*>(&control)) {
        QStyleOptionButton style;
        style.initFrom(option);
        style.text = option->text();
        return TextArea{option, option->style()->subElementRect(QStyle::SE_RadioButtonContents,
                                                                &style, option)};
    }
    if (auto* panel = qobject_cast<QPlainTextEdit*>(&control)) {
        if (panel->toPlainText().isEmpty()) {
            return std::nullopt;
        }
        return TextArea{panel->viewport(), panel->viewport()->rect()};
    }
    if (auto* box = qobject_cast<QLineEdit*>(&control)) {
        if (box->text().isEmpty()) {
            return std::nullopt;
        }
        // Inside the box's frame.
        return TextArea{box, box->rect().adjusted(3, 3, -3, -3), true};
    }
    if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        if (combo->currentText().isEmpty()) {
            return std::nullopt;
        }
        QStyleOptionComboBox style;
        style.initFrom(combo);
        return TextArea{combo,
                        combo->style()->subControlRect(QStyle::CC_ComboBox, &style,
                                                       QStyle::SC_ComboBoxEditField, combo),
                        true};
    }
    return std::nullopt;
}

// Every text the window shows now, measured on the X server's copy of the window.
Texts MeasureTexts(QWidget& window, const QString& step) {
    ProcessPendingEvents();
    const QImage screen =
        window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    Texts texts;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisible() || control->window() != &window) {
            continue;
        }
        const auto area = FindTextArea(*control);
        if (!area) {
            continue;
        }
        // Only what is not covered or scrolled away.
        const QRect shown = area->rect & area->drawer->visibleRegion().boundingRect();
        if (shown.width() < 4 || shown.height() < 4) {
            continue;
        }
        const QRect onScreen(area->drawer->mapTo(&window, shown.topLeft()), shown.size());
        texts.insert(step + u'/' + control->objectName(),
                     {DrawnContrast(screen, onScreen & screen.rect()), area->followsDesktop});
    }
    return texts;
}

// The list of a combo box, open, as the X server shows it.
DrawnText MeasurePopup(QComboBox& combo) {
    combo.showPopup();
    DrawnText drawn{1, true};
    if (QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; })) {
        ProcessPendingEvents();
        const QWidget* popup = QApplication::activePopupWidget();
        const QImage shown = popup->screen()
                                 ->grabWindow(popup->winId())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        drawn.contrast = DrawnContrast(shown, shown.rect().adjusted(2, 2, -2, -2));
    }
    combo.hidePopup();
    return drawn;
}

void WriteSampleTexts(WizardFixture& fixture) {
    fixture.WriteProgramFile(QStringLiteral("Registrazione.txt"),
                             QStringLiteral("Benvenuti nella registrazione dei CD-ROM Oriv.\n\n"
                                            "Premete Avanti per cominciare.")
                                 .toUtf8());
    fixture.WriteProgramFile(QStringLiteral("Privacy.txt"),
                             QStringLiteral("Informativa sul trattamento dei dati personali.\n\n"
                                            "I dati servono alla sola registrazione.")
                                 .toUtf8());
}

// Every step of a whole registration, with something in every text box; the palette given is
// set as the desktop's once the window is on screen.
Texts MeasureEveryStep(std::optional<QPalette> whileRunning = std::nullopt) {
    Texts texts;
    KeyPageDriver driver;
    WizardFixture& fixture = driver.fixture();
    WriteSampleTexts(fixture);
    if (!fixture.Start()) {
        return texts;
    }
    MainWindow& window = fixture.window();
    if (whileRunning) {
        QApplication::setPalette(*whileRunning);
    }
    texts.insert(MeasureTexts(window, QStringLiteral("presentation")));

    window.GoToStep(Step::Keys);
    for (int i = 0; i < 3; ++i) {
        driver.AddThroughPage(i, QString::number(123450 + i));
    }
    // Rows of both stripes, the second deselected; a key on its way into the list.
    QTest::mouseClick(driver.selectImage(1), Qt::LeftButton);
    driver.titles()->setCurrentIndex(3);
    driver.TypeNumber(QStringLiteral("777"));
    texts.insert(MeasureTexts(window, QStringLiteral("keys")));
    texts.insert(QStringLiteral("keys/cmbOpere popup"), MeasurePopup(*driver.titles()));

    if (!OpenCustomerStep(fixture) || !Fill(fixture, ValidCustomerValues())) {
        return {};
    }
    texts.insert(MeasureTexts(window, QStringLiteral("customer")));

    window.GoToStep(Step::Consent);
    auto* consent = fixture.Find<QRadioButton>(QStringLiteral("optPrivacySi"));
    QTest::mouseClick(consent, Qt::LeftButton, {}, QPoint(4, consent->height() / 2));
    texts.insert(MeasureTexts(window, QStringLiteral("consent")));

    if (!ChooseWay(window, Way::OnLine)) {
        return {};
    }
    texts.insert(MeasureTexts(window, QStringLiteral("type")));

    window.GoToStep(Step::Summary);
    texts.insert(MeasureTexts(window, QStringLiteral("summary")));
    return texts;
}

}  // namespace

// Under a dark desktop palette the wizard's own pages keep the colours they were designed
// with, checked on what a real X server shows.
class PaletteTest : public QObject {
    Q_OBJECT

public:
    explicit PaletteTest(QString unavailable) : m_unavailable(std::move(unavailable)) {}

private Q_SLOTS:
    void init();
    void cleanup();
    void everyTextIsMeasured();
    void darkPaletteBeforeTheWindowKeepsEveryContrast();
    void darkPaletteWhileRunningKeepsEveryContrast();
    void messageBoxesFollowTheDesktopReadably();

private:
    void CompareWithDesign(const Texts& dark);

    QString m_unavailable;
    QPalette m_desktop;
    Texts m_designed;
};

void PaletteTest::init() {
    if (!m_unavailable.isEmpty()) {
        QSKIP(qPrintable(m_unavailable));
    }
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    m_desktop = QApplication::palette();
    if (m_designed.isEmpty()) {
        m_designed = MeasureEveryStep();
    }
}

void PaletteTest::cleanup() {
    QApplication::setPalette(m_desktop);
}

void PaletteTest::everyTextIsMeasured() {
    // The measure itself: black on the white of the presentation, the customer's data on the
    // summary, the step on show white on dark blue.
    QVERIFY(m_designed.value(QStringLiteral("presentation/txtPres")).contrast > 20);
    QVERIFY(m_designed.value(QStringLiteral("summary/lblRiepRiga1")).contrast > 10);
    QVERIFY(m_designed.value(QStringLiteral("keys/lblStep(1)")).contrast > 10);
    for (const QString& name :
         {QStringLiteral("keys/lblNumChiave(2)"), QStringLiteral("keys/lblOpera(1)"),
          QStringLiteral("keys/cmbOpere"), QStringLiteral("keys/txtNumeroChiave"),
          QStringLiteral("keys/cmbOpere popup"), QStringLiteral("customer/lblRagSociale"),
          QStringLiteral("customer/txtEmail"), QStringLiteral("consent/optPrivacyNo"),
          QStringLiteral("type/lblCondizioniOnLine"), QStringLiteral("summary/lblRiepChiavi(1)"),
          QStringLiteral("summary/lblTipoInvio")}) {
        QVERIFY2(m_designed.contains(name), qPrintable(name));
    }
}

void PaletteTest::CompareWithDesign(const Texts& dark) {
    QStringList faults;
    for (auto it = m_designed.cbegin(); it != m_designed.cend(); ++it) {
        const auto found = dark.constFind(it.key());
        if (found == dark.cend()) {
            faults << it.key() + u" is not shown";
            continue;
        }
        const double needed =
            it->followsDesktop ? std::min(it->contrast, kReadable) : it->contrast - 0.01;
        if (found->contrast < needed) {
            faults << QStringLiteral("%1 %2:1, designed %3:1")
                          .arg(it.key())
                          .arg(found->contrast, 0, 'f', 2)
                          .arg(it->contrast, 0, 'f', 2);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
}

void PaletteTest::darkPaletteBeforeTheWindowKeepsEveryContrast() {
    QApplication::setPalette(DarkPalette());
    CompareWithDesign(MeasureEveryStep());
}

void PaletteTest::darkPaletteWhileRunningKeepsEveryContrast() {
    CompareWithDesign(MeasureEveryStep(DarkPalette()));
}

void PaletteTest::messageBoxesFollowTheDesktopReadably() {
    QApplication::setPalette(DarkPalette());
    WizardFixture fixture(MessageBoxes::Real);
    WriteSampleTexts(fixture);
    QVERIFY(fixture.Start());

    // Esci asks whether to stop; the question is measured while it is open, then answered No.
    std::optional<DrawnText> told;
    QColor ground;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) {
            return;
        }
        poll.stop();
        ProcessPendingEvents();
        const QImage shown =
            box->screen()->grabWindow(box->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        if (const auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            const QRect area(text->mapTo(box, QPoint(0, 0)), text->size());
            told = DrawnText{DrawnContrast(shown, area & shown.rect()), true};
            ground = shown.pixelColor(area.topLeft());
        }
        box->done(QMessageBox::No);
    });
    poll.start();
    QTest::mouseClick(fixture.Find(QStringLiteral("imgEsci")), Qt::LeftButton);
    QVERIFY(told);
    // It takes the desktop's dark ground, and its text stays readable on it.
    QVERIFY2(ground.lightness() < 128, qPrintable(ground.name()));
    QVERIFY2(told->contrast >= kReadable, qPrintable(QString::number(told->contrast)));
}

int main(int argc, char* argv[]) {
    // A real X server of the test's own: what it shows is what is measured.
    const PrivateXServer x;
    if (x.unavailable().isEmpty()) {
        qputenv("DISPLAY", x.display().toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication app(argc, argv);
    PaletteTest test(x.unavailable().isEmpty() ? QString()
                                               : u"no X server can be started: " + x.unavailable());
    return QTest::qExec(&test, argc, argv);
}

#include "test_palette.moc"
