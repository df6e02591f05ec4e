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
case "$(basename "$1")" in
firefox*)
    # Its console goes to the standard output where the profile says so.
    cat >"$2/user.js" <<'PREFS'
user_pref("devtools.console.stdout.content", true);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
PREFS
    exec "$1" --profile "$2" --no-remote --new-instance --kiosk "file://$page" \
        > >(sed -u -n 's/.*"\(READY\|TEXT:[0-9a-f]*\)".*/\1/p') 2>/dev/null
    ;;
esac
exec "$1" --no-sandbox --user-data-dir="$2" --no-first-run --no-default-browser-check --disable-gpu \
    --enable-logging=stderr --v=0 --app="file://$page" \
    2> >(sed -u -n 's/.*"\(READY\|TEXT:[0-9a-f]*\)".*/\1/p')
