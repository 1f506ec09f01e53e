# Sourced by the end-to-end scripts, after they set $name (the prefix of their messages):
# a scratch home for the program, its run in a virtual X screen, and the check of its log.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_DATA_HOME=$work/share SDL_AUDIODRIVER=dummy
unset WYCKHOLT_HOME
log="$work/share/Glimwick Games/Wyckholt/orvex.log"

# usage: run_under_xvfb PROGRAM STEPS
# Starts PROGRAM under Xvfb, runs the shell lines STEPS beside it (the program's id in
# $pid), then asks it to quit with SIGTERM and waits for it; rc is the run's exit code.
run_under_xvfb() {
  cat >"$work/run.sh" <<INNER
#!/usr/bin/env bash
"$1" &
pid=\$!
$2
kill -TERM \$pid 2>/dev/null
for i in \$(seq 100); do kill -0 \$pid 2>/dev/null || break; sleep 0.1; done
kill -0 \$pid 2>/dev/null && { echo "$name: no stop on SIGTERM" >&2; kill -KILL \$pid; exit 1; }
wait \$pid
INNER
  chmod +x "$work/run.sh"
  xvfb-run -a -s "-screen 0 1280x1024x24" "$work/run.sh"
  rc=$?
}

# usage: check_log LINE...
# Prints the log and exits: 0 when it holds every LINE as a message and the run exited 0.
check_log() {
  [ -f "$log" ] || { echo "$name: no log at $log"; exit 1; }
  cat "$log"
  local fail=0 line
  for line in "$@"; do
    grep -q "	$line\$" "$log" || { echo "$name: log lacks '$line'"; fail=1; }
  done
  [ $rc -eq 0 ] || { echo "$name: exit code $rc"; fail=1; }
  exit $fail
}
