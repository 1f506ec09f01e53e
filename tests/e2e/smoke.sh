#!/usr/bin/env bash
# End-to-end smoke run: the real program in a virtual X screen for a few seconds, asked to
# quit with SIGTERM; its log must open with the banner and close with the closing lines.
# usage: smoke.sh PROGRAM SECONDS
set -u
prog=$1 secs=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_DATA_HOME=$work/share SDL_AUDIODRIVER=dummy
unset WYCKHOLT_HOME
cat >"$work/run.sh" <<INNER
#!/usr/bin/env bash
"$prog" &
pid=\$!
sleep $secs
kill -TERM \$pid 2>/dev/null
for i in \$(seq 100); do kill -0 \$pid 2>/dev/null || break; sleep 0.1; done
kill -0 \$pid 2>/dev/null && { echo "smoke: no stop on SIGTERM" >&2; kill -KILL \$pid; exit 1; }
wait \$pid
INNER
chmod +x "$work/run.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/run.sh"
rc=$?
log="$work/share/Glimwick Games/Wyckholt/orvex.log"
[ -f "$log" ] || { echo "smoke: no log at $log"; exit 1; }
cat "$log"
fail=0
for line in "orvex Engine v1.63 started" "Application: Wyckholt" "orvex Engine stopped"; do
  grep -q "	$line\$" "$log" || { echo "smoke: log lacks '$line'"; fail=1; }
done
[ $rc -eq 0 ] || { echo "smoke: exit code $rc"; fail=1; }
exit $fail
