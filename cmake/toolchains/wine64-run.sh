#!/bin/sh
# Runs a Windows program under Debian's wine64 with wine's own messages silenced. The prefix is
# $WINEPREFIX if set, else $HOME/.wine-d2o; it is initialised on first use (wineboot -i, once,
# under a lock, so that parallel tests wait for it).
set -e
WINEPREFIX=${WINEPREFIX:-$HOME/.wine-d2o}
WINEDEBUG=-all
export WINEPREFIX WINEDEBUG
wine=/usr/lib/wine/wine64
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      "$wine" wineboot -i > /dev/null 2>&1
      /usr/lib/wine/wineserver -w
    fi
  ) 9> "$WINEPREFIX.lock"
fi
exec "$wine" "$@"
