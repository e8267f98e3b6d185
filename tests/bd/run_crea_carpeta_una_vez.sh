#!/usr/bin/env bash
# scripts/run creates the default database folder on the first run only; afterwards it starts
# the program whatever the folder holds, so a missing or damaged file reaches the program.
# Runs a copy of the script with stand-ins for the build, the installation tool and the program.
set -euo pipefail
fuente="$1"
t="$(mktemp -d)"
trap 'rm -rf "$t"' EXIT
mkdir -p "$t/raiz/scripts" "$t/build/bd" "$t/build/app"
cp "$fuente/scripts/run" "$t/raiz/scripts/run"
printf '#!/bin/sh\nexit 0\n' > "$t/raiz/scripts/dependencias"
printf '#!/bin/sh\nexit 0\n' > "$t/raiz/scripts/compila"
cat > "$t/build/bd/crea_bd" <<FIN
#!/bin/sh
echo "crea_bd \$*" >> "$t/registro"
mkdir -p "\$2" && echo base > "\$2/Corvalin.mdb"
FIN
cat > "$t/build/app/Corvalin" <<FIN
#!/bin/sh
echo "Corvalin \$*" >> "$t/registro"
FIN
chmod +x "$t/raiz/scripts/"* "$t/build/bd/crea_bd" "$t/build/app/Corvalin"
export CORVALIN_BUILD="$t/build"
falla() { echo "FALLA: $*"; cat "$t/registro" 2>/dev/null; exit 1; }
corre() { : > "$t/registro"; "$t/raiz/scripts/run" "$@" || falla "scripts/run terminó con error"; }
db="$t/build/app/db"

corre -x
[[ "$(cat "$t/registro")" == "crea_bd --carpeta $db"$'\n'"Corvalin -x" ]] || falla "primera vez: crea la carpeta y arranca"

# The folder exists: whatever it holds, the tool is not run again and the program starts.
for caso in intacto borrado danado; do
    case "$caso" in
        borrado) rm "$db/Corvalin.mdb" ;;
        danado) echo "no es una base de datos" > "$db/Corvalin.mdb" ;;
    esac
    corre
    [[ "$(cat "$t/registro")" == "Corvalin " ]] || falla "$caso: solo arranca el programa"
done
[[ ! -e "$db/Corvalin.mdb" || "$(cat "$db/Corvalin.mdb")" == "no es una base de datos" ]] || falla "el archivo dañado se reemplazó"
rm -f "$db/Corvalin.mdb"
corre
[[ ! -e "$db/Corvalin.mdb" ]] || falla "un archivo borrado se volvió a crear"
echo "bien"
