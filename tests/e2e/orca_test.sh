#!/usr/bin/env bash
# A blind customer registers on line with Orca, Debian's screen reader, keyboard only, the
# program and Orca in Italian: on a private X server with a window manager, a session bus and
# the accessibility bus, Orca runs with its debug log and the program starts after it, as on a
# desktop where the screen reader is on. Each step is a table of rows "keys | what Orca must
# say next, in order"; keys are xdotool's names, or "type:TEXT" for text typed key by key.
#
#   orca_test.sh --program PATH --artefacts DIR
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"
# shellcheck source=tests/e2e/orca_lib.sh
source "$here/orca_lib.sh"
e2e_in_session_bus "$0" "$@"
shift
e2e_read_arguments "" "$@"

# hear STEP_NAME < TABLE: each row's keys, then what Orca says.
hear() {
    e2e_step "$1"
    local row keys fragments
    while IFS= read -r row; do
        [ -n "${row// /}" ] || continue
        IFS='|' read -ra fragments <<<"$row"
        keys=$(trim "${fragments[0]}")
        fragments=("${fragments[@]:1}")
        local i
        for i in "${!fragments[@]}"; do
            fragments[$i]=$(trim "${fragments[$i]}")
        done
        if [ "${keys#type:}" != "$keys" ]; then
            orca_type_and_hear "${keys#type:}" "${fragments[@]}"
        else
            orca_press_and_hear "$keys" "${fragments[@]}"
        fi
    done
    e2e_capture "$1"
}

# answer_and_hear KEY NAME FRAGMENT...: the message box up answered with KEY, then Orca must
# say the fragments in order.
answer_and_hear() {
    local key=$1 name=$2
    shift 2
    orca_mark
    e2e_answer_message_box "$key" "$name"
    e2e_wait 8 orca_said "$@" ||
        e2e_fail "after answering $name Orca was to say [$(printf '%s; ' "$@")] but said: [$(
            orca_heard_since "$orca_mark_line" | tr '\n' '|')]"
}

