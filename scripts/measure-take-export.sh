#!/usr/bin/env bash
# Times the export of one long take through ZuDelvoCli: a take of the recording writer's moving camera and
# lens (lens data change every frame) exported to USD, Alembic, both FBX and JSON, no EXR, under
# /usr/bin/time -v. Prints wall seconds, CPU seconds, peak RSS and the peak RSS per camera sample.
#   scripts/measure-take-export.sh [seconds] [bin-dir] [cpus]
# seconds: length of the take (3600 by default); bin-dir: where ZuDelvoCli and ZuRecWriter are (build/bin);
# cpus: a taskset CPU list to pin the export to (e.g. 0-1 for two cores; all cores by default).
# Two runs of different lengths give the growth per sample: (RSS long - RSS short) / (samples long - short).
# ZU_MEASURE_FORMATS (e.g. "USD JSON"; of USD Alembic FBX FBXNuke JSON) limits the formats written.
# With ZU_MEASURE_KEEP=<folder> the exported files are moved there (to compare two builds' outputs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-3600}
bin=${2:-$root/build/bin}
cpus=${3:-}
fps=25

work=$(mktemp -d "${TMPDIR:-/tmp}/zu-measure-export.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/logs"
export ZU_DELVO_ROOT_DIR="$work"
recordings="$work/recordings"
outputs="$work/exports"

"$bin/ZuRecWriter" --root "$recordings" --takes 1 --seconds "$seconds" > "$work/recording.json"
take_id=$(grep -m1 '"id"' "$work/recording.json" | sed -E 's/.*"id": "([^"]+)".*/\1/')

formats=${ZU_MEASURE_FORMATS:-USD Alembic FBX FBXNuke JSON}
on() { case " $formats " in *" $1 "*) echo true ;; *) echo false ;; esac; }
preferences="{\"HarrowenRecordingsRootPath\": \"$recordings\", \"DelvoOutputRootPath\": \"$outputs\",
  \"ExportCameraUSD\": $(on USD), \"ExportCameraAlembic\": $(on Alembic), \"ExportCameraFBX\": $(on FBX),
  \"ExportCameraFBXNuke\": $(on FBXNuke), \"ExportCameraJSON\": $(on JSON),
  \"ExportLensDistortionMapsEXR\": false, \"ExportLensUndistortionMapsEXR\": false,
  \"ExportPTSPointCloud\": false, \"ExportFBXPointCloud\": false, \"LogLevel\": \"WARNING\"}"
# The take starts at 10:00:00:00; the range ends on its last frame.
last=$((seconds * fps - 1))
range="{\"start\": {\"hours\": 10}, \"end\": {\"hours\": $((10 + last / (3600 * fps))),
  \"minutes\": $(((last / (60 * fps)) % 60)), \"seconds\": $(((last / fps) % 60)), \"frames\": $((last % fps))}}"

pin=()
[ -n "$cpus" ] && pin=(taskset -c "$cpus")
/usr/bin/time -v -o "$work/time.txt" "${pin[@]}" "$bin/ZuDelvoCli" --preferences "$preferences" \
    --export "$take_id" "$range" 2> "$work/export.txt" > "$work/export-messages.txt" || {
    cat "$work/export.txt" >&2
    exit 1
}
if grep -q '"errors"' "$work/export.txt"; then
    cat "$work/export.txt" >&2
    exit 1
fi

if [ -n "${ZU_MEASURE_KEEP:-}" ]; then
    rm -rf "$ZU_MEASURE_KEEP"
    mv "$outputs" "$ZU_MEASURE_KEEP"
fi
samples=$((seconds * fps))
awk -v samples="$samples" -v seconds="$seconds" -F': ' '
    /Elapsed \(wall clock\)/ { n = split($2, t, ":"); wall = (n == 3) ? t[1] * 3600 + t[2] * 60 + t[3] : t[1] * 60 + t[2] }
    /User time/ { user = $2 } /System time/ { sys = $2 } /Maximum resident set size/ { rss = $2 }
    END {
        printf "take: %d s, %d camera samples\n", seconds, samples
        printf "wall: %.1f s  cpu: %.1f s (user %.1f, system %.1f)\n", wall, user + sys, user, sys
        printf "peak RSS: %.1f MB  (%.2f KB per sample)\n", rss / 1024, rss / samples
    }' "$work/time.txt"
