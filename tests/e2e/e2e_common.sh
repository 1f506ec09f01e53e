# Sourced by the end-to-end scripts, after they set $name (the prefix of their messages):
# a scratch home for the program, its run in a virtual X screen, and the check of its log.
# Steps that run beside the program can source e2e_screen.sh for the screen's helpers.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_DATA_HOME=$work/share SDL_AUDIODRIVER=dummy
unset WYCKHOLT_HOME
log="$work/share/Glimwick Games/Wyckholt/orvex.log"
e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The virtual screen's size and its window manager ("none" or "openbox"); scripts may
# change them before run_under_xvfb.
screen=1280x1024 wm=none
# What the steps record as failed, one line each.
failures="$work/failures"
export name work log e2e_dir failures

# usage: need_tools TOOL... -- ends the test when one of them is not installed.
need_tools() {
  local tool
  for tool in "$@"; do command -v "$tool" >/dev/null || { echo "$name: $tool is not installed"; exit 1; }; done
}

# usage: e2e_home PROGRAM -- prints the install the robots play: the program's English home,
# or with E2E_LANG set (E2E_LANG=ru) that language's install beside it.
e2e_home() {
  if [ "${E2E_LANG:-en}" = en ]; then echo "$(dirname "$1")/home"; else echo "$(dirname "$1")/home-$E2E_LANG"; fi
}

# usage: game_gui PROGRAM -- exports agui, the GUI script the program loads (where the
# steps read what to click), and widget_rect for the steps. With E2E_LANG the program plays
# that language's install.
game_gui() {
  export agui
  agui="$(e2e_home "$1")/gameres/gui/main.agui"
  [ "${E2E_LANG:-en}" = en ] || export WYCKHOLT_HOME="$(e2e_home "$1")"
  export -f widget_rect
}

# usage: widget_rect AGUI PATH
# Prints "x y width height" of a widget in the 1024 x 768 screen, read from the GUI script;
# PATH names the widget and its parents from the top ("mainpanel/seal").
widget_rect() {
  awk -v path="$2" '
    function place(v, align, size) {
      if (align == "center") return v + int(size / 2)
      if (align == "right" || align == "bottom") return v + size
      return v
    }
    # The path of the innermost section, or "" inside a block without a name.
    function current(   i, k) {
      k = ""
      for (i = 1; i <= depth; i++) {
        if (block[i] == "") return ""
        k = k (i > 1 ? "/" : "") block[i]
      }
      return k
    }
    # A section opens with its class and name on the line before the brace.
    $1 == "{" { block[++depth] = pending; pending = ""; cur = current(); next }
    $1 == "}" { depth--; cur = current(); next }
    { pending = NF >= 2 ? $2 : "" }
    cur != "" && $1 == "AreaRect" { rect[cur] = $2 " " $3 " " $4 " " $5 }
    cur != "" && $1 == "HorizontalAlign" { ha[cur] = $2 }
    cur != "" && $1 == "VerticalAlign" { va[cur] = $2 }
    END {
      n = split(path, part, "/"); x = 0; y = 0; w = 1024; h = 768; k = ""
      for (i = 1; i <= n; i++) {
        k = k (i > 1 ? "/" : "") part[i]
        if (!(k in rect)) { print "no widget " k > "/dev/stderr"; exit 1 }
        split(rect[k], r, " ")
        x = place(r[1], ha[k], w) + x; y = place(r[2], va[k], h) + y; w = r[3]; h = r[4]
      }
      print x, y, w, h
    }' "$1"
}

# usage: run_under_xvfb PROGRAM STEPS
# Starts PROGRAM under Xvfb ($screen, with $wm started first), runs the shell lines STEPS
# beside it (the program's id in $pid), then asks it to quit with SIGTERM and waits for it;
# rc is the run's exit code.
run_under_xvfb() {
  cat >"$work/run.sh" <<INNER
#!/usr/bin/env bash
if [ "$wm" = openbox ]; then
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wmpid=\$!
  # Running once it has announced itself on the root window.
  for i in \$(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done
fi
"$1" 2>>"$work/program.err" &
pid=\$!
$2
kill -TERM \$pid 2>/dev/null
for i in \$(seq 100); do kill -0 \$pid 2>/dev/null || break; sleep 0.1; done
kill -0 \$pid 2>/dev/null && { echo "$name: no stop on SIGTERM" >&2; kill -KILL \$pid; exit 1; }
wait \$pid
status=\$?
[ -n "\${wmpid:-}" ] && kill \$wmpid 2>/dev/null && wait \$wmpid 2>/dev/null
exit \$status
INNER
  chmod +x "$work/run.sh"
  # Xvfb picks a free display itself and names it once it takes clients (xvfb-run -a can
  # pick the same one for two runs started together). A second run must not read the
  # first one's number.
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  local xvfb=$! i
  for i in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  if [ ! -s "$work/display" ]; then
    echo "$name: Xvfb did not start"
    cat "$work/xvfb.log"
    kill $xvfb 2>/dev/null
    rc=1
    return
  fi
  DISPLAY=:$(cat "$work/display") "$work/run.sh"
  rc=$?
  kill $xvfb 2>/dev/null
  wait $xvfb 2>/dev/null
  # The program's own error output (sanitizer reports among it), kept for no_error_lines.
  [ -f "$work/program.err" ] && cat "$work/program.err" >&2
}

# usage: no_error_lines -- records a failure for every error line of the log ("ERROR",
# "failed") and every sanitizer report of the program's error output. A first start has
# neither profiles nor progress yet: the first line that says so of each is expected.
no_error_lines() {
  local line
  while IFS= read -r line; do
    echo "error line in the log: $line" >>"$failures"
  done < <(grep -E 'ERROR|[Ff]ailed' "$log" 2>/dev/null | awk '
    /SaveLoadSystem: file "userappdata:.*_profiles\.dat" load failed!$/ && !profiles++ { next }
    /SaveLoadSystem: file "userprof:.*\.dat" load failed!$/ && !progress++ { next }
    { print }')
  grep -E 'AddressSanitizer|LeakSanitizer|runtime error' "$work/program.err" 2>/dev/null | head -5 |
    sed 's/^/sanitizer: /' >>"$failures"
}

# usage: check_log LINE...
# Prints the log and exits: 0 when it holds every LINE as a message, no step failed and
# the run exited 0.
check_log() {
  [ -f "$log" ] || { echo "$name: no log at $log"; exit 1; }
  cat "$log"
  local fail=0 line
  for line in "$@"; do
    grep -q "	$line\$" "$log" || { echo "$name: log lacks '$line'"; fail=1; }
  done
  if [ -s "$failures" ]; then
    sed "s/^/$name: /" "$failures"
    fail=1
  fi
  [ $rc -eq 0 ] || { echo "$name: exit code $rc"; fail=1; }
  exit $fail
}

# usage: fresh_home -- a new empty home (and log) for the next run_under_xvfb: a first
# start again.
fresh_home() {
  local home
  home=$(mktemp -d "$work/home.XXXXXX")
  export HOME=$home XDG_DATA_HOME=$home/share
  export log="$home/share/Glimwick Games/Wyckholt/orvex.log"
}
