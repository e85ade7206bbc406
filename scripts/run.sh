#!/usr/bin/env bash
# The main job on a fresh machine: installs what is missing, builds the two programs it runs and the
# libraries they need (no tests, no benchmarks), writes a sample recording with the project's recording
# writer, lists its takes with ZuDelvoCli and exports one of them
# by id and timecode range.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

echo "== 1/4 Installing what is missing and building (build/bin)"
bash scripts/install-deps.sh
bash scripts/build.sh build "" ZuDelvoCli ZuRecWriter
bin="$root/build/bin"

# An installation root of the demonstration's own: its preferences, log files, recordings and outputs
# all live below it, and it is started anew on every run.
demo="$root/build/demo"
rm -rf "$demo"
mkdir -p "$demo/config" "$demo/logs"
export ZU_DELVO_ROOT_DIR="$demo"
recordings="$demo/recordings"
outputs="$demo/exports"
# The roots, and the outputs that are off by default switched on, so that every format is written.
preferences="{\"HarrowenRecordingsRootPath\": \"$recordings\", \"DelvoOutputRootPath\": \"$outputs\",
  \"ExportCameraFBXNuke\": true, \"ExportCameraJSON\": true,
  \"ExportPTSPointCloud\": true, \"ExportFBXPointCloud\": true}"

# ZuDelvoCli prints its JSON on standard error, beside the log lines of the libraries; keep the JSON.
json_only() { grep -v -E '^(ERROR|WARNING|INFO|DEBUG) : ' || true; }

echo
echo "== 2/4 Writing a sample recording: 2 takes of 2 seconds at 25 fps (camera with lens data, point clouds),"
echo "   below $recordings"
"$bin/ZuRecWriter" --root "$recordings" --takes 2 --seconds 2 --point-cloud > "$demo/recording.json"
take_id=$(grep -m1 '"id"' "$demo/recording.json" | sed -E 's/.*"id": "([^"]+)".*/\1/')

echo
echo "== 3/4 Listing the recorded takes:"
echo "   ZuDelvoCli --preferences '<roots>' --takes"
"$bin/ZuDelvoCli" --preferences "$preferences" --takes 2> "$demo/takes.txt" > "$demo/takes-messages.txt"
json_only < "$demo/takes.txt" | sed '1d' > "$demo/takes.json"
# One line per take: its id and the start of its recording.
awk '/^        "timepoint_recorded": \{/ { getline; gsub(/.*"start": "|",?$/, ""); start = $0 }
     /^        "id": "/ { gsub(/.*"id": "|",?$/, ""); print "   " $0 "  recorded from " start }' "$demo/takes.json"
echo "   (the whole JSON array: $demo/takes.json)"

range='{"start": {"hours": 10}, "end": {"hours": 10, "seconds": 1}}'
echo
echo "== 4/4 Exporting the first recorded take from 10:00:00:00 to 10:00:01:00:"
echo "   ZuDelvoCli --preferences '<roots>' --export $take_id '$range'"
"$bin/ZuDelvoCli" --preferences "$preferences" --export "$take_id" "$range" \
    2> "$demo/export.txt" > "$demo/export-messages.txt"
json_only < "$demo/export.txt"
grep -E '^(ERROR|WARNING) : ' "$demo/export-messages.txt" || true

output_path=$(sed -n -E 's/.*"path": "([^"]+)".*/\1/p' "$demo/export.txt")
echo
echo "Output path: $output_path"
if [ -n "$output_path" ] && [ -d "$output_path" ]; then
    echo "Files written (lens maps counted per folder):"
    (cd "$output_path" && find . -type f ! -path './Lens*' | sed 's|^\./|   |' | sort)
    for maps in LensDistortion LensUndistortion; do
        if [ -d "$output_path/$maps" ]; then
            echo "   $maps/: $(find "$output_path/$maps" -name '*.exr' | wc -l) EXR maps, one per frame"
        fi
    done
fi
echo "Log files of the run: $demo/logs/Delvo"
