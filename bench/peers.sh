#!/usr/bin/env bash
# The game in a window as a player sees it, measured the way other small 3D games are:
# under Xvfb at 1280x720, three times, and the median of each figure:
#   - the time from launch to the first picture (the blank one shown as the window opens)
#     and to the first frame of the scene (the game's log lines say when);
#   - frames a second in the level's menu (2 to 8 s after launch, no one pressing Play);
#   - frames a second in flight (the autopilot, the 20 s after take-off + 1 s), with the
#     99th percentile frame;
#   - CPU seconds the whole process (the game and the renderer's threads) burns in those
#     20 s of flight;
#   - the peak memory (the largest resident set of the flight run).
#
#   bench/peers.sh                      # build/release/paperwing, Level1, 3 runs
#   bench/peers.sh --level 3            # Level3 (1, 2 or 3)
#   bench/peers.sh --build build/dev --runs 1 --memory
#
# --memory also lists what the resident memory is made of in flight (Mesa's libraries
# and its heap, the game's own heap, the GL buffers), from /proc/PID/smaps.
# Sound goes to SDL's disk driver (into /dev/null), so the clips are made as on a machine
# with a sound card.
# Environment variables the game reads (LP_NUM_THREADS, PW_GL_ES...) pass through.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/release"
runs=3
memory=0
size=1280x720
level=1
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --level) level=$2; shift 2 ;;
    --memory) memory=1; shift ;;
    -h|--help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "peers.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
done
case "$level" in
  1|2|3) ;;
  *) echo "peers.sh: --level takes 1, 2 or 3, not '$level'" >&2; exit 2 ;;
esac
game="$build/paperwing"
[ -x "$game" ] || { echo "peers.sh: no program at $game (cmake --build --preset release)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "peers.sh: Xvfb is not installed (package xvfb)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# A display of its own: Xvfb picks a free number and writes it to the pipe.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display <&3 || { echo "peers.sh: Xvfb did not start" >&2; exit 1; }
exec 3>&-

DISPLAY=":$display" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null GAME="$game" RUNS="$runs" WORK="$work" \
  MEMORY="$memory" SIZE="$size" LEVEL="$level" python3 - <<'EOF'
import json, os, re, statistics, subprocess, sys, threading, time

game, runs, work = os.environ["GAME"], int(os.environ["RUNS"]), os.environ["WORK"]
size = os.environ["SIZE"]
level = os.environ["LEVEL"]
TICK = os.sysconf("SC_CLK_TCK")

def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime + stime, every thread

def memory_parts(pid):
    """Resident kB by what holds it: each library, the heap, anonymous maps, GL maps."""
    parts, name = {}, None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                path = line.split(None, 5)[5].strip() if len(line.split(None, 5)) > 5 else ""
                name = os.path.basename(path) if path.startswith("/") else (path or "[anonymous]")
                name = re.sub(r"\.so[.0-9]*$", ".so", name)
            elif line.startswith("Rss:") and name is not None:
                parts[name] = parts.get(name, 0) + int(line.split()[1])
    return sorted(parts.items(), key=lambda kv: -kv[1])

def frame_times(path):
    out = []
    with open(path) as f:
        for line in f:
            t, ms = line.split()
            out.append((float(t), float(ms)))
    return out

def window_stats(frames, t0, t1):
    inside = [ms for t, ms in frames if t0 <= t < t1]
    if len(inside) < 2:
        return None, None
    gaps = [b - a for (a, _), (b, _) in zip(frames, frames[1:]) if t0 <= a and b < t1]
    p99 = sorted(gaps)[min(len(gaps) - 1, int(len(gaps) * 0.99))] * 1e3 if gaps else None
    return len(inside) / (t1 - t0), p99

def run(autopilot, seconds, index):
    data = os.path.join(work, f"data-{index}-{int(autopilot)}")
    times = os.path.join(work, f"frames-{index}-{int(autopilot)}.txt")
    args = [game, "--data-dir", data, "--level", level, "--size", size, "--seed", str(7 + index),
            "--seconds", str(seconds), "--events", "--frame-times", times]
    if autopilot:
        args.append("--autopilot")
    launched = time.monotonic()
    p = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                         bufsize=1)
    first = [None]
    picture = [None]
    def read_errors():
        for line in p.stderr:
            if picture[0] is None and "first picture (blank) shown" in line:
                picture[0] = time.monotonic() - launched
            m = re.search(r"first frame of the scene shown (\d+) ms after launch", line)
            if m and first[0] is None:
                first[0] = (time.monotonic() - launched, int(m.group(1)) / 1e3)
    errors = threading.Thread(target=read_errors, daemon=True)
    errors.start()
    took_off = None
    nonlocal_cpu, nonlocal_parts = [], []
    for line in p.stdout:
        try:
            e = json.loads(line)
        except ValueError:
            continue
        if autopilot and took_off is None and e.get("event") == "OnTakeOffEvent":
            took_off = time.monotonic()
            def sample():
                time.sleep(1)
                c0 = cpu_seconds(p.pid)
                time.sleep(20)
                nonlocal_cpu.append(cpu_seconds(p.pid) - c0)
                if os.environ["MEMORY"] == "1":
                    nonlocal_parts.append(memory_parts(p.pid))
            threading.Thread(target=sample, daemon=True).start()
    _, status, usage = os.wait4(p.pid, 0)
    errors.join(timeout=2)
    frames = frame_times(times)
    result = {"first_picture_s": picture[0],
              "first_frame_s": first[0][0] if first[0] else None,
              "first_frame_game_s": first[0][1] if first[0] else None,
              "peak_mb": usage.ru_maxrss / 1024}
    if autopilot:
        if took_off is None:
            sys.exit("peers.sh: the autopilot did not take off")
        # Frame times count from launch; the take-off was read here, a moment after it.
        start = took_off - launched + 1
        fps, p99 = window_stats(frames, start, start + 20)
        result.update(flight_fps=fps, flight_p99_ms=p99,
                      cpu_s=nonlocal_cpu[0] if nonlocal_cpu else None,
                      parts=nonlocal_parts[0] if nonlocal_parts else None)
    else:
        fps, p99 = window_stats(frames, 2, 8)
        result.update(menu_fps=fps, menu_p99_ms=p99)
    return result

