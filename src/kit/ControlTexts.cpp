/*
 * Builds the program's tables of control texts as "key=value" strings and applies them to a
 * window's controls by object name. SplitEntry separates key and value. ParseControlKey reads the
 * key as a name with an optional element index, and FindControl rebuilds the object name with
 * ElementName and searches the window's children for it. SetPointers, SetToolTips and SetCaptions
 * each run one table through that path and skip entries that find no control. The caption table
 * also takes label captions from the customer field table and puts the site host into one note.
 */
#include "kit/ControlTexts.h"

#include "kit/Controls.h"
#include "rules/CustomerFieldTable.h"

#include <QAbstractButton>
#include <QLabel>
#include <QUrl>
#include <QWidget>

namespace orivreg {
namespace {

// Every occurrence of this marker in a caption's value becomes a line break.
const QString kLineBreakMarker = QStringLiteral("%vbCrLf%");
const QString kPointerFile = QStringLiteral("ActiveCursor.cur");

// Controls that are neither labels nor buttons keep their text.
void SetCaption(QWidget& control, const QString& caption) {
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        label->setText(caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->setText(caption);
    }
}

}  // namespace

ControlTextEntry SplitEntry(QStringView entry) {
    // Example: "a=b=c" gives key "a" and value "b=c". An entry with no "=" is all key, with an
    // empty value.
    const qsizetype equals = entry.indexOf(u'=');
    if (equals < 0) {
        return {entry.toString(), QString()};
    }
    return {entry.left(equals).toString(), entry.mid(equals + 1).toString()};
}

std::optional<ControlKey> ParseControlKey(QStringView key) {
    // Only a closing parenthesis marks an index, so "a(b" is taken as a plain name.
    if (!key.endsWith(u')')) {
        return ControlKey{key.toString(), std::nullopt};
    }
    const qsizetype open = key.indexOf(u'(');
    // A key with no "(" or with an empty name, such as "(3)", parses to nothing.
    if (open <= 0) {
        return std::nullopt;
    }
    // Example: in "imgDelete(12)" the "(" is at 9 and the size is 13, so mid(10, 2) gives "12".
    const QStringView digits = key.mid(open + 1, key.size() - open - 2);
    // At most nine digits, so toInt stays below 1,000,000,000 and cannot overflow an int.
    if (digits.isEmpty() || digits.size() > 9) {
        return std::nullopt;
    }
    // Only ASCII digits are accepted, so signs and spaces give nothing.
    for (QChar c : digits) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
    }
    return ControlKey{key.left(open).toString(), digits.toInt()};
}

QWidget* FindControl(const QWidget& window, QStringView key) {
    const std::optional<ControlKey> parsed = ParseControlKey(key);
    if (!parsed || parsed->name.isEmpty()) {
        return nullptr;
    }
    // The index is written back in ElementName's form, so "x(007)" looks up "x(7)".
    const QString objectName =
        parsed->index ? ElementName(parsed->name, *parsed->index) : parsed->name;
    // Qt's findChild searches all descendants by default and returns the first widget with that
    // name.
    return window.findChild<QWidget*>(objectName);
}

QString SiteHost(const QString& siteAddress) {
    // QUrl takes an address without a scheme as a path, and its host is then empty.
    return QUrl(siteAddress).host();
}

QStringList PointerEntries() {
    static const QStringList controls{
        QStringLiteral("imgAggiungiChiave"), QStringLiteral("imgDelete(0)"),
        QStringLiteral("imgSelChiave(0)"),   QStringLiteral("imgEsci"),
        QStringLiteral("imgStampa"),         QStringLiteral("imgAvanti"),
        QStringLiteral("imgIndietro"),       QStringLiteral("optPrivacySi"),
        QStringLiteral("optPrivacyNo"),      QStringLiteral("optStampa"),
        QStringLiteral("optOnLine"),
    };
    QStringList entries;
    for (const QString& control : controls) {
        // Every entry carries the same file name; SetPointers reads only the keys.
        entries << control + u'=' + kPointerFile;
    }
    return entries;
}

