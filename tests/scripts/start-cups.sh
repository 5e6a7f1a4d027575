#!/usr/bin/env bash
# Starts cupsd if it isn't running and makes a cups-pdf queue "PDF" the
# server's default printer, writing its PDFs to the folder given (default
# /var/spool/morvela-cups-pdf). Idempotent; run as root.
set -euo pipefail
out_dir=${1:-/var/spool/morvela-cups-pdf}
mkdir -p "$out_dir"
chmod 1777 "$out_dir"

conf=/etc/cups/cups-pdf.conf
if ! grep -qx "Out ${out_dir}" "$conf" 2>/dev/null; then
  sed -i -e '/^Out /d' -e '/^#\?AnonDirName /d' "$conf"
  printf 'Out %s\nAnonDirName %s\n' "$out_dir" "$out_dir" >>"$conf"
fi

cups_up() { lpstat -r 2>/dev/null | grep -q "is running"; }
if ! cups_up; then
  /usr/sbin/cupsd
  for _ in $(seq 1 100); do cups_up && break; sleep 0.1; done
  cups_up || { echo "cupsd did not start" >&2; exit 1; }
fi

if ! lpstat -p PDF >/dev/null 2>&1; then
  lpadmin -p PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    -o pdftops-renderer-default=pdftocairo
fi
cupsenable PDF
cupsaccept PDF
lpadmin -d PDF
