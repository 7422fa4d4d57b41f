#pragma once

#include <QString>

// The program's messages as the user reads them, written out here once, apart from the code
// that shows them, so that a test catches a changed word.
namespace orivreg::testing {

inline const QString kTitle = QStringLiteral("Registrazione nuovo utente");

inline const QString kQuitQuestion = QStringLiteral("Interrompo la procedura di registrazione?");
inline const QString kNoKeySelected = QStringLiteral("È necessario selezionare almeno una chiave.");
inline const QString kSelectionLimit =
    QStringLiteral("Non è possibile selezionare nessuna altra chiave.");
inline const QString kDeleteQuestion =
    QStringLiteral("Confermi l'eliminazione della chiave selezionata?");
inline const QString kConsentNeeded = QStringLiteral(
    "È necessario acconsentire al trattamento dei dati personali per proseguire con la "
    "registrazione.");
inline const QString kNoChoiceMessage =
    QStringLiteral("È necessario selezionare un tipo di registrazione.");
inline const QString kInvalidValue = QStringLiteral("Il valore inserito non è valido.");
// A value the field takes but that looks wrong: %1 the value, %2 the field's caption, %3 why.
inline const QString kDoubtfulValue =
    QStringLiteral("\"%1\" nel campo \"%2\" non sembra corretto (%3): controllarlo?");
inline const QString kVatCheckDigitWrong =
    QStringLiteral("la cifra di controllo della partita IVA non corrisponde");
inline const QString kNotAFiscalCode = QStringLiteral("non ha la forma di un codice fiscale");
inline const QString kFiscalCodeCheckWrong =
    QStringLiteral("il carattere di controllo del codice fiscale non corrisponde");
inline const QString kNoSuchProvince =
    QStringLiteral("non è la sigla di una provincia italiana, EE per l'estero");
inline const QString kPasteCut = QStringLiteral(
    "Il testo incollato è più lungo di quanto il campo possa contenere: è stato inserito solo "
    "l'inizio.");

// A key number left in the box on leaving the key step (%1 the number), and why it cannot be
// added.
inline const QString kUnaddedKeyQuestion =
    QStringLiteral("La chiave %1 non è stata aggiunta all'elenco. Aggiungerla?");
inline const QString kCannotAddNoTitle = QStringLiteral(
    "Non è possibile aggiungere la chiave %1: scegliere prima il titolo del CD-ROM.");
inline const QString kCannotAddNotANumber = QStringLiteral(
    "Non è possibile aggiungere la chiave %1: il numero della chiave è di sei cifre.");
inline const QString kCannotAddListed =
    QStringLiteral("Non è possibile aggiungere la chiave %1: è già nell'elenco con questo titolo.");
inline const QString kCannotAddSelectionFull = QStringLiteral(
    "Non è possibile aggiungere la chiave %1: sono già selezionate dieci chiavi e non sarebbe "
    "registrata. Deselezionarne una per aggiungerla.");

// The hints of the key step's add button.
inline const QString kChooseTitleFirstHint =
    QStringLiteral("Scegliere prima il titolo del CD-ROM.");
inline const QString kTypeNumberFirstHint =
    QStringLiteral("Scrivere prima il numero della chiave.");
inline const QString kSixDigitsHint = QStringLiteral("Il numero della chiave è di sei cifre.");
inline const QString kAlreadyListedHint =
    QStringLiteral("La chiave è già nell'elenco con questo titolo.");
inline const QString kAddedUnselectedHint =
    QStringLiteral("Chiave aggiunta ma non selezionata: sono già selezionate dieci chiavi.");
// What the key list has just done; %1 is the key number.
inline const QString kAddedSelectedHint = QStringLiteral("Chiave %1 aggiunta e selezionata.");
inline const QString kNowSelectedHint = QStringLiteral("Chiave %1 selezionata.");
inline const QString kNowUnselectedHint =
    QStringLiteral("Chiave %1 non selezionata: non sarà registrata.");
inline const QString kRemovedHint = QStringLiteral("Chiave %1 eliminata.");

inline const QString kOnLineQuestion =
    QStringLiteral("La registrazione on line è stata eseguita con successo?");
inline const QString kOnLineFailed = QStringLiteral("La registrazione on line è fallita.");
inline const QString kPrintQuestion =
    QStringLiteral("La stampa della scheda di registrazione ha avuto successo?");
inline const QString kPrintFailed =
    QStringLiteral("La stampa della scheda di registrazione è fallita.");
inline const QString kOtherPrinter =
    QStringLiteral("Stampare la scheda di registrazione su un'altra stampante?");
inline const QString kSaveInstead = QStringLiteral(
    "Salvare la scheda di registrazione in un file PDF, da stampare altrove o inviare via fax?");
// %1 the file as the user reads it, %2 the publisher's fax number.
inline const QString kSavedQuestion = QStringLiteral(
    "La scheda di registrazione è stata salvata nel file:\n%1\n\n"
    "Stamparla, firmarla e inviarla via fax al numero %2 indicato sulla scheda.\n\n"
    "La registrazione è terminata?");
// %1 the file, %2 why it could not be written.
inline const QString kSaveFailed =
    QStringLiteral("Non è stato possibile salvare la scheda di registrazione nel file:\n%1\n\n%2");
inline const QString kSuggestedCardName = QStringLiteral("Scheda di registrazione OrivReg.pdf");

}  // namespace orivreg::testing
