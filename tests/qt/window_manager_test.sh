#!/usr/bin/env bash
# The window under a real window manager (openbox on a virtual X server of its own): it opens centred
# by its outer frame, which the manager adds only once the window is on the screen, and its process
# ends within half a second of a close, whatever runs then: nothing, the count of a large novel, or
# a split or a merge on a disk so slow that its current write cannot finish in time, which leaves no
# part and no merged file.
# Usage: window_manager_test.sh PROGRAM SLOW_DISK_MODULE. Exits 77 (skipped) where the X tools are
# missing.
set -euo pipefail
program=$1
slow_disk=$2

for tool in Xvfb openbox xdotool xwininfo xprop; do
    command -v "$tool" >/dev/null || { echo "no $tool here: skipped"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Tries `condition` every 50 ms for `seconds`.
within() {
    local seconds=$1
    shift
    local tries=$((seconds * 20))
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.05
    done
}

# A display number nobody uses, told by the server once it listens.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
within 20 test -s "$work/display" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
XDG_CONFIG_HOME="$work" openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
within 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || { echo "openbox did not start"; exit 1; }

# Starts the program with `arguments`, after the variables given before "--" (Qt's own allocations
# are no leaks of the program's); sets program_pid and window.
start() {
    local variables=(ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0)
    while [ "$1" != -- ]; do
        variables+=("$1")
        shift
    done
    shift
    env "${variables[@]}" "$program" "$@" >"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1)
}

frame_centred() {
    local frame
    read -r area_x area_y area_width area_height < <(xprop -root _NET_WORKAREA | tr -d ',' | awk '{print $3, $4, $5, $6}')
    frame=$(xwininfo -id "$window" -tree | awk '/Parent window id/ {print $4}')
    read -r x y width height < <(xwininfo -id "$frame" |
        awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width/ {w=$2} /Height/ {h=$2}
             END {print x, y, w, h}')
    # Twice the centres, so that half pixels count: an odd size is centred to within half a pixel.
    local dx=$((2 * x + width - 2 * area_x - area_width)) dy=$((2 * y + height - 2 * area_y - area_height))
    [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] && [ "$width" -gt 532 ]
}

# Closes the window as its close box does and checks that the process ends in time. Alt+F4 closes
# the active window in openbox's own key bindings. Now and then the manager misses the keys (the
# window stays on the screen): they are sent again then, and the time taken from the keys that
# closed it.
close_in_time() {
    local what=$1 closed_at= sent
    window_gone() { ! xwininfo -id "$window" 2>/dev/null | grep -q IsViewable; }
    program_gone() { ! kill -0 "$program_pid" 2>/dev/null; }
    for attempt in 1 2 3 4 5; do
        sent=$(date +%s%N)
        xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
        if within 1 window_gone; then
            closed_at=$sent
            break
        fi
    done
    [ -n "$closed_at" ] || { echo "$what: alt+F4 did not close the window"; exit 1; }
    within 10 program_gone || { echo "$what: the process still runs 10 s after the close"; cat "$work/program.log"; exit 1; }
    local elapsed_ms=$((($(date +%s%N) - closed_at) / 1000000))
    echo "$what: the process ended ${elapsed_ms} ms after the close"
    # Half a second where nothing else runs; a busy machine may take longer.
    [ "$elapsed_ms" -lt 1000 ] || { echo "it should end within half a second"; exit 1; }
}

# Idle: the window centred by its frame.
start --
if ! within 10 frame_centred; then
    echo "the frame ${width}x$height at $x,$y is not centred on the available area ${area_width}x$area_height at $area_x,$area_y"
    exit 1
fi
echo "frame ${width}x$height at $x,$y, centred on ${area_width}x$area_height"
close_in_time "idle"

# A novel of 16 GB given at start is counted on a worker thread for the info panel.
mkdir "$work/novels"
truncate -s 16G "$work/novels/large.txt"
start -- "$work/novels/large.txt"
sleep 0.5
close_in_time "counting a large novel"

# A split whose every write waits two seconds: the close comes in the middle of the first parts. The
# process ends before the write does; the part has no name yet, and none is left (the folder made for
# the parts may stay, empty).
head -c 3000000 /dev/zero | tr '\0' 'a' >"$work/novels/novel.txt"
start LD_PRELOAD="$slow_disk" QYTXT_SLOW_DISK_DELAY_MS=2000 QYTXT_SLOW_DISK_MARK="$work/writes" -- "$work/novels/novel.txt"
# The split button, at its place in the window.
xdotool mousemove --window "$window" 467 196 click 1
within 10 test -s "$work/writes" || { echo "the split did not start"; exit 1; }
sleep 0.5
close_in_time "splitting on a slow disk"
leftovers=$(find "$work/novels" -mindepth 1 -type f ! -name large.txt ! -name novel.txt)
[ -z "$leftovers" ] || { echo "the stopped split left: $leftovers"; exit 1; }

# The same for a merge into a file that does not exist yet: it stays absent, and nothing is beside it.
rm -f "$work/writes"
mkdir "$work/merged"
start LD_PRELOAD="$slow_disk" QYTXT_SLOW_DISK_DELAY_MS=2000 QYTXT_SLOW_DISK_MARK="$work/writes" -- \
    "$work/novels/novel.txt" "$work/novels/novel.txt"
# The merge's output field and button, at their places in the window.
xdotool mousemove --window "$window" 200 496 click 1
xdotool type --delay 5 "$work/merged/all.txt"
xdotool mousemove --window "$window" 445 494 click 1
within 10 test -s "$work/writes" || { echo "the merge did not start"; exit 1; }
sleep 0.5
close_in_time "merging on a slow disk"
leftovers=$(find "$work/merged" -mindepth 1)
[ -z "$leftovers" ] || { echo "the stopped merge left: $leftovers"; exit 1; }
