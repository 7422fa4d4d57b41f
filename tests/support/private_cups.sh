# A private CUPS scheduler for tests: its configuration, spool, state and socket live in one
# temporary directory, so a print system already on the machine is neither used nor changed.
# Source this file; it defines functions only.

# private_cups_configure DIR: writes the scheduler's configuration into DIR and points every
# CUPS client started from now on (lpadmin, lpstat, the program) at its socket.
private_cups_configure() {
    local dir=$1
    mkdir -p "$dir/etc" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log"
    # The scheduler's filters run as lp and must reach the spool inside.
    chmod 0755 "$dir"
    cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/printcap
FileDevice Yes
SystemGroup root
CONF
    cat >"$dir/etc/cupsd.conf" <<CONF
LogLevel info
Listen $dir/cups.sock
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
    cp /etc/cups/raw.types /etc/cups/raw.convs "$dir/etc/" 2>/dev/null
    export CUPS_SERVER="$dir/cups.sock" CUPS_STATEDIR="$dir/state" CUPS_SERVERROOT="$dir/etc"
}

# private_cups_launch DIR: starts the configured scheduler in the background; its PID is in $!.
private_cups_launch() {
    local dir=$1
    cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
        >>"$dir/log/cupsd.out" 2>&1 </dev/null &
}

# private_cups_start DIR: starts the configured scheduler and waits until it answers; its PID
# is in private_cups_pid. False when it has not answered within ten seconds.
private_cups_start() {
    private_cups_launch "$1"
    private_cups_pid=$!
    local _
    for _ in $(seq 1 100); do
        private_cups_running && return 0
        sleep 0.1
    done
    return 1
}

# private_cups_stop: ends the scheduler that private_cups_start started, and waits for it.
private_cups_stop() {
    if [ -n "${private_cups_pid:-}" ]; then
        kill "$private_cups_pid" 2>/dev/null
        wait "$private_cups_pid" 2>/dev/null
        private_cups_pid=
    fi
}

# lpstat -r exits 0 whether the scheduler answers or not: its words tell.
private_cups_running() {
    lpstat -r 2>/dev/null | grep -qx 'scheduler is running'
}
