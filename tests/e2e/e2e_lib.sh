# Helpers of the end-to-end lane (sourced by run-e2e): a private X display with a window
# manager, the program under test with an empty home, and the moves a person makes (keys,
# clicks, windows found by their titles). Every wait also watches the program, so a crash is
# reported where it happens instead of as a missing window.

e2e_xvfb=
e2e_wm=
e2e_display_dir=
e2e_pid=
e2e_home=
e2e_log=
e2e_step="start"
e2e_failed=0
e2e_group=

# Every wait of the lane lasts at least this many seconds: on a loaded machine a window, the
# focus or the window manager can take long to come, and a wait that gives up early fails a
# run that would have passed.
e2e_deadline=60

# $1 (a wait's own limit, may be empty) raised to the lane's deadline.
e2e_limit() {
    local limit=${1:-$e2e_deadline}
    [ "$limit" -lt "$e2e_deadline" ] && limit=$e2e_deadline
    echo "$limit"
}

# Each line says when (seconds since the lane began) and, with groups running at once, whose.
e2e_say() { printf 'e2e:%s [%ss] %s\n' "${e2e_group:+ $e2e_group}" "$SECONDS" "$*" >&2; }

# --- display -----------------------------------------------------------------------------------

# A display of this lane's own with a window manager, to $DISPLAY. Xvfb picks a free display
# number itself (-displayfd) and claims it in one step: a number chosen here by its lock file
# could be taken at the same moment, or held by a server whose files this lane cannot see (a
# checkout in another mount namespace shares the abstract sockets). Our Xvfb then ended at once
# and every wait went on talking to the other server, until it went away. A display or window
# manager that ends or does not come is started again, twice at most, each time saying why
# with what it printed: none of the program is running yet.
e2e_start_display() {
    local attempt
    e2e_display_dir=$(mktemp -d "${TMPDIR:-/tmp}/orvanta-e2e-display.XXXXXX")
    for attempt in 1 2 3; do
        e2e_try_display && return 0
        e2e_stop_display
    done
    e2e_say "no display with a window manager after $attempt attempts"
    return 1
}

# One try of e2e_start_display; false, having said why, when the display or its window
# manager did not come.
e2e_try_display() {
    local number=$e2e_display_dir/number
    : >"$number"
    # No key repeat: on a loaded machine a key can stay down longer than the repeat delay
    # between xdotool's press and release, and the program would take it twice.
    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -ardelay 60000 -arinterval 60000 \
        3>"$number" >"$e2e_display_dir/xvfb.log" 2>&1 &
    e2e_xvfb=$!
    local deadline=$((SECONDS + e2e_deadline)) n=
    until read -r n 2>/dev/null <"$number" && [ -n "$n" ]; do
        e2e_display_ended "Xvfb" "$e2e_xvfb" xvfb.log || return 1
        e2e_display_late "Xvfb" xvfb.log "$deadline" || return 1
        sleep 0.1
    done
    export DISPLAY=":$n"
    openbox >"$e2e_display_dir/openbox.log" 2>&1 &
    e2e_wm=$!
    # openbox owns the screen once it has set its supporting-check window; on a busy machine
    # that can take a while, and a program started before it gets undecorated windows that
    # never take the focus.
    deadline=$((SECONDS + e2e_deadline))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        e2e_display_ended "Xvfb on $DISPLAY" "$e2e_xvfb" xvfb.log || return 1
        e2e_display_ended "the window manager on $DISPLAY" "$e2e_wm" openbox.log || return 1
        e2e_display_late "the window manager on $DISPLAY" openbox.log "$deadline" || return 1
        sleep 0.1
    done
}

# False, having said so with the last lines of its log ($3), when $1 (process $2) has ended.
e2e_display_ended() {
    kill -0 "$2" 2>/dev/null && return 0
    e2e_say "$1 ended at its start: $(tail -n 5 "$e2e_display_dir/$3" | tr '\n' ' ')"
    return 1
}

# False, having said so with the last lines of its log ($2), when $1 has not come by $3.
e2e_display_late() {
    [ "$SECONDS" -le "$3" ] && return 0
    e2e_say "$1 did not start within ${e2e_deadline}s: $(tail -n 5 "$e2e_display_dir/$2" |
        tr '\n' ' ')"
    return 1
}

