#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for FUZZ_SECONDS each, in parallel, each seeded
# from the demo content the build generated. Prints per target its executions and any
# finding; fails when a target found one. Findings are left in <build>/fuzz-findings/<target>/;
# a fixed one is kept as a regression case in tests/fuzz/regressions/<target>/.
set -uo pipefail
build=${1:?usage: fuzz.sh BUILD_DIR}
build=$(cd "$build" && pwd)
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-$(nproc)}
home=$build/home/
root=$(cd "$(dirname "$0")/.." && pwd)

# target: the demo files that seed it (find -name patterns, relative to the content root).
seeds=(
  "optionsfile: *.ini fonts/*.txt"
  "scriptloader: *.agui"
  "stringlist: *.txt"
  "archive: *.txt *.ini"
  "locale: loc/*.txt"
  "conversions: loc/*.txt"
  "image: *.png *.jpg *.jng *.bmp"
  "jng: *.jng"
  "imagelist: ImageList.txt"
  "font: fonts/*.txt"
  "soundlist: SoundList.txt playlist.txt"
  "sample: *.wav *.ogg"
  "stream: *.ogg"
  "particlefile: particles/*.txt"
  "particletemplates: particles/*.ini"
  "guiscript: *.agui"
  "region: *.bmp"
  "movie: *.mov"
  "savefile:"
  "subtitles: *.srt"
  "splashsettings: splashscreens/settings.ini"
  "signature: signature.txt"
  "roomobjects: rooms/*/objects.ini"
  "roomitems: rooms/*/items.ini"
  "levelroom: levels/*.ini"
  "roomsave:"
  "fireworks: rooms/*/fireworks.ini"
  "level: levels/*.ini"
  "cardsorder:"
  "bonusround: levels/*.ini"
  "letterlayout: images/bonus/letter_assemble/*/layout.txt"
  "letterparams: images/bonus/letter_assemble/*/params.ini"
  "decodelayout: images/bonus/letter_decode/*/layout.png"
  "decodeparams: images/bonus/letter_decode/*/params.ini"
  "radiolayout: images/bonus/radio/layout.txt"
  "credits: credits.ini"
  "tips: tips.ini"
  "profiles:"
  "progress:"
)

# The targets that play the whole game on each input (a level load, rooms drawn in software)
# take seconds an input, more on a loaded machine: their own per-input time limit, at most
# four of them at a time (each runs the software renderer with two threads).
slow="level cardsorder bonusround letterlayout letterparams decodelayout decodeparams radiolayout credits tips profiles progress"

seed() {
  local target=$1 corpus=$2
  shift 2
  mkdir -p "$corpus"
  local pattern f
  for pattern in "$@"; do
    while IFS= read -r -d '' f; do
      local name
      name=seed-$(echo "${f#"$home"}" | tr '/ ' '__')
      if [ "$target" = archive ]; then
        # The first byte chooses how the archive around the member is made: 0 intact.
        { printf '\0'; cat "$f"; } > "$corpus/$name"
      else
        cp "$f" "$corpus/$name"
      fi
    done < <(find "$home" -type f -path "$home*${pattern}" -print0)
  done
  # The kept regression inputs seed their target too (the only seeds of the save files).
  local kept=$root/tests/fuzz/regressions/$target
  if [ -d "$kept" ]; then find "$kept" -maxdepth 1 -type f -exec cp {} "$corpus"/ \;; fi
}

run_one() {
  local target=$1 bin=$build/fuzz/fuzz_$1
  local corpus=$build/fuzz-corpus/$target findings=$build/fuzz-findings/$target
  local tmp=$build/fuzz-tmp/$target log=$build/fuzz-logs/$target.log
  local limit=10
  case " $slow " in *" $1 "*) limit=180 ;; esac
  rm -rf "$findings"
  mkdir -p "$findings" "$tmp" "$(dirname "$log")"
  env HOME="$tmp" XDG_DATA_HOME="$tmp/share" WYCKHOLT_HOME="$home" TMPDIR="$tmp" SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 \
    ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$bin" -max_total_time="$seconds" -timeout="$limit" -report_slow_units="$limit" -rss_limit_mb=2048 -max_len=1048576 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" > "$log" 2>&1
  local rc=$?
  local execs
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  local found
  found=$(find "$findings" -type f | wc -l)
  if [ $rc -eq 0 ] && [ "$found" -eq 0 ]; then
    printf 'fuzz %-18s %10s executions, no finding\n' "$target" "${execs:-?}"
  else
    printf 'fuzz %-18s %10s executions, FINDING (exit %d): %s\n' "$target" "${execs:-?}" "$rc" \
      "$(grep -m1 -E 'ERROR: |runtime error|SUMMARY' "$log")"
    find "$findings" -type f -printf '    %p\n'
    echo "    log: $log"
    return 1
  fi
}
export -f run_one
export build home seconds root slow

targets=()
for row in "${seeds[@]}"; do
  target=${row%%:*}
  [ -x "$build/fuzz/fuzz_$target" ] || { echo "fuzz $target: not built"; continue; }
  # shellcheck disable=SC2086
  (set -f; seed "$target" "$build/fuzz-corpus/$target" ${row#*:})
  targets+=("$target")
done
echo "fuzz: ${#targets[@]} targets, ${seconds} s each, $jobs at a time"
summary=$build/fuzz-logs/summary.txt
mkdir -p "$(dirname "$summary")"
fast=() games=()
for target in "${targets[@]}"; do
  case " $slow " in *" $target "*) games+=("$target") ;; *) fast+=("$target") ;; esac
done
game_jobs=$((jobs < 4 ? jobs : 4))
{
  printf '%s\n' "${games[@]}" | xargs -P "$game_jobs" -I{} bash -c 'run_one {}' &
  printf '%s\n' "${fast[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
  wait
} | tee "$summary"
rc=0
grep -q '^fuzz .* FINDING' "$summary" && rc=1
failed=$(grep -c '^fuzz .* FINDING' "$summary")
# A target passes when it ran its time without a finding.
echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
exit $rc
