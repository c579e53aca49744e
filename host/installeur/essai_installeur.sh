#!/usr/bin/env bash
# The installer as a user meets it, under wine in a new profile: a silent install into the user's
# programs folder (waiting, as an update does, for the running program to close), its shortcuts pointing at the program, the program starting from there (wine has
# no WebView2 runtime: it must say so and end with a failure status), then the uninstaller removing
# the program and leaving the user's data.
#   essai_installeur.sh INSTALLEUR
set -euo pipefail
installeur=$(realpath "$1")
ici=$(dirname "$(realpath "$0")")
wine=/usr/lib/wine/wine64
produit="KORVEL Scenarel Pro"
DUREE_PROGRAMME_OUVERT_MS=4000
programme=korvel-scenarel.exe
cle='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\com.korvel.scenarel'

prefixe=$(mktemp -d)
trap 'WINEPREFIX=$prefixe /usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$prefixe"' EXIT
export WINEPREFIX=$prefixe WINEDEBUG=-all
# Without a display wine answers the program's dialogs at once; with one they would wait for a click.
unset DISPLAY WAYLAND_DISPLAY
# No Mono or Gecko prompts, and no Linux menu entries made from the shortcuts.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
"$wine" wineboot --init >/dev/null 2>&1

echec() { echo "ÉCHEC : $*" >&2; exit 1; }
dossier_unix() { winepath -u "$("$wine" cmd /c echo "$1" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
winepath() { "$wine" winepath.exe "$@"; }

head -c2 "$installeur" | grep -q '^MZ$' || echec "l'installeur ne commence pas par MZ"
[ "$(stat -c %s "$installeur")" -ge 1024 ] || echec "installeur de moins de 1024 octets"

# Installed as an update is: while the program still runs, the installer waits for it to close.
x86_64-w64-mingw32-gcc-posix -O2 -o "$prefixe/tenir_instance.exe" "$ici/tenir_instance.c"
marques=$prefixe/marques
mkdir -p "$marques"
"$wine" "$prefixe/tenir_instance.exe" "$DUREE_PROGRAMME_OUVERT_MS" "$(winepath -w "$marques" | tr -d '\r')" &
programme_ouvert=$!
until [ -e "$marques/tenu" ]; do kill -0 "$programme_ouvert" || echec "le programme de remplacement ne démarre pas"; sleep 0.2; done
"$wine" start /wait /unix "$installeur" /S || echec "installation silencieuse : statut $?"
[ -e "$marques/libere" ] || echec "l'installeur n'a pas attendu la fermeture du programme"
wait "$programme_ouvert"
/usr/lib/wine/wineserver -w

locale=$(dossier_unix '%LOCALAPPDATA%')
installe="$locale/Programs/$produit"
[ -f "$installe/$programme" ] || echec "programme absent de $installe"
[ -f "$installe/WebView2Loader.dll" ] || echec "chargeur WebView2 absent"
attendu=$(winepath -w "$installe/$programme" | tr -d '\r')
for lien in "$(dossier_unix '%APPDATA%')/Microsoft/Windows/Start Menu/Programs/$produit.lnk" \
            "$(dossier_unix '%USERPROFILE%')/Desktop/$produit.lnk"; do
  [ -f "$lien" ] || echec "raccourci absent : $lien"
  cible=$(python3 "$ici/lien_windows.py" "$lien")
  [ "${cible,,}" = "${attendu,,}" ] || echec "le raccourci $lien mène à « $cible », pas à « $attendu »"
done
"$wine" reg query "$cle" /v UninstallString >/dev/null 2>&1 || echec "clé de désinstallation absente"

# Started from the shortcut's target: the runtime is missing, the start fails and says why.
set +e
sortie=$("$wine" "$installe/$programme" 2>&1 >/dev/null)
statut=$?
set -e
[ "$statut" -ne 0 ] || echec "le programme sans WebView2 finit avec le statut 0"
grep -q "Erreur au démarrage de l'application KORVEL: Microsoft Edge WebView2 Runtime introuvable" <<<"$sortie" ||
  echec "message de démarrage inattendu : $sortie"

# The user's data: the web view's profile and the server's state file.
mkdir -p "$locale/com.korvel.scenarel/EBWebView" "$locale/KORVEL/com.korvel.scenarel"
echo base >"$locale/com.korvel.scenarel/EBWebView/donnees"
echo etat >"$locale/KORVEL/com.korvel.scenarel/wifi_state.json"
"$wine" "$installe/desinstaller.exe" /S || echec "désinstallation : statut $?"
/usr/lib/wine/wineserver -w
[ ! -e "$installe" ] || echec "dossier du programme encore là : $(ls "$installe")"
[ ! -e "$(dossier_unix '%APPDATA%')/Microsoft/Windows/Start Menu/Programs/$produit.lnk" ] || echec "raccourci du menu encore là"
[ ! -e "$(dossier_unix '%USERPROFILE%')/Desktop/$produit.lnk" ] || echec "raccourci du bureau encore là"
! "$wine" reg query "$cle" >/dev/null 2>&1 || echec "clé de désinstallation encore là"
[ -f "$locale/com.korvel.scenarel/EBWebView/donnees" ] || echec "profil de la vue web supprimé"
[ -f "$locale/KORVEL/com.korvel.scenarel/wifi_state.json" ] || echec "fichier d'état du serveur supprimé"
echo "Installeur : installation, raccourcis, démarrage sans WebView2 et désinstallation conformes."