results = []
for i in range(runs):
    menu = run(False, 8.5, i)
    flight = run(True, 36, i)
    results.append((menu, flight))
    print(f"run {i + 1}: first picture {menu['first_picture_s']:.3f} s, first frame {menu['first_frame_s']:.3f} s, menu {menu['menu_fps']:.1f} fps, "
          f"flight {flight['flight_fps']:.1f} fps (p99 {flight['flight_p99_ms']:.1f} ms), "
          f"{flight['cpu_s']:.1f} CPU s / 20 s, peak {flight['peak_mb']:.0f} MB", flush=True)

def med(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else float("nan")

print(f"\nmedians of {runs} in Level{level} at {size} ({os.cpu_count()} CPUs):")
print(f"  first picture    {med([m['first_picture_s'] for m, _ in results] + [f['first_picture_s'] for _, f in results]):.3f} s after launch (blank)")
print(f"  first frame      {med([m['first_frame_s'] for m, _ in results] + [f['first_frame_s'] for _, f in results]):.3f} s after launch (the scene)")
print(f"  menu             {med([m['menu_fps'] for m, _ in results]):.1f} fps")
print(f"  flight           {med([f['flight_fps'] for _, f in results]):.1f} fps, p99 frame {med([f['flight_p99_ms'] for _, f in results]):.1f} ms")
print(f"  CPU              {med([f['cpu_s'] for _, f in results]):.1f} s per 20 s of flight")
print(f"  peak memory      {med([f['peak_mb'] for _, f in results]):.0f} MB")
if results and results[-1][1].get("parts"):
    print("\nresident memory in flight (last run), kB:")
    for name, kb in results[-1][1]["parts"][:16]:
        print(f"  {kb:8d}  {name}")
EOF
