# Helpers of the end-to-end lane (sourced by run-e2e): a private X display with a window
# manager, the program under test with an empty home, and the moves a person makes (keys,
# clicks, windows found by their titles). Every wait also watches the program, so a crash is
# reported where it happens instead of as a missing window.

e2e_xvfb=
e2e_wm=
e2e_pid=
e2e_home=
e2e_log=
e2e_step="start"
e2e_failed=0
e2e_group=

# Each line says when (seconds since the lane began) and, with groups running at once, whose.
e2e_say() { printf 'e2e:%s [%ss] %s\n' "${e2e_group:+ $e2e_group}" "$SECONDS" "$*" >&2; }

# --- display -----------------------------------------------------------------------------------

# $1: the first display number to try (groups running at once start apart, so they never
# pick the same free number).
e2e_start_display() {
    local n=${1:-120}
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
    e2e_xvfb=$!
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1 || { e2e_say "Xvfb did not start on $DISPLAY"; return 1; }
    openbox >/dev/null 2>&1 &
    e2e_wm=$!
    # openbox owns the screen once it has set its supporting-check window; on a busy machine
    # that can take a while, and a program started before it gets undecorated windows that
    # never take the focus.
    for i in $(seq 1 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    e2e_say "the window manager did not start on $DISPLAY"
    return 1
}

# Ends what this lane started, by the process ids it kept (each once).
e2e_stop_all() {
    local pid
    for pid in "$e2e_pid" "$e2e_wm" "$e2e_xvfb"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    e2e_pid= e2e_wm= e2e_xvfb=
    [ -n "$e2e_home" ] && rm -rf "$e2e_home"
    e2e_home=
    return 0
}

# --- the program -------------------------------------------------------------------------------

# Starts the program with a fresh home (so a fresh data folder) on the xcb platform, and its own
# temporary folder (where the one-copy lock lives), so two lanes never meet.
e2e_start_program() {
    local program=$1
    e2e_home=$(mktemp -d "${TMPDIR:-/tmp}/orvanta-e2e.XXXXXX")
    mkdir -p "$e2e_home/run" "$e2e_home/tmp" && chmod 700 "$e2e_home/run"
    e2e_run_program "$program"
}

# Starts the program again on the home (and data folder) of the last start.
e2e_restart_program() {
    e2e_run_program "$1"
}

# Runs one SQL statement on a database file of the program's data folder while it is not running
# (the shell has no TSQL collation: compare with COLLATE BINARY).
e2e_data_sql() {
    sqlite3 "$e2e_home/.local/share/Orvanta/orvanta-dr/$1" "$2" || e2e_fail "could not change $1"
}

e2e_run_program() {
    local program=$1
    e2e_log=$e2e_home/program.log
    local -a run=("$program")
    if [ "${ORVANTA_E2E_GDB:-0}" = 1 ] && command -v gdb >/dev/null; then
        run=(gdb -q -batch -ex 'set pagination off' -ex run -ex 'thread apply all bt 25'
            --args "$program")
    elif [ -n "${ORVANTA_E2E_WRAP:-}" ]; then
        read -r -a run <<<"$ORVANTA_E2E_WRAP"
        run+=("$program")
    fi
    HOME=$e2e_home XDG_CONFIG_HOME=$e2e_home/.config XDG_DATA_HOME=$e2e_home/.local/share \
        XDG_RUNTIME_DIR=$e2e_home/run TMPDIR=$e2e_home/tmp QT_QPA_PLATFORM=xcb \
        "${run[@]}" >"$e2e_log" 2>&1 &
    e2e_pid=$!
}

# A signal, a core or a debugger's crash report is a crash, wherever the program was.
e2e_crashed() {
    grep -q 'received signal SIG' "$e2e_log" 2>/dev/null && return 0
    [ -n "$e2e_pid" ] || return 1 # ended and looked at already
    kill -0 "$e2e_pid" 2>/dev/null && return 1
    local rc=0
    wait "$e2e_pid" || rc=$?
    e2e_exit_code=$rc
    e2e_pid=
    [ "$rc" -gt 128 ]
}

e2e_fail() {
    e2e_say "FAILED in '$e2e_step': $*"
    if [ -s "$e2e_log" ]; then
        e2e_say "program output (last 60 lines):"
        tail -n 60 "$e2e_log" >&2
    fi
    e2e_shot "failure${e2e_group:+-$e2e_group}"
    e2e_failed=1
    e2e_stop_all
    exit 1
}

e2e_check_alive() {
    if e2e_crashed; then
        e2e_fail "the program crashed (exit status ${e2e_exit_code:-signal})"
    fi
    [ -n "$e2e_pid" ] || e2e_fail "the program ended (exit status ${e2e_exit_code:-?})"
}

e2e_begin() {
    e2e_step=$1
    e2e_say "$1"
}

# --- windows -----------------------------------------------------------------------------------

# The program's visible windows (its windows carry its class name), one "id<TAB>title" a line.
e2e_windows() {
    local id
    for id in $(xdotool search --onlyvisible --class '^orvanta-dr$' 2>/dev/null); do
        printf '%s\t%s\n' "$id" "$(xdotool getwindowname "$id" 2>/dev/null)"
    done
}

# The newest visible window of the program titled exactly $1 (which may be empty), or nothing.
e2e_find() {
    e2e_windows | awk -F '\t' -v t="$1" '$2 == t { id = $1 } END { print id }'
}

# Waits for a window titled $1 (at most $2 seconds, default 20); its id goes to $e2e_id.
# (No command substitution around these helpers: a subshell cannot see the program end.)
e2e_wait_window() {
    local title=$1 limit=${2:-20}
    local deadline=$((SECONDS + limit))
    while [ "$SECONDS" -le "$deadline" ]; do
        e2e_id=$(e2e_find "$title")
        [ -n "$e2e_id" ] && return 0
        e2e_check_alive
        sleep 0.1
    done
    e2e_fail "no window titled '$title' within ${limit}s"
}

# Waits until no visible window is titled $1.
e2e_wait_gone() {
    local title=$1 limit=${2:-20}
    local deadline=$((SECONDS + limit))
    while [ "$SECONDS" -le "$deadline" ]; do
        [ -z "$(e2e_find "$title")" ] && return 0
        e2e_check_alive
        sleep 0.1
    done
    e2e_fail "the window '$title' is still open after ${limit}s"
}

# Waits until the query $2 on the database file $1 of the program's data folder answers $3 (at
# most $4 seconds, default 20): the row a road's keys stored. Read while the program runs, with
# the shell's sqlite3 (no TSQL collation: compare with COLLATE BINARY).
e2e_wait_row() {
    local file=$1 query=$2 expected=$3 limit=${4:-20} got=
    local deadline=$((SECONDS + limit))
    while [ "$SECONDS" -le "$deadline" ]; do
        got=$(sqlite3 -readonly "$e2e_home/.local/share/Orvanta/orvanta-dr/$file" "$query" \
            2>/dev/null)
        [ "$got" = "$3" ] && return 0
        e2e_check_alive
        sleep 0.2
    done
    e2e_fail "$file answers '$got' to \"$query\" after ${limit}s, not '$expected'"
}

# The window with the keyboard focus must be $1: keys go to the focused window, so a key meant
# for a dialog never lands in another one.
e2e_focus() {
    local id=$1 i
    for i in $(seq 1 50); do
        xdotool windowactivate "$id" 2>/dev/null
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ] && return 0
        sleep 0.1
    done
    e2e_fail "window $id does not take the focus"
}

