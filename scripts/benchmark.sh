# Shared by the benchmark scripts (sourced): the simulated peer on a pty, busy processes beside
# the program, and the verdicts.
# shellcheck shell=bash

# merrow_start_peer OUT COMMAND...: starts a simulated radio on a pty in the background, its
# output to OUT; sets `peer` to its process and `device` to the pty it prints first. A peer
# that does not start ends the whole script, saying why: a benchmark without its radio would
# measure nothing and could still meet its target.
merrow_start_peer() {
    local out=$1
    shift
    # Emptied here: the peer's own redirection may come after the first look, which would then
    # read the device of the peer before it.
    : >"$out"
    "$@" >"$out" &
    peer=$!
    local _
    for _ in $(seq 100); do
        [ -s "$out" ] && break
        kill -0 "$peer" 2>/dev/null || break
        sleep 0.05
    done
    device="$(head -n 1 "$out")"
    if [ -z "$device" ] || [ ! -e "$device" ]; then
        echo "FAILED: the simulated radio did not start: $*" >&2
        exit 1
    fi
}

# merrow_stop_peer: ends the peer started last, if it still runs.
merrow_stop_peer() {
    [ -n "${peer:-}" ] || return 0
    kill -TERM "$peer" 2>/dev/null || true
    wait "$peer" 2>/dev/null || true
    peer=""
}

# merrow_start_busy N: starts N processes beside the benchmark that keep a core busy each (the
# machine as loaded as a user's may be); merrow_stop_busy ends them. Call merrow_stop_busy
# from the script's exit trap.
merrow_start_busy() {
    local i
    merrow_busy_pids=()
    for ((i = 0; i < $1; ++i)); do
        bash -c 'while :; do :; done' &
        merrow_busy_pids+=("$!")
    done
}

merrow_stop_busy() {
    local pid
    for pid in "${merrow_busy_pids[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    merrow_busy_pids=()
}

# The target of every exchange with busy processes beside it.
merrow_busy_target=1.03

# merrow_busy_option ARGS...: reads "--busy N" (the only option of the clone benchmarks) into
# `busy` (0 without it); anything else ends the script with its usage.
merrow_busy_option() {
    busy=0
    if [ "$#" -eq 0 ]; then
        return 0
    fi
    if [ "$#" -ne 2 ] || [ "$1" != "--busy" ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
        echo "usage: $(basename "$0") [--busy N]" >&2
        exit 2
    fi
    busy=$2
}

# merrow_exchanged NAME BYTES: fails, saying so, when the step exchanged no bytes with the
# simulated radio (its line time alone would then be the bound).
merrow_exchanged() {
    if [ -z "$2" ] || [ "$2" -le 0 ]; then
        echo "$1: FAILED: no bytes were exchanged with the simulated radio"
        return 1
    fi
}

# merrow_verdict NAME VALUE TARGET: prints the figure against its target; fails past it, and
# when there is no figure.
merrow_verdict() {
    awk -v name="$1" -v value="$2" -v target="$3" 'BEGIN {
        if (value !~ /^[0-9]+(\.[0-9]+)?$/) { printf "%s: FAILED: no figure measured\n", name; exit 1 }
        ok = value + 0 <= target + 0
        printf "%s %.3f (target at most %s): %s\n", name, value, target, ok ? "met" : "MISSED"
        exit ok ? 0 : 1
    }'
}
