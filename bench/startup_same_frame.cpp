// A floor for the wizard's start-up: a window of the same size showing what the wizard's first
// frame shows (the same pictures, captions, fonts and presentation text) with nothing behind it:
// plain labels, pixmaps rendered once from the same SVG files and one read-only text box. What
// the wizard pays beyond this program is the cost of being a wizard rather than a picture of one.
#include "support/FirstFrame.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSvgRenderer>
#include <QWidget>

namespace {

constexpr int kWizardWidth = 579;
constexpr int kWizardHeight = 355;

QPixmap Rendered(const QString& path, const QSize& size) {
    QSvgRenderer document(path);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    document.render(&painter);
    painter.end();
    return QPixmap::fromImage(std::move(image));
}

QLabel* Picture(QWidget& window, const QString& path, const QRect& place) {
    auto* label = new QLabel(&window);
    label->setGeometry(place);
    label->setPixmap(Rendered(path, place.size()));
    return label;
}

QFont Font(const QString& family, double points, bool bold = false) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace

int main(int argc, char* argv[]) {
    orivreg::bench::StartupClock clock;
    clock.Mark("main");
    QApplication app(argc, argv);
    clock.Mark("application");

    QWidget window;
    window.setWindowTitle(QStringLiteral("Registrazione nuovo utente - Oriv - www.oriv.example"));
    window.resize(kWizardWidth, kWizardHeight);
    window.setFont(Font(QStringLiteral("DejaVu Sans"), 8));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 48, 104));
    window.setPalette(palette);
    window.setAutoFillBackground(true);

    Picture(window, QStringLiteral(":/images/logo.svg"), {0, 0, 125, 70});
    Picture(window, QStringLiteral(":/images/title-strip.svg"), {125, 0, 454, 35});
    Picture(window, QStringLiteral(":/images/heading.svg"), {125, 35, 454, 35});
    const QStringList steps{
        QStringLiteral("Inizio registrazione"),   QStringLiteral("Selezione chiavi"),
        QStringLiteral("Inserimento anagrafica"), QStringLiteral("Consenso dati personali"),
        QStringLiteral("Tipo di registrazione"),  QStringLiteral("Riepilogo")};
    for (int i = 0; i < steps.size(); ++i) {
        const int top = 110 + i * 41;
        Picture(window,
                QString::fromLatin1(i == 0 ? ":/images/step-done.svg" : ":/images/step-todo.svg"),
                {2, top, 20, 20});
        auto* caption = new QLabel(steps[i], &window);
        caption->setWordWrap(true);
        caption->setFont(Font(QStringLiteral("DejaVu Sans"), 8, i == 0));
        caption->setGeometry(24, top - 6, 98, 32);
    }

    QFile text(QStringLiteral(ORIVREG_TEXTS_DIR "/Registrazione.txt"));
    QString presentation;
    if (text.open(QIODevice::ReadOnly)) {
        presentation = QString::fromUtf8(text.readAll());
    }
    auto* box = new QPlainTextEdit(presentation, &window);
    box->setReadOnly(true);
    box->setFont(Font(QStringLiteral("Liberation Sans"), 10));
    box->setGeometry(125, 70, 454, 235);

    Picture(window, QStringLiteral(":/images/button-next.svg"), {230, 310, 100, 36});
    Picture(window, QStringLiteral(":/images/button-quit.svg"), {474, 310, 100, 36});
    clock.Mark("window");

    orivreg::bench::FirstFrameProbe probe(window, clock);
    window.show();
    return app.exec();
}