# True when window $1 stands above window $2 in the window manager's stacking order.
e2e_above() {
    local id i=0 above=-1 below=-1
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*# //; s/,//g'); do
        [ "$((id))" = "$1" ] && above=$i
        [ "$((id))" = "$2" ] && below=$i
        i=$((i + 1))
    done
    [ "$below" -ge 0 ] && [ "$above" -gt "$below" ]
}

# Keys and text go to whatever has the focus, as a person's would.
e2e_key() {
    xdotool key --clearmodifiers --delay 60 "$@"
    sleep 0.3
    e2e_check_alive
}

e2e_type() {
    xdotool type --clearmodifiers --delay 30 "$1"
    sleep 0.2
    e2e_check_alive
}

# Clicks at x,y inside window $1 (window coordinates).
e2e_click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.4
    e2e_check_alive
}

e2e_double_click() {
    xdotool mousemove --window "$1" "$2" "$3" click --repeat 2 --delay 80 1
    sleep 0.4
    e2e_check_alive
}

# Waits for the window titled $1 and gives it the focus; its id goes to $e2e_id.
e2e_window() {
    e2e_wait_window "$@"
    e2e_focus "$e2e_id"
}

# Lets the program settle (queued deletions and activations run), then checks it lives.
e2e_settle() {
    sleep "${1:-0.8}"
    e2e_check_alive
}

# --- screenshots -------------------------------------------------------------------------------

e2e_shot() {
    [ -n "${e2e_shots:-}" ] && command -v import >/dev/null || return 0
    mkdir -p "$e2e_shots"
    import -window root "$e2e_shots/$1.png" 2>/dev/null && e2e_say "screenshot $e2e_shots/$1.png"
    return 0
}