# Ends the window manager and the display of the last try.
e2e_stop_display() {
    local pid
    for pid in "$e2e_wm" "$e2e_xvfb"; do
        [ -n "$pid" ] && { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }
    done
    e2e_wm= e2e_xvfb=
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
    [ -n "$e2e_display_dir" ] && rm -rf "$e2e_display_dir"
    e2e_home= e2e_display_dir=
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

# Waits for a window titled $1 (at most $2 seconds, never less than the lane's deadline); its
# id goes to $e2e_id.
# (No command substitution around these helpers: a subshell cannot see the program end.)
e2e_wait_window() {
    local title=$1 limit
    limit=$(e2e_limit "${2:-}")
    local deadline=$((SECONDS + limit))
    while [ "$SECONDS" -le "$deadline" ]; do
        e2e_id=$(e2e_find "$title")
        [ -n "$e2e_id" ] && return 0
        e2e_check_alive
        sleep 0.1
    done
    e2e_fail "no window titled '$title' within ${limit}s; the program shows: $(e2e_shown)"
}

# The titles of the program's visible windows, for a failure: what came instead.
e2e_shown() {
    local list
    list=$(e2e_windows | awk -F '\t' '{ printf "%s\047%s\047", (NR > 1 ? ", " : ""), $2 }')
    echo "${list:-no window}"
}

# Waits until no visible window is titled $1.
e2e_wait_gone() {
    local title=$1 limit
    limit=$(e2e_limit "${2:-}")
    local deadline=$((SECONDS + limit))
    while [ "$SECONDS" -le "$deadline" ]; do
        [ -z "$(e2e_find "$title")" ] && return 0
        e2e_check_alive
        sleep 0.1
    done
    e2e_fail "the window '$title' is still open after ${limit}s"
}

# Waits until the query $2 on the database file $1 of the program's data folder answers $3 (at
# most $4 seconds, never less than the lane's deadline): the row a road's keys stored. Read while the program runs, with
# the shell's sqlite3 (no TSQL collation: compare with COLLATE BINARY).
e2e_wait_row() {
    local file=$1 query=$2 expected=$3 limit got=
    limit=$(e2e_limit "${4:-}")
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
    local id=$1 deadline=$((SECONDS + e2e_deadline))
    while [ "$SECONDS" -le "$deadline" ]; do
        xdotool windowactivate "$id" 2>/dev/null
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ] && return 0
        e2e_check_alive
        sleep 0.1
    done
    e2e_fail "window $id does not take the focus within ${e2e_deadline}s"
}

# True when the program's window $1 is on the screen.
e2e_visible() {
    xdotool search --onlyvisible --class '^orvanta-dr$' 2>/dev/null | grep -qx "$1"
}

# The program's window that holds the X input focus (where the next key goes), or nothing.
e2e_input_focus() {
    local id
    id=$(xdotool getwindowfocus 2>/dev/null) || return 0
    e2e_visible "$id" && echo "$id"
    return 0
}

# Window $1 as a failure names it: its title, class and id.
e2e_window_name() {
    local title class
    title=$(xdotool getwindowname "$1" 2>/dev/null) || {
        echo "window $1 (gone)"
        return 0
    }
    class=$(xprop -id "$1" WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS([^)]*) = //p')
    printf "'%s' (class %s, window %s)" "$title" "${class:-unknown}" "$1"
}

# The window that holds the X input focus, named (any program's, or none).
e2e_focus_holder() {
    local id
    id=$(xdotool getwindowfocus 2>/dev/null) || id=$(xdotool getwindowfocus -f 2>/dev/null)
    case "$id" in
    '' | 0) echo "no window" ;;
    1) echo "no window (the focus follows the pointer)" ;;
    *) e2e_window_name "$id" ;;
    esac
}

# The program's window in front, where it means the next keys to go: the top of the window
# manager's stacking order among its visible windows that take the keyboard (the assistant and
# his balloon never take it), or nothing.
e2e_front_window() {
    local id shown front=
    shown=$(xdotool search --onlyvisible --class '^orvanta-dr$' 2>/dev/null)
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed 's/^[^#]*# //; s/,//g'); do
        id=$((id))
        grep -qx "$id" <<<"$shown" || continue
        xprop -id "$id" WM_HINTS 2>/dev/null | grep -q 'input focus: False' && continue
        front=$id
    done
    echo "$front"
}