QStringList ToolTipEntries() {
    return {
        QStringLiteral("cmbOpere=Lista CD-ROM registrabli"),
        QStringLiteral("txtNumeroChiave=Numero chiave da registrare"),
        QStringLiteral("imgAggiungiChiave=Aggiungi la chiave indicata alla lista"),
        QStringLiteral("imgDelete=Elimina la chiave dalla lista"),
        QStringLiteral("imgSelChiave=Seleziona/Deseleziona la chiave"),
        QStringLiteral("optOnLine="),
        QStringLiteral("optStampa="),
        QStringLiteral("imgEsci=Interrompi la registrazione"),
        QStringLiteral("imgStampa=Completa la registrazione"),
        QStringLiteral("imgAvanti=Fase successiva"),
        QStringLiteral("imgIndietro=Fase precedente"),
    };
}

QStringList CaptionEntries(const QString& siteHost) {
    QStringList entries{
        QStringLiteral("optPrivacyNo=Non acconsento"),
        QStringLiteral("optPrivacySi=Acconsento"),
        QStringLiteral("lblTitoloOpere=Titolo CD-ROM"),
        QStringLiteral("lblTitoloNumero=Numero"),
        QStringLiteral("lblCampiObbligatori=(*) = Campo obbligatorio"),
    };
    // The customer fields' labels take their captions from the field table.
    for (const CustomerFieldRow& field : CustomerFieldRows()) {
        // The field rows' entries come between the fixed captions. When two entries name the same
        // control, the later one wins.
        entries << LabelNameOf(field) + u'=' + field.caption;
    }
    entries += QStringList{
        QStringLiteral("optStampa=Tramite fax"),
        QStringLiteral("optOnLine=On line"),
        QStringLiteral("lblDatiAnagrafici=Dati anagrafici"),
        QStringLiteral("lblListaOpere=CD-ROM da registrare"),
        QStringLiteral("lblSpiegazioneTipoInvio=Selezionare il tipo di registrazione:"),
        QStringLiteral("lblCondizioniViaFax=(¹) Senza una stampante installata il modulo viene "
                       "salvato in un file PDF."),
        QStringLiteral("lblCondizioniOnLine=(²) È necessario essere collegati ad internet ed "
                       "avere indicato un'email."),
        QStringLiteral("lblNoteViaFax=Stamperà il modulo sulla stampante predefinita (¹)."),
        QStringLiteral("lblNoteOnLine=Vi collegherà al sito ") + siteHost +
            QStringLiteral(" per la registrazione (²)."),
    };
    return entries;
}

QString WindowCaption(const QString& siteHost) {
    return QStringLiteral("Registrazione nuovo utente - Oriv - ") + siteHost;
}

void SetPointers(QWidget& window, const QStringList& entries) {
    // Every listed control gets the pointer of imgEsci. Without imgEsci the table sets nothing.
    const auto* source = qobject_cast<ImageButton*>(FindControl(window, u"imgEsci"));
    if (!source) {
        return;
    }
    const QCursor pointer = source->MouseIcon();
    for (const QString& entry : entries) {
        const ControlTextEntry parsed = SplitEntry(entry);
        if (QWidget* control = FindControl(window, parsed.key)) {
            control->setCursor(pointer);
        }
    }
}

void SetToolTips(QWidget& window, const QStringList& entries) {
    for (const QString& entry : entries) {
        const ControlTextEntry parsed = SplitEntry(entry);
        if (QWidget* control = FindControl(window, parsed.key)) {
            // ImageButton turns a tooltip change into its accessible name, so this also names
            // buttons for screen readers.
            control->setToolTip(parsed.value);
        }
    }
}

void SetCaptions(QWidget& window, const QString& windowCaption, const QStringList& entries) {
    window.setWindowTitle(windowCaption);
    for (const QString& entry : entries) {
        // Empty entries are skipped. An entry without "=" still sets an empty caption.
        if (entry.isEmpty()) {
            continue;
        }
        ControlTextEntry parsed = SplitEntry(entry);
        parsed.value.replace(kLineBreakMarker, QStringLiteral("\n"));
        if (QWidget* control = FindControl(window, parsed.key)) {
            SetCaption(*control, parsed.value);
        }
    }
}

}  // namespace orivreg
