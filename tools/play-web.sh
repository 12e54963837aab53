#!/usr/bin/env bash
# Builds the web version and serves it on http://127.0.0.1:8787/ (open that in a browser; a phone
# reaches it through the browser's remote debugging or a tunnel, or put build/web/ on any static web
# host). The same server collects the game's analytics sessions in build/web-sessions.jsonl.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/build-web.sh
exec python3 tools/web/serve.py --root build/web --port "${PORT:-8787}" --sessions build/web-sessions.jsonl "$@"
