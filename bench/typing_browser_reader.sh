#!/bin/bash
# A browser's input field as a reader of typed text, for the typing benchmark: it prints
# READY once the field has the keyboard focus and TEXT:<hex of UTF-8> after each change,
# as the test readers do.
#   typing_browser_reader.sh BROWSER PROFILE_FOLDER
set -eu
page="$2/field.html"
cat >"$page" <<'PAGE'
<!doctype html><meta charset="utf-8"><title>Browser Reader</title>
<input id="field" style="width: 600px">
<script>
const field = document.getElementById('field');
const hex = s => Array.from(new TextEncoder().encode(s), b => b.toString(16).padStart(2, '0')).join('');
field.addEventListener('input', () => console.log('TEXT:' + hex(field.value)));
field.focus();
const ready = setInterval(() => {
  if (document.hasFocus() && document.activeElement === field) {
    clearInterval(ready);
    console.log('READY');
  }
}, 50);
</script>
PAGE
# The browser takes this process's place, so that ending it ends the browser; its console
# lines become the reader's.
exec "$1" --no-sandbox --user-data-dir="$2" --no-first-run --no-default-browser-check --disable-gpu \
    --enable-logging=stderr --v=0 --app="file://$page" \
    2> >(sed -u -n 's/.*"\(READY\|TEXT:[0-9a-f]*\)".*/\1/p')
