# Helpers of the end-to-end lane (sourced by run-e2e): a private X display with a window
# manager, the program under test with an empty home, and the moves a person makes (keys,
# clicks, windows found by their titles). Every wait also watches the program, so a crash is
# reported where it happens instead of as a missing window. After a move the lane waits until
# the program, its X server and its window manager have gone quiet rather than for a fixed
# time: a quiet program goes on at once, and a busy machine gets the time it needs.

e2e_xvfb=
e2e_wm=
e2e_pid=
e2e_home=
e2e_log=
e2e_step="start"
e2e_failed=0
e2e_lane= # the lane's name in its messages and failure screenshot, when several run at once

e2e_say() { printf 'e2e%s: %s\n' "${e2e_lane:+[$e2e_lane]}" "$*" >&2; }

# --- display -----------------------------------------------------------------------------------

e2e_start_display() {
    # Xvfb picks a free display itself and names it once it accepts connections, so lanes
    # started at the same moment (here or by another checkout) never take the same one.
    local ready
    ready=$(mktemp "${TMPDIR:-/tmp}/orvanta-e2e-display.XXXXXX")
    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
    e2e_xvfb=$!
    local i n=
    for i in $(seq 1 200); do
        n=$(head -n 1 "$ready" 2>/dev/null)
        [ -n "$n" ] && break
        kill -0 "$e2e_xvfb" 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$ready"
    [ -n "$n" ] || { e2e_say "Xvfb did not start"; return 1; }
    export DISPLAY=":$n"
    openbox >/dev/null 2>&1 &
    e2e_wm=$!
    # openbox owns the screen once it has set its supporting-check window.
    for i in $(seq 1 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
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
    e2e_shot "failure"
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
    e2e_say "[${SECONDS}s] $1"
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

# --- waiting for quiet ---------------------------------------------------------------------------

# The processor ticks the program, the X server and the window manager have used so far; a
# running (not sleeping) program makes the answer differ from every other.
e2e_activity() {
    local pid total=0 stat
    local -a f
    for pid in "$e2e_pid" "$e2e_xvfb" "$e2e_wm"; do
        [ -n "$pid" ] && read -r stat 2>/dev/null <"/proc/$pid/stat" || continue
        read -r -a f <<<"${stat##*) }" # from the state on: f[11] user, f[12] system ticks
        [ "$pid" = "$e2e_pid" ] && [ "${f[0]}" = R ] && { echo "running $RANDOM$RANDOM"; return; }
        total=$((total + f[11] + f[12]))
    done
    echo "$total"
}

# Microseconds on a steady count, for the waits below.
e2e_now_us() { echo "${EPOCHREALTIME/./}"; }

# Waits until nothing has used the processor for two looks in a row, at least $1 seconds (the
# events of a move on their way) and at most $2 (a repeating timer may keep a window busy);
# then checks the program lives.
e2e_quiet() {
    local least=${1:-0.05} most=${2:-${e2e_quiet_most:-5}} last= now quiet=0 deadline
    sleep "$least"
    deadline=$(($(e2e_now_us) + $(e2e_us "$most")))
    while [ "$(e2e_now_us)" -lt "$deadline" ]; do
        now=$(e2e_activity)
        if [ "$now" = "$last" ]; then
            quiet=$((quiet + 1))
            [ "$quiet" -ge 2 ] && break
        else
            quiet=0
        fi
        last=$now
        sleep 0.04
    done
    [ "$quiet" -ge 2 ] || [ -z "${ORVANTA_E2E_VERBOSE:-}" ] || e2e_say "note: still busy after ${most}s"
    e2e_check_alive
}

# Seconds ("1.5") as microseconds.
e2e_us() {
    local whole=${1%%.*} part=
    [[ $1 == *.* ]] && part=${1#*.}
    part=${part}000000
    echo $((10#${whole:-0} * 1000000 + 10#${part:0:6}))
}

# Keys and text go to whatever has the focus, as a person's would.
e2e_key() {
    xdotool key --clearmodifiers --delay 40 "$@"
    e2e_quiet 0.05
}

e2e_type() {
    xdotool type --clearmodifiers --delay 20 "$1"
    e2e_quiet 0.05
}

# Clicks at x,y inside window $1 (window coordinates).
e2e_click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    e2e_quiet 0.1
}

e2e_double_click() {
    xdotool mousemove --window "$1" "$2" "$3" click --repeat 2 --delay 80 1
    e2e_quiet 0.1
}

# Waits for the window titled $1 and gives it the focus; its id goes to $e2e_id.
e2e_window() {
    e2e_wait_window "$@"
    e2e_focus "$e2e_id"
}

# Lets the program settle (queued deletions and activations run, the window manager places what
# was shown), then checks it lives. $1 (seconds) was the fixed wait; a busy program gets at
# least that long, a quiet one goes on sooner.
e2e_settle() {
    local most=${1:-0.8}
    [ "$(e2e_us "$most")" -lt "$(e2e_us "${e2e_quiet_most:-5}")" ] && most=${e2e_quiet_most:-5}
    e2e_quiet 0.1 "$most"
}

# --- screenshots -------------------------------------------------------------------------------

e2e_shot() {
    [ -n "${e2e_shots:-}" ] && command -v import >/dev/null || return 0
    mkdir -p "$e2e_shots"
    local name=$1
    [ "$name" = failure ] && [ -n "$e2e_lane" ] && name="failure-$e2e_lane"
    import -window root "$e2e_shots/$name.png" 2>/dev/null && e2e_say "screenshot $e2e_shots/$name.png"
    return 0
}
