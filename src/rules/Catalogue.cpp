#include "rules/Catalogue.h"

#include <array>

namespace orivreg {
namespace {

// The order of this list is the order of the titles in the combo.
constexpr char16_t kProductCodes[] =
    u"FISCO24CD;IVACD;BILANCIOCD;PAGHECD;CONDOMCD;LOCAZCD;SUCCCD;NOTAICD;SOCCD;APPALTICD;"
    u"EDILCD;SICURCD;PRIVACYCD;LAVOROCD;PREVCD;AGRICD;DOGANECD;TRIBLOCCD;CONTABCD;ENTICD;"
    u"CONTENZCD;RISCOSCD;ANTIRICCD;STRADACD;AMBIENTECD;ENERGIACD;CATASTOCD;ESTIMOCD;TOPOCD;"
    u"STRUTTCD;IMPIANTICD;ACUSTICD;MEDLAVCD;FARMACD;SCUOLACD;COMUNICD;ANAGRCD;POLLOCCD;"
    u"CONTRPACD;TURISMOCD;COMMCD;ARTIGCD;PROCCIVCD;PROCCIV2CD;PENALECD;FAMIGLIACD;ESECCD;"
    u"MARCHICD;ASSICCD;GLOSSCD;DEMO1CD";

struct CatalogueEntry {
    const char16_t* code;
    const char16_t* title;
};

// DEMO1CD has no title of its own: the combo shows it under its code. The last three entries
// are aliases, shorter codes that older keys carry.
constexpr std::array kTitles{
    CatalogueEntry{u"FISCO24CD", u"Guida pratica al fisco · Edizione 2024"},
    CatalogueEntry{u"IVACD", u"IVA: adempimenti e scadenze"},
    CatalogueEntry{u"BILANCIOCD", u"Il bilancio d'esercizio spiegato"},
    CatalogueEntry{u"PAGHECD", u"Paghe e contributi · Prontuario"},
    CatalogueEntry{u"CONDOMCD", u"*Novità* Il condominio in pratica"},
    CatalogueEntry{u"LOCAZCD", u"Contratti di locazione: formulario"},
    CatalogueEntry{u"SUCCCD", u"Successioni e donazioni"},
    CatalogueEntry{u"NOTAICD", u"Formulario per lo studio notarile"},
    CatalogueEntry{u"SOCCD", u"Società di persone e di capitali"},
    CatalogueEntry{u"APPALTICD", u"Appalti pubblici · Norme e moduli"},
    CatalogueEntry{u"EDILCD", u"Edilizia e urbanistica commentate"},
    CatalogueEntry{u"SICURCD", u"Sicurezza nei cantieri"},
    CatalogueEntry{u"PRIVACYCD", u"Protezione dei dati in azienda"},
    CatalogueEntry{u"LAVOROCD", u"Diritto del lavoro · Massimario"},
    CatalogueEntry{u"PREVCD", u"Previdenza e pensioni"},
    CatalogueEntry{u"AGRICD", u"L'impresa agricola"},
    CatalogueEntry{u"DOGANECD", u"Dogane e commercio con l'estero"},
    CatalogueEntry{u"TRIBLOCCD", u"Tributi locali: guida ai regolamenti"},
    CatalogueEntry{u"CONTABCD", u"Contabilità semplificata"},
    CatalogueEntry{u"ENTICD", u"Enti non commerciali e volontariato"},
    CatalogueEntry{u"CONTENZCD", u"Il contenzioso tributario"},
    CatalogueEntry{u"RISCOSCD", u"Riscossione e cartelle"},
    CatalogueEntry{u"ANTIRICCD", u"Antiriciclaggio per i professionisti"},
    CatalogueEntry{u"STRADACD", u"*Aggiornato* Circolazione stradale"},
    CatalogueEntry{u"AMBIENTECD", u"Ambiente e rifiuti · Guida operativa"},
    CatalogueEntry{u"ENERGIACD", u"Efficienza energetica degli edifici"},
    CatalogueEntry{u"CATASTOCD", u"Catasto e volture"},
    CatalogueEntry{u"ESTIMOCD", u"Estimo e valutazioni immobiliari"},
    CatalogueEntry{u"TOPOCD", u"Topografia applicata"},
    CatalogueEntry{u"STRUTTCD", u"Calcolo strutturale: esempi svolti"},
    CatalogueEntry{u"IMPIANTICD", u"Impianti elettrici civili"},
    CatalogueEntry{u"ACUSTICD", u"Acustica in edilizia"},
    CatalogueEntry{u"MEDLAVCD", u"Medicina del lavoro"},
    CatalogueEntry{u"FARMACD", u"Prontuario dei farmaci per l'infermiere"},
    CatalogueEntry{u"SCUOLACD", u"La scuola: norme e circolari"},
    CatalogueEntry{u"COMUNICD", u"Il Comune: atti e procedimenti"},
    CatalogueEntry{u"ANAGRCD", u"Servizi demografici e anagrafe"},
    CatalogueEntry{u"POLLOCCD", u"Polizia locale · Sanzioni e verbali"},
    CatalogueEntry{u"CONTRPACD", u"I contratti degli enti pubblici"},
    CatalogueEntry{u"TURISMOCD", u"Turismo e strutture ricettive"},
    CatalogueEntry{u"COMMCD", u"Commercio e pubblici esercizi"},
    CatalogueEntry{u"ARTIGCD", u"L'impresa artigiana"},
    CatalogueEntry{u"PROCCIVCD", u"Formulario del processo civile"},
    CatalogueEntry{u"PROCCIV2CD", u"Formulario del processo civile"},
    CatalogueEntry{u"PENALECD", u"Diritto penale e leggi collegate"},
    CatalogueEntry{u"FAMIGLIACD", u"Famiglia · Separazione e divorzio"},
    CatalogueEntry{u"ESECCD", u"Esecuzioni e procedure concorsuali"},
    CatalogueEntry{u"MARCHICD", u"Marchi, brevetti e diritto d'autore"},
    CatalogueEntry{u"ASSICCD", u"Assicurazioni e risarcimento"},
    CatalogueEntry{u"GLOSSCD", u"Glossario giuridico italiano-inglese"},
    CatalogueEntry{u"FISCD", u"Guida pratica al fisco · Edizione 2024"},
    CatalogueEntry{u"CONDCD", u"*Novità* Il condominio in pratica"},
    CatalogueEntry{u"LAVCD", u"Diritto del lavoro · Massimario"},
};

}  // namespace

QStringList ProductCodeList() {
    static const QStringList codes = QString::fromUtf16(kProductCodes).split(u';');
    return codes;
}

QString TitleForCode(QStringView code) {
    for (const CatalogueEntry& entry : kTitles) {
        if (code == QStringView(entry.code)) {
            return QString::fromUtf16(entry.title);
        }
    }
    return {};
}

std::vector<TitleChoice> TitleChoices(const QStringList& productCodes) {
    std::vector<TitleChoice> choices;
    choices.reserve(static_cast<size_t>(productCodes.size()));
    for (int i = 0; i < productCodes.size(); ++i) {
        const QString& code = productCodes.at(i);
        if (code.isEmpty()) {
            continue;
        }
        const QString title = TitleForCode(code);
        choices.push_back({title.isEmpty() ? code : title, i});
    }
    return choices;
}

}  // namespace orivreg
