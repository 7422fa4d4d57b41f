#include "submit/RegistrationCard.h"

#include "kit/Controls.h"
#include "kit/Typefaces.h"
#include "platform/Printer.h"
#include "rules/IsolatedText.h"
#include "submit/CardPlacement.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <array>

namespace orivreg {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;
constexpr double kPointsPerInch = 72.0;
constexpr double kMetresPerInch = 0.0254;
// The gap between a field's caption and its value.
constexpr double kValueGapTwips = 20;
// One screen pixel, the width the card's lines were drawn with.
constexpr double kLineWidthTwips = 15;
constexpr double kLeftMarginTwips = 225;
constexpr double kFirstKeyLineTopTwips = 6120;
constexpr double kKeyLinePitchTwips = 345;

const QString kDocumentName = QStringLiteral("Scheda di registrazione nuovo utente");

struct FieldRow {
    QLatin1StringView name;
    double top;
    QString CustomerData::*value;
};

// Top to bottom, as the card shows them.
const std::array kFieldRows{
    FieldRow{QLatin1StringView("lblRagSociale"), 2025, &CustomerData::ragSociale},
    FieldRow{QLatin1StringView("lblEstensione"), 2325, &CustomerData::estensione},
    FieldRow{QLatin1StringView("lblIndirizzo"), 2625, &CustomerData::indirizzo},
    FieldRow{QLatin1StringView("lblPIVA"), 2925, &CustomerData::piva},
    FieldRow{QLatin1StringView("lblCitta"), 3225, &CustomerData::citta},
    FieldRow{QLatin1StringView("lblProvincia"), 3525, &CustomerData::provincia},
    FieldRow{QLatin1StringView("lblCAP"), 3825, &CustomerData::cap},
    FieldRow{QLatin1StringView("lblTel"), 4125, &CustomerData::tel},
    FieldRow{QLatin1StringView("lblFax"), 4440, &CustomerData::fax},
    FieldRow{QLatin1StringView("lblEmail"), 4740, &CustomerData::email},
    FieldRow{QLatin1StringView("lblCodCli"), 5040, &CustomerData::codCli},
};

// The card was designed in Arial; Liberation Sans stands in for it with the same widths, named
// directly so that loading the card's fonts runs no substitute search.
QFont CardFont(double points, bool bold = false, bool italic = false) {
    QFont font(InstalledFamily(u"Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    // Unhinted outlines keep the widths the same at every resolution, so a text measured
    // once in twips prints as wide as measured.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QRectF AtTwips(double left, double top, double width = 0, double height = 0) {
    return {left, top, width, height};
}

QRectF ToDevice(const QRectF& twips, double scale) {
    return {twips.topLeft() * scale, twips.size() * scale};
}

}  // namespace

QString CardCaption(const QString& windowCaption) {
    return QString(windowCaption).remove(QStringLiteral("(*)")) + u": ";
}

QSizeF TextSizeInTwips(const QFont& font, const QString& text) {
    // Measured on a device of 1440 dots per inch, where a dot is a twip.
    static const QImage twipDevice = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = qRound(kTwipsPerInch / kMetresPerInch);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    const QFontMetricsF metrics(font, &twipDevice);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

RegistrationCard::RegistrationCard(const QString& faxNumber) {
    const QFont body = CardFont(11.25);
    const QFont bodyBold = CardFont(11.25, true);

    AddLabel(QStringLiteral("lblIntestazione"), CardFont(12, true),
             QStringLiteral("SCHEDA DI REGISTRAZIONE NUOVO UTENTE CD-ROM"),
             AtTwips(0, 0, 11000, 330), false)
        .centred = true;
    AddLabel(QStringLiteral("lblDestinatario"), body, QStringLiteral("Spett.le Oriv"),
             AtTwips(7830, 855, 1650, 285), false);
    AddLabel(QStringLiteral("lblDestnatarioFax"), body, u"Fax n. " + faxNumber,
             AtTwips(7830, 1170, 2655, 330), false);
    AddLabel(QStringLiteral("lblDatiAnagrafici"), bodyBold, QStringLiteral("Dati anagrafici:"),
             AtTwips(kLeftMarginTwips, 1755));
    for (const FieldRow& row : kFieldRows) {
        AddLabel(ElementName(row.name, 0), body, QString(), AtTwips(kLeftMarginTwips, row.top));
        AddLabel(ElementName(row.name, 1), body, QString(), AtTwips(kLeftMarginTwips, row.top));
    }
    AddLabel(QStringLiteral("lblOpere"), bodyBold, QStringLiteral("CD-ROM da registrare:"),
             AtTwips(kLeftMarginTwips, 5760));
    for (int i = 0; i < kKeyLineCount; ++i) {
        AddLabel(ElementName(QStringLiteral("lblRiepChiavi"), i), body,
                 QStringLiteral("000000 - Titolo Opera"),
                 AtTwips(kLeftMarginTwips, kFirstKeyLineTopTwips + kKeyLinePitchTwips * i));
    }
    AddLabel(QStringLiteral("lblDatiPersonali"), CardFont(9.75, false, true),
             QStringLiteral("Acconsento al trattamento dei dati personali (DLG n. 196/2003 - "
                            "Codice in materia di protezione dei dati personali)"),
             AtTwips(kLeftMarginTwips, 9720));
    AddLabel(QStringLiteral("lblPiede"), CardFont(12), QStringLiteral("Luogo, data"),
             AtTwips(kLeftMarginTwips, 10170));
    AddLabel(QStringLiteral("lblFirma"), CardFont(12), QStringLiteral("Firma"),
             AtTwips(8055, 10755));

    const QString line = QStringLiteral("Line1");
    m_lines = {
        {ElementName(line, 0), QLineF(6660, 11340, 10125, 11340)},
        {ElementName(line, 1), QLineF(225, 9855, 10530, 9855)},
        {ElementName(line, 2), QLineF(225, 1710, 10530, 1710)},
        {ElementName(line, 3), QLineF(225, 5625, 10530, 5625)},
    };
}

CardLabel& RegistrationCard::AddLabel(const QString& name, const QFont& font, const QString& text,
                                      const QRectF& geometry, bool autoSize) {
    CardLabel& label = m_labels.emplace_back();
    label.name = name;
    label.font = font;
    label.geometry = geometry;
    label.autoSize = autoSize;
    SetText(label, text);
    return label;
}

void RegistrationCard::SetText(CardLabel& label, const QString& text) {
    label.text = text;
    if (label.autoSize) {
        label.geometry.setSize(TextSizeInTwips(label.font, text));
    }
}

const CardLabel* RegistrationCard::Label(QStringView name) const {
    for (const CardLabel& label : m_labels) {
        if (label.name == name) {
            return &label;
        }
    }
    return nullptr;
}

CardLabel* RegistrationCard::FindLabel(QStringView name) {
    return const_cast<CardLabel*>(std::as_const(*this).Label(name));
}

void RegistrationCard::SetFields(
    const std::function<QString(const QString& labelName)>& windowCaption,
    const CustomerData& customer) {
    for (const FieldRow& row : kFieldRows) {
        CardLabel* caption = FindLabel(ElementName(row.name, 0));
        CardLabel* value = FindLabel(ElementName(row.name, 1));
        SetText(*caption, CardCaption(windowCaption(row.name)));
        SetText(*value, IsolatedText(customer.*row.value));
        value->geometry.moveLeft(caption->geometry.left() + caption->geometry.width() +
                                 kValueGapTwips);
    }
}

void RegistrationCard::SetKeyLines(const QStringList& lines) {
    for (int i = 0; i < kKeyLineCount; ++i) {
        CardLabel* keyLine = FindLabel(ElementName(QStringLiteral("lblRiepChiavi"), i));
        SetText(*keyLine, i < lines.size() ? lines.at(i) : QString());
    }
}

void RegistrationCard::SetPlaceAndDate(const QString& placeAndDate) {
    SetText(*FindLabel(u"lblPiede"), placeAndDate);
}

void RegistrationCard::Paint(QPainter& painter, int resolutionDpi) const {
    const double scale = resolutionDpi / kTwipsPerInch;
    const QRectF card = ToDevice(QRectF(0, 0, kWidthTwips, kHeightTwips), scale);

    painter.save();
    painter.setClipRect(card);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, kLineWidthTwips * scale, Qt::SolidLine, Qt::FlatCap));
    for (const CardLine& line : m_lines) {
        painter.drawLine(QLineF(line.line.p1() * scale, line.line.p2() * scale));
    }

    painter.setPen(Qt::black);
    for (const CardLabel& label : m_labels) {
        if (label.text.isEmpty()) {
            continue;
        }
        QRectF box = ToDevice(label.geometry, scale);
        int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
        if (label.centred) {
            flags |= Qt::AlignHCenter;
        } else {
            // A text longer than its label runs on to the card's edge, where it is cut.
            flags |= Qt::AlignLeft;
            box.setRight(std::max(box.right(), card.right()));
        }
        painter.setFont(label.font);
        painter.drawText(box, flags, label.text);
    }
    painter.restore();
}

void RegistrationCard::PaintOnSheet(QPainter& painter, const PrintSheet& sheet) const {
    const QSizeF cardPoints(kWidthTwips / kTwipsPerPoint, kHeightTwips / kTwipsPerPoint);
    const CardPlacement placement = PlaceCard(cardPoints, sheet.printable);
    const double dotsPerPoint = sheet.resolutionDpi / kPointsPerInch;
    painter.save();
    painter.translate(placement.topLeft * dotsPerPoint);
    painter.scale(placement.scale, placement.scale);
    Paint(painter, sheet.resolutionDpi);
    painter.restore();
}

PrintOutcome RegistrationCard::PrintCard(PrinterService& printers) const {
    return printers.PrintPage(kDocumentName, [this](QPainter& painter, const PrintSheet& sheet) {
        PaintOnSheet(painter, sheet);
    });
}

}  // namespace orivreg