trim() {
    local s=$1
    s=${s#"${s%%[! ]*}"}
    printf '%s' "${s%"${s##*[! ]}"}"
}

e2e_begin orca "$artefacts"
e2e_start_display
e2e_session_bus=yes
orca_start
# No printer: the registration goes on line.
orca_start_program "$program" CUPS_SERVER="$e2e_work/no-scheduler.sock"
e2e_map_characters "Forlì"

orca_mark_line=0
e2e_wait 10 orca_said "Inizio registrazione pannello" "Inizio registrazione" "testo" ||
    e2e_fail "the first step was not read: $(orca_heard_since 0 | tr '\n' '|')"

hear presentation <<'TABLE'
Tab       | Navigazione barra degli strumenti | Freccia destra, Invio o Spazio: fase successiva
shift+Tab | Inizio registrazione sola lettura testo
Tab       | Navigazione barra degli strumenti
Right     | Selezione chiavi pannello | Numero testo | Numero chiave da registrare
TABLE

# A title is heard as it is chosen, in the open list or with the arrows on the closed box, and
# as the box's value when the focus comes back. What the list does is said as it happens: a
# key added, unselected, selected again, removed.
hear keys <<'TABLE'
type:x      | notifica Solo cifre.
type:123456 | 6
Tab         | Titolo CD-ROM casella combinata | Lista CD-ROM registrabli
alt+Down    | Elenco con 49 voci
Down        | IVA: adempimenti e scadenze
Up          | Guida pratica al fisco · Edizione 2024
Return      | Titolo CD-ROM casella combinata
Return      | Numero testo | notifica Chiave 123456 aggiunta e selezionata.
type:234567 | 7
Tab         | Titolo CD-ROM casella combinata
Down        | Guida pratica al fisco · Edizione 2024
Down        | IVA: adempimenti e scadenze
shift+Tab   | Numero testo
Tab         | Titolo CD-ROM casella combinata | IVA: adempimenti e scadenze
Return      | Numero testo | notifica Chiave 234567 aggiunta e selezionata.
Tab Tab     | CD-ROM da registrare | 123456 - Guida pratica al fisco · Edizione 2024 | Elenco con 2 voci
Down        | 234567 - IVA: adempimenti e scadenze spuntata
space       | notifica Chiave 234567 non selezionata: non sarà registrata.
Up          | 123456 - Guida pratica al fisco · Edizione 2024 spuntata
Down        | 234567 - IVA: adempimenti e scadenze | Non selezionata: non sarà registrata.
Return      | notifica Chiave 234567 selezionata.
Delete      | Confermi l'eliminazione della chiave selezionata? | 234567 - IVA: adempimenti e scadenze | Sì pulsante
TABLE

# The key named in the question is removed; the list says so once the window is back.
answer_and_hear Return delete-question "123456 - Guida pratica al fisco · Edizione 2024" \
    "notifica Chiave 234567 eliminata."

# A quit question answered No: the control that had the focus is named again, in its step.
orca_press_and_hear Escape "Interrompo la procedura di registrazione?" "Sì pulsante"
answer_and_hear Escape quit-question "Selezione chiavi pannello" \
    "123456 - Guida pratica al fisco · Edizione 2024"

hear keys-done <<'TABLE'
Tab         | Navigazione barra degli strumenti
Right       | Inserimento anagrafica pannello | Rag. Sociale (*) testo
TABLE

hear customer-data <<'TABLE'
type:rossi srl | l
Tab            | Cod. Cli. testo
shift+Tab      | Rag. Sociale (*) testo | ROSSI SR
Tab Tab        | Nominativo testo
Tab            | Indirizzo (*) testo
type:via roma 1 | 1
Tab            | Città (*) testo
type:Forlì     | i latina minuscola con accento grave
Tab            | CAP (*) testo
type:4012      | 2
Tab            | Il valore inserito non è valido. | OK pulsante
TABLE

# The box answered, the field that takes the focus back is named again.
answer_and_hear Return refused-postcode "CAP (*) testo"

hear customer-data-corrected <<'TABLE'
type:47121     | 1
Tab            | Provincia (*) testo
type:fc        | c
Tab            | P. IVA/C.F. testo
type:01234567897 | 7
Tab            | E-mail (*) testo
type:info@rossi.example | e
Tab            | Tel. (*) testo
type:0543 123456 | 6
Tab Tab        | Navigazione barra degli strumenti
Right          | Consenso dati personali pannello | Consenso dati personali sola lettura testo
TABLE

hear consent <<'TABLE'
Tab            | Consenso dati personali | Acconsento | non selezionato pulsante radio
space          | selezionato
Tab            | Navigazione barra degli strumenti
Right          | Tipo di registrazione pannello | Tipo di registrazione | Tramite fax | non selezionato pulsante radio
TABLE

# No printer: the fax option is offered all the same (the card would be saved as a file) and
# has the focus on entry; Down goes to On line.
hear registration-type <<'TABLE'
Down           | On line | non selezionato pulsante radio | Vi collegherà al sito www.oriv.example
space          | selezionato
Tab            | Navigazione barra degli strumenti
Right          | Riepilogo pannello | ROSSI SRL etichetta
TABLE

# Each summary line once, whole, from the top; the key lines inside the list they belong to.
hear summary <<'TABLE'
Tab            | P.I./C.F. 01234567897 etichetta
Tab            | VIA ROMA 1 - 47121 FORLÌ (FC) etichetta
Tab            | Tel.: 0543 123456 - E-Mail: info@rossi.example etichetta
Tab            | CD-ROM da registrare | elenco | 123456 - Guida pratica al fisco · Edizione 2024 (n.s.: MA-123456) etichetta
Tab            | Tipo di registrazione: On line etichetta
Tab            | Navigazione barra degli strumenti
shift+Tab      | Tipo di registrazione: On line etichetta
TABLE

e2e_step "completion"
orca_press_and_hear Return "Registrazione nuovo utente" "Sì"
e2e_answer_message_box s success-question
e2e_wait_for_exit 15
[ -s "$e2e_recorded_url" ] || e2e_fail "no address reached the browser"
e2e_step "registered on line, every step heard"
