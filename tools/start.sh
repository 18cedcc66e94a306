#!/usr/bin/env bash
# Starts the built program. Without PLURIMOND_USB_HOST and without an attached unit that the
# USB units file names, the program records from a simulated unit, and says so in one line.
# ZVO_BUILD_DIR names the build folder (default: build).
set -euo pipefail

top="$(cd "$(dirname "$0")/.." && pwd)"
program="${ZVO_BUILD_DIR:-$top/build}/app/plurimond"

# The vendor id of the units file, as four lower-case hexadecimal digits; nothing when the
# file names none.
units_vendor() {
  local file="$HOME/.plurimond/usb_units.txt" id
  [ -r "$file" ] || return 0
  id=$(sed -n 's/^[[:space:]]*USB_VENDOR_ID:[[:space:]]*\([0-9A-Fa-fxX]*\).*$/\1/p' "$file" | tail -n 1)
  case "$id" in
    0[xX][0-9A-Fa-f]*) printf '%04x' "$((16#${id:2}))" ;;
    [0-9]*) printf '%04x' "$((10#$id))" ;;
  esac
}

unit_attached() {
  local vendor device
  vendor=$(units_vendor 2>/dev/null || true)
  [ -n "$vendor" ] || return 1
  for device in /sys/bus/usb/devices/*/idVendor; do
    [ -r "$device" ] && [ "$(cat "$device")" = "$vendor" ] && return 0
  done
  return 1
}

if [ -z "${PLURIMOND_USB_HOST+set}" ] && ! unit_attached; then
  export PLURIMOND_USB_HOST=sim
  echo "No unit attached: recording from a simulated ZVO560 (PLURIMOND_USB_HOST=sim; PLURIMOND_USB_HOST=usb uses the real units)."
fi
exec "$program" "$@"
