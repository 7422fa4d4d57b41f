#!/usr/bin/env bash
# A whole registration, driven as a person drives the program: a real X server with a window
# manager, real key presses and mouse clicks (xdotool), a screenshot of every step.
#
#   registration_test.sh --program PATH --artefacts DIR [--way online|fax]
#                        [--hands mouse|keyboard] [--data checks|sample] [--scale 1|2]
#                        [--docs DIR]
#
# The user adds two keys, deselects the first, adds a third, fills every customer field,
# consents, chooses the registration type, presses Enter on the summary and answers "Sì" to
# the success question; the program then ends.
#   online: the address that reaches the browser (a recording stand-in named by BROWSER) is
#           compared with the one built here from the same inputs.
#   fax:    the card goes through a private CUPS scheduler; the text of the PDF document the
#           queue received is checked with pdftotext. Needs root.
#   mouse:    Next, the key number box, a key's select image and the consent are clicked.
#   keyboard: Tab, Shift+Tab, the arrows, Space, Enter and the window's shortcuts alone. On the
#             way, a refused postcode must bring the focus back to its field, and Escape
#             answered with "No" must keep everything typed.
#   --data checks: values with every character the address must escape; sample: the README's.
#   --docs DIR: the six step screenshots are also written to DIR, for the README.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/lib.sh"
# shellcheck source=tests/e2e/cups.sh
source "$here/cups.sh"

way=online
hands=mouse
data=checks
docs=
e2e_scale=1
e2e_read_arguments "way hands data docs scale=e2e_scale" "$@"

site=https://www.oriv.example
# Product codes and titles at positions 0, 1 and 2 of the title list.
codes=(FISCO24CD IVACD BILANCIOCD)
titles=("Guida pratica al fisco · Edizione 2024" "IVA: adempimenti e scadenze"
    "Il bilancio d'esercizio spiegato")
# Typed key texts, and the key numbers the list keeps (a short one is padded with zeros).
typed_keys=(123456 42 987654)
key_numbers=(123456 000042 987654)

# The customer fields in the page's tab order: name, what is typed, what the field keeps
# (some fields turn typed letters into capitals).
fields=(RagSociale CodCli Estensione Indirizzo Citta CAP Provincia PIVA Email Tel Fax)
declare -A typed kept
set_field() { typed[$1]=$2; kept[$1]=${3:-$2}; }
if [ "$data" = checks ]; then
    set_field RagSociale "rossi & figli s.r.l." "ROSSI & FIGLI S.R.L."
    set_field CodCli "50%=?:"
    set_field Estensione 'mario rossi "uff." [b]{c}|\^`' 'MARIO ROSSI "UFF." [B]{C}|\^`'
    set_field Indirizzo "via dell'orso 3/a <scala b> int. #2" \
        "VIA DELL'ORSO 3/A <SCALA B> INT. #2"
    set_field Citta "forlì" "FORLÌ"
    set_field CAP 47121
    set_field Provincia fc FC
    set_field PIVA 01234567897
    set_field Email "m.rossi+ordini@rossi-figli.it"
    set_field Tel "0543 123456"
    set_field Fax "0543/654321"
    place=Forlì
else
    set_field RagSociale "tipografia bianchi s.r.l." "TIPOGRAFIA BIANCHI S.R.L."
    set_field CodCli C0427
    set_field Estensione "anna bianchi" "ANNA BIANCHI"
    set_field Indirizzo "via emilia 112" "VIA EMILIA 112"
    set_field Citta bologna BOLOGNA
    set_field CAP 40121
    set_field Provincia bo BO
    set_field PIVA 01234567897
    set_field Email "anna@bianchi.example"
    set_field Tel "051 123456"
    set_field Fax "051 654321"
    place=Bologna
fi

