#!/usr/bin/env bash
# Prints the web build's cache folder (outside the clone, kept between builds and clones).
set -euo pipefail
if [ -n "${CLADEWORKS_WEB_CACHE:-}" ]; then
  echo "$CLADEWORKS_WEB_CACHE"
elif mkdir -p /var/cache/cladeworks-web 2>/dev/null && [ -w /var/cache/cladeworks-web ]; then
  echo /var/cache/cladeworks-web
else
  echo "${XDG_CACHE_HOME:-$HOME/.cache}/cladeworks-web"
fi
