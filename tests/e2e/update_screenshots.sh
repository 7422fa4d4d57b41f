#!/usr/bin/env bash
# Takes the README's screenshots anew with the end-to-end script, on sample data: one of each
# of the six steps, and the key step at a scale factor of 2. Run it when the look changes:
#
#   tests/e2e/update_screenshots.sh [BUILD_DIR]      (default: build)
#
# and commit docs/screenshots/.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
docs="$root/docs/screenshots"
work=$(mktemp -d /tmp/orivreg-screenshots.XXXXXX)
trap 'rm -rf "$work"' EXIT

bash "$here/registration_test.sh" --program "$build/orivreg" --data sample \
    --artefacts "$work/scale-1" --docs "$work/docs"
bash "$here/registration_test.sh" --program "$build/orivreg" --data sample --scale 2 \
    --artefacts "$work/scale-2" --docs "$work/docs"

mkdir -p "$docs"
for step in step0-presentation step1-keys step2-customer step3-consent step4-type step5-summary; do
    cp "$work/docs/$step.png" "$docs/$step.png"
done
cp "$work/docs/step1-keys@2x.png" "$docs/step1-keys@2x.png"
echo "README screenshots updated in $docs"