# After keys or a click ($1: the program's window that held the keyboard before them, or
# nothing): waits until the program has taken them and the keyboard is on the program's window
# in front, whichever that is now (the same window, a box or dialog they opened over it, or the
# window that comes back when the one they closed has gone), so that the next keys reach the
# window meant for them: not a window behind a box, another program's window, or none. Then
# waits until the program has taken what that brought.
e2e_wait_keys_home() {
    local before=$1 now front= deadline
    e2e_wait_idle
    deadline=$((SECONDS + e2e_deadline))
    while [ "$SECONDS" -le "$deadline" ]; do
        now=$(e2e_input_focus)
        front=$(e2e_front_window)
        if [ -n "$now" ] && [ "$now" = "$front" ]; then
            [ "$now" = "$before" ] || e2e_wait_idle
            return 0
        fi
        e2e_check_alive
        sleep 0.05
    done
    # Keys typed now would go to another window, another program or nowhere: the road cannot go on.
    local meant="no window of the program"
    [ -n "$front" ] && meant=$(e2e_window_name "$front")
    e2e_fail "the keyboard is not on the program's window in front within ${e2e_deadline}s: \
it is on $(e2e_focus_holder), the front window is $meant${before:+ (before the keys: \
$(e2e_window_name "$before"))}"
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

# Keys and text go to whatever has the focus, as a person's would; the next move waits until the
# program has taken them.
e2e_key() {
    local before
    before=$(e2e_input_focus)
    xdotool key --clearmodifiers --delay 60 "$@"
    e2e_wait_keys_home "$before"
}

e2e_type() {
    local before
    before=$(e2e_input_focus)
    xdotool type --clearmodifiers --delay 30 "$1"
    e2e_wait_keys_home "$before"
}

# Clicks at x,y inside window $1 (window coordinates).
e2e_click() {
    local before
    before=$(e2e_input_focus)
    xdotool mousemove --window "$1" "$2" "$3" click 1
    e2e_wait_keys_home "$before"
}

# A checksum of the pixels of a part of window $1 ($2 $3 from its top left, $4 by $5) as the
# screen shows them: two readings differ when what is drawn there changed.
e2e_window_part_sum() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    import -window root -crop "$4x$5+$((X + $2))+$((Y + $3))" +repage rgb:- 2>/dev/null |
        md5sum | cut -d' ' -f1
}

# The text the message box $1 shows, to $e2e_box_text, read as a person copies it: a click on
# its text (the first line, beside the icon; the style lets a box's text be selected) and
# Ctrl+A select it all, which hands it to the X selection (xclip reads it). The box keeps its
# buttons and its answer: Enter still presses the default one. The selection is emptied first,
# so that a box whose text could not be selected reads as empty, never as the box before it.
e2e_box_text() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    command -v xclip >/dev/null || e2e_fail "xclip is not installed (scripts/setup installs it)"
    printf '' | xclip -selection primary -i >/dev/null 2>&1 ||
        e2e_fail "the selection could not be emptied before reading a box"
    eval "$(xdotool getwindowgeometry --shell "$1")"
    e2e_click "$1" $((WIDTH / 2)) 17
    e2e_key ctrl+a
    e2e_box_text=$(timeout "$e2e_deadline" xclip -o -selection primary 2>/dev/null) ||
        e2e_fail "the text of the box $(e2e_window_name "$1") could not be selected and read"
}

e2e_double_click() {
    local before
    before=$(e2e_input_focus)
    xdotool mousemove --window "$1" "$2" "$3" click --repeat 2 --delay 80 1
    e2e_wait_keys_home "$before"
}

# Waits for the window titled $1 and gives it the focus; its id goes to $e2e_id.
e2e_window() {
    e2e_wait_window "$@"
    e2e_focus "$e2e_id"
}

# --- waiting for the program to finish what it was sent ----------------------------------------

# Every timer the program starts for what it was sent fires within this many milliseconds of
# taking it (a button's press, a deferred focus, a window's load, the length-limit notice at
# 300 ms); the blinks and clocks that repeat on their own are slower. A program waiting in its
# event loop is idle only once no timer of its own is still due: nothing is due within this much
# time of its last run, or this much time has passed since it took what it was sent.
e2e_own_timers_ms=400

# The lane's clock in milliseconds, to $e2e_now_ms. (The times in /proc/PID/sched are no clock
# to compare: each processor's runs apart from the others' by seconds.)
e2e_clock() {
    local now=${EPOCHREALTIME/[.,]/}
    e2e_now_ms=$((now / 1000))
}

