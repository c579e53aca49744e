"""Memory of korvel-lan while 64 clients post bodies of about 4 MiB at once (each parsed, then
refused), and after: the peak is bounded by the body budget and the memory goes back to the system
once they are answered.

    python3 bench/lan/banc_gros_corps.py   (after scripts/construire)
"""
import json
import sys
import threading
import time


from serveur_lan import ServeurLan, snapshot
s = ServeurLan(38600, snapshot(20))
jeton = s.connecter()
charge = [{"a": 1, "b": "xy"}] * 199000
corps = {"op_uuid": "o", "type": "upsert", "table": "inconnue", "record": {"id": "r", "c": charge}}
print("corps", len(json.dumps(corps)))
avant = s.memoire_residente_ko()
pic = [avant]
fin = threading.Event()
def suivre():
    while not fin.is_set():
        pic[0] = max(pic[0], s.memoire_residente_ko()); time.sleep(0.02)
threading.Thread(target=suivre, daemon=True).start()
codes = []
def client():
    try: codes.append(s.requete("POST", "/api/wifi/mutate", corps, jeton)[0])
    except Exception as e: codes.append(str(e))
fils = [threading.Thread(target=client) for _ in range(64)]
[f.start() for f in fils]; [f.join() for f in fils]
fin.set(); time.sleep(0.5)
apres = s.memoire_residente_ko()
print("codes", {c: codes.count(c) for c in set(codes)})
print(f"RSS avant {avant/1024:.0f} Mo, pic {pic[0]/1024:.0f} Mo, après {apres/1024:.0f} Mo")
s.fermer()
