# A private CUPS scheduler for the fax runs: its own configuration, spool and socket in a
# temporary directory, so a print system already on the machine is neither used nor changed.
# One raw queue is the default printer; the spooler keeps each document exactly as the program
# sent it, which for Qt's print support is a PDF file whose text pdftotext reads back.
# Needs root and lib.sh (e2e_track, e2e_wait, e2e_fail).

cups_queue=OrivRegCard

# cups_start DIR: starts the scheduler and exports CUPS_SERVER for the clients and the program.
cups_start() {
    cups_dir=$1
    export PATH="$PATH:/usr/sbin:/sbin"
    local command
    for command in cupsd lpadmin lpstat pdftotext; do
        command -v "$command" >/dev/null 2>&1 ||
            e2e_fail "$command is missing: run scripts/install-deps.sh test"
    done
    mkdir -p "$cups_dir/etc" "$cups_dir/spool/tmp" "$cups_dir/cache" "$cups_dir/state" \
        "$cups_dir/log"
    # The scheduler's filters run as lp and must reach the spool inside.
    chmod 0755 "$cups_dir"
    cat >"$cups_dir/etc/cups-files.conf" <<CONF
ServerRoot $cups_dir/etc
RequestRoot $cups_dir/spool
TempDir $cups_dir/spool/tmp
CacheDir $cups_dir/cache
StateDir $cups_dir/state
ErrorLog $cups_dir/log/error_log
AccessLog $cups_dir/log/access_log
PageLog $cups_dir/log/page_log
Printcap $cups_dir/printcap
FileDevice Yes
SystemGroup root
CONF
    cat >"$cups_dir/etc/cupsd.conf" <<CONF
LogLevel info
Listen $cups_dir/cups.sock
Browsing No
WebInterface No
PreserveJobFiles Yes
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow localhost
</Location>
CONF
    # Raw queues take any document type only with these two files beside the configuration.
    cp /etc/cups/raw.types /etc/cups/raw.convs "$cups_dir/etc/" 2>/dev/null
    export CUPS_SERVER="$cups_dir/cups.sock" CUPS_STATEDIR="$cups_dir/state"
    export CUPS_SERVERROOT="$cups_dir/etc"

    cupsd -f -c "$cups_dir/etc/cupsd.conf" -s "$cups_dir/etc/cups-files.conf" \
        >"$cups_dir/log/cupsd.out" 2>&1 </dev/null &
    e2e_track $!
    e2e_wait 10 cups_running ||
        e2e_fail "the CUPS scheduler did not start: $(cat "$cups_dir/log/cupsd.out")"
    lpadmin -p "$cups_queue" -E -v file:/dev/null -m raw 2>>"$cups_dir/log/lpadmin.err" ||
        e2e_fail "cannot add the print queue: $(cat "$cups_dir/log/lpadmin.err")"
    lpadmin -d "$cups_queue" || e2e_fail "cannot make $cups_queue the default printer"
}

# lpstat -r exits 0 whether the scheduler answers or not: its words tell.
cups_running() {
    lpstat -r 2>/dev/null | grep -qx 'scheduler is running'
}

cups_jobs_done() {
    [ -z "$(lpstat -o 2>/dev/null)" ]
}

# The spooled document of the last completed job.
cups_last_document() {
    e2e_wait 15 cups_jobs_done || return 1
    local job
    job=$(lpstat -W completed -o "$cups_queue" | tail -n 1 | awk '{print $1}' | sed 's/.*-//')
    [ -n "$job" ] || return 1
    local document
    document=$(printf '%s/spool/d%05d-001' "$cups_dir" "$job")
    [ -f "$document" ] || return 1
    echo "$document"
}

# cups_text_contains FILE TEXT: the text is in the file; blanks and line ends count as one.
cups_text_contains() {
    tr -s '[:space:]' ' ' <"$1" | grep -qF -- "$(printf '%s' "$2" | tr -s '[:space:]' ' ')"
}