# The process of the program itself (under a debugger it is the wrapper's child), to
# $e2e_program.
e2e_find_program() {
    local comm list child
    local -a children
    e2e_program=$e2e_pid
    read -r comm 2>/dev/null <"/proc/$e2e_pid/comm"
    case "$comm" in orvanta-dr*) return ;; esac
    for list in /proc/"$e2e_pid"/task/*/children; do
        read -r -a children 2>/dev/null <"$list" || continue
        for child in "${children[@]}"; do
            read -r comm 2>/dev/null <"/proc/$child/comm"
            case "$comm" in orvanta-dr*) e2e_program=$child; return ;; esac
        done
    done
}

# True when every thread of process $1 sleeps in a system call: none runs, none was woken.
e2e_asleep() {
    local task call
    for task in /proc/"$1"/task/*; do
        read -r call _ 2>/dev/null <"$task/syscall" || return 1
        [ "$call" = running ] && return 1
    done
    return 0
}

# The number of times the main thread of process $1 has gone to sleep, to $e2e_main_runs: each
# run ends in a sleep, so the count has changed once a sleeping thread has run.
e2e_count_runs() {
    local key value
    e2e_main_runs=
    while read -r key value; do
        if [ "$key" = voluntary_ctxt_switches: ]; then
            e2e_main_runs=$value
            return 0
        fi
    done 2>/dev/null <"/proc/$1/task/$1/status"
    return 1
}

# The numbers of the system calls an event loop waits in on this processor, read from the
# system's own headers (they differ between processors): poll (none on some, whose C library
# waits in ppoll) to $e2e_sys_poll, ppoll (and ppoll_time64, where time is 64 bits on a 32-bit
# processor) to $e2e_sys_ppoll. False, having said why, when they cannot be told: then no wait
# of the lane could see the program idle.
e2e_learn_syscalls() {
    local name value numbers
    e2e_sys_poll= e2e_sys_ppoll=
    if ! command -v cpp >/dev/null; then
        e2e_say "cpp is not installed: the system-call numbers of this processor ($(uname -m)) \
cannot be read (scripts/setup installs it)"
        return 1
    fi
    numbers=$(printf '#include <sys/syscall.h>\npoll SYS_poll\nppoll SYS_ppoll\n%s\n' \
        'ppoll SYS_ppoll_time64' | cpp -P - 2>/dev/null)
    while read -r name value; do
        [[ "$value" =~ ^[0-9]+$ ]] || continue # not defined here
        case "$name" in
        poll) e2e_sys_poll=$value ;;
        ppoll) e2e_sys_ppoll="$e2e_sys_ppoll $value" ;;
        esac
    done <<<"$numbers"
    if [ -z "$e2e_sys_poll$e2e_sys_ppoll" ]; then
        e2e_say "the system-call numbers of poll and ppoll on this processor ($(uname -m)) are \
not in the system's headers (<sys/syscall.h>): the lane cannot see the program wait"
        return 1
    fi
}

# True when the main thread of the program ($1) waits for input in its event loop (poll). The
# poll times out after $e2e_poll_timeout_ms (its next timer, counted from when the poll began,
# the thread's last run; empty when not known, very large when none); the thread's count of runs
# goes to $e2e_main_runs. (The system calls' numbers come from e2e_learn_syscalls.)
e2e_waits_for_input() {
    local call fds count timeout
    e2e_poll_timeout_ms=
    read -r call fds count timeout _ 2>/dev/null <"/proc/$1/task/$1/syscall" || return 1
    if [ -n "$e2e_sys_poll" ] && [ "$call" = "$e2e_sys_poll" ]; then
        e2e_poll_timeout_ms=$((timeout & 0xffffffff))
    elif [[ " $e2e_sys_ppoll " == *" $call "* ]]; then
        : # ppoll: its time-out is not shown
    else
        return 1
    fi
    # -1: no timer at all
    [ "${e2e_poll_timeout_ms:-0}" -ge 2147483648 ] && e2e_poll_timeout_ms=999999999
    e2e_count_runs "$1"
}

# The X server, the window manager and the program all sleep, the program in its event loop: no
# event, request or reply is on its way between them. They are read in the order keys travel, so
# whatever the server or the window manager had sent before they were seen asleep has woken the
# program (a woken thread runs until it has read it) by the time the program is read.
e2e_idle_now() {
    e2e_asleep "$e2e_xvfb" && e2e_asleep "$e2e_wm" && e2e_asleep "$e2e_program" &&
        e2e_waits_for_input "$e2e_program"
}

# True when no timer the program started for what it took at $1 (the lane's clock) is still due:
# nothing is due within that time of its main thread's last run, or that time has passed since it
# took it. (Its own blink, every 50 ms, often stands in front of a longer timer in the poll's
# time-out.)
e2e_own_timers_done() {
    e2e_clock
    [ "$e2e_now_ms" -ge $(($1 + e2e_own_timers_ms)) ] && return 0
    [ "${e2e_poll_timeout_ms:-0}" -gt "$e2e_own_timers_ms" ]
}

# Waits until the program has handled every key, click and window event it was sent and the
# work they queued, every timer that work started has fired, and the X server has drawn what it
# painted: seen idle twice in a row (each look at the three processes takes a moment, in which
# one may wake another) with no timer of its own still due. Keys sent after it reach a program
# that has taken the ones before; a screenshot after it shows the window drawn. $1: at most that
# many seconds (never less than the lane's deadline).
#
# Its own timers count from the moment the program took what it was sent, which under load can
# come long after the keys were sent (counted from the start of the wait, a 300 ms timer it
# started then was still due when the wait ended). The first time it is seen idle twice, it has
# taken them: the keys were in the X server's hands before the wait began, the server and the
# window manager slept with nothing left to send, and the program's threads then slept too, its
# main thread in its poll. So it took them by its main thread's last run, which the lane times
# by the look that found the thread had run since the look before (or by the start of the wait).
e2e_wait_idle() {
    local limit quiet=0 since ran taken= runs deadline
    limit=$(e2e_limit "${1:-}")
    deadline=$((SECONDS + limit))
    e2e_clock
    since=$e2e_now_ms
    ran=$since
    e2e_find_program
    e2e_count_runs "$e2e_program"
    runs=$e2e_main_runs
    while [ "$SECONDS" -le "$deadline" ]; do
        if e2e_idle_now; then
            if [ "$e2e_main_runs" != "$runs" ]; then
                runs=$e2e_main_runs
                e2e_clock
                ran=$e2e_now_ms
            fi
            quiet=$((quiet + 1))
            if [ "$quiet" -ge 2 ]; then
                [ -n "$taken" ] || taken=$ran
                e2e_own_timers_done "$taken" && return 0
                sleep 0.02
            fi
            continue
        fi
        quiet=0
        e2e_check_alive # a program that ended or crashed is never idle: say which
        sleep 0.02
    done
    e2e_fail "the program was still busy after ${limit}s (it never waited for input)"
}

# A fixed sleep stood for a condition and passed or failed with the machine's load: a road
# waits for the window, the focus, the stored row or the idle program instead.
e2e_settle() {
    e2e_fail "e2e_settle waits for a time: wait for the condition (e2e_wait_idle, e2e_window, \
e2e_wait_gone, e2e_focus)"
}

# --- screenshots -------------------------------------------------------------------------------

e2e_shot() {
    [ -n "${e2e_shots:-}" ] && command -v import >/dev/null || return 0
    mkdir -p "$e2e_shots"
    import -window root "$e2e_shots/$1.png" 2>/dev/null && e2e_say "screenshot $e2e_shots/$1.png"
    return 0
}

# --- reading the screen ------------------------------------------------------------------------

# The program's visible windows other than $1, frames included, one "x y width height" a line
# (screen coordinates): what may stand over a part of window $1 (the assistant and his balloon,
# which the discharge-notice poll shows at any moment, a tooltip, a box). A window the window
# manager stacks below $1 (the main window under a record window) stands over none of it.
e2e_covers() {
    local id extents
    for id in $(xdotool search --onlyvisible --class '^orvanta-dr$' 2>/dev/null); do
        [ "$id" = "$1" ] && continue
        e2e_above "$1" "$id" && continue
        extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null |
            sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p')
        xwininfo -id "$id" 2>/dev/null | awk -v extents="${extents:-0 0 0 0}" '
            /Absolute upper-left X:/ { x = $NF }
            /Absolute upper-left Y:/ { y = $NF }
            /^ *Width:/ { w = $NF }
            /^ *Height:/ { h = $NF }
            END {
                if (w == "") exit
                split(extents, e, " ") # left, right, top, bottom
                print x - e[1], y - e[3], w + e[1] + e[2], h + e[3] + e[4]
            }'
    done | sort -n
}

# The parts of the rectangles on stdin ("x y width height" a line) that lie outside the rectangle
# $1 $2 $3 $4, one a line.
e2e_outside() {
    local cx=$1 cy=$2 cr=$(($1 + $3)) cb=$(($2 + $4)) x y w h r b top bottom
    while read -r x y w h; do
        [ -n "$h" ] || continue
        r=$((x + w)) b=$((y + h))
        if [ "$cx" -ge "$r" ] || [ "$cr" -le "$x" ] || [ "$cy" -ge "$b" ] || [ "$cb" -le "$y" ]; then
            echo "$x $y $w $h"
            continue
        fi
        top=$((cy > y ? cy : y)) bottom=$((cb < b ? cb : b))
        [ "$cy" -gt "$y" ] && echo "$x $y $w $((cy - y))"
        [ "$cb" -lt "$b" ] && echo "$x $cb $w $((b - cb))"
        [ "$cx" -gt "$x" ] && echo "$x $top $((cx - x)) $((bottom - top))"
        [ "$cr" -lt "$r" ] && echo "$cr $top $((r - cr)) $((bottom - top))"
    done
    return 0
}

# The parts of the screen's rectangle $2 $3 $4 $5 (x y width height) that no other window of the
# program than $1 stands over, one "x y width height" a line.
e2e_uncovered() {
    local parts="$2 $3 $4 $5" cover
    while read -r cover; do
        [ -n "$cover" ] || continue
        # shellcheck disable=SC2086 # the cover's four numbers
        parts=$(e2e_outside $cover <<<"$parts")
    done <<<"$(e2e_covers "$1")"
    [ -n "$parts" ] && echo "$parts"
    return 0
}

# The number of colours window $1 shows in the screen's rectangle $2 $3 $4 $5 (x y width height)
# goes to $e2e_colours. Only the parts no other window of the program stands over are read (the
# assistant and his balloon come and go with the discharge-notice poll, and a window's picture
# stays on the screen until the window under it has painted again): the program idle, no window
# come or gone while the screen was taken, and the same count twice in a row with the program idle
# between. At least half of the rectangle must be readable; the wait lasts at most $6 seconds
# (never less than the lane's deadline).
e2e_screen_colours() {
    local window=$1 rect="$2 $3 $4 $5" limit deadline parts after area reading last= why part
    local screen=$e2e_home/screen.miff
    local -a crops
    limit=$(e2e_limit "${6:-}")
    deadline=$((SECONDS + limit))
    while [ "$SECONDS" -le "$deadline" ]; do
        e2e_wait_idle
        # shellcheck disable=SC2086 # the rectangle's four numbers
        parts=$(e2e_uncovered "$window" $rect)
        import -window root "$screen" 2>/dev/null || e2e_fail "the screen could not be read"
        # shellcheck disable=SC2086
        after=$(e2e_uncovered "$window" $rect)
        if [ "$parts" != "$after" ]; then
            why="a window came or went over it while the screen was taken"
            last=
            continue
        fi
        area=0 crops=()
        while read -r part; do
            [ -n "$part" ] || continue
            # shellcheck disable=SC2086
            set -- $part
            area=$((area + $3 * $4))
            crops+=('(' -clone 0 -crop "$3x$4+$1+$2" +repage ')')
        done <<<"$parts"
        # shellcheck disable=SC2086
        set -- $rect
        if [ $((area * 2)) -lt $(($3 * $4)) ]; then
            why="other windows of the program stand over more than half of it: $(e2e_covers "$window" |
                tr '\n' ';')"
            last=
            sleep 0.2
            continue
        fi
        reading=$(convert "$screen" "${crops[@]}" -delete 0 -format %c histogram:info:- |
            awk '{ print $3 }' | sort -u | wc -l) && [ "$reading" -gt 0 ] ||
            e2e_fail "the screen's picture could not be read"
        if [ "$last" = "$parts:$reading" ]; then
            rm -f "$screen"
            e2e_colours=$reading
            [ "$area" = $(($3 * $4)) ] ||
                e2e_say "(read where no other window of the program stands: $(tr '\n' ';' <<<"$parts"))"
            return 0
        fi
        why="its colours changed between two looks ($reading now)"
        last="$parts:$reading"
    done
    e2e_fail "the screen's rectangle $rect could not be read within ${limit}s: $why"
}