expected_url() {
    local url="$site/home.htm?$site/asp/OrivReg/index.asp?"
    url+="C0=MA-${key_numbers[1]}&C1=MA-${key_numbers[2]}&AC0=${codes[1]}&AC1=${codes[2]}"
    local -A keys=([RagSociale]=RAGSOCIALE [Estensione]=ESTENSIONE [CodCli]=COD_INTERL
        [Email]=E_MAIL [Indirizzo]=INDIRIZZO [CAP]=CAP [Citta]=CITTA [Provincia]=PROVINCIA
        [Tel]=TELEFONO [Fax]=FAX [PIVA]=PI)
    local field
    for field in RagSociale Estensione CodCli Email Indirizzo CAP Citta Provincia Tel Fax PIVA; do
        url+="&${keys[$field]}=$(e2e_escape_query_value "${kept[$field]}")"
    done
    printf '%s' "$url"
}

e2e_begin "registration-$way-$hands" "$artefacts"
cups_prepare "$way"
e2e_start_display 1920x1200
e2e_map_characters "${typed[*]}"
program_env=("${cups_program_env[@]}")
[ "$e2e_scale" = 1 ] || program_env+=(QT_SCALE_FACTOR="$e2e_scale")
e2e_start_program "$program" "${program_env[@]}"
e2e_step "the window is framed: $e2e_frame_l,$e2e_frame_r,$e2e_frame_t,$e2e_frame_b"
[ "${e2e_frame_t:-0}" -gt 0 ] || e2e_fail "the window has no frame"

if [ "$hands" = mouse ]; then
    # Over a button the pointer is the program's hand, drawn for the screen's scale, its hot
    # spot on the finger tip (10, 2 of the 32 x 32 picture).
    read -r width height hot_x hot_y opaque <<<"$(e2e_pointer_over "$e2e_next_x" "$e2e_buttons_y")"
    e2e_step "pointer over Next: ${width}x$height, hot spot $hot_x,$hot_y, $opaque opaque pixels"
    [ "$width" = $((32 * e2e_scale)) ] && [ "$height" = $((32 * e2e_scale)) ] ||
        e2e_fail "the pointer is ${width}x$height, not $((32 * e2e_scale)) pixels square"
    hot_spot="$((10 * e2e_scale)),$((2 * e2e_scale))"
    [ "$hot_x,$hot_y" = "$hot_spot" ] ||
        e2e_fail "the pointer's hot spot is $hot_x,$hot_y, not $hot_spot"
    [ "${opaque:-0}" -gt $((100 * e2e_scale * e2e_scale)) ] || e2e_fail "the pointer is blank"
fi

step_shots=()
capture_step() {
    e2e_capture "$1"
    step_shots+=("$e2e_last_shot")
}

next() {
    if [ "$hands" = mouse ]; then
        e2e_click_next
    else
        e2e_key Right
    fi
}

# --- step 0: the presentation ---
e2e_step "presentation"
capture_step step0-presentation
if [ "$hands" = keyboard ]; then
    # Tab leads from the text to the button bar, whose focus frame shows where Right acts.
    e2e_key Tab
    e2e_capture button-bar-focused
fi
next

# --- step 1: the keys ---
e2e_step "keys"
add_key() {  # typed key, title position
    [ "$hands" = mouse ] && e2e_click_key_number
    e2e_type "$1"
    e2e_key Tab
    local i
    for ((i = 0; i <= $2; ++i)); do
        e2e_key Down
    done
    e2e_key Return
}
add_key "${typed_keys[0]}" 0
add_key "${typed_keys[1]}" 1
if [ "$hands" = mouse ]; then
    e2e_click_key_select 0
else
    # Tab twice reaches the first row of the list, Space deselects it, Shift+Tab twice comes
    # back to the number box.
    e2e_key Tab Tab space shift+Tab shift+Tab
fi
add_key "${typed_keys[2]}" 2
capture_step step1-keys
# From the number box: the title list, the key list (its last focused row), the button bar.
[ "$hands" = keyboard ] && e2e_key Tab Tab Tab
next

