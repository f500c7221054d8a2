#!/bin/sh
# Runs one browser test: NODE TEST.mjs SITE_DIR ARGS...
# Skips it (77) when the site or the npm packages are not there, unless
# LV_WEB_REQUIRED is set: then their absence fails the test.
node=$1 test=$2 site=$3
here=$(dirname "$0")
for need in "$site/index.html" "$here/node_modules/playwright-core/package.json"; do
  if [ ! -e "$need" ]; then
    echo "missing $need: run scripts/web build and scripts/setup --web-tests"
    [ -n "${LV_WEB_REQUIRED:-}" ] && exit 1
    exit 77
  fi
done
shift 2
exec "$node" "$test" "$@"