# --- step 2: the customer data ---
e2e_step "customer data"
for field in "${fields[@]}"; do
    [ "$field" = RagSociale ] || e2e_key Tab
    if [ "$hands" = keyboard ] && [ "$field" = CAP ]; then
        e2e_step "a refused postcode brings the focus back"
        e2e_type "${kept[CAP]:0:4}"
        e2e_key Tab
        e2e_answer_message_box Return refused-postcode
        # The whole refused text is selected in the field: what is typed replaces it.
    fi
    e2e_type "${typed[$field]}"
    if [ "$hands" = keyboard ] && [ "$field" = Email ]; then
        e2e_step "Escape, then No, keeps everything typed"
        e2e_key Escape
        e2e_answer_message_box n quit-question
    fi
done
capture_step step2-customer
[ "$hands" = keyboard ] && e2e_key Tab
next

# --- step 3: the consent ---
e2e_step "consent"
if [ "$hands" = mouse ]; then
    # "Acconsento" stands centred in the left half of the page, 5 pixels above its bottom.
    e2e_click $((e2e_page_x + e2e_page_w / 4)) $((e2e_page_y + e2e_page_h - 5 - 9))
else
    e2e_key Tab space
fi
capture_step step3-consent
[ "$hands" = keyboard ] && e2e_key Tab
next

# --- step 4: the registration type ---
e2e_step "registration type: $way"
if [ "$way" = fax ]; then
    # The focus starts on "Tramite fax"; Space chooses it.
    e2e_key space
else
    # Without a printer "Tramite fax" is offered all the same (it saves the card as a file) and
    # has the focus: the arrow moves it on to "On line", and Space chooses that.
    e2e_key Down space
fi
capture_step step4-type
[ "$hands" = keyboard ] && e2e_key Tab
next

# --- step 5: the summary ---
e2e_step "summary"
capture_step step5-summary
e2e_key Return
if [ "$way" = online ]; then
    e2e_answer_message_box s success-question
else
    e2e_answer_message_box s print-question
fi
# Where Escape was pressed and answered No earlier, the confirmed registration ends the program
# all the same: no question whether to interrupt what is done.
e2e_wait_for_exit 15
e2e_step "the program ended"

if [ "$way" = online ]; then
    [ -f "$e2e_recorded_url" ] || e2e_fail "no address reached the browser"
    expected=$(expected_url)
    actual=$(cat "$e2e_recorded_url")
    if [ "$actual" != "$expected" ]; then
        e2e_fail "the browser received
  $actual
instead of
  $expected"
    fi
    e2e_step "the browser received the expected address"
else
    document=$(cups_last_document) || e2e_fail "the queue received no document"
    pdftotext -layout "$document" "$e2e_work/card.txt" || e2e_fail "the card has no text"
    card_date=$(LC_ALL=C.UTF-8 date +'%d %B %Y')
    expected_texts=("Fax n. " "${kept[RagSociale]}" "${kept[Estensione]}"
        "${kept[Indirizzo]}" "${kept[CAP]}" "${kept[Citta]}" "${kept[Provincia]}"
        "${kept[PIVA]}" "${kept[Email]}" "${kept[Tel]}" "${kept[Fax]}" "${kept[CodCli]}"
        "${key_numbers[1]} - ${titles[1]} (n.s.: MA-${key_numbers[1]})"
        "${key_numbers[2]} - ${titles[2]} (n.s.: MA-${key_numbers[2]})"
        "$place, $card_date" Firma)
    for text in "${expected_texts[@]}"; do
        cups_text_contains "$e2e_work/card.txt" "$text" ||
            e2e_fail "\"$text\" is not on the printed card: $(cat "$e2e_work/card.txt")"
    done
    if cups_text_contains "$e2e_work/card.txt" "MA-${key_numbers[0]}"; then
        e2e_fail "the deselected key is on the printed card"
    fi
    e2e_step "the printed card carries the data, the two selected keys, place and date"
fi

if [ -n "$docs" ]; then
    mkdir -p "$docs"
    suffix=
    [ "$e2e_scale" = 1 ] || suffix="@${e2e_scale}x"
    for shot in "${step_shots[@]}"; do
        name=$(basename "$shot" .png)
        cp "$shot" "$docs/${name#[0-9][0-9]-}$suffix.png"
    done
    e2e_step "README screenshots written to $docs"
fi
echo "registration test passed ($way, $hands); screenshots in $artefacts"
